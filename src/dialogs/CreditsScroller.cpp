/*
 * Keeps one top position per credits line, relative to the scroller area. The constructor puts the
 * first line just below the area, Tick moves it up by step_, and Follow keeps every later line one
 * line height under the one before. VisibleRows turns those positions into the rectangles and
 * greys to draw, so it reflects the latest Tick.
 */
#include "dialogs/CreditsScroller.h"

#include <cmath>

#include "shell/Numbers.h"

namespace tessaron {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

std::string AboutVersionText(int major, int minor, int revision) {
  return "Version " + std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision) + "!";
}

std::vector<std::string> CreditsScroller::SplitCredits(std::string_view text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  while (true) {
    const size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    size_t end = lf;
    // The end > start test keeps a CR from being looked for outside this line, as on an empty
    // line; "a\r\nb\n" splits into "a", "b" and a last empty line.
    if (end > start && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

CreditsScroller::CreditsScroller(std::vector<std::string> lines, int lineHeight, int areaWidth, int areaHeight)
    : lines_(std::move(lines)), positions_(lines_.size(), 0), lineHeight_(lineHeight), areaWidth_(areaWidth),
      areaHeight_(areaHeight) {
  if (!positions_.empty()) positions_[0] = RoundToInt(1.0 + areaHeight_);
  Follow();
}

void CreditsScroller::Follow() {
  for (size_t i = 1; i < positions_.size(); ++i) positions_[i] = positions_[i - 1] + lineHeight_;
}

void CreditsScroller::Tick() {
  if (positions_.empty()) return;
  // The reset waits until the last line's top is more than 5 pixels above the area, then puts the
  // first line on the area's bottom edge.
  if (positions_.back() < -5)
    positions_[0] = RoundToInt(areaHeight_);
  else
    positions_[0] -= step_;
  Follow();
}

std::vector<CreditsScroller::Row> CreditsScroller::VisibleRows() const {
  std::vector<Row> rows;
  int grey = 0;
  for (size_t i = 0; i < positions_.size(); ++i) {
    const int pos = positions_[i];
    if (pos > areaHeight_) continue;
    // With areaHeight 163, a line at 40 gets a sine of about 0.70 and grey 178; one at 81,
    // mid-area, gets 255.
    const double a = std::sin(static_cast<double>(pos) / areaHeight_ * kPi);
    // Above the area the sine turns negative: such a line keeps the colour of the line before.
    if (a > 0) grey = RoundToInt(255 * a);
    int bottom = pos + lineHeight_;
    if (bottom > areaHeight_) bottom = RoundToInt(areaHeight_ - 2.0);
    rows.push_back({&lines_[i], pos, areaWidth_, bottom, grey});
  }
  return rows;
}

}  // namespace tessaron
