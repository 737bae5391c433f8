#pragma once
// Where the reference MAME keeps the files a front-end shows: its ROM folders, screenshots,
// flyers, icons and history. Current MAME says so itself (-showconfig, and ui.ini found through
// its inipath); a DOS-era MAME keeps them beside its executable, and has nothing to add here.
#include <string>
#include <string_view>
#include <vector>

#include "launch/MameConfigProbe.h"

namespace tessaron {

// Every folder with a trailing "/", in MAME's order.
struct MameFolders {
  bool current = false;
  std::vector<std::string> romFolders;       // rompath
  std::vector<std::string> snapshotFolders;  // snapshot_directory, then "snap" in every artpath folder
  std::vector<std::string> flyerFolders;     // "flyers" in every artpath folder
  std::vector<std::string> iconFolders;      // "icons" in every artpath folder
  std::vector<std::string> historyFolders;   // ui.ini's historypath
  std::vector<std::string> categoryFolders;  // ui.ini's categorypath
  std::string uiIniPath;                     // the ui.ini read, "" when MAME has none
};

// MAME's own defaults for the ui.ini settings Tessaron reads.
inline constexpr const char* kDefaultHistoryPath = "history;dats;.";
inline constexpr const char* kDefaultCategoryPath = "folders";

// The folders of a MAME that runs in mameFolder and answered probe. Reads ui.ini from the first
// inipath folder holding one.
MameFolders MameFoldersFrom(const MameConfigProbe& probe, std::string_view mameFolder);
// The folders of the MAME at mamePath, asked once per executable and run (through ProbeMameConfig).
const MameFolders& MameFoldersOf(const std::string& mamePath);
const MameFolders& ReferenceMameFolders();  // MameFoldersOf(ReferenceMamePath())

}  // namespace tessaron
