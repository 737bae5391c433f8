#include "graphics/PixelEffect.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tessaron {

namespace {

using ByteTable = std::array<uint8_t, 256>;

// Exact quotients by 255 never end in one half, so adding 127 before dividing rounds to nearest.
constexpr int Div255Rounded(int n) { return (n + 127) / 255; }

ByteTable EffectTable(int effect, int a) {
  ByteTable t{};
  for (int c = 0; c < 256; ++c)
    t[c] = static_cast<uint8_t>(effect == kEffectBrighten ? c + Div255Rounded((255 - c) * a)
                                                          : Div255Rounded(c * (255 - a)));
  return t;
}

// x / 255 rounded down, for x up to 65534, without a division, so the loop below vectorises.
inline uint16_t Div255(uint16_t x) { return static_cast<uint16_t>((x + 1 + (x >> 8)) >> 8); }

void BlendBytes(uint8_t* __restrict dst, const uint8_t* __restrict src, int n, int a) {
  const uint16_t keep = static_cast<uint16_t>(255 - a), take = static_cast<uint16_t>(a);
  for (int b = 0; b < n; ++b)
    dst[b] = static_cast<uint8_t>(Div255(static_cast<uint16_t>(src[b] * keep + dst[b] * take + 127)));
}

void MapBytes(uint8_t* __restrict dst, int n, const ByteTable& table) {
  for (int b = 0; b < n; ++b) dst[b] = table[dst[b]];
}

// Row r counted from the bottom of the image, or null when the image has no such row.
const uint8_t* RowFromBottom(const QImage& img, int r) {
  return r >= 0 && r < img.height() ? img.constScanLine(img.height() - 1 - r) : nullptr;
}

}  // namespace

int PixelEffectAmount(int amount) { return amount < 0 ? 0 : (amount & 0xFF); }

void ApplyPixelEffect(const QImage& first, int firstColumn, int firstRow, int widthBytes, int rows, QImage& second,
             int secondColumn, int secondRow, int effect, int amount) {
  if (effect < kEffectBrighten || effect > kEffectCopy) return;
  if (second.isNull() || second.depth() != 24 || firstColumn < 0 || secondColumn < 0) return;
  const bool usesFirst = effect == kEffectBlend || effect == kEffectCopy;
  if (usesFirst && (first.isNull() || first.depth() != 24)) return;
  int bytes = std::min(widthBytes, 3 * (second.width() - secondColumn));
  if (usesFirst) bytes = std::min(bytes, 3 * (first.width() - firstColumn));
  if (bytes <= 0 || rows <= 0) return;
  const int a = PixelEffectAmount(amount);

  // Writing detaches second from any image sharing its pixels; take first's rows only afterwards
  // (for effect 3 on one image, from a copy, so overlapping blocks read the old pixels).
  const QImage firstView = usesFirst && first.constBits() == second.constBits() ? first.copy() : first;
  const ByteTable table = usesFirst ? ByteTable{} : EffectTable(effect, a);

  uint8_t* const bits = second.bits();
  const qsizetype stride = second.bytesPerLine();
  for (int i = 0; i < rows; ++i) {
    const int dr = secondRow + i;
    if (dr < 0 || dr >= second.height()) continue;
    uint8_t* dst = bits + stride * (second.height() - 1 - dr) + 3 * secondColumn;
    if (!usesFirst) {
      MapBytes(dst, bytes, table);
      continue;
    }
    const uint8_t* srcRow = RowFromBottom(firstView, firstRow + i);
    if (!srcRow) continue;
    const uint8_t* src = srcRow + 3 * firstColumn;
    if (effect == kEffectCopy) {
      std::memmove(dst, src, static_cast<size_t>(bytes));
      continue;
    }
    BlendBytes(dst, src, bytes, a);
  }
}

}  // namespace tessaron
