#include "graphics/ScaledSurfaces.h"

#include "graphics/Bitmap.h"
#include "graphics/PictureEffects.h"
#include "shell/Numbers.h"

namespace tessaron {

QSize SurfacePixels(const QSize& skinSize, double pixelRatio) {
  return QSize(RoundToInt(skinSize.width() * pixelRatio), RoundToInt(skinSize.height() * pixelRatio));
}

QImage NewSurface(const QSize& skinSize, double pixelRatio, QImage::Format format) {
  const QSize pixels = SurfacePixels(skinSize, pixelRatio);
  QImage surface = NewBitmap(pixels.width(), pixels.height(), format);
  surface.setDevicePixelRatio(pixelRatio);
  return surface;
}

QRect PixelsUnder(const QImage& picture, const QRect& rect) {
  const double ratio = picture.devicePixelRatio();
  return QRect(RoundToInt(rect.x() * ratio), RoundToInt(rect.y() * ratio), RoundToInt(rect.width() * ratio),
               RoundToInt(rect.height() * ratio));
}

QImage CutBlendedUnder(const QImage& picture, const QRect& rect, uint32_t blendColour, int amount, int effect) {
  const QRect pixels = PixelsUnder(picture, rect);
  QImage cut = CutBlended(picture, pixels.x(), pixels.y(), pixels.width(), pixels.height(), blendColour, 0.0f, amount,
                          effect);
  cut.setDevicePixelRatio(picture.devicePixelRatio());
  return cut;
}

}  // namespace tessaron
