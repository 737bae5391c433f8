#pragma once
// Decisions of the window helpers that need no screen: the file-dialog filter text and where a
// window is centred.
#include <string>
#include <utility>
#include <vector>

namespace tessaron {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;  // "*.exe", ...
};

// "Executable Files (*.exe)|*.exe;*.com|All Files (*.*)|*.*" (a final "|" optional) as
// description and pattern pairs; a description without patterns gets "*".
std::vector<FileFilter> ParseFileFilter(const std::string& filter);
// The same pairs in the form the toolkit's file dialogs take: "Desc (*.exe *.com);;Desc (*)".
std::string QtFilterString(const std::string& filter);

// A rectangle of the desktop, in its coordinates.
struct DesktopArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// Top-left corner, in desktop coordinates, of a window centred in a screen's work area: the
// screen's own corner for a window as large as the screen, otherwise the work area's corner plus
// half the work area minus half the window, each half rounded toward zero.
std::pair<int, int> CentredPosition(int windowWidth, int windowHeight, const DesktopArea& screen,
                                    const DesktopArea& work);

}  // namespace tessaron
