/*
 * Creates and copies QImage canvases in the style of device-context calls: size limits,
 * depth-to-format mapping, filling, a clipped block copy, and a stretched copy built on that block
 * copy. BitBlt clips the block to both images. It then copies raw rows when the formats match,
 * uses a hand-written path between the skins' 24- and 32-bit layouts, and otherwise converts only
 * the clipped block to the destination's format. StretchBlt cuts, mirrors and scales the source
 * into a temporary image of the target size, and hands that image to BitBlt.
 */
#include "graphics/Bitmap.h"

#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tessaron {

bool BitmapSizeAllowed(int64_t width, int64_t height) {
  // The product is taken in 64 bits, so two sides at the limit cannot overflow before the pixel
  // cap is checked.
  return width >= 1 && height >= 1 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
         width * height <= kMaxBitmapPixels;
}

QImage::Format FormatForDepth(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 32: return QImage::Format_RGB32;
    case 24: return QImage::Format_BGR888;
    case 16: return QImage::Format_RGB555;
    case 8: return QImage::Format_Indexed8;
    case 1: return QImage::Format_Mono;
    default: return QImage::Format_Invalid;
  }
}

QImage NewBitmap(int width, int height, QImage::Format format) {
  if (!BitmapSizeAllowed(width, height) || format == QImage::Format_Invalid) return {};
  QImage img(width, height, format);
  if (img.isNull()) return {};
  // Palette images get an all-black or black-and-white table, so the fill(0) below gives black
  // pixels.
  if (format == QImage::Format_Indexed8) img.setColorTable(QList<QRgb>(256, qRgb(0, 0, 0)));
  if (format == QImage::Format_Mono) img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  img.fill(0);
  return img;
}

namespace {

// The part of the w x h block that lies inside both bitmaps, as a destination rectangle; the
// source origin moves with it.
QRect ClipBlock(const QImage& dst, int x, int y, int w, int h, const QImage& src, int& sx, int& sy) {
  QRect d(x, y, w, h);
  // d is cut to the destination, then to the source placed so that (sx, sy) lands on (x, y). With
  // x = -5 and sx = 0, five columns are trimmed and sx becomes 5.
  d &= dst.rect();
  d &= src.rect().translated(x - sx, y - sy);
  sx += d.x() - x;
  sy += d.y() - y;
  return d;
}

void CopyRows(QImage& dst, const QRect& d, const QImage& block, int bx, int by) {
  // Bytes per pixel come from depth, so this needs depth 8 or more; BitBlt refuses anything
  // smaller.
  const int bytesPerPixel = dst.depth() / 8;
  const size_t rowBytes = static_cast<size_t>(d.width()) * bytesPerPixel;
  for (int row = 0; row < d.height(); ++row) {
    // memmove allows the source and destination rows to overlap.
    std::memmove(dst.scanLine(d.y() + row) + static_cast<size_t>(d.x()) * bytesPerPixel,
                 block.constScanLine(by + row) + static_cast<size_t>(bx) * bytesPerPixel, rowBytes);
  }
}

bool IsXrgb(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// The two layouts the skins are drawn in: bytes blue, green, red (and x) in both, so a copy
// between them moves three bytes per pixel and sets the fourth. Returns false for other pairs.
bool CopyRowsBetween24And32(QImage& dst, const QRect& d, const QImage& src, int sx, int sy) {
  // Any of the three 32-bit layouts may be copied into 24-bit, but 24-bit is copied only into
  // RGB32.
  const bool to24 = dst.format() == QImage::Format_BGR888 && IsXrgb(src.format());
  const bool to32 = dst.format() == QImage::Format_RGB32 && src.format() == QImage::Format_BGR888;
  if (!to24 && !to32) return false;
  const int dstStep = to24 ? 3 : 4, srcStep = to24 ? 4 : 3;
  for (int row = 0; row < d.height(); ++row) {
    uint8_t* o = dst.scanLine(d.y() + row) + static_cast<size_t>(d.x()) * dstStep;
    const uint8_t* i = src.constScanLine(sy + row) + static_cast<size_t>(sx) * srcStep;
    for (int x = 0; x < d.width(); ++x, o += dstStep, i += srcStep) {
      o[0] = i[0];
      o[1] = i[1];
      o[2] = i[2];
      // RGB32 expects the unused fourth byte to be 0xFF.
      if (to32) o[3] = 0xFF;
    }
  }
  return true;
}

}  // namespace

void FillBitmap(QImage& img, const QColor& colour) {
  if (img.isNull()) return;
  if (img.format() != QImage::Format_BGR888) {
    img.fill(colour);
    return;
  }
  // Qt fills 24-bit images pixel by pixel through a conversion; one row copied down is faster.
  uint8_t* first = img.scanLine(0);
  for (int x = 0; x < img.width(); ++x) {
    first[3 * x] = static_cast<uint8_t>(colour.blue());
    first[3 * x + 1] = static_cast<uint8_t>(colour.green());
    first[3 * x + 2] = static_cast<uint8_t>(colour.red());
  }
  // Each later row is a byte copy of the finished first row.
  for (int y = 1; y < img.height(); ++y) std::memcpy(img.scanLine(y), first, static_cast<size_t>(3) * img.width());
}

bool BitBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy) {
  if (dst.isNull() || src.isNull()) return false;
  if (dst.depth() < 8) return false;  // only the one- and eight-bit canvases nobody draws on
  const QRect d = ClipBlock(dst, x, y, w, h, src, sx, sy);
  if (d.isEmpty()) return true;
  if (src.format() == dst.format()) {
    // When source and destination share pixel memory, the block is copied out first, so no row is
    // read after being overwritten.
    if (&src == &dst || src.constBits() == dst.constBits()) {
      const QImage copy = src.copy(sx, sy, d.width(), d.height());
      CopyRows(dst, d, copy, 0, 0);
    } else {
      CopyRows(dst, d, src, sx, sy);
    }
    return true;
  }
  // An indexed destination of another format is not converted into; the call fails.
  if (dst.format() == QImage::Format_Indexed8) return false;
  if (CopyRowsBetween24And32(dst, d, src, sx, sy)) return true;
  // Other pairs convert just the clipped block, not the whole source.
  QImage block = src.copy(sx, sy, d.width(), d.height());
  block.convertTo(dst.format());
  if (block.isNull()) return false;
  CopyRows(dst, d, block, 0, 0);
  return true;
}

bool StretchBlt(QImage& dst, int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh) {
  // Zero sizes fail; negative sizes are allowed and mean mirroring, as the signs below show.
  if (dst.isNull() || src.isNull() || w == 0 || h == 0 || sw == 0 || sh == 0) return false;
  if (!BitmapSizeAllowed(std::abs(int64_t{w}), std::abs(int64_t{h}))) return false;
  // A negative size reads back from the origin: sx = 10 with sw = -4 reads columns 6 to 9.
  const QRect srcRect = QRect(std::min(sx, sx + sw), std::min(sy, sy + sh), std::abs(sw), std::abs(sh));
  QImage block = srcRect == src.rect() ? src : src.copy(srcRect);  // the whole source is shared, not copied
  // Mirroring happens on an axis when exactly one of the destination and source sizes is negative;
  // two negatives cancel out.
  const bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
  if (mirrorX || mirrorY) block.mirror(mirrorX, mirrorY);
  // Smooth scaling runs only when the cut differs in size from the target.
  if (block.width() != std::abs(w) || block.height() != std::abs(h))
    block = block.scaled(std::abs(w), std::abs(h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (block.isNull()) return false;
  // The block goes to the top-left corner of the possibly reversed target rectangle, and BitBlt
  // clips it to the destination.
  return BitBlt(dst, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h), block, 0, 0);
}

}  // namespace tessaron
