/*
 * Tests for the new-games report, the favorites template it writes and the driver list kept in the
 * settings file. NewGamesReport gets the previous catalogue, is fed each game with Consider and
 * writes both files on Write, handing the text report to the document opener. The driver tests
 * check that WriteDriverList keeps keys beyond the ones it writes and that DistinctDrivers reports
 * progress on a fixed stride. Game and Known build the records and catalogues these tests compare
 * against.
 */
#include <string>
#include <vector>

#include "catalogue/DriverList.h"
#include "catalogue/NewGamesReport.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadFile;
using test::TempDir;

// The driver defaults to empty, which the driver list tests use for a game that has no driver.
GameRecord Game(const std::string& name, const std::string& description, const std::string& driver = "") {
  GameRecord r;
  r.romName = name;
  r.description = description;
  r.driver = driver;
  return r;
}

// Each name serves as its own description, because the report only compares names with the
// previous catalogue.
Catalogue Known(std::initializer_list<const char*> names) {
  std::vector<GameRecord> roms;
  for (const char* n : names) roms.push_back(Game(n, n));
  Catalogue c;
  c.Assign(roms);
  return c;
}

// Captures every path the program asks to open, so a test can see whether the report was shown
// without opening anything.
class OpenedDocuments {
 public:
  OpenedDocuments() {
    SetDocumentOpener([this](const std::string& p) { paths.push_back(p); });
  }
  // Resets the opener when the test ends, so later tests do not push into a vector that no longer
  // exists.
  ~OpenedDocuments() { SetDocumentOpener(nullptr); }
  std::vector<std::string> paths;
};

// The report's fixed heading: a title line, a rule of 44 underscores and a blank line, all ended
// by CRLF.
const std::string kHeading = "Tessaron - New Games in this version of Mame\r\n" + std::string(44, '_') + "\r\n\r\n";

TEST(FavoritesTemplate, LaysOutHeaderCountAndEntries) {
  const std::string bytes = FavoritesTemplateBytes({{"a", false}, {"bb", true}, {"ccc", false}});
  // 338 bytes is a 256-byte header, a 16-byte count block, then per entry a 2-byte length, the
  // name, a 2-byte flag and 16 zero bytes: 21 + 22 + 23 for "a", "bb" and "ccc".
  ASSERT_EQ(bytes.size(), 338u);
  EXPECT_EQ(bytes.substr(0, 30), std::string("Tessaron - Favorites Set v1.0\x1A"));
  EXPECT_EQ(bytes.substr(30, 226), std::string(226, '\0'));
  // With three entries the little-endian field at offset 256 reads 2.
  EXPECT_EQ(bytes.substr(256, 16), std::string("\x02\0\0\0", 4) + std::string(12, '\0'));
  EXPECT_EQ(bytes.substr(272, 21), std::string("\x01\0a\0\0", 5) + std::string(16, '\0'));
  // A true flag is stored as FF FF, against 00 00 for false in the entry above.
  EXPECT_EQ(bytes.substr(293, 6), std::string("\x02\0bb\xFF\xFF", 6));
}

// When every considered game is already known, Write still succeeds, but it leaves no file and
// opens nothing.
TEST(NewGamesReport, SameVersionWritesNothing) {
  TempDir dir;
  OpenedDocuments opened;
  const Catalogue previous = Known({"pacman", "galaxian"});
  NewGamesReport report(previous, true);
  for (const auto& g : {Game("galaxian", "Galaxian"), Game("pacman", "Pac-Man")}) report.Consider(g);
  EXPECT_TRUE(report.Write(dir.Path()));
  EXPECT_FALSE(std::filesystem::exists(dir / "NewGames.cft"));
  EXPECT_FALSE(std::filesystem::exists(dir / "NewGames.Txt"));
  EXPECT_TRUE(opened.paths.empty());
}

TEST(NewGamesReport, ListsNewGamesPaddedAndOpensTheReport) {
  TempDir dir;
  OpenedDocuments opened;
  const Catalogue previous = Known({"pacmanf", "sf2"});
  NewGamesReport report(previous, true);
  // pacman begins a known name but is new; the 8-letter name gets 6 blanks; the last game once.
  for (const auto& g : {Game("pacman", "Pac-Man"), Game("sf2", "Street Fighter II"), Game("ddonpach", "DoDonPachi"),
                        Game("averyveryverylongname", "Long"), Game("mslug", "Metal Slug")})
    report.Consider(g);
  ASSERT_TRUE(report.Write(dir.Path()));
  // Names are padded with blanks to 14 columns, so "pacman" gets 8 and "ddonpach" 6. A name that
  // is 14 letters or longer runs straight into its description. The report ends with one blank
  // line.
  EXPECT_EQ(ReadFile(dir / "NewGames.Txt"), kHeading + "pacman        Pac-Man\r\nddonpach      DoDonPachi\r\n"
                                                       "averyveryverylongnameLong\r\nmslug         Metal Slug\r\n\r\n");
  EXPECT_EQ(ReadFile(dir / "NewGames.cft"),
            FavoritesTemplateBytes({{"pacman", true}, {"ddonpach", true}, {"averyveryverylongname", true}, {"mslug", true}}));
  EXPECT_EQ(opened.paths, std::vector<std::string>{dir / "NewGames.Txt"});
}

// An empty previous catalogue makes every game new. With the report turned off, the text keeps
// only its heading and is not opened, while the template still lists every game.
TEST(NewGamesReport, FirstBuildWithReportOffListsEveryGameInTheTemplateOnly) {
  TempDir dir;
  OpenedDocuments opened;
  NewGamesReport report(Catalogue{}, false);
  report.Consider(Game("pacman", "Pac-Man"));
  report.Consider(Game("mslug", "Metal Slug"));
  ASSERT_TRUE(report.Write(dir.Path()));
  EXPECT_EQ(ReadFile(dir / "NewGames.Txt"), kHeading + "\r\n");
  EXPECT_EQ(ReadFile(dir / "NewGames.cft"), FavoritesTemplateBytes({{"pacman", true}, {"mslug", true}}));
  EXPECT_TRUE(opened.paths.empty());
}

TEST(DriverList, WritesEachDriverOnceInOrderAndKeepsOlderKeys) {
  ProgramHome home;
  const std::string ini = ConfigFilePath();
  // Five old keys are seeded so that the test can show which ones survive the rewrite.
  for (int k = 0; k < 5; ++k) ini_store::Write(ini, "Mame Drivers", std::to_string(k), "old" + std::to_string(k));
  const std::vector<GameRecord> roms = {Game("pacman", "", "pacman"), Game("galaxian", "", "galaxian"),
                                        Game("nodriver", ""), Game("puckman", "", "pacman")};
  ASSERT_TRUE(WriteDriverList(roms));
  const std::string text = ReadFile(ini);
  // Only keys 0 and 1 are rewritten: "nodriver" has no driver and puckman repeats pacman's, so
  // keys 2 to 4 keep their old values.
  EXPECT_EQ(text, "[Mame Drivers]\r\n0=pacman\r\n1=galaxian\r\n2=old2\r\n3=old3\r\n4=old4\r\n");
}

// 45 records report at i = 0, 20 and 40, each time with 44, the last index, as the upper bound.
TEST(DriverList, ReportsProgressEveryTwentyRecords) {
  std::vector<GameRecord> roms(45, Game("g", "", "d"));
  std::vector<std::pair<int, int>> calls;
  EXPECT_EQ(DistinctDrivers(roms, [&](int i, int upper) { calls.emplace_back(i, upper); }),
            std::vector<std::string>{"d"});
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 44}, {20, 44}, {40, 44}}));
}

}  // namespace
}  // namespace tessaron
