#pragma once
// Skinned windows draw in skin pixels, the units a skin.ini places its controls in. A window shown
// larger than its skin, or on a screen with several device pixels to the window unit, keeps its
// pictures at the screen's own resolution instead: a picture's device pixel ratio says how many of
// its pixels make one skin pixel. A painter on such a picture draws in skin pixels, its text
// rendered sharp at the size it is shown, and cuts of it are taken at its full resolution.
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace tessaron {

// A rectangle of skin pixels in window units, each skin pixel zoom units wide.
QRect WindowRect(const QRect& skinRect, double zoom);

// How many pixels wide and high a picture of skinSize skin pixels is, pixelRatio pixels to each.
QSize SurfacePixels(const QSize& skinSize, double pixelRatio);
// A black picture of skinSize skin pixels, pixelRatio pixels to each.
QImage NewSurface(const QSize& skinSize, double pixelRatio, QImage::Format format = QImage::Format_RGB32);

// The pixels of picture under rect, a rectangle in the picture's own units.
QRect PixelsUnder(const QImage& picture, const QRect& rect);

// The part of picture under rect, cut and blended as CutBlended does it at level 0, in the
// picture's units.
QImage CutBlendedUnder(const QImage& picture, const QRect& rect, uint32_t blendColour, int amount, int effect);

}  // namespace tessaron
