/*
 * Reads the set-up window's state from the settings file into a SetupState, lets the window change
 * it, and writes it back on OK through SaveSetupState. The state holds a path per emulator slot,
 * option flags, the skin list and choice, the window scale and the user's own folders per
 * FolderKind. The Folders page lists the user's entries ahead of those the slot 0 MAME names; the
 * other functions carry out the clean-up buttons and give help, result and skin texts.
 */
#include "setup/SetupModel.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "catalogue/CatalogueBuild.h"
#include "catalogue/Categories.h"
#include "catalogue/MameCapture.h"
#include "history/HistoryReader.h"
#include "launch/EmulatorSlots.h"
#include "launch/MameFolders.h"
#include "mainwindow/PictureSearch.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"
#include "skin/SkinSettings.h"
#include "skin/WindowScale.h"

namespace tessaron {

namespace {

const std::pair<const char*, const char*> kHelp[] = {
    {"cCbOK", "Closes this window and saves your changes."},
    {"cCbCancel", "Closes this window without saving changes."},
    {"cCbFindExe", "Search for the program on your hard drive."},
    {"cCbFlushCache", "Deletes any images Tessaron has cached from the settings window."},
    {"cCbDefaultTemplate", "Tessaron will load this template in settings if no settings were found."},
    {"cCbRecreateDB", "Deletes, then reconstructs Tessaron's Mame DB files."},
    {"cTcbShowStats", "Shows a short table of game information."},
    {"cTcbShowHistory", "Shows Mame's history, from HISTORY.DAT"},
    {"cTcbShowNotes", "Show more things about the game from gameinfo.txt"},
    {"cTcbRomSubsets", "Assumes that all merged romsets are in a single zip file."},
    {"cTcbShowOriginalSS", "Clones show the original game's screenshots."},
    {"cmbFolderKind", "Where Tessaron looks for pictures, icons, history and categories: your own first, then MAME's."},
    {"cCbAddFolder", "Adds a folder of your own (for the history and category files, a file of your own)."},
    {"cCbRemoveFolder", "Removes the selected folder of your own; MAME's folders are MAME's to change."},
};

// Indexed by the FolderKind value, like kOwnEntriesPlaces below, so the enum's order, the combo
// box rows built from these captions and both tables must stay aligned.
const char* const kFolderKindCaptions[kFolderKinds] = {"Screenshots", "Flyers", "History file", "Icons",
                                                       "Category file"};

// Where Tessaron.ini keeps the user's own entries of each kind: a numbered list of folders, or
// one file under a key.
struct OwnEntriesPlace {
  const char* section;
  const char* key;  // null for a numbered list
};
// Kinds with a key are the file kinds (IsFileKind); the others keep a numbered list under their
// section.
const OwnEntriesPlace kOwnEntriesPlaces[kFolderKinds] = {
    {kSnapshotFoldersSection, nullptr},
    {kFlyerFoldersSection, nullptr},
    {"Setup", kHistoryFileKey},
    {kIconFoldersSection, nullptr},
    {kCategoriesSection, kCategoriesKey},
};

std::vector<std::string>& Own(SetupState& state, FolderKind kind) { return state.ownFolders[static_cast<size_t>(kind)]; }

// Zero or one entry, so a MAME file that does not exist adds no row.
std::vector<std::string> ExistingFile(const std::string& file) {
  return IsRegularFile(file) ? std::vector<std::string>{file} : std::vector<std::string>{};
}

// What the MAME in slot 0 (as typed, perhaps not yet saved) names for the kind.
std::vector<std::string> MameFoldersFor(const SetupState& state, FolderKind kind) {
  const std::string mamePath = state.slotPaths.empty() ? std::string() : state.slotPaths.front();
  switch (kind) {
    case FolderKind::Screenshots: return MameFoldersOf(mamePath).snapshotFolders;
    case FolderKind::Flyers: return MameFoldersOf(mamePath).flyerFolders;
    case FolderKind::HistoryFile: return ExistingFile(MameHistoryFilePath(mamePath));
    case FolderKind::Icons: return MameIconFolders(mamePath);
    case FolderKind::CategoryFile: return ExistingFile(MameCategoryFilePath(mamePath));
  }
  return {};
}
}  // namespace

// Built once on the first call; the last box has no section or key, so it is shown but never
// loaded or saved.
const std::vector<SetupOption>& SetupOptions() {
  static const std::vector<SetupOption> kOptions = {
      {"cTcbShowStats", "Info Display", "Show Names and Stats"},
      {"cTcbShowHistory", "Info Display", "Show History"},
      {"cTcbShowNotes", "Info Display", "Show Notes"},
      {"cTcbRomSubsets", "Rom Scanner", "Assume rom subsets are in archives"},
      {"cTcbShowOriginalSS", nullptr, nullptr},
  };
  return kOptions;
}

SetupState LoadSetupState() {
  SetupState s;
  s.slotNames.push_back(kReferenceSlotCaption);
  const RunWithMenu menu = BuildRunWithMenu();
  for (size_t i = 1; i < menu.entries.size(); ++i) s.slotNames.push_back(menu.entries[i].caption);
  // One path per slot name, read as MamePath0, MamePath1 and so on, so slotPaths has as many
  // entries as slotNames and at least one.
  for (size_t i = 0; i < s.slotNames.size(); ++i) s.slotPaths.push_back(ReadSetting("Setup", "MamePath" + std::to_string(i)));
  // The reference slot's caption becomes the emulator's description when one is found for its
  // path.
  if (std::string found = DescribeEmulator(s.slotPaths.front()); !found.empty()) s.slotNames.front() = found;
  for (const auto& o : SetupOptions()) {
    // With no key, or when ParseNumeric gives nothing, the option is 1; a stored 1 stays 1 and any
    // other number, such as 0 or 2, becomes 0.
    const auto stored = o.key ? ParseNumeric(ReadSetting(o.section, o.key)) : std::nullopt;
    s.options.push_back(stored ? (*stored == 1 ? 1 : 0) : 1);
  }
  s.skins = ListSkins();
  std::string configured = ReadSetting("Skin", "Name");
  if (configured.empty()) configured = "original";
  const auto it = std::find_if(s.skins.begin(), s.skins.end(),
                               [&configured](const std::string& skin) { return IEquals(skin, configured); });
  // -1 when the configured skin has no folder, so the skin list starts with nothing selected.
  s.skin = it == s.skins.end() ? -1 : static_cast<int>(it - s.skins.begin());
  s.scale = ReadWindowScale();
  for (int kind = 0; kind < kFolderKinds; ++kind) {
    const OwnEntriesPlace& place = kOwnEntriesPlaces[kind];
    auto& own = s.ownFolders[static_cast<size_t>(kind)];
    if (!place.key) own = ReadNumberedList(place.section);
    else if (std::string file = ReadSetting(place.section, place.key); !file.empty()) own = {file};
  }
  return s;
}

void SaveSetupState(const SetupState& s) {
  for (size_t n = 0; n < s.slotPaths.size(); ++n) {
    const std::string& path = s.slotPaths[n];
    WriteSetting("Setup", "MamePath" + std::to_string(n), path);
    // The size is written only for a path that is an existing regular file; the path itself is
    // written even when empty.
    if (IsRegularFile(path)) WriteSetting("Setup", "FileSize" + std::to_string(n), std::to_string(FileSizeOf(path)));
  }
  const auto& options = SetupOptions();
  // Bounded by both sizes, so a shorter options vector writes fewer keys; 1 is written as "1" and
  // every other value as "0".
  for (size_t i = 0; i < options.size() && i < s.options.size(); ++i)
    if (options[i].key) WriteSetting(options[i].section, options[i].key, s.options[i] == 1 ? "1" : "0");
  // An unselected or out-of-range skin leaves the stored name as it was.
  if (s.skin >= 0 && s.skin < static_cast<int>(s.skins.size()))
    WriteSetting("Skin", "Name", s.skins[static_cast<size_t>(s.skin)]);
  // Left unchosen, the main window keeps choosing by the screen when it first starts.
  if (s.scale > 0) WriteWindowScale(s.scale);
  for (int kind = 0; kind < kFolderKinds; ++kind) {
    const OwnEntriesPlace& place = kOwnEntriesPlaces[kind];
    const auto& own = s.ownFolders[static_cast<size_t>(kind)];
    // An empty file kind writes an empty value, which LoadSetupState reads back as no file.
    if (!place.key) WriteNumberedList(place.section, own);
    else WriteSetting(place.section, place.key, own.empty() ? std::string() : own.front());
  }
}

const char* FolderKindCaption(FolderKind kind) { return kFolderKindCaptions[static_cast<int>(kind)]; }

bool IsFileKind(FolderKind kind) { return kOwnEntriesPlaces[static_cast<int>(kind)].key != nullptr; }

// Own entries come first, so a row number below the own count is also that entry's index in
// ownFolders; RemoveOwnFolder relies on this.
std::vector<FolderRow> FoldersInUse(const SetupState& state, FolderKind kind) {
  std::vector<FolderRow> rows;
  for (const std::string& own : state.ownFolders[static_cast<size_t>(kind)]) rows.push_back({own, true});
  // A history or category file of the user's own is the only one read.
  if (IsFileKind(kind) && !rows.empty()) return rows;
  // MAME's entries carry the suffix and own = false, so the window shows them but offers no
  // removal.
  for (const std::string& mame : MameFoldersFor(state, kind)) rows.push_back({mame + "  (MAME)", false});
  return rows;
}

bool AddOwnFolder(SetupState& state, FolderKind kind, const std::string& path) {
  if (IsFileKind(kind)) {
    // A file kind keeps at most one file: a new existing file replaces the whole list.
    if (!IsRegularFile(path)) return false;
    Own(state, kind) = {path};
    return true;
  }
  if (path.empty() || !FolderExists(path)) return false;
  Own(state, kind).push_back(AddBackslash(path));
  return true;
}

void RemoveOwnFolder(SetupState& state, FolderKind kind, int row) {
  auto& own = Own(state, kind);
  // A row of -1 (nothing selected) or a MAME row lying beyond the own entries changes nothing.
  if (row >= 0 && row < static_cast<int>(own.size())) own.erase(own.begin() + row);
}

const char* EmulatorFileFilter() { return kRunWithFilter; }

std::string ProposedProgramName(int slot) {
  // Executables here carry no ".exe".
  static const char* const kNames[] = {"mame", "emuplus", "neomame", "mame32", "amame", "pmame"};
  // Slots 0 to 5 get a name from the table; any other slot, including -1, gets "".
  return slot >= 0 && slot < 6 ? kNames[slot] : "";
}

std::string FindProgramResultText(const std::string& found) {
  return found.empty() ? "Couldn't find the program!" : "Found program: " + found;
}

std::vector<std::string> ListSkins() {
  std::vector<std::string> skins;
  std::error_code ec;
  // Errors go to ec, so a skin folder that cannot be opened gives an empty list rather than an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(BitmapsFolder(), ec))
    if (entry.is_directory(ec)) skins.push_back(entry.path().filename().string());
  std::sort(skins.begin(), skins.end());
  return skins;
}

std::array<std::string, 4> SkinInformation(const std::string& skin) {
  const std::string file = BitmapsFolder() + skin + "/skin.ini";
  const SkinInfo info = ReadSkinInfo(ResolvePath(file).value_or(file));
  return {info.name, info.creator, info.resolution, info.moreInfo};
}

void ClearThumbnailCache() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(ThumbnailFolder(), ec))
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  // This check counts every regular file, not only bitmaps: a folder holding only other files
  // passes it, deletes nothing and still reports finished.
  if (files.empty()) {
    ShowMessage("No files to delete!", MsgIcon::Information);
    return;
  }
  for (const auto& f : files) {
    const std::string name = f.filename().string();
    // Matched on the name's ending alone, with no dot required; a failed removal is passed over
    // through ec.
    if (IEndsWith(name, "bmp")) std::filesystem::remove(f, ec);
  }
  ShowMessage("Finished deleting files!", MsgIcon::Information);
}

void RecreateDatabases(const std::string& slot0Path, Catalogue& roms, SubsetIndex& subsets,
                       const std::function<void(const std::string&)>& status) {
  // The builders replace each file only with a complete new one, so the old files stay until then.
  const std::string saved = ReferenceMamePath();
  // The builders see slot 0's path for this run only; the previous reference path is put back at
  // the end.
  SetReferenceMamePath(slot0Path);
  status("Creating subsets data...");
  BuildSubsetIndex(subsets, false);
  status("Making the list array...");
  BuildCatalogue(roms, false, false, "");
  status("Cleaning up...");
  DeleteListingFiles();
  ReleaseFreedMemory();
  SetReferenceMamePath(saved);
  ShowMessage("Finished recreating databases!", MsgIcon::Information);
  status("Finished recreating databases!");
}

std::string SetupHelpText(const std::string& control) {
  for (const auto& [name, text] : kHelp)
    if (control == name) return text;
  return {};
}

std::string SkinFileToApply(const std::string& rememberedSkin, const std::string& chosenSkin) {
  // Nothing to apply when no skin was chosen or the chosen one equals the remembered one under
  // IEquals.
  if (chosenSkin.empty() || IEquals(chosenSkin, rememberedSkin)) return {};
  const std::string file = BitmapsFolder() + chosenSkin + "/skin.ini";
  return ResolvePath(file).value_or(file);
}

}  // namespace tessaron
