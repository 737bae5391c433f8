/*
 * Converts between skin pixels and the pixels of scaled windows and pictures by rounding each
 * coordinate by a ratio, and gives new pictures that ratio.
 */
#include "graphics/ScaledSurfaces.h"

#include "graphics/Bitmap.h"
#include "graphics/PictureEffects.h"
#include "shell/Numbers.h"

namespace tessaron {

QRect WindowRect(const QRect& skinRect, double zoom) {
  // Each value is rounded on its own: at zoom 1.25 a rect at x 3 with width 3 gives x 4 and width
  // 4, so neighbouring rects can overlap or leave gaps.
  return QRect(RoundToInt(skinRect.x() * zoom), RoundToInt(skinRect.y() * zoom), RoundToInt(skinRect.width() * zoom),
               RoundToInt(skinRect.height() * zoom));
}

QSize SurfacePixels(const QSize& skinSize, double pixelRatio) {
  return QSize(RoundToInt(skinSize.width() * pixelRatio), RoundToInt(skinSize.height() * pixelRatio));
}

QImage NewSurface(const QSize& skinSize, double pixelRatio, QImage::Format format) {
  const QSize pixels = SurfacePixels(skinSize, pixelRatio);
  QImage surface = NewBitmap(pixels.width(), pixels.height(), format);
  // The ratio lets a painter on the surface work in skin pixels while the bitmap holds the larger
  // pixel size.
  surface.setDevicePixelRatio(pixelRatio);
  return surface;
}

// The picture's pixels lie over its units as a window's units lie over the skin's pixels.
QRect PixelsUnder(const QImage& picture, const QRect& rect) { return WindowRect(rect, picture.devicePixelRatio()); }

QImage CutBlendedUnder(const QImage& picture, const QRect& rect, uint32_t blendColour, int amount, int effect) {
  const QRect pixels = PixelsUnder(picture, rect);
  // Level 0 is passed, so the shading comes from DeriveAlphaEffect with the caller's amount and
  // effect, not from a level.
  QImage cut = CutBlended(picture, pixels.x(), pixels.y(), pixels.width(), pixels.height(), blendColour, 0.0f, amount,
                          effect);
  // The ratio is set again so the cut is measured in the same units as the rect.
  cut.setDevicePixelRatio(picture.devicePixelRatio());
  return cut;
}

}  // namespace tessaron
