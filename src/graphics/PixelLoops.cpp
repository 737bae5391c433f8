/*
 * Scales channels through 256-entry tables and softens pixels with a five-point average.
 * ScaleTable builds the tables, ScaleBlock applies one per channel to a rectangle, and
 * ScaleByLevel chooses between one shared table and three per-channel tables. SmoothPixels returns
 * a new 32-bit image and leaves its input unchanged.
 */
#include "graphics/PixelLoops.h"

#include <algorithm>
#include <cmath>

#include "shell/Numbers.h"

namespace tessaron {

ChannelTable ScaleTable(float factor) {
  ChannelTable t{};
  // A factor that is NaN, infinite, zero or negative gives an all-zero table, which turns the
  // channel black.
  const double f = std::isfinite(factor) && factor > 0 ? static_cast<double>(factor) : 0.0;
  // With factor 1.4, value 200 gives 280 and is clamped to 255, while value 5 gives 7; with factor
  // 0.5, value 5 gives 2.5, which rounds to 2.
  for (int v = 0; v < 256; ++v) t[v] = static_cast<uint8_t>(std::min(255.0, RoundHalfEven(v * f)));
  return t;
}

void ScaleBlock(QImage& img, const QRect& block, const ChannelTable& red, const ChannelTable& green,
                const ChannelTable& blue) {
  const QRect r = block & img.rect();
  if (r.isEmpty() || (img.depth() != 24 && img.depth() != 32)) return;
  // Both formats store blue, green, red in bytes 0 to 2; a 32-bit pixel has a fourth byte, which
  // stays unchanged.
  const int step = img.depth() / 8;  // blue, green, red first in both layouts
  for (int y = r.top(); y <= r.bottom(); ++y) {
    uint8_t* p = img.scanLine(y) + r.left() * step;
    for (int x = 0; x < r.width(); ++x, p += step) {
      p[0] = blue[p[0]];
      p[1] = green[p[1]];
      p[2] = red[p[2]];
    }
  }
}

void ScaleByLevel(QImage& img, float level, float redFactor, float greenFactor, float blueFactor) {
  // Only an exact 1 skips the work; a level of 1.0001 still builds a table and walks every pixel.
  if (level == 1.0f) return;
  if (level != 0.0f) {
    const ChannelTable t = ScaleTable(level);
    ScaleBlock(img, img.rect(), t, t, t);
    return;
  }
  ScaleBlock(img, img.rect(), ScaleTable(redFactor), ScaleTable(greenFactor), ScaleTable(blueFactor));
}

QImage SmoothPixels(const QImage& rgb32) {
  // round(s + 0.2 * v) equals s + round(0.2 * v) for a whole s, because 0.2f * v (v = 0..255)
  // never ends in exactly one half; so the five rounded steps are five table lookups.
  ChannelTable fifth{};
  // Every channel is softened, so a flat area of 3 becomes 5: each fifth is 0.6, which rounds to
  // 1, and five of them sum to 5.
  for (int v = 0; v < 256; ++v) fifth[v] = static_cast<uint8_t>(RoundHalfEven(static_cast<double>(0.2f) * v));
  QImage out(rgb32.size(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  const int w = rgb32.width(), h = rgb32.height();
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = rgb32.constScanLine(y);
    // At the top and bottom rows the row itself stands in for the missing neighbour; the left and
    // right edges do the same below.
    const uint8_t* up = rgb32.constScanLine(y > 0 ? y - 1 : y);
    const uint8_t* down = rgb32.constScanLine(y < h - 1 ? y + 1 : y);
    uint8_t* dst = out.scanLine(y);
    for (int x = 0; x < w; ++x) {
      const int i = 4 * x;
      const int left = x > 0 ? i - 4 : i, right = x < w - 1 ? i + 4 : i;
      for (int c = 0; c < 3; ++c)
        dst[i + c] = static_cast<uint8_t>(fifth[row[i + c]] + fifth[up[i + c]] + fifth[down[i + c]] +
                                          fifth[row[left + c]] + fifth[row[right + c]]);
      // The fourth byte is set to 0xFF whatever the source holds there.
      dst[i + 3] = 0xFF;
    }
  }
  return out;
}

}  // namespace tessaron
