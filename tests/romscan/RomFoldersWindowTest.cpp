/*
 * Tests the ROM folder list window and the one-off chosen-folder scan against the "Romset Folders"
 * settings, each test in its own ProgramHome. A test writes the Number key and the indexed path
 * keys, builds a RomFoldersWindow, and drives reject, OnOk, OnAdd or OnRemove. It then checks both
 * the list the window shows and the keys written back. ScriptedPrompts feeds scripted answers and
 * typed inputs and records every message shown. The last test checks that ScanChosenRomFolder
 * changes availability for the current run without writing settings, and that Recheck reverts to
 * the configured folders.
 */
#include "romscan/RomFoldersWindow.h"

#include <QListWidget>

#include "controls/SkinCheckBox.h"
#include "platform/Paths.h"
#include "romscan/RomFolderConfig.h"
#include "romscan/RomScanner.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadFile;
using test::ScriptedPrompts;
using test::WriteFile;

// Returns the folders the window currently holds, in display order.
std::vector<std::string> Shown(const RomFoldersWindow& w) { return w.Folders(); }

TEST(RomFoldersWindow, ShowsExistingConfiguredFoldersOnly) {
  ProgramHome home;
  ScriptedPrompts prompts;
  MakeFolder(home / "roms1");
  MakeFolder(home / "roms2");
  // Number acts as the highest key index read, so "2" covers keys 0 to 2. Key 1 names a folder
  // never created, so it is left out. The test expects "-1" and the non-numeric "many" to show
  // nothing.
  const struct {
    std::string number;
    std::vector<std::string> expected;
  } rows[] = {
      {"0", {home / "roms1"}},
      {"2", {home / "roms1", home / "roms2"}},
      {"-1", {}},
      {"many", {}},
  };
  // The path keys are written once and only Number changes per row; a fresh window is built each
  // row so it rereads the settings.
  WriteSetting("Romset Folders", "0", home / "roms1");
  WriteSetting("Romset Folders", "1", home / "gone");
  WriteSetting("Romset Folders", "2", home / "roms2");
  for (const auto& r : rows) {
    WriteSetting("Romset Folders", "Number", r.number);
    RomFoldersWindow w;
    EXPECT_EQ(Shown(w), r.expected) << r.number;
  }
}

// Cancel leaves the settings untouched, while OK rewrites them from the existing folders only.
// With one folder left, Number becomes "0" and the stale key 1 stays on disk.
TEST(RomFoldersWindow, OkDropsMissingFoldersCancelKeepsThem) {
  ProgramHome home;
  ScriptedPrompts prompts;
  MakeFolder(home / "roms1");
  WriteSetting("Romset Folders", "Number", "1");
  WriteSetting("Romset Folders", "0", home / "gone");
  WriteSetting("Romset Folders", "1", home / "roms1");
  {
    RomFoldersWindow w;
    w.reject();
    EXPECT_FALSE(w.saved);
  }
  EXPECT_EQ(ReadSetting("Romset Folders", "0"), home / "gone");
  RomFoldersWindow w;
  w.OnOk();
  EXPECT_TRUE(w.saved);
  EXPECT_EQ(ReadSetting("Romset Folders", "Number"), "0");
  EXPECT_EQ(ReadSetting("Romset Folders", "0"), home / "roms1");
  // Key 1 is not rewritten, but a reader stops at Number, so its value is never used.
  EXPECT_EQ(ReadSetting("Romset Folders", "1"), home / "roms1");  // beyond Number: ignored
}

// Saving an empty list stores Number -1. Reading the list then falls back to MAME's folder and its
// Roms subfolder and stores Number 1 in their place.
TEST(RomFoldersWindow, EmptyListSavesMinusOneAndTheScannerFallsBackToDefaults) {
  ProgramHome home;
  ScriptedPrompts prompts;
  SetReferenceMamePath(home / "mame/mame");
  RomFoldersWindow w;
  w.OnOk();
  EXPECT_EQ(ReadSetting("Romset Folders", "Number"), "-1");
  const auto folders = ReadRomFolderList();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], home / "mame/");
  EXPECT_EQ(ReadSetting("Romset Folders", "Number"), "1");
  // The reference MAME path is global, so it is cleared to keep it out of later tests.
  SetReferenceMamePath("");
}

TEST(RomFoldersWindow, AddAcceptsExistingFoldersByBrowserOrTypedPath) {
  ProgramHome home;
  ScriptedPrompts prompts;
  MakeFolder(home / "Roms");
  RomFoldersWindow w;
  // Mode 1 adds through the folder browser and mode 0 through a typed path; the window starts in
  // mode 1.
  ASSERT_EQ(w.addModeBox->Value(), 1);
  w.browseFolder = [&](const QString& title) {
    EXPECT_EQ(title, "Select a folder...");
    // The browser returns the path without a trailing slash, yet the shown entry has one, so added
    // folders end in '/'.
    return QString::fromStdString(home / "Roms");
  };
  w.OnAdd();
  w.OnAdd();  // the same folder may be added twice
  w.addModeBox->SetValue(0);
  // Only the last input is added: a nonexistent path, an empty string and a cancelled prompt
  // (nullopt) are each refused.
  prompts.inputs = {home / "nowhere", std::string(), std::nullopt, home / "Roms/"};
  for (int i = 0; i < 4; ++i) w.OnAdd();
  EXPECT_EQ(prompts.messages[0].text, "Enter the path to add:");
  EXPECT_EQ(Shown(w), (std::vector<std::string>{home / "Roms/", home / "Roms/", home / "Roms/"}));
}

TEST(RomFoldersWindow, RemoveNeedsASelectionAndAYes) {
  ProgramHome home;
  ScriptedPrompts prompts;
  MakeFolder(home / "a");
  WriteSetting("Romset Folders", "Number", "0");
  WriteSetting("Romset Folders", "0", home / "a");
  RomFoldersWindow w;
  w.OnRemove();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Please select a folder to remove!");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Exclamation);
  w.lstFolders->setCurrentRow(0);
  // The first confirmation is answered No and leaves the folder; the second is answered Yes and
  // removes it.
  prompts.answers = {MsgAnswer::No, MsgAnswer::Yes};
  w.OnRemove();
  EXPECT_EQ(prompts.messages[1].text, "Are you sure you want to remove the following folder?\r\n\r\n" + home / "a");
  EXPECT_EQ(w.lstFolders->count(), 1);
  w.OnRemove();
  EXPECT_EQ(w.lstFolders->count(), 0);
}

TEST(RomFolderConfig, ChosenFolderReplacesAvailabilityForThisRunOnly) {
  ProgramHome home;
  ScriptedPrompts prompts;
  WriteFile(home / "Chosen Roms/galaga.zip", "PK");
  Catalogue roms;
  std::vector<GameRecord> games(2);
  games[0].romName = "pacman";
  games[1].romName = "galaga";
  roms.Assign(games);
  // Pacman is marked available beforehand, so the test can see the chosen-folder scan clear it.
  roms.roms[0].available = true;
  SubsetIndex subsets;
  WriteSetting("Romset Folders", "Number", "0");
  WriteSetting("Romset Folders", "0", home / "configured");
  // The ticker shows the folder as the user has it: on this system the letter case is the name's.
  EXPECT_EQ(ScanChosenRomFolder(roms, subsets, home / "Chosen Roms"), "Changed rom folder to: " + home / "Chosen Roms");
  EXPECT_FALSE(roms.roms[0].available);
  EXPECT_TRUE(roms.roms[1].available);
  EXPECT_EQ(ReadSetting("Romset Folders", "0"), home / "configured");
  // Recheck scans the configured folder again, which does not exist, so galaga loses the
  // availability the chosen folder gave it.
  Recheck(roms, subsets, false);
  EXPECT_FALSE(roms.roms[1].available);
}

}  // namespace
}  // namespace tessaron
