#pragma once
// Deleting the files MAME writes for a game: its configuration, its high scores and its
// screenshots. A DOS-era MAME names their folders in [directory] of mame.cfg in its own folder;
// current MAME ignores mame.cfg and reports them with -showconfig (cfg_directory,
// snapshot_directory, and the hiscore plugin's folder under the first homepath).
//
// A folder value may be relative to MAME's folder (the working folder MAME runs in) or, for
// current MAME, absolute with $HOME or another variable in it. Nothing is ever deleted outside
// MAME's folder, except under the user's home folder when current MAME itself names a folder
// there (where a packaged MAME keeps its per-user files): a ".." or symbolic link leading
// elsewhere is refused.
#include <functional>
#include <string>
#include <string_view>

#include "launch/MameConfigProbe.h"

namespace tessaron {

struct DeleteItem {
  const char* caption;
  const char* cfgKey;     // key of [directory] in mame.cfg
  const char* extension;  // of the game's file
};
inline constexpr int kDeleteItemCount = 4;
const DeleteItem& DeleteItemOf(int k);

inline constexpr const char* kNoFileToDelete = "No file to delete!";
inline constexpr const char* kDeleteOutsideMame = "Won't delete outside Mame's folders!";

// What the reference MAME printed for -showconfig; asked once per executable and run.
std::string MameShowConfig();

struct GameFileFolder {
  std::string value;     // as configured, variables expanded
  bool fromMame = false; // reported by current MAME rather than read from mame.cfg
};
// Item k's folder from -showconfig output when it is current MAME's, else from mame.cfg.
GameFileFolder GameFileFolderOf(int k, std::string_view showConfig, std::string_view mameFolder);

struct GameFilePath {
  std::string shown;   // the path as built; files are found without regard to case
  bool allowed = false;  // inside MAME's folder (or the home folder, for current MAME's own folders)
};
GameFilePath BuildGameFilePath(int k, const GameFileFolder& folder, std::string_view romName,
                               std::string_view mameFolder, std::string_view homeFolder);

// The whole menu action for the current game: asks before deleting, reports in the ticker.
void DeleteGameFile(int k, const std::string& romName, const std::function<void(const std::string&)>& ticker);

}  // namespace tessaron
