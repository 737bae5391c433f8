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
  const int first = atOffset / rowHeight;
  const int count = std::min(RoundToInt(static_cast<double>(listHeight) / rowHeight),
                             std::max(catalogueUpper, 0));
  rowMap.assign(static_cast<size_t>(std::max(count, 0)), 0);
  rowsShown = 0;
  for (int i = 0; first + i <= catalogueUpper && i < count; ++i) {
    const int a = first + i;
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
    accumulated = RoundHalfEven(diff * static_cast<double>(s * s - 21 * s + 20) * (-6.0 / 6859.0) + accumulated);
    const int at = offset + static_cast<int>(accumulated);
    if (at / rowHeight != previousRow) drawn.push_back(at);
    previousRow = at / rowHeight;
  }
  if (offset + static_cast<int>(accumulated) != target) drawn.push_back(target);
  return drawn;
}

int ListViewModel::PositionAt(double y) const {
  if (rowMap.empty()) return 0;
  int row = RoundToInt(y) / rowHeight;
  row = std::clamp(row, 0, static_cast<int>(rowMap.size()) - 1);
  return rowMap[static_cast<size_t>(row)];
}

int ListViewModel::PageUp(int value, int largeChange) {
  if (value <= 0) return -1;
  return value < largeChange ? 0 : value - largeChange;
}

int ListViewModel::PageDown(int value, int largeChange, int max) {
  if (value >= max) return -1;
  return std::min(value + largeChange, max);
}

std::string ListViewModel::CutToWidth(const std::string& text, int maxWidth,
                                      const std::function<int(const std::string&)>& widthOf) {
  std::string t = text;
  while (widthOf(t) > maxWidth && !t.empty()) t = t.substr(0, t.size() > 6 ? t.size() - 6 : 0) + "...";
  return t;
}

int32_t ListViewModel::RowTextColour(const GameRecord& g, bool current, const SkinSettings& skin) {
  if (current) {
    if (g.available) return skin.availableRomTextColour;
    if (g.disabled) return skin.disabledRomTextColour;
    return skin.selectedListTextColour;
  }
  if (g.available) return g.disabled ? skin.disabledRomTextColour : skin.availableRomTextColour;
  return skin.listTextColour;
}

int FindByDescriptionPrefix(const std::vector<int>& visible, const std::vector<GameRecord>& roms,
                            std::string_view prefix) {
  for (size_t p = 0; p < visible.size(); ++p) {
    const int idx = visible[p];
    if (idx < 0 || static_cast<size_t>(idx) >= roms.size()) continue;
    const std::string& d = roms[static_cast<size_t>(idx)].description;
    if (IStartsWith(d, prefix)) return static_cast<int>(p);  // the typed prefix is lower-case ASCII
  }
  return -1;
}

}  // namespace tessaron
