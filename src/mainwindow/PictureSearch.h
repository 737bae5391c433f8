#pragma once
// Where a game's screenshot or flyer lies, how numbered screenshots are cycled through, how a
// picture is fitted into the info panel and blended over its skin, and which caption the panel
// gets. Decisions only: loading and drawing are the panel's business.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaron {

inline constexpr const char* kSnapshotFoldersSection = "Snapshot Folders";
inline constexpr const char* kSnapshotExtensionsSection = "Snapshot Extensions";
inline constexpr const char* kFlyerFoldersSection = "Flyer Folders";
inline constexpr const char* kFlyerExtensionsSection = "Flyer Extensions";
inline constexpr const char* kIconFoldersSection = "Icon Folders";

inline constexpr const char* kCaptionChecking = "Checking";
inline constexpr const char* kCaptionScreenshot = "Screenshot";
inline constexpr const char* kCaptionFlyer = "Flyer";
inline constexpr const char* kCaptionGameInfo = "Mame's game information";
inline constexpr const char* kStopCyclingQuestion = "Do you want to stop the screenshots from cycling?";

// Folders (relative ones inside MAME's folder) and extensions, in the order they are tried.
struct PictureLists {
  std::vector<std::string> snapFolders, snapExtensions, flyerFolders, flyerExtensions;
};

// Keys "0", "1", ... of the section, read upward past missing or empty keys until the sixth
// of those; the non-empty values in key order.
std::vector<std::string> ReadNumberedList(const std::string& section);
// Writes values as keys "0", "1", ... so that ReadNumberedList gives them back.
void WriteNumberedList(const std::string& section, const std::vector<std::string>& values);
// Snapshot and flyer folders from the configuration (the defaults are written when a section
// holds none), followed by current MAME's own picture folders.
void ReadPictureFolders(PictureLists& lists);
// The same for the extensions.
void ReadPictureExtensions(PictureLists& lists);
// Where games' icons ("name.ico") lie, each with "/": the user's [Icon Folders] (relative ones
// inside MAME's folder), then MAME's: "icons" in each artpath folder of current MAME, "icons"
// beside a DOS-era one.
std::vector<std::string> IconFolders();
// MAME's part of that for the MAME at mamePath.
std::vector<std::string> MameIconFolders(const std::string& mamePath);
// Every icon in the icon folders, by its game's short name in lower case, the first folder's
// where several hold one: each folder is listed once, not searched once per game.
std::unordered_map<std::string, std::string> ListIcons();

// (MAME folder +) folder + "/" + romName + "." + extension for the first one that exists, with
// the extensions as the outer loop; the path as it is on disk, or "" when there is none.
std::string FindPicturePath(const PictureLists& lists, std::string_view romName, bool flyer,
                            std::string_view mameFolder);
// Beside the screenshot at path: the first four characters of romName and n with at least four
// digits ("0001" for n = 0), with the screenshot's extension.
std::string NumberedShotPath(std::string_view path, std::string_view romName, int32_t n);

// What one showing of a screenshot does to the cycle: the path to load, whether the cycle timer
// runs afterwards and the cycle counter.
struct CycleDecision {
  std::string path;
  bool timerRuns = false;
  int32_t counter = 0;
};
// path: the regular screenshot ("" when none); n: the numbered shot asked for (0 = regular);
// numberedExists: whether NumberedShotPath(path, ..., n) exists; wasRunning: the timer's state
// before the call. A game without numbered shots stops the timer; after the last numbered shot
// the regular one is shown and the timer keeps running.
CycleDecision DecideCycle(const std::string& path, const std::string& numberedPath, int32_t n, bool numberedExists,
                          bool textMode, bool wasRunning, int32_t counter);

struct FitSize {
  int width = 0, height = 0;
  bool operator==(const FitSize&) const = default;
};
// The size a w x h picture takes in a box of boxWidth x boxHeight: within 6 pixels of the box in
// a dimension, that dimension becomes the box's; otherwise the longer side fills the box and the
// other follows the aspect ratio, shrunk again when it overflows.
FitSize FitPicture(int w, int h, int boxWidth, int boxHeight);
// The box a picture is fitted into, for a panel of that width whose status area starts at textTop.
FitSize PictureBox(int panelWidth, int textTop);
// Top-left corner of the fitted picture inside the panel.
FitSize PictureOrigin(const FitSize& box, const FitSize& fitted);

// How a picture is laid over the panel's skin: effect 2 (blend, amount = how much of the skin
// stays) or 3 (opaque copy).
struct PanelBlendChoice {
  int effect = 3;
  int amount = 0;
  bool operator==(const PanelBlendChoice&) const = default;
};
// A real picture follows the skin's Screenshot level, a placeholder its No Screenshot level.
PanelBlendChoice ChoosePanelBlend(bool placeholder, int32_t screenshotLevel, int32_t noScreenshotLevel);

// The caption after showing a picture: "Flyer" only when a flyer was asked for and either shown
// loudly or found.
const char* PictureCaption(bool flyer, bool quiet, bool found);

}  // namespace tessaron
