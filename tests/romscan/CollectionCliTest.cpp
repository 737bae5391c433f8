// tessaron-cli's collection commands, run as a user runs them, on a small program folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "platform/Paths.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::WriteFile;

// The exit code and standard output of one tessaron-cli run; standard error is thrown away by the
// command line RunCli builds.
struct Cli {
  int rc;
  std::string out;
};

// Runs tessaron-cli through the shell with args pasted in unquoted, so each space-separated word
// becomes its own argument, and reads its output through the pipe to the end before closing it.
Cli RunCli(const std::string& args) {
  const std::string cmd = std::string(TESSARON_CLI) + " " + args + " 2>/dev/null";
  ini_store::FlushAll();  // the program reads Tessaron.ini from disk
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose waits for the child and returns its wait status; WEXITSTATUS then gives the exit code
  // the tests compare.
  const int status = ::pclose(p);
  return {WEXITSTATUS(status), out};
}

// Each test gets a fresh program folder holding this five-game catalogue, a subset index, settings
// pointing at a MAME path and a romset folder, and a history.dat.
struct CliFixture : ::testing::Test {
  ProgramHome home;
  CliFixture() {
    const char* games[][5] = {
        // name, description, clone of, driver, available
        {"pacman", "Pac-Man", "", "pacman", "1"}, {"puckman", "Puck Man", "pacman", "pacman", "1"},
        {"sf2", "Street Fighter II", "", "cps1", "0"}, {"mslug", "Metal Slug", "", "neogeo", "0"},
        {"neogeo", "Neo-Geo", "", "neogeo", "1"},
    };
    std::vector<GameRecord> roms;
    for (const auto& g : games) {
      GameRecord r;
      r.romName = g[0];
      r.description = g[1];
      r.cloneOf = g[2];
      // Only puckman names a parent, so it is the one clone.
      r.isClone = !r.cloneOf.empty();
      r.driver = g[3];
      roms.push_back(r);
      // An empty zip is enough to count as available: pacman, puckman and neogeo get one, sf2 and
      // mslug do not.
      if (g[4][0] == '1') WriteFile(home / "roms/" + r.romName + ".zip", "");
    }
    Catalogue c;
    c.Assign(roms);
    MakeFolder(DataFolder());
    EXPECT_TRUE(SaveFullList(c, FullListFilePath()));
    SubsetIndex subsets;
    // mslug is listed under neogeo, which lets the --neogeo listing below show mslug although it
    // has no zip of its own.
    subsets.Add("neogeo", "mslug");
    EXPECT_TRUE(subsets.Save(SubsetsFilePath()));
    WriteFile(home / "mame/mame", "");
    WriteSetting("Setup", "MamePath0", home / "mame/mame");
    WriteSetting("Romset Folders", "0", home / "roms/");
    WriteSetting("Romset Folders", "Number", "0");
    WriteFile(home / "mame/mame.cfg", "[config]\r\nhistoryfile=history.dat\r\n");
    // One entry covers both pacman and puckman; its bio lines are joined into "The yellow hero."
    // in the history output.
    WriteFile(home / "mame/history.dat",
              "$info=pacman,puckman,\n$bio\nThe yellow\nhero.\n$end\n$data\nYear\n1980\n-\nMfg.\nNamco\n-\n");
  }
};

TEST_F(CliFixture, ScanAndList) {
  // Each available game is printed as name, tab, "zip", tab, archive path.
  Cli scan = RunCli("scan");
  EXPECT_EQ(scan.rc, 0);
  // Catalogue order: by description.
  EXPECT_EQ(scan.out, "neogeo\tzip\t" + (home / "roms/neogeo.zip") + "\npacman\tzip\t" + (home / "roms/pacman.zip") +
                          "\npuckman\tzip\t" + (home / "roms/puckman.zip") + "\n");

  EXPECT_EQ(RunCli("list --available --clones").out, "Sorted by: Available, Clones roms.\npuckman\tPuck Man\n");
  // Originals and clones together leave nothing, and the CLI says so instead of printing an empty
  // list.
  EXPECT_EQ(RunCli("list --originals --clones").out, "No roms to list!\n");
  EXPECT_EQ(RunCli("list --driver cps1").out, "Sorted by: By Driver: cps1 roms.\nsf2\tStreet Fighter II\n");
  EXPECT_EQ(RunCli("list").out.substr(0, 18), "Listing all roms.\n");
  // With this setting, mslug shows as available through the neogeo archive.
  WriteSetting("Rom Scanner", "Assume rom subsets are in archives", "1");
  EXPECT_EQ(RunCli("list --available --neogeo").out,
            "Sorted by: Available, Neo\xE2\x80\xA2Geo roms.\nmslug\tMetal Slug\nneogeo\tNeo-Geo\n");
  // Set 31 is refused with exit code 2, while set 3 is accepted in the tests that follow.
  EXPECT_EQ(RunCli("list --favorites 31").rc, 2);
}

TEST_F(CliFixture, SearchAndCategories) {
  // catver.ini goes under the user home that HomeAt sets up, in its .mame folder.
  const test::HomeAt user(home / "user");
  WriteFile(home / "user/.mame/catver.ini",
            "[Category]\npacman=Maze / Collect\npuckman=Maze / Collect * Mature *\nsf2=Fighter / 2D\n");
  // Ranked: the short name the words run into, then the others in catalogue order.
  EXPECT_EQ(RunCli("search pac MAN").out, "pacman\tPac-Man\t\t\npuckman\tPuck Man\t\t\n");
  EXPECT_EQ(RunCli("search zzz").out, "");
  EXPECT_EQ(RunCli("search").rc, 2);
  EXPECT_EQ(RunCli("list --category Maze").out, "Listing all roms.\npacman\tPac-Man\npuckman\tPuck Man\n");
  // puckman's category carries "* Mature *", so hiding mature games drops it.
  EXPECT_EQ(RunCli("list --category Maze --hide-mature").out, "Listing all roms.\npacman\tPac-Man\n");
  EXPECT_EQ(RunCli("list --clones --search pac").out, "Sorted by: Clones roms.\npuckman\tPuck Man\n");
  EXPECT_EQ(RunCli("list --search fighter").out, "Listing all roms.\nsf2\tStreet Fighter II\n");
}

TEST_F(CliFixture, FavoritesInfoAndHistory) {
  // The game is named in upper case and reported by its catalogue name, sf2.
  EXPECT_EQ(RunCli("favorites add 3 SF2").out, "sf2 is in Set 3\n");
  EXPECT_EQ(RunCli("favorites add 3 pacman").rc, 0);
  EXPECT_EQ(RunCli("favorites show 3").out, "Set 3\npacman\tPac-Man\nsf2\tStreet Fighter II\n");
  EXPECT_EQ(RunCli("list --favorites 3 --available").out,
            "Sorted by: Set 3 favorites, Available roms.\npacman\tPac-Man\n");
  EXPECT_EQ(RunCli("favorites remove 3 sf2").out, "sf2 is not in Set 3\n");
  EXPECT_EQ(RunCli("favorites show 3").out, "Set 3\npacman\tPac-Man\n");
  // An unknown game gives 1, while a bad set number gives 2.
  EXPECT_EQ(RunCli("favorites add 3 nosuchgame").rc, 1);
  EXPECT_EQ(RunCli("favorites add 31 pacman").rc, 2);

  GameSettingsStore db;
  // The path is cleared after loading so the store's destructor does not save the file again.
  db.SetPath(DataFolder() + "settings.dat");
  ASSERT_TRUE(db.Load());
  db.SetPath({});
  EXPECT_EQ(db.Find("sf2")->favoriteSets, 0u) << "the record stays with no sets";

  // The RTF the panel shows on request; the plain text by default.
  EXPECT_NE(RunCli("info puckman").out.find("Year\t\t1980\n"), std::string::npos);
  const Cli info = RunCli("info puckman --rtf");
  EXPECT_EQ(info.rc, 0);
  EXPECT_EQ(info.out.rfind("{\\rtf1", 0), 0u);
  // The RTF form ends its lines with \r\n, where the plain form uses \n.
  EXPECT_NE(info.out.find("\t\t1980\r\n"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("The yellow hero."), std::string::npos) << "a clone shows its parent's story";
  EXPECT_NE(info.out.find("(Unavailable! GameInfo.txt is missing!)"), std::string::npos);

  EXPECT_EQ(RunCli("history puckman").out, "Year: 1980\nManufacturer: Namco\n\nThe yellow hero. \n");
}

// Each run's first save keeps the file it replaces: settings.dat.1 is the version before the last
// run, .2 and .3 the ones before; a fourth older one goes. Copying one back undoes a bad save.
TEST_F(CliFixture, EachRunKeepsTheThreeVersionsBeforeIt) {
  const std::string file = DataFolder() + "settings.dat";
  std::vector<std::string> versions;
  for (const char* game : {"pacman", "puckman", "sf2", "mslug", "neogeo"}) {
    ASSERT_EQ(RunCli(std::string("favorites add 2 ") + game).rc, 0);
    versions.push_back(test::ReadRawFile(file));
  }
  // After five runs, .1 holds the file as it stood after the fourth run, .2 after the third, .3
  // after the second, and the first run's version is gone.
  EXPECT_EQ(test::ReadRawFile(file + ".1"), versions[3]);
  EXPECT_EQ(test::ReadRawFile(file + ".2"), versions[2]);
  EXPECT_EQ(test::ReadRawFile(file + ".3"), versions[1]);
  EXPECT_FALSE(FileExists(file + ".4"));

  // Copying .2 back restores the state after the third run: pacman, puckman and sf2 in set 2.
  std::filesystem::copy_file(file + ".2", file, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(RunCli("favorites show 2").out, "Set 2\npacman\tPac-Man\npuckman\tPuck Man\nsf2\tStreet Fighter II\n");
}

}  // namespace
}  // namespace tessaron
