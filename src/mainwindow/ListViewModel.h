#pragma once
// The game list's geometry and navigation without its drawing: which list position each row
// shows, how far a move scrolls and along which curve, how long descriptions are cut, which
// colour a row's text takes, and where the keys and type-ahead move the selection.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

struct GameRecord;
struct SkinSettings;

class ListViewModel {
 public:
  static constexpr int kMinRowHeight = 18;
  static int RowHeightFor(int textHeight) { return textHeight < kMinRowHeight ? kMinRowHeight : textHeight; }

  int rowHeight = kMinRowHeight;
  int offset = 0;            // pixels from the top of position 0 to the top of the list area
  std::vector<int> rowMap;   // list position shown in each drawn row (0 beyond the list's end)
  int rowsShown = 0;         // rows of rowMap that show a position
  int burst = 0;             // raised by every scroll, up to 20; reset after a pause

  struct Row {
    int row;       // index in the row map
    int position;  // list position
    int y;         // top of the row in the list area
  };
  // Rows drawn for offset in a list area listHeight pixels high; fills the row map.
  // catalogueUpper: the catalogue's upper bound, visibleUpper: the visible list's.
  std::vector<Row> LayoutRows(int atOffset, int listHeight, int catalogueUpper, int visibleUpper);

  // The offset that brings current into view (unchanged when it is already visible).
  int TargetOffset(int current, int visibleUpper) const;
  // The offsets drawn while scrolling from offset to target: the eased steps whose top row
  // changes, then target itself when the steps did not end on it. Empty for moves of one row or
  // less, which are drawn at once.
  std::vector<int> ScrollSteps(int target) const;

  // The list position under a point y pixels below the list's top.
  int PositionAt(double y) const;

  // Scroll-bar arithmetic of the navigation keys; -1 when the key changes nothing.
  static int PageUp(int value, int largeChange);
  static int PageDown(int value, int largeChange, int max);
  static int LargeChange(int listHeight, int rowHeight) { return listHeight / rowHeight - 1; }

  // Six characters off and "..." on, until the text fits; "..." alone when nothing does.
  static std::string CutToWidth(const std::string& text, int maxWidth,
                                const std::function<int(const std::string&)>& widthOf);
  // The text colour (0x00BBGGRR) of a row.
  static int32_t RowTextColour(const GameRecord& game, bool current, const SkinSettings& skin);
};

// The first of the cuts 1 .. lastCut for which fits holds, fits being false for a run of cuts and
// then true; lastCut when it never holds. A binary search: texts are cut to fit in a few steps.
int FirstFittingCut(int lastCut, const std::function<bool(int)>& fits);

// Where a text of size characters is cut to fit space pixels, cut k keeping size - step * (k + 1)
// characters before a "...": -1 when the whole text fits, else the first cut that does.
// prefixFits(n): the first n characters fit; cutFits(k): cut k fits. Only cuts and prefixes of at
// most space + 8 characters are measured, whatever the text's length.
int CutToFit(int size, int space, int step, const std::function<bool(int)>& prefixFits,
             const std::function<bool(int)>& cutFits);

// First position whose description begins with prefix (lower case), or -1.
int FindByDescriptionPrefix(const std::vector<int>& visible, const std::vector<GameRecord>& roms,
                            std::string_view prefix);

}  // namespace tessaron
