/*
 * Tests RomScanner and the ROM and icon folder configuration against a fixture program home with
 * MAME in mame/ and a catalogue of seven games, in which neogeo is the parent of mslug and kof98.
 * The tests cover matching archives, folders and paths without regard to letter case, and marking
 * a parent's dependants according to the "Rom Scanner" option. They check that folders MAME
 * searches itself record no location, and that the user is asked about an inaccessible folder and
 * it is removed from the config on No. They also parse the Number and indexed keys, probe MAME's
 * rompath and artpath through a faked showconfig, and scan icons and Recheck. Tests that probe
 * MAME clear the probe cache before and after, because the cache outlives a test.
 */
#include "romscan/RomScanner.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "launch/MameConfigProbe.h"
#include "mainwindow/PictureSearch.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ScriptedPrompts;
using test::WriteFile;

// A program folder with MAME in mame/ and a catalogue of a few games.
struct ScanFixture : ::testing::Test {
  // A temporary program folder, removed with the fixture.
  ProgramHome home;
  // Ends in '/', so subpaths are built by plain concatenation.
  std::string mame = home / "mame/";
  Catalogue roms;
  SubsetIndex subsets;

  // Sets the reference MAME path, so the default folders are derived from mame/.
  ScanFixture() {
    SetReferenceMamePath(mame + "mame");
    std::vector<GameRecord> games;
    for (const char* name : {"pacman", "galaga", "neogeo", "mslug", "kof98", "dkong", "1942"}) {
      GameRecord g;
      g.romName = name;
      games.push_back(g);
    }
    roms.Assign(games);
    subsets.Add("neogeo", "mslug");
    // The child is registered as "KOF98" while the game is "kof98"; the merged-set test still
    // marks it, so subset names match regardless of case.
    subsets.Add("neogeo", "KOF98");
  }
  const GameRecord& Game(const char* name) const { return roms.roms[static_cast<size_t>(roms.FindByName(name))]; }
  void Folder(const std::string& path) { std::filesystem::create_directories(path); }
  // Writes each key and value into the Romset Folders section as given, leaving any other keys in
  // place.
  void SetFolders(const std::vector<std::pair<std::string, std::string>>& keys) {
    for (const auto& [k, v] : keys) WriteSetting(kRomsetFoldersSection, k, v);
  }
};

TEST_F(ScanFixture, ArchivesAndFoldersAreFoundInAnyCase) {
  const std::string roms1 = home / "Collection/";
  WriteFile(roms1 + "pacman.zip", "");
  Folder(roms1 + "galaga");
  WriteFile(roms1 + "DKONG.ZIP", "");
  // Without a dot before "zip" the file is not treated as an archive, so 1942 stays unavailable.
  WriteFile(roms1 + "1942zip", "");      // no ".zip": not an archive
  // A .7z file is not counted as an archive, so mslug stays unavailable.
  WriteFile(roms1 + "mslug.7z", "");
  WriteFile(roms1 + "readme.txt", "");
  Folder(roms1 + "unknown");
  // Kof98 is not found by this scan, and the row below expects its old location to survive, so a
  // scan only writes locations of games it finds.
  ScanFixture::roms.roms[static_cast<size_t>(ScanFixture::roms.FindByName("kof98"))].locationFolder = "/old/place";
  // The folder is named in lower case while it was created as "Collection/". The stored locations
  // use the on-disk spelling.
  RomScanner(ScanFixture::roms, subsets).ScanFolder(home / "collection");

  struct Row {
    const char* name;
    bool available, archive;
    std::string location;
  } rows[] = {
      {"pacman", true, true, roms1 + "pacman.zip"},
      {"galaga", true, false, roms1 + "galaga"},
      {"dkong", true, true, roms1 + "DKONG.ZIP"},
      {"1942", false, false, ""},
      {"mslug", false, false, ""},
      {"neogeo", false, false, ""},
      {"kof98", false, false, "/old/place"},
  };
  for (const auto& r : rows) {
    const GameRecord& g = Game(r.name);
    EXPECT_EQ(g.available, r.available) << r.name;
    EXPECT_EQ(g.inArchive, r.archive) << r.name;
    EXPECT_EQ(g.locationFolder, r.location) << r.name;
  }
}

TEST_F(ScanFixture, MergedSetsMarkTheirDependants) {
  const std::string elsewhere = home / "neo/";
  WriteFile(elsewhere + "neogeo.zip", "");
  Folder(mame + "roms/dkong");
  struct Case {
    const char* option;  // nullptr: key missing
    bool dependants;
  } cases[] = {{"1", true}, {"0", false}, {nullptr, false}, {"yes", false}};
  for (const auto& c : cases) {
    // The catalogue is reused across cases, so availability and locations are reset before each
    // scan.
    roms.ResetAvailability();
    for (auto& g : roms.roms) g.locationFolder.clear();
    if (c.option) WriteSetting("Rom Scanner", "Assume rom subsets are in archives", c.option);
    RomScanner scanner(roms, subsets);
    scanner.ScanFolder(elsewhere);
    // "Roms" differs in case from the created "roms". Dkong found there records no location,
    // because it is MAME's own ROM folder.
    scanner.ScanFolder(mame + "Roms");
    const std::string label = c.option ? c.option : "(missing)";
    EXPECT_TRUE(Game("neogeo").available) << label;
    for (const char* child : {"mslug", "kof98"}) {
      EXPECT_EQ(Game(child).available, c.dependants) << child << " " << label;
      EXPECT_EQ(Game(child).inArchive, c.dependants) << child << " " << label;
      // Each marked dependant points at its parent's archive.
      EXPECT_EQ(Game(child).locationFolder, c.dependants ? elsewhere + "neogeo.zip" : "") << child;
    }
    EXPECT_TRUE(Game("dkong").available);
    EXPECT_EQ(Game("dkong").locationFolder, "") << "found in MAME's Roms folder";
    EXPECT_FALSE(Game("pacman").available);
  }
}

TEST_F(ScanFixture, DefaultFoldersLeaveNoLocation) {
  WriteFile(mame + "pacman.zip", "");
  WriteFile(mame + "roms/galaga.zip", "");
  WriteFile(home / "other/dkong.zip", "");
  RomScanner scanner(roms, subsets);
  // The first two are MAME's default folders, so games found there get an empty location; "OTHER"
  // is matched to "other" and its location uses the on-disk case.
  scanner.ScanAll({mame, mame + "Roms/", home / "OTHER"});
  EXPECT_TRUE(Game("pacman").available);
  EXPECT_EQ(Game("pacman").locationFolder, "");
  EXPECT_TRUE(Game("galaga").available);
  EXPECT_EQ(Game("galaga").locationFolder, "");
  EXPECT_EQ(Game("dkong").locationFolder, home / "other/dkong.zip");
}

TEST_F(ScanFixture, InaccessibleFolderIsAskedAboutAndRemovedOnNo) {
  const std::string a = home / "a/", b = home / "gone/", c = home / "c/";
  Folder(a);
  Folder(c);
  for (MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
    // Keys are rewritten each pass, because answering No shifted them in the previous pass.
    SetFolders({{"0", a}, {"1", b}, {"2", c}, {"Number", "2"}});
    ScriptedPrompts prompts;
    prompts.answers.push_back(answer);
    RomScanner(roms, subsets).ScanAll(ReadRomFolderList());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Tessaron was searching for rom sets, and couldn't access the folder:\r\n\r\n" + b +
                  "\r\n\r\nDo you want to check this folder next time?");
    EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::YesNo);
    const bool kept = answer == MsgAnswer::Yes;
    // On No, key 2 moves down to key 1, key 2 is cleared and Number drops from 2 to 1.
    EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "1"), kept ? b : c);
    EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "2"), kept ? c : "");
    EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "Number"), kept ? "2" : "1");
    const std::vector<std::string> expected = kept ? std::vector<std::string>{a, b, c} : std::vector<std::string>{a, c};
    EXPECT_EQ(ReadRomFolderList(), expected);
  }
}

TEST_F(ScanFixture, RemovingAFolderListedTwiceShiftsPastBoth) {
  // Both "/GONE" and "/gone/" match "/gone/", ignoring case and a trailing slash.
  SetFolders({{"0", "/x/"}, {"1", "/GONE"}, {"2", "/gone/"}, {"4", "/y/"}});
  // Two matches shift later keys down by two: key 3 (empty) lands at 1, key 4 "/y/" lands at 2,
  // and keys 3 and 4 end empty.
  RemoveRomFolderFromConfig("/gone/");
  EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "0"), "/x/");
  EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "2"), "/y/");
  for (const char* key : {"1", "3", "4"}) EXPECT_EQ(ReadSetting(kRomsetFoldersSection, key), "") << key;
  EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "Number"), "") << "a missing Number stays missing";
}

TEST_F(ScanFixture, FolderListFromTheConfiguration) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> keys;
    std::vector<std::string> list;
    bool defaultsWritten;
  } cases[] = {
      {"gap in the keys", {{"Number", "2"}, {"0", "/a/"}, {"2", "/c/"}}, {"/a/", "/c/"}, false},
      {"Number -1", {{"Number", "-1"}, {"0", "/a/"}}, {mame, mame + "Roms/"}, true},
      {"nothing at all", {}, {mame, mame + "Roms/"}, true},
      {"Number 0, no keys", {{"Number", "0"}}, {}, false},
      {"Number counts", {{"Number", "1"}, {"0", "/a/"}, {"1", "/b/"}, {"2", "/c/"}}, {"/a/", "/b/"}, false},
      {"no Number: six empty keys end the list",
       {{"0", "/a/"}, {"2", "/b/"}, {"7", "/c/"}, {"9", "/d/"}}, {"/a/", "/b/", "/c/"}, false},
      {"Number not numeric", {{"Number", "many"}, {"0", "/a/"}, {"1", "/b/"}}, {"/a/", "/b/"}, false},
      {"huge Number", {{"Number", "2000000000"}, {"0", "/a/"}}, {"/a/"}, false},
      {"Windows separators", {{"Number", "0"}, {"0", "d:\\roms\\"}}, {"d:/roms/"}, false},
  };
  for (const auto& c : cases) {
    // A fresh home per case keeps defaults written by one case from being read by the next.
    ProgramHome fresh;
    SetReferenceMamePath(mame + "mame");
    SetFolders(c.keys);
    EXPECT_EQ(ReadRomFolderList(), c.list) << c.what;
    if (c.defaultsWritten) {
      EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "0"), mame) << c.what;
      EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "1"), mame + "Roms/") << c.what;
      EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "Number"), "1") << c.what;
    }
  }
}

// A first start with current MAME: its rompath folders that exist are scanned, without a
// question about the ones that do not and without writing them, so the list follows MAME.
TEST_F(ScanFixture, CurrentMamesExistingRompathFoldersAreTheDefault) {
  test::TempHome user;
  ForgetMameConfigProbes();
  // The rompath has three entries: $HOME/mame/roms, which exists under the temporary user home;
  // $HOME/missing, which does not; and an absolute path that exists. Only the existing two are
  // listed, each with a trailing slash.
  test::WriteShowConfigMame(mame + "mame", "rompath      $HOME/mame/roms;$HOME/missing;" + home / "other" + "\n");
  WriteFile(user / "mame/roms/pacman.zip", "PK");
  Folder(home / "other/galaga");
  ScriptedPrompts prompts;
  const std::vector<std::string> folders = ReadRomFolderList();
  EXPECT_EQ(folders, (std::vector<std::string>{user / "mame/roms/", home / "other/"}));
  RomScanner(roms, subsets).ScanAll(folders);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_TRUE(Game("pacman").available);
  EXPECT_TRUE(Game("galaga").available);
  EXPECT_EQ(Game("pacman").locationFolder, "") << "MAME finds it without help";
  EXPECT_EQ(Game("galaga").locationFolder, "");
  // The rompath defaults are used without being written, so Number stays absent.
  EXPECT_EQ(ReadSetting(kRomsetFoldersSection, "Number"), "");
  ForgetMameConfigProbes();
}

TEST_F(ScanFixture, IconsAndRecheck) {
  RomScanner(roms, subsets).IconsScan();  // no icons folder: nothing happens
  for (const auto& g : roms.roms) EXPECT_FALSE(g.hasIcon);

  // "Pacman.ICO" matches pacman regardless of case. The .png file gives galaga no icon, and
  // nothing.ico names no game.
  WriteFile(mame + "Icons/Pacman.ICO", "");
  WriteFile(mame + "Icons/galaga.png", "");
  WriteFile(mame + "Icons/nothing.ico", "");
  WriteFile(mame + "pacman.zip", "");
  SetFolders({{"0", mame}, {"Number", "0"}});
  // Galaga is marked available but has no archive, so Recheck must clear it.
  roms.roms[static_cast<size_t>(roms.FindByName("galaga"))].available = true;
  ScriptedPrompts prompts;
  Recheck(roms, subsets, false);
  EXPECT_TRUE(Game("pacman").hasIcon);
  EXPECT_FALSE(Game("galaga").hasIcon);
  EXPECT_TRUE(Game("pacman").available);
  EXPECT_FALSE(Game("galaga").available) << "availability is found afresh";
  EXPECT_TRUE(prompts.statuses.empty()) << "no ticker before the main window is shown";
  Recheck(roms, subsets, true);
  EXPECT_EQ(prompts.statuses, (std::vector<std::string>{"Finished checking!"}));
}

// Icons of current MAME lie in "icons" under its artpath, not beside its program; a user's own
// icon folder may lie anywhere and is looked in first.
TEST_F(ScanFixture, IconsOfTheUsersFoldersAndOfCurrentMame) {
  test::TempHome user;
  ForgetMameConfigProbes();
  // The artpath has a $HOME entry and a relative "art" entry; the relative one is resolved inside
  // MAME's folder.
  test::WriteShowConfigMame(mame + "mame", "rompath      roms\nartpath      $HOME/mame/artwork;art\n");
  WriteFile(user / "mame/artwork/icons/pacman.ico", "");
  WriteFile(mame + "art/icons/GALAGA.ico", "");
  WriteFile(home / "mine/dkong.ico", "");
  WriteFile(mame + "own/1942.ico", "");
  // An icons folder beside the MAME program is not searched here, so kof98 gets no icon.
  WriteFile(mame + "icons/kof98.ico", "");
  WriteSetting(kIconFoldersSection, "0", home / "mine");
  WriteSetting(kIconFoldersSection, "1", "own");  // inside MAME's folder
  RomScanner(roms, subsets).IconsScan();
  for (const char* name : {"pacman", "galaga", "dkong", "1942"}) EXPECT_TRUE(Game(name).hasIcon) << name;
  EXPECT_FALSE(Game("neogeo").hasIcon);
  EXPECT_FALSE(Game("kof98").hasIcon);
  // The user's icon folders come first, in key order, followed by the "icons" folder under each
  // artpath entry.
  EXPECT_EQ(IconFolders(), (std::vector<std::string>{home / "mine/", mame + "own/", user / "mame/artwork/icons/",
                                                     mame + "art/icons/"}));
  ForgetMameConfigProbes();
}

}  // namespace
}  // namespace tessaron
