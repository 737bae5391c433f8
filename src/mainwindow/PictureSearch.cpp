/*
 * Reads the picture and icon folder lists from the configuration and answers the panel's
 * questions: where a game's picture lies, which numbered shot to show, and how large a picture is,
 * where it goes and how it is blended. Lists are stored as keys "0", "1" and so on, and are read
 * until kMissingKeysToStop keys are absent. Writing blanks that many keys after the end, so a
 * shorter list reads back unchanged. Folder lists put the user's entries first and the reference
 * MAME's after them.
 */
#include "mainwindow/PictureSearch.h"

#include <dirent.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "launch/MameFolders.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {

// Shared by reading and writing. The writer blanks as many keys past the end as the reader skips,
// so no entry from an older, longer list can reappear.
constexpr int kMissingKeysToStop = 6;
constexpr int kNearBox = 6;  // pixels within which a picture side counts as the box's

// The section's list, or the defaults written into it when it holds none.
std::vector<std::string> ListOrDefaults(const std::string& section, const std::vector<std::string>& defaults) {
  std::vector<std::string> list = ReadNumberedList(section);
  if (!list.empty()) return list;
  WriteNumberedList(section, defaults);
  return defaults;
}

// Written at every start and never read back: the flyer extensions are fixed.
std::vector<std::string> FixedList(const std::string& section, const std::vector<std::string>& values) {
  WriteNumberedList(section, values);
  return values;
}

// The user's folders come first; current MAME's own follow, so its screenshots show without set-up.
std::vector<std::string> WithMameFolders(std::vector<std::string> folders, const std::vector<std::string>& mame) {
  folders.insert(folders.end(), mame.begin(), mame.end());
  return folders;
}

}  // namespace

std::vector<std::string> ReadNumberedList(const std::string& section) {
  return ReadNumberedKeys(ConfigFilePath(), section, 0, kMissingKeysToStop);
}

void WriteNumberedList(const std::string& section, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) WriteSetting(section, std::to_string(i), values[i]);
  // A shorter list must not end in the old list's tail: the keys after it are emptied up to
  // where reading stops.
  for (size_t i = values.size(); i < values.size() + kMissingKeysToStop; ++i)
    if (!ReadSetting(section, std::to_string(i)).empty()) WriteSetting(section, std::to_string(i), "");
}

void ReadPictureFolders(PictureLists& lists) {
  const MameFolders& mame = ReferenceMameFolders();
  lists.snapFolders = WithMameFolders(ListOrDefaults(kSnapshotFoldersSection, {"images", "snap"}), mame.snapshotFolders);
  lists.flyerFolders = WithMameFolders(ListOrDefaults(kFlyerFoldersSection, {"flyers"}), mame.flyerFolders);
}

std::vector<std::string> IconFolders() {
  const std::string& mameFolder = MameFolder();
  std::vector<std::string> folders;
  for (const std::string& own : ReadNumberedList(kIconFoldersSection)) {
    const std::string folder = AddBackslash(NormaliseSeparators(own));
    // Absolute folders are kept as they are. A relative one such as "icons" becomes MameFolder() +
    // "icons/".
    folders.push_back(folder.starts_with('/') ? folder : mameFolder + folder);
  }
  return WithMameFolders(std::move(folders), MameIconFolders(ReferenceMamePath()));
}

std::vector<std::string> MameIconFolders(const std::string& mamePath) {
  const MameFolders& mame = MameFoldersOf(mamePath);
  return mame.current ? mame.iconFolders : std::vector<std::string>{FolderOf(mamePath) + "icons/"};
}

std::unordered_map<std::string, std::string> ListIcons() {
  std::unordered_map<std::string, std::string> icons;
  for (const std::string& folder : IconFolders()) {
    const auto real = ResolvePath(folder);
    // A folder that cannot be resolved or opened is skipped.
    DIR* dir = real ? ::opendir(real->c_str()) : nullptr;
    if (!dir) continue;
    while (const dirent* e = ::readdir(dir)) {
      const std::string_view name(e->d_name);
      if (IEndsWith(name, ".ico"))
        icons.try_emplace(ToLowerAscii(name.substr(0, name.size() - 4)), AddBackslash(*real) + std::string(name));
    }
    ::closedir(dir);
  }
  return icons;
}

void ReadPictureExtensions(PictureLists& lists) {
  lists.snapExtensions = ListOrDefaults(kSnapshotExtensionsSection, {"png", "pcx", "jpg"});
  lists.flyerExtensions = FixedList(kFlyerExtensionsSection, {"png", "jpg", "pcx"});
}

std::string FindPicturePath(const PictureLists& lists, std::string_view romName, bool flyer,
                            std::string_view mameFolder) {
  if (mameFolder.empty() || romName.empty()) return {};
  const auto& folders = flyer ? lists.flyerFolders : lists.snapFolders;
  const auto& extensions = flyer ? lists.flyerExtensions : lists.snapExtensions;
  const std::string base = AddBackslash(mameFolder);
  // Extensions are the outer loop, so a png in any folder wins over a pcx in the first folder.
  for (const std::string& ext : extensions)
    for (const std::string& folder : folders) {
      const std::string inFolder = AddBackslash(NormaliseSeparators(folder));
      // An absolute folder is used as it is; a relative one goes under the MAME folder.
      const std::string path = (inFolder.starts_with('/') ? "" : base) + inFolder + std::string(romName) + "." + ext;
      if (auto onDisk = ResolveRegularFile(path)) return *onDisk;
    }
  return {};
}

std::string NumberedShotPath(std::string_view path, std::string_view romName, int32_t n) {
  char digits[16];
  // n = 0 is shown as 1. For rom "pacman", n = 12 and a png screenshot, the name is "pacm0012.png"
  // in the screenshot's folder.
  std::snprintf(digits, sizeof digits, "%04d", n == 0 ? 1 : n);
  return FolderOf(path) + std::string(romName.substr(0, 4)) + digits + "." + ExtensionOf(path);
}

CycleDecision DecideCycle(const std::string& path, const std::string& numberedPath, int32_t n, bool numberedExists,
                          bool textMode, bool wasRunning, int32_t counter) {
  CycleDecision d{path, wasRunning, counter};
  // Here there is no regular shot, the numbered shot does not exist, or text mode is on: the
  // counter resets. The timer stops only when n is 0; past the last numbered shot it keeps its
  // previous state.
  if (path.empty() || !numberedExists || textMode) {
    d.counter = 0;
    // A game without numbered shots has nothing to cycle: reloading its one screenshot on every
    // tick would only cost time.
    if (n == 0 && !numberedExists) d.timerRuns = false;
  } else if (n != 0) {
    // For example, n = 3 with its shot on disk loads that numbered path, sets the counter to 3 and
    // runs the timer.
    d.timerRuns = true;
    d.path = numberedPath;
    d.counter = n;
  } else {
    // With n = 0 and a numbered shot present, the regular shot is shown and the timer starts the
    // cycle.
    d.counter = 0;
    d.timerRuns = true;
  }
  return d;
}

FitSize FitPicture(int w, int h, int boxWidth, int boxHeight) {
  // A picture with a zero or negative side gets a 0x0 fit.
  if (w <= 0 || h <= 0) return {0, 0};
  const double ratio = static_cast<double>(w) / h;
  const FitSize byHeight{RoundToInt(boxHeight * ratio), boxHeight};
  const FitSize byWidth{boxWidth, RoundToInt(boxWidth / ratio)};
  const bool nearHeight = std::abs(h - boxHeight) <= kNearBox;
  const bool nearWidth = std::abs(w - boxWidth) <= kNearBox;
  if (nearHeight && nearWidth) return {w, h};
  // When only the height is near, the height-based size is taken as it is, whatever its width.
  if (nearHeight) return byHeight;
  if (nearWidth) return byWidth;
  // FitPicture(320, 240, 300, 200): the width-based fit is 300x225, which overflows 200, so the
  // height-based 267x200 is returned.
  if (w >= h) return byWidth.height > boxHeight ? byHeight : byWidth;
  return byHeight.width > boxWidth ? byWidth : byHeight;
}

FitSize PictureBox(int panelWidth, int textTop) { return {panelWidth - 13, textTop - 20}; }

FitSize PictureOrigin(const FitSize& box, const FitSize& fitted) {
  // A box of 300x200 with a 300x150 fit gives an origin of 6,31.
  return {RoundToInt(box.width / 2.0 - fitted.width / 2.0 + 6), RoundToInt(box.height / 2.0 - fitted.height / 2.0 + 6)};
}

PanelBlendChoice ChoosePanelBlend(bool placeholder, int32_t screenshotLevel, int32_t noScreenshotLevel) {
  const int32_t level = placeholder ? noScreenshotLevel : screenshotLevel;
  // A negative level selects an opaque copy; any other level blends with that level as the amount.
  if (level < 0) return {3, 0};
  return {2, level};
}

const char* PictureCaption(bool flyer, bool quiet, bool found) {
  // A screenshot always gets "Screenshot". A quiet flyer request that found nothing also gets
  // "Screenshot".
  if (!flyer || (quiet && !found)) return kCaptionScreenshot;
  return kCaptionFlyer;
}

}  // namespace tessaron
