#pragma once
// The pixel loops behind the image operations: channel scaling, shadows and softening. They walk
// the pixels directly through 256-entry tables, one lookup per channel and pixel.
#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>

namespace tessaron {

using ChannelTable = std::array<uint8_t, 256>;

// round(value * factor), halves to even, clamped to 0..255.
ChannelTable ScaleTable(float factor);

// Applies one table per channel to the pixels of block (top-down coordinates, cut to the image)
// of a 24- or 32-bit image.
void ScaleBlock(QImage& img, const QRect& block, const ChannelTable& red, const ChannelTable& green,
                const ChannelTable& blue);

// The channel scaling of the sub-bitmap operations: level 1 leaves the pixels alone, level 0
// scales each channel by its factor, any other level scales all three by the level.
void ScaleByLevel(QImage& img, float level, float redFactor, float greenFactor, float blueFactor);

// Each channel becomes the sum of round(0.2 * v) over the pixel and its four neighbours (the
// pixel itself standing in for a missing neighbour at the edges). 32-bit in, 32-bit out.
QImage SmoothPixels(const QImage& rgb32);

}  // namespace tessaron
