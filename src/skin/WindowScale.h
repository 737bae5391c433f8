#pragma once
// How large the skinned main window is drawn: the skin's size times a scale the user chooses, or
// the largest that fits the screen when nothing has been chosen yet.
#include <array>

namespace tessaron {

// The scales offered, in percent of the skin's own size.
inline constexpr std::array<int, 5> kWindowScales = {100, 125, 150, 200, 300};

// On the first start the window takes at most this share of the work area in each direction.
inline constexpr double kFirstStartShare = 0.8;

// The largest offered scale at which a window of width x height fits in share of an area of
// areaWidth x areaHeight; 100 when not even that does.
int LargestFittingScale(int width, int height, int areaWidth, int areaHeight, double share);

// [Skin] Scale of Tessaron.ini: the scale the user chose, 0 when none (or none offered) is stored.
int ReadWindowScale();
void WriteWindowScale(int percent);

}  // namespace tessaron
