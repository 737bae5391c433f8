#pragma once
// The about window's credits: lines rising through the scroller area one pixel a tick, each grey
// that brightens towards the middle of the area and fades towards its edges, starting again once
// the last line has left the top.
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

// "Version " + major + "." + minor + revision + "!": 1, 4, 3 give "Version 1.43!".
std::string AboutVersionText(int major, int minor, int revision);

class CreditsScroller {
 public:
  // The file's text split at CR LF (LF alone is accepted too); an empty line is an empty row.
  static std::vector<std::string> SplitCredits(std::string_view text);

  CreditsScroller(std::vector<std::string> lines, int lineHeight, int areaWidth, int areaHeight);

  // One tick: the first line one step up, or back to the bottom once the last has left; the other
  // lines follow at one line height each.
  void Tick();

  struct Row {
    const std::string* text;
    int top, right, bottom;  // the rectangle (left 0) the line is centred in
    int grey;         // 0 .. 255, the text colour's red, green and blue
  };
  // The lines to draw this tick, from the first, with their colour.
  std::vector<Row> VisibleRows() const;

  const std::vector<int>& Positions() const { return positions_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  int LineHeight() const { return lineHeight_; }

 private:
  void Follow();

  std::vector<std::string> lines_;
  std::vector<int> positions_;
  int lineHeight_, areaWidth_, areaHeight_;
  int step_ = 1;
};

}  // namespace tessaron
