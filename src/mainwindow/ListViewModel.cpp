/*
 * Lays out and navigates the game list in pixels without drawing it. LayoutRows turns a scroll
 * offset into drawn rows and fills rowMap and rowsShown, which TargetOffset and PositionAt then
 * read, so layout must run for the current offset before them. ScrollSteps turns a jump into eased
 * intermediate offsets. CutToWidth shortens descriptions through CutToFit's binary search, which
 * keeps the number of width measurements small. The colour and prefix lookups are stateless.
 */
#include "mainwindow/ListViewModel.h"

#include <algorithm>
#include <cstdlib>

#include "catalogue/Catalogue.h"
#include "platform/Text.h"
#include "shell/Numbers.h"
#include "skin/SkinSettings.h"

namespace tessaron {

std::vector<ListViewModel::Row> ListViewModel::LayoutRows(int atOffset, int listHeight, int catalogueUpper,
                                                          int visibleUpper) {
  std::vector<Row> rows;
  // For example, atOffset 90 with rowHeight 18 starts at position 5. A height of 200 rounds 11.1
  // rows down to 11.
  const int first = atOffset / rowHeight;
  const int count = std::min(RoundToInt(static_cast<double>(listHeight) / rowHeight),
                             std::max(catalogueUpper, 0));
  rowMap.assign(static_cast<size_t>(std::max(count, 0)), 0);
  rowsShown = 0;
  for (int i = 0; first + i <= catalogueUpper && i < count; ++i) {
    const int a = first + i;
    // Rows past the visible list are skipped but keep their zero in rowMap, so rowsShown ends at
    // the last row that shows a position.
    if (a < 0 || a > visibleUpper) continue;
    rowMap[static_cast<size_t>(i)] = a;
    rowsShown = i + 1;
    rows.push_back({i, a, i * rowHeight});
  }
  return rows;
}

int ListViewModel::TargetOffset(int current, int visibleUpper) const {
  // Rows past the end of a short list hold no position; the last row that shows one counts.
  if (rowsShown == 0) return offset;
  const int firstShown = rowMap.front();
  const int lastShown = rowMap[static_cast<size_t>(rowsShown - 1)];
  int target = offset;
  // For example, with rowHeight 18, offset 90 and rows showing 5..15, current 17 gives 90 + 2 * 18
  // = 126. Scrolling up works the same way with a negative difference.
  if (current > lastShown) target = offset + (current - lastShown) * rowHeight;
  else if (current < firstShown) target = offset + (current - firstShown) * rowHeight;
  return std::max(0, std::min(target, visibleUpper * rowHeight));
}

std::vector<int> ListViewModel::ScrollSteps(int target) const {
  std::vector<int> drawn;
  const int diff = target - offset;
  if (std::abs(diff) <= rowHeight) return drawn;
  double accumulated = 0;
  int previousRow = 0;
  for (int s = 1; s <= 20; ++s) {
    // The weight (s - 1)(s - 20) is zero at both ends and largest in the middle, which eases the
    // motion in and out. Scaled by -6/6859, the twenty weights sum to 6840/6859 of diff, and the
    // running total is rounded at each step.
    accumulated = RoundHalfEven(diff * static_cast<double>(s * s - 21 * s + 20) * (-6.0 / 6859.0) + accumulated);
    const int at = offset + static_cast<int>(accumulated);
    if (at / rowHeight != previousRow) drawn.push_back(at);
    previousRow = at / rowHeight;
  }
  // This step makes the last drawn offset land exactly on target, covering the share the weights
  // leave out and any rounding.
  if (offset + static_cast<int>(accumulated) != target) drawn.push_back(target);
  return drawn;
}

int ListViewModel::PositionAt(double y) const {
  if (rowMap.empty()) return 0;
  // Points beyond the last row clamp to it, and rows past the list's end answer 0 from rowMap.
  int row = RoundToInt(y) / rowHeight;
  row = std::clamp(row, 0, static_cast<int>(rowMap.size()) - 1);
  return rowMap[static_cast<size_t>(row)];
}

int ListViewModel::PageUp(int value, int largeChange) {
  if (value <= 0) return -1;
  // For example, value 5 with largeChange 10 gives 0, not -5.
  return value < largeChange ? 0 : value - largeChange;
}

int ListViewModel::PageDown(int value, int largeChange, int max) {
  if (value >= max) return -1;
  return std::min(value + largeChange, max);
}

int FirstFittingCut(int lastCut, const std::function<bool(int)>& fits) {
  int low = 1, high = std::max(1, lastCut);
  // Checks the highest cut first, so text that fits at no cut costs a single measurement. This
  // assumes fits turns from false to true only once across the cuts.
  if (!fits(high)) return high;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (fits(mid)) high = mid;
    else low = mid + 1;
  }
  return low;
}

int CutToFit(int size, int space, int step, const std::function<bool(int)>& prefixFits,
             const std::function<bool(int)>& cutFits) {
  // No visible glyph is narrower than a pixel: a longer prefix is wider than the space.
  const int measurable = std::max(0, space) + 8;
  // A text longer than measurable is first tested by its measurable-character prefix, which rules
  // out a very long text without measuring the whole of it.
  if (size <= measurable ? prefixFits(size) : prefixFits(measurable) && prefixFits(size)) return -1;
  const int lastCut = std::max(1, (size - 1) / step);
  // Cut k keeps size - step * (k + 1) characters, so every cut below firstUseful keeps more than
  // measurable of them and cannot fit. For example, size 1000, space 300 and step 3 search cuts
  // 229..333, about seven measurements.
  const int firstUseful = std::max(1, (size - step - measurable) / step);
  return FirstFittingCut(lastCut - firstUseful + 1, [&](int k) { return cutFits(k + firstUseful - 1); }) +
         firstUseful - 1;
}

// Each cut of the old six-off loop left three characters fewer before the "...": cut k keeps
// size - 3 - 3k of them. The cuts are searched, not walked, so a description of any length costs
// a few measurements of text no wider than the list.
std::string ListViewModel::CutToWidth(const std::string& text, int maxWidth,
                                      const std::function<int(const std::string&)>& widthOf) {
  const int size = static_cast<int>(text.size());
  auto cut = [&](int k) {
    size_t kept = static_cast<size_t>(std::max(0, size - 3 - 3 * k));
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;  // whole UTF-8 characters
    return text.substr(0, kept) + "...";
  };
  const int chosen = CutToFit(
      size, maxWidth, 3,
      [&](int n) { return (n < size ? widthOf(text.substr(0, static_cast<size_t>(n))) : widthOf(text)) <= maxWidth; },
      [&](int k) { return widthOf(cut(k)) <= maxWidth; });
  return chosen < 0 ? text : cut(chosen);
}

int32_t ListViewModel::RowTextColour(const GameRecord& g, bool current, const SkinSettings& skin) {
  // For the current row, available wins over disabled.
  if (current) {
    if (g.available) return skin.availableRomTextColour;
    if (g.disabled) return skin.disabledRomTextColour;
    return skin.selectedListTextColour;
  }
  // For other rows, disabled only shows on available games; unavailable ones always take the plain
  // list colour.
  if (g.available) return g.disabled ? skin.disabledRomTextColour : skin.availableRomTextColour;
  return skin.listTextColour;
}

int FindByDescriptionPrefix(const std::vector<int>& visible, const std::vector<GameRecord>& roms,
                            std::string_view prefix) {
  // Returns a list position, not a record index, and skips any entry outside the records.
  for (size_t p = 0; p < visible.size(); ++p) {
    const int idx = visible[p];
    if (idx < 0 || static_cast<size_t>(idx) >= roms.size()) continue;
    const std::string& d = roms[static_cast<size_t>(idx)].description;
    if (IStartsWith(d, prefix)) return static_cast<int>(p);  // the typed prefix is lower-case ASCII
  }
  return -1;
}

}  // namespace tessaron
