/*
 * Picks and stores the main window's scale. The fitting search keeps the last offered percent that
 * fits, while reading returns a stored value only if it is one of the offered scales, and 0
 * otherwise.
 */
#include "skin/WindowScale.h"

#include <algorithm>
#include <string>

#include "shell/Config.h"

namespace tessaron {

namespace {
constexpr const char* kSection = "Skin";
constexpr const char* kKey = "Scale";
}  // namespace

int LargestFittingScale(int width, int height, int areaWidth, int areaHeight, double share) {
  int chosen = kWindowScales.front();
  for (const int percent : kWindowScales) {
    const double factor = percent / 100.0;
    // The last fitting scale wins, which is the largest because the scales ascend. Example:
    // 800x600 in a 1920x1080 area at 0.8 allows 1536x864, so 125 (1000x750) fits and 150
    // (1200x900) does not.
    if (width * factor <= areaWidth * share && height * factor <= areaHeight * share) chosen = percent;
  }
  return chosen;
}

int ReadWindowScale() {
  const int stored = IniLongOf(ReadSetting(kSection, kKey), 0, 0, kWindowScales.back());
  // A stored value that is not offered, such as 175, reads as 0.
  return std::find(kWindowScales.begin(), kWindowScales.end(), stored) == kWindowScales.end() ? 0 : stored;
}

void WriteWindowScale(int percent) { WriteSetting(kSection, kKey, std::to_string(percent)); }

}  // namespace tessaron
