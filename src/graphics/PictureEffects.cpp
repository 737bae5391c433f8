/*
 * Builds the cut-out, shaded, tinted and resized pictures. Most paths start with CutRegion, which
 * copies a block of the source into a new black bitmap of a chosen format. The copy then goes
 * through ApplyAlphaEffect (24-bit, per-byte effects) or ScaleByLevel (32-bit, per-channel
 * scaling). ReportSubBitmap then shows a message when the result is null. DeriveAlphaEffect turns
 * a brightness level into the effect code and amount used by these paths.
 */
#include "graphics/PictureEffects.h"

#include "graphics/PixelEffect.h"
#include "graphics/Bitmap.h"
#include "graphics/Colour.h"
#include "graphics/PixelLoops.h"
#include "graphics/DrawingSurface.h"
#include "graphics/PictureEffectsInternal.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"

namespace tessaron {

// An effect in the kEffectBrighten..kEffectCopy range is used as given; otherwise a level above 1
// brightens, below 1 darkens, and exactly 1 gives no effect. Level 1.4 gives 196 and amount 59;
// level 0.2 gives 51 and amount 203.
std::optional<AlphaEffect> DeriveAlphaEffect(float level, int amount, int effect) {
  if (effect >= kEffectBrighten && effect <= kEffectCopy) return AlphaEffect{effect, amount};
  // The products are taken in double precision, so 0.9f gives 229 (not 230) and the amount 25.
  if (level > 1.0f) {
    if (amount != 0) return AlphaEffect{kEffectBrighten, amount};
    double t = RoundHalfEven(static_cast<double>(level) * 140.0);
    // Level 2 gives 280, capped to 254, so the amount is 1.
    if (t > 255) t = 254;
    return AlphaEffect{kEffectBrighten, 255 - static_cast<int>(t)};
  }
  if (level < 1.0f) {
    if (amount != 0) return AlphaEffect{kEffectDarken, amount};
    return AlphaEffect{kEffectDarken, 254 - RoundToInt(static_cast<double>(level) * 255.0)};
  }
  return std::nullopt;
}

// Parts of the block outside the picture stay black because BitBlt cuts them off; a null result
// means the size was out of bounds or memory was short.
QImage CutRegion(const QImage& picture, int x, int y, int width, int height, QImage::Format format) {
  QImage out = NewBitmap(width, height, format);
  if (!out.isNull()) BitBlt(out, 0, 0, width, height, picture, x, y);
  return out;
}

void ApplyAlphaEffect(QImage& dib, float level, int amount, int effect) {
  const std::optional<AlphaEffect> what = DeriveAlphaEffect(level, amount, effect);
  // 3 * width matches the three bytes per pixel of BGR888; the bitmap is both source and
  // destination.
  if (what) ApplyPixelEffect(dib, 0, 0, 3 * dib.width(), dib.height(), dib, 0, 0, what->effect, what->amount);
}

QImage ReportSubBitmap(QImage bitmap) {
  if (bitmap.isNull()) ShowMessage("Error creating subbitmap!");
  return bitmap;
}

QImage BlankPicture(int width, int height, int bitsPerPixel) {
  return NewBitmap(width, height, FormatForDepth(bitsPerPixel));
}

QImage Copy24Bit(const QImage& bitmap) {
  return CutRegion(bitmap, 0, 0, bitmap.width(), bitmap.height(), QImage::Format_BGR888);
}

// Converts only when needed, so an RGB32 picture comes back sharing its data.
QImage ToDisplayFormat(QImage bitmap) {
  if (!bitmap.isNull() && bitmap.format() != QImage::Format_RGB32) bitmap.convertTo(QImage::Format_RGB32);
  return bitmap;
}

QImage CentreOnCanvas(const QImage& picture, int sourceWidth, int sourceHeight, int newWidth, int newHeight,
                            uint32_t fillColour, int bitsPerPixel) {
  QImage canvas = BlankPicture(newWidth, newHeight, bitsPerPixel);
  if (canvas.isNull()) return canvas;
  {
    // The surface lives only in this block, so its destructor unselects the canvas before BitBlt
    // writes to it directly; indexed or mono canvases are filled with index 0.
    DrawingSurface dc;
    dc.Create();
    dc.SelectPicture(&canvas);
    dc.Fill(fillColour);
  }
  // A 300-wide source on a 640-wide canvas gives x = 170; a source larger than the canvas gets a
  // negative offset, and BitBlt cuts off the overhang.
  const int x = RoundToInt(newWidth / 2.0 - sourceWidth / 2.0);
  const int y = RoundToInt(newHeight / 2.0 - sourceHeight / 2.0);
  BitBlt(canvas, x, y, sourceWidth, sourceHeight, picture, 0, 0);
  return canvas;
}

QImage CutScaled(const QImage& picture, int x, int y, int width, int height, float level,
                             float redFactor, float greenFactor, float blueFactor) {
  QImage out = CutRegion(picture, x, y, width, height, QImage::Format_RGB32);
  if (!out.isNull()) ScaleByLevel(out, level, redFactor, greenFactor, blueFactor);
  return ReportSubBitmap(out);
}

QImage CutShaded(const QImage& picture, int x, int y, int width, int height, float level, int amount,
                            int effect) {
  QImage dib = CutRegion(picture, x, y, width, height, QImage::Format_BGR888);
  if (!dib.isNull()) ApplyAlphaEffect(dib, level, amount, effect);
  return ReportSubBitmap(dib);
}

QImage CutAdjusted(const QImage& picture, int x, int y, int width, int height, float level, float redFactor,
                       float greenFactor, float blueFactor) {
  // Only a level of exactly 0 takes the channel-scaling path; any other level goes through
  // DeriveAlphaEffect, where 1 gives an unchanged copy.
  if (level == 0.0f)
    return CutScaled(picture, x, y, width, height, level, redFactor, greenFactor, blueFactor);
  return CutShaded(picture, x, y, width, height, level, 0, -1);
}

QImage CutBlended(const QImage& picture, int x, int y, int width, int height, uint32_t blendColour,
                              float level, int amount, int effect) {
  QImage dib = CutRegion(picture, x, y, width, height, QImage::Format_BGR888);
  if (dib.isNull()) return ReportSubBitmap(dib);
  ApplyAlphaEffect(dib, level, amount, effect);
  // A value of 0 skips the blend.
  if (blendColour != 0) {
    QImage colour = NewBitmap(dib.width(), dib.height(), QImage::Format_BGR888);
    // If the colour layer cannot be made, the whole result is dropped, not just the blend.
    if (colour.isNull()) return ReportSubBitmap(QImage());
    FillBitmap(colour, TranslateColour(blendColour));
    // kEffectBlend at amount 50 mixes the flat colour with the cut region's pixels.
    ApplyPixelEffect(colour, 0, 0, 3 * dib.width(), dib.height(), dib, 0, 0, kEffectBlend, 50);
  }
  return dib;
}

QImage ResizePicture(const QImage& picture, int newWidth, int newHeight, float level, float redFactor,
                           float greenFactor, float blueFactor, bool smooth) {
  // A picture already in the working format is used as it is (shared, not copied): this runs on
  // every selection change.
  QImage source = picture.format() == QImage::Format_RGB32 && BitmapSizeAllowed(picture.width(), picture.height())
                      ? picture
                      : CutRegion(picture, 0, 0, picture.width(), picture.height(), QImage::Format_RGB32);
  QImage out = NewBitmap(newWidth, newHeight, QImage::Format_RGB32);
  // Either failure gives the same message and a null picture.
  if (source.isNull() || out.isNull()) {
    ShowMessage("Error creating subbitmap for resize!");
    return {};
  }
  // Smoothing happens at the source size, before the stretch.
  if (smooth) source = SmoothPixels(source);
  // The aspect ratio is not kept: 640 x 480 stretched into 320 x 320 is squashed vertically.
  StretchBlt(out, 0, 0, newWidth, newHeight, source, 0, 0, source.width(), source.height());
  ScaleByLevel(out, level, redFactor, greenFactor, blueFactor);
  return out;
}

}  // namespace tessaron
