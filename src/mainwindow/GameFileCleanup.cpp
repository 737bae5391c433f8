#include "mainwindow/GameFileCleanup.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace fs = std::filesystem;

namespace {

const DeleteItem kItems[kDeleteItemCount] = {
    {"Delete &configuration file", "cfg", "cfg"},
    {"Delete &high scores", "hi", "hi"},
    {"Delete &pcx screenshot", "pcx", "pcx"},
    {"Delete p&ng screenshot", "snap", "png"},
};

constexpr int kHighScoresItem = 1;

// Current MAME's own names for the folders of the four items.
const char* const kShowConfigNames[kDeleteItemCount] = {"cfg_directory", "homepath", "snapshot_directory",
                                                        "snapshot_directory"};

std::string FirstOfList(std::string_view value) { return std::string(TrimBlanks(value.substr(0, value.find(';')))); }

// Lexically inside root (both normalised, compared without regard to case as paths are matched).
bool LexicallyInside(const fs::path& path, const fs::path& root) {
  const std::string p = path.lexically_normal().generic_string();
  std::string r = root.lexically_normal().generic_string();
  if (!r.empty() && r.back() != '/') r += '/';
  return p.size() > r.size() && IStartsWith(p, r);
}

// The file on disk, after symbolic links, still inside the root on disk.
bool InsideOnDisk(const std::string& file, const std::string& root) {
  std::error_code ec;
  const auto onDisk = ResolvePath(file);
  const auto rootOnDisk = ResolvePath(root);
  if (!onDisk || !rootOnDisk) return false;
  const fs::path f = fs::weakly_canonical(*onDisk, ec);
  if (ec) return false;
  const fs::path r = fs::weakly_canonical(*rootOnDisk, ec);
  if (ec) return false;
  const std::string fs = f.generic_string();
  const std::string rs = AddBackslash(r.generic_string());
  return fs.size() > rs.size() && fs.compare(0, rs.size(), rs) == 0;
}

std::vector<std::string> AllowedRoots(const GameFileFolder& folder, std::string_view mameFolder,
                                      std::string_view homeFolder) {
  std::vector<std::string> roots{std::string(mameFolder)};
  if (folder.fromMame && !homeFolder.empty()) roots.emplace_back(homeFolder);
  return roots;
}

}  // namespace

const DeleteItem& DeleteItemOf(int k) { return kItems[k < 0 || k >= kDeleteItemCount ? 0 : k]; }

std::string MameShowConfig() { return ProbeMameConfig(ReferenceMamePath()).showConfig; }

GameFileFolder GameFileFolderOf(int k, std::string_view showConfig, std::string_view mameFolder) {
  if (!ShowConfigValue(showConfig, "cfg_directory").empty()) {
    std::string value = ExpandVariables(FirstOfList(ShowConfigValue(showConfig, kShowConfigNames[k])));
    // The hiscore plugin keeps its files in "hiscore" under the first home path.
    if (k == kHighScoresItem) value = AddBackslash(value.empty() ? "." : value) + "hiscore";
    return {value, true};
  }
  const std::string cfg = AddBackslash(mameFolder) + "mame.cfg";
  return {NormaliseSeparators(ReadIniString(cfg, "directory", DeleteItemOf(k).cfgKey, "")), false};
}

GameFilePath BuildGameFilePath(int k, const GameFileFolder& folder, std::string_view romName,
                               std::string_view mameFolder, std::string_view homeFolder) {
  // MAME names a game's files in lower case; the folders are the user's, spelt as they are.
  const std::string file = ToLowerAscii(romName) + "." + DeleteItemOf(k).extension;
  // mame.cfg's folders are always taken from MAME's folder; current MAME may name any folder.
  const bool absolute = folder.fromMame && folder.value.starts_with('/');
  const std::string path = (absolute ? std::string() : AddBackslash(mameFolder)) + folder.value + "/" + file;
  GameFilePath result{path, false};
  for (const std::string& root : AllowedRoots(folder, mameFolder, homeFolder))
    if (LexicallyInside(result.shown, root)) result.allowed = true;
  return result;
}

void DeleteGameFile(int k, const std::string& romName, const std::function<void(const std::string&)>& ticker) {
  const GameFileFolder folder = GameFileFolderOf(k, MameShowConfig(), MameFolder());
  const char* home = std::getenv("HOME");
  const GameFilePath path = BuildGameFilePath(k, folder, romName, MameFolder(), home ? home : "");
  if (!path.allowed) {
    ticker(kDeleteOutsideMame);
    return;
  }
  if (!IsRegularFile(path.shown)) {
    ticker(kNoFileToDelete);
    return;
  }
  bool insideOnDisk = false;
  for (const std::string& root : AllowedRoots(folder, MameFolder(), home ? home : ""))
    insideOnDisk = insideOnDisk || InsideOnDisk(path.shown, root);
  if (!insideOnDisk) {
    ticker(kDeleteOutsideMame);
    return;
  }
  // The file as it is spelt on disk: the user must see which file goes.
  const std::string onDisk = ResolvePath(path.shown).value_or(path.shown);
  if (AskYesNoDefaultNo("Are you sure you want to delete the file\r\n\r\n" + onDisk + "?") != MsgAnswer::Yes) return;
  if (DeleteFileIfExists(onDisk) && !IsRegularFile(onDisk)) ticker(onDisk + " was deleted!");
  else ticker(onDisk + " could not be deleted!");
}

}  // namespace tessaron
