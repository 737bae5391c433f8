#pragma once
// The set-up window's decisions: emulator slots and their paths, the display and scanning
// options, the skin list, the clean-up commands, what OK writes, and what the main window does
// once the window has closed.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/Subsets.h"

namespace tessaron {

inline constexpr const char* kReferenceSlotCaption = "Mame dos (Reference)";

struct SetupOption {
  const char* control;  // the check box
  const char* section;
  const char* key;      // nullptr: shown, never read or saved
};
// The Options panel's check boxes in their order.
const std::vector<SetupOption>& SetupOptions();

// The Folders page: the kinds of files it shows the folders of.
enum class FolderKind { Screenshots = 0, Flyers = 1, HistoryFile = 2, Icons = 3, CategoryFile = 4 };
inline constexpr int kFolderKinds = 5;
const char* FolderKindCaption(FolderKind kind);  // "Screenshots", "Flyers", "History file", ...
bool IsFileKind(FolderKind kind);                 // the history and category files: one file each

struct SetupState {
  std::vector<std::string> slotNames;  // the reference slot, then [Mame Exe Names]
  std::vector<std::string> slotPaths;  // [Setup] "MamePath" + slot
  std::vector<int> options;            // per SetupOptions(): 1 unless a number is stored
  std::vector<std::string> skins;      // sub-folders of the skin folder, as they are spelt
  int skin = -1;                       // the configured skin, or "original"
  int scale = 0;                       // the main window's scale in percent; 0 while none is chosen
  // The user's own folders per FolderKind ([Snapshot Folders], [Flyer Folders], [Icon Folders]),
  // history file ([Setup] HistoryFile) and category file ([Folders] Categories), at most one file
  // each; relative folders lie in MAME's folder.
  std::array<std::vector<std::string>, kFolderKinds> ownFolders;
};

// One line of the Folders page: the user's own entries first, then what MAME names.
struct FolderRow {
  std::string text;
  bool own = false;  // the user's, so it may be removed
};
std::vector<FolderRow> FoldersInUse(const SetupState& state, FolderKind kind);
// Add on the Folders page: an existing folder (for a history file an existing file, which takes
// the place of the one before). False when there is no such thing.
bool AddOwnFolder(SetupState& state, FolderKind kind, const std::string& path);
void RemoveOwnFolder(SetupState& state, FolderKind kind, int row);

SetupState LoadSetupState();
// OK: every slot's path (and the size of each existing file), the options, the skin and its
// scale.
void SaveSetupState(const SetupState& state);

// The "..." button's file dialog filter (executables first).
const char* EmulatorFileFilter();
// The name Find program proposes for a slot.
std::string ProposedProgramName(int slot);
// The search's result text for pathLabel ("" found nothing).
std::string FindProgramResultText(const std::string& found);

// The skin folders' names in lower case, alphabetically.
std::vector<std::string> ListSkins();
// "Name", "Creator", "Resolution" and "More Info" of the skin's [Skin Info], "(Not stated)" when absent.
std::array<std::string, 4> SkinInformation(const std::string& skin);

// "Clear Thumbnail Cache": every file ending in "bmp" deleted; tells the user how it went.
void ClearThumbnailCache();

// "Recreate Database" after the user said Yes: both catalogue files rebuilt with slot0Path as
// the reference MAME for the duration; status receives each stage's text.
void RecreateDatabases(const std::string& slot0Path, Catalogue& roms, SubsetIndex& subsets,
                       const std::function<void(const std::string&)>& status);
inline constexpr const char* kRecreateQuestion =
    "Are you sure you want to recreate all Mame databases?\r\n\r\nTessaron will be using the reference version of "
    "Mame you have set up.";

// Help line of a control ("" when it has none).
std::string SetupHelpText(const std::string& control);

// The main window after the set-up window: the skin file to apply ("" when the chosen skin is
// none or the one in use), and the warning shown when the reference MAME does not exist.
std::string SkinFileToApply(const std::string& rememberedSkin, const std::string& chosenSkin);
inline constexpr const char* kReferenceMameWarning =
    "Warning!\r\n\r\nThe reference copy of Mame wasn't set up!\r\n\r\nTessaron needs the reference copy of mame set "
    "up to work properly, otherwise there are lots of situations where the app will probably force exit due to an "
    "76: Path Not Found error.\r\nTo rectify this, go into setup and reselect the reference copy of Mame.";

}  // namespace tessaron
