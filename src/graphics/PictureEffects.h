#pragma once
// PictureEffects: the image operations every skinned surface is made with. A control cuts the rectangle
// it covers out of its window's background picture, brightens, darkens or tints it, and shows the
// result, so it looks glassy over the skin. The same module resizes screenshots, centres pictures
// on a canvas and draws raised panels with a drop shadow.
//
// Every operation takes a source picture (any QImage format) and returns a new bitmap that belongs
// to the caller; the source is never changed. A null QImage means "no bitmap". Bitmaps are
// device-independent here, so the operations need no reference surface. "24-bit" results are
// QImage::Format_BGR888, "32-bit" (device-dependent) results Format_RGB32. Factors are single
// precision; every real-to-integer conversion rounds half to even; channel results are clamped
// to 255.
#include <QImage>

#include <cstdint>
#include <optional>

namespace tessaron {

// What ApplyPixelEffect is asked to do for a level, an amount and an effect.
struct AlphaEffect {
  int effect = 0;
  int amount = 0;  // as handed to ApplyPixelEffect, which keeps its low eight bits
  bool operator==(const AlphaEffect&) const = default;
};

// An explicit effect 0..3 is used with the given amount whatever the level. Otherwise a level
// above 1 brightens (amount: the given one, or 255 - round(level * 140), at least 1), a level
// below 1 darkens (the given amount, or 254 - round(level * 255)), and a level of exactly 1 leaves
// the pixels alone (nullopt: ApplyPixelEffect is not called).
std::optional<AlphaEffect> DeriveAlphaEffect(float level, int amount, int effect);

// A rectangle control of a window, in pixels; read afresh for every use.
struct PlaceholderRect {
  float left = 0, top = 0, width = 0, height = 0;
};

// An empty (black) bitmap of that size and depth (32, 24, 16, 8 or 1 bits per pixel).
QImage BlankPicture(int width, int height, int bitsPerPixel);
// A 24-bit copy of the bitmap.
QImage Copy24Bit(const QImage& bitmap);
// The picture a window shows: the bitmap in the display format (32-bit, no palette).
QImage ToDisplayFormat(QImage bitmap);
// A canvas of the new size filled with the colour (0x00BBGGRR), with the source's
// sourceWidth x sourceHeight top-left block centred on it; a larger source shows its middle part.
QImage CentreOnCanvas(const QImage& picture, int sourceWidth, int sourceHeight, int newWidth, int newHeight,
                            uint32_t fillColour, int bitsPerPixel);

// The width x height block at (x, y) of the picture, 32-bit. Level other than 0 and 1 scales red,
// green and blue by the level; level 0 scales each by its own factor; level 1 copies unchanged.
QImage CutScaled(const QImage& picture, int x, int y, int width, int height, float level,
                             float redFactor, float greenFactor, float blueFactor);
// The block, 24-bit, brightened or darkened through ApplyPixelEffect as DeriveAlphaEffect decides.
QImage CutShaded(const QImage& picture, int x, int y, int width, int height, float level, int amount,
                            int effect);
// Level 0: CutScaled with the factors; any other level: CutShaded with the
// effect derived from the level.
QImage CutAdjusted(const QImage& picture, int x, int y, int width, int height, float level, float redFactor,
                       float greenFactor, float blueFactor);
// CutShaded, then the blend colour mixed in half and half (ApplyPixelEffect effect 2, amount 50).
// A blend colour of 0 (black) blends nothing.
QImage CutBlended(const QImage& picture, int x, int y, int width, int height, uint32_t blendColour,
                              float level, int amount, int effect);
// The picture resized to newWidth x newHeight with halftone filtering, optionally softened first
// (each channel becomes the rounded sum of a fifth of itself and of its four neighbours), then
// scaled like CutScaled. 32-bit.
QImage ResizePicture(const QImage& picture, int newWidth, int newHeight, float level, float redFactor,
                           float greenFactor, float blueFactor, bool smooth);
// The picture under the placeholder as a raised panel with a shadow below and to its right:
// 7 columns wider and 9 rows taller than the placeholder. With three equal factors the panel is
// brightened at level 1.4 and shadowed at 0.8 (24-bit result), whatever the caller passed;
// otherwise the caller's shadow factor is used and red, blue and green are scaled by the first,
// second and third factor (32-bit result).
QImage CutRaisedPanel(const QImage& picture, const PlaceholderRect& placeholder, float shadowFactor,
                              float factor1, float factor2, float factor3);

}  // namespace tessaron
