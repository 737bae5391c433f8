#include "romscan/RomScanner.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "launch/MameFolders.h"
#include "mainwindow/PictureSearch.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

constexpr int kEmptyKeysToStop = 6;

std::string FolderKey(int j) { return std::to_string(j); }

// Keys of the section that are whole numbers: reading "0 .. Number" never needs to go past the
// highest of them, whatever Number says.
int HighestNumberedKey() {
  int highest = -1;
  for (const auto& key : ini_store::Keys(ConfigFilePath(), kRomsetFoldersSection)) {
    auto n = ParseNumeric(key);
    if (n && *n >= 0 && *n <= 1e6) highest = std::max(highest, static_cast<int>(*n));
  }
  return highest;
}

std::optional<int32_t> NumberKey() {
  auto n = ParseNumeric(ReadSetting(kRomsetFoldersSection, "Number"));
  return n ? RoundToInt32(*n) : std::nullopt;
}

// Current MAME's own rompath, as far as its folders exist, and nothing written: the list follows
// MAME when the user changes its rompath or makes one of its folders later.
std::vector<std::string> ExistingFolders(const std::vector<std::string>& folders) {
  std::vector<std::string> existing;
  for (const std::string& folder : folders)
    if (FolderExists(folder)) existing.push_back(folder);
  return existing;
}

std::vector<std::string> DefaultRomFolders() {
  const MameFolders& mame = ReferenceMameFolders();
  if (mame.current) return ExistingFolders(mame.romFolders);
  const std::vector<std::string> folders = {MameFolder(), MameFolder() + "Roms/"};
  WriteSetting(kRomsetFoldersSection, "0", folders[0]);
  WriteSetting(kRomsetFoldersSection, "1", folders[1]);
  WriteSetting(kRomsetFoldersSection, "Number", "1");
  return folders;
}

// A folder MAME searches by itself: its games need no location of their own.
bool IsDefaultFolder(std::string_view folder) {
  if (MameFolder().empty()) return false;
  const std::string f = AddBackslash(NormaliseSeparators(folder));
  for (const std::string& romFolder : ReferenceMameFolders().romFolders)
    if (IEquals(f, romFolder)) return true;
  return IEquals(f, AddBackslash(MameFolder())) || IEquals(f, AddBackslash(MameFolder()) + "roms/");
}

bool MergedSetsOption() { return ReadSetting("Rom Scanner", "Assume rom subsets are in archives") == "1"; }

bool IsFolderEntry(const std::string& folder, const dirent* e) {
  if (e->d_type == DT_DIR) return true;
  if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) return false;
  struct stat st;
  return ::stat((folder + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void AskAboutInaccessibleFolder(const std::string& folder) {
  const std::string text = "Tessaron was searching for rom sets, and couldn't access the folder:\r\n\r\n" + folder +
                           "\r\n\r\nDo you want to check this folder next time?";
  if (AskYesNo(text) == MsgAnswer::No) RemoveRomFolderFromConfig(folder);
}

}  // namespace

std::vector<std::string> ReadRomFolderList() {
  std::vector<std::string> folders;
  const auto number = NumberKey();
  if (number && *number == -1) return DefaultRomFolders();
  if (number) {
    const int last = std::min(*number, HighestNumberedKey());
    for (int j = 0; j <= last; ++j) {
      std::string v = ReadSetting(kRomsetFoldersSection, FolderKey(j));
      if (!v.empty()) folders.push_back(NormaliseSeparators(v));
    }
    return folders;
  }
  for (int j = 0, empty = 0; empty < kEmptyKeysToStop; ++j) {
    std::string v = ReadSetting(kRomsetFoldersSection, FolderKey(j));
    if (v.empty())
      ++empty;
    else
      folders.push_back(NormaliseSeparators(v));
  }
  return folders.empty() ? DefaultRomFolders() : folders;
}

void RemoveRomFolderFromConfig(std::string_view folder) {
  const std::string target = AddBackslash(NormaliseSeparators(folder));
  int removed = 0;
  for (int j = 0, empty = 0; empty < kEmptyKeysToStop; ++j) {
    const std::string v = ReadSetting(kRomsetFoldersSection, FolderKey(j));
    if (removed > 0) {
      WriteSetting(kRomsetFoldersSection, FolderKey(j - removed), v);
      WriteSetting(kRomsetFoldersSection, FolderKey(j), "");
    }
    if (v.empty())
      ++empty;
    else if (IEquals(AddBackslash(NormaliseSeparators(v)), target))
      ++removed;
  }
  if (auto number = NumberKey()) WriteSetting(kRomsetFoldersSection, "Number", std::to_string(*number - removed));
}

void RomScanner::Mark(int idx, const Found& found) {
  if (idx < 0) return;
  GameRecord& g = roms_.roms[static_cast<size_t>(idx)];
  g.available = true;
  if (found.archive) g.inArchive = true;
  if (!found.location.empty()) g.locationFolder = found.location;
}

// The set itself and, for merged sets, every game that takes its ROMs from it, all pointing at
// the set's own folder or archive.
void RomScanner::MarkSet(std::string_view set, const Found& found, bool merged) {
  const int idx = roms_.FindByName(set);
  Mark(idx, found);
  if (!merged) return;
  for (const auto& child : subsets_.ChildrenOf(set)) Mark(roms_.FindByName(child), found);
}

void RomScanner::ScanFolder(std::string_view path) {
  if (path.empty()) return;  // never the file system's root by accident
  const bool merged = MergedSetsOption();
  const std::string configured = AddBackslash(NormaliseSeparators(path));
  // Folder names are matched without regard to case, but the path kept for MAME is the real one.
  auto real = ResolvePath(configured.size() > 1 ? configured.substr(0, configured.size() - 1) : configured);
  DIR* dir = real ? ::opendir(real->c_str()) : nullptr;
  if (!dir) {
    AskAboutInaccessibleFolder(configured);
    return;
  }
  const std::string folder = AddBackslash(*real);
  const bool outside = !IsDefaultFolder(folder);
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    // The location is made only for the entries that are sets.
    auto location = [&] { return outside ? folder + std::string(name) : std::string(); };
    if (IsFolderEntry(folder, e)) {
      MarkSet(name, Found{false, location()}, merged);
    } else if (name.size() > 4 && IEndsWith(name, ".zip")) {
      MarkSet(name.substr(0, name.size() - 4), Found{true, location()}, merged);
    }
  }
  ::closedir(dir);
}

void RomScanner::ScanAll(const std::vector<std::string>& folders) {
  for (const auto& f : folders) ScanFolder(f);
  IconsScan();
}

void RomScanner::IconsScan() {
  for (const auto& [name, path] : ListIcons()) {
    const int idx = roms_.FindByName(name);
    if (idx >= 0) roms_.roms[static_cast<size_t>(idx)].hasIcon = true;
  }
}

void Recheck(Catalogue& roms, const SubsetIndex& subsets, bool mainWindowReady) {
  roms.ResetAvailability();
  RomScanner(roms, subsets).ScanAll(ReadRomFolderList());
  if (mainWindowReady) Prompts().Status("Finished checking!");
}

}  // namespace tessaron
