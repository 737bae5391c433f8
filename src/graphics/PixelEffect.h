#pragma once
// ApplyPixelEffect: brightens, darkens, blends or copies a block of 24-bit pixel rows (QImage::Format_BGR888).
//
// Callers count rows from the bottom row of each image (row 0 is the last row of the QImage) and
// columns in pixels; the block is widthBytes bytes wide (3 x its width in pixels) and rows rows
// high. The second image is the one changed in place. The amount a is the low eight bits of the
// caller's value (256 acts as 0); a negative amount acts as 0, so a level just below 1 darkens by
// nothing instead of turning the block black. Per byte c, rounded to the nearest integer:
//   effect 0 (brighten): c + (255 - c) * a / 255, from the second image's own bytes
//   effect 1 (darken):   c * (255 - a) / 255, from the second image's own bytes
//   effect 2 (blend):    first * (255 - a) / 255 + second * a / 255
//   effect 3 (copy):     the first image's block, unchanged
// Any other effect changes nothing. Whatever lies outside either image is left out.
#include <QImage>

namespace tessaron {

enum PixelEffect : int { kEffectBrighten = 0, kEffectDarken = 1, kEffectBlend = 2, kEffectCopy = 3 };

void ApplyPixelEffect(const QImage& first, int firstColumn, int firstRow, int widthBytes, int rows, QImage& second,
             int secondColumn, int secondRow, int effect, int amount);

// The amount ApplyPixelEffect works with for a caller's value.
int PixelEffectAmount(int amount);

}  // namespace tessaron
