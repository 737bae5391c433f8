#pragma once
// Making bitmaps and moving pixels between them. A 24-bit bitmap is QImage::Format_BGR888 (rows
// aligned to 4 bytes), a 32-bit one Format_RGB32; rows run top-down in memory.
#include <QColor>
#include <QImage>

#include <cstdint>

namespace tessaron {

// Every bitmap made from a caller's size or a file's header stays within these bounds, so a
// damaged header can never ask for gigabytes.
inline constexpr int kMaxBitmapSide = 16384;
inline constexpr int64_t kMaxBitmapPixels = int64_t{32} * 1024 * 1024;

bool BitmapSizeAllowed(int64_t width, int64_t height);

// The bitmap format for a bit depth: 32 -> RGB32, 24 -> BGR888, 16 -> RGB555, 8 -> Indexed8
// (a black colour table), 1 -> Mono; Invalid for anything else.
QImage::Format FormatForDepth(int bitsPerPixel);

// A black bitmap of the size and format; a null image when the size is out of bounds or memory
// is short.
QImage NewBitmap(int width, int height, QImage::Format format);

// Fills the whole bitmap with the colour.
void FillBitmap(QImage& img, const QColor& colour);

// Copies the w x h block at (sx, sy) of src to (x, y) of dst, converting the pixel format when the
// two differ. Whatever falls outside either bitmap is cut off. Returns false when nothing could be
// copied because an image is null.
bool BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy);

// Stretches the sw x sh block at (sx, sy) of src onto the w x h block at (x, y) of dst with smooth
// (halftone) filtering. A destination width or height whose sign differs from the source's
// mirrors the picture; the block then covers x + w .. x (or y + h .. y).
bool StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh);

}  // namespace tessaron
