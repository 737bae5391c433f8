/*
 * Tests the parsers of MAME's plain-text listings. ParseGameListing turns lines of a name and a
 * quoted description into GameRecords, filling each driver from a DriverTable. DriverTable maps
 * game names to the base name of their driver source file, in an older tabular form and a current
 * two-column form. ApplyCloneListing marks catalogue games as clones of the parents a listing
 * names. Two parameterized suites run one check over many listing shapes, and each case's name
 * becomes its test name.
 */
#include "catalogue/ListingParsers.h"

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace tessaron {
namespace {

// A listing and the (name, description) pairs it must yield, in order.
struct GameLineCase {
  const char* name;
  std::string listing;
  std::vector<std::pair<std::string, std::string>> games;  // RomName, Description
};

class GameListing : public ::testing::TestWithParam<GameLineCase> {};

TEST_P(GameListing, GivesNameAndDescriptionOfEveryGameLine) {
  // An empty table, so drivers stay empty and only names and descriptions are compared.
  const DriverTable none("");
  const auto roms = ParseGameListing(GetParam().listing, none);
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& r : roms) got.emplace_back(r.romName, r.description);
  EXPECT_EQ(got, GetParam().games);
}

// The description runs from the first quote to the last on the line, keeping inner quotes and
// blanks. Heading lines are skipped when present. A line cut before its closing quote is left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameListing,
    ::testing::Values(
        GameLineCase{"SeveralBlanksAndInnerBlanks", "Name:     Description:\r\npacman    \"Pac-Man (Midway)\"\r\n",
                     {{"pacman", "Pac-Man (Midway)"}}},
        GameLineCase{"BlanksInsideTheQuotesKept",
                     "Name:     Description:\r\nzz   \"   Leading blanks\"\r\nzy   \"Trailing  \"  \r\n",
                     {{"zz", "   Leading blanks"}, {"zy", "Trailing  "}}},
        GameLineCase{"InnerQuotesKept", "Name:     Description:\r\nddonpach  \"DoDonPachi \"Blissful\" Edition\"\r\n",
                     {{"ddonpach", "DoDonPachi \"Blissful\" Edition"}}},
        GameLineCase{"LineFeedsAndOneHeading",
                     "Name:             Description:\n005               \"005\"\ntomjerry          \"Tom & Jerry\"\n",
                     {{"005", "005"}, {"tomjerry", "Tom & Jerry"}}},
        GameLineCase{"NoHeadingLosesNoGame", "pacman    \"Pac-Man\"\r\ngalaxian  \"Galaxian\"\r\n",
                     {{"pacman", "Pac-Man"}, {"galaxian", "Galaxian"}}},
        GameLineCase{"LastGameOnceAndCutLineLeftOut",
                     "Name:     Description:\r\nsf2       \"Street Fighter II\"\r\nsf2t      \"Street Fig",
                     {{"sf2", "Street Fighter II"}}},
        GameLineCase{"GarbageAndErrorsPassedOver",
                     "Error: unknown option: -listfull\r\n\r\n   \r\n\"quoted\"\r\nword\r\n-------- ----\r\n"
                     "mslug     \"Metal Slug\"\r\n",
                     {{"mslug", "Metal Slug"}}},
        GameLineCase{"PlaceholderOnly", "\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriverTable, TakesTheSourceBaseNameInBothDialects) {
  // The older form has a heading and a ruler line. Its second column is a source file such as
  // pacman.c.
  const DriverTable classic(
      " romname driver     cpu 1    name\r\n-------- ---------- -------- ------\r\n"
      "pacman   pacman.c   Z80      Pac-Man\r\nPUCKMAN  PACMAN.C   Z80      PuckMan\r\n"
      "pacman   galaxian.c Z80      second line for the same game\r\n");
  EXPECT_EQ(classic.DriverOf("pacman"), "pacman");
  // Names match in any case, and the source's extension is cut and its case lowered: PACMAN.C
  // gives pacman.
  EXPECT_EQ(classic.DriverOf("PuckMan"), "pacman");
  EXPECT_EQ(classic.DriverOf("nodriver"), "");
  // The second pacman line adds no row, and the first line's driver stays.
  EXPECT_EQ(classic.Size(), 2u);

  // Path parts before '/' or '\' and the extension (.cpp, .c or .h) are removed.
  const DriverTable current(
      "pacman           namco/pacman.cpp\nmslug            neogeo/neogeo.cpp\nsf2              capcom/cps1.cpp\n"
      "segac2           sega/segac2.cpp\nwin              src\\mame\\misc\\winner.c\n"
      "dac              devices/sound/dac.h\n");
  EXPECT_EQ(current.DriverOf("pacman"), "pacman");
  EXPECT_EQ(current.DriverOf("mslug"), "neogeo");
  EXPECT_EQ(current.DriverOf("sf2"), "cps1");
  EXPECT_EQ(current.DriverOf("segac2"), "segac2");
  EXPECT_EQ(current.DriverOf("win"), "winner");
  EXPECT_EQ(current.DriverOf("dac"), "dac");
}

TEST(DriverTable, FillsTheDriverOfParsedGames) {
  const DriverTable drivers("pacman   pacman.c\r\n");
  // "Pacman" finds the table's "pacman". A game missing from the table gets an empty driver.
  const auto roms = ParseGameListing("Pacman \"Pac-Man\"\r\nother \"Other\"\r\n", drivers);
  ASSERT_EQ(roms.size(), 2u);
  EXPECT_EQ(roms[0].driver, "pacman");
  EXPECT_EQ(roms[1].driver, "");
}

// Records with names only, for ApplyCloneListing to mark.
Catalogue Games(std::initializer_list<const char*> names) {
  std::vector<GameRecord> roms;
  for (const char* n : names) {
    GameRecord r;
    r.romName = n;
    roms.push_back(r);
  }
  Catalogue c;
  c.Assign(std::move(roms));
  return c;
}

struct CloneCase {
  const char* name;
  std::string listing;
  std::vector<std::pair<std::string, std::string>> clones;  // clone, parent
};

class CloneListing : public ::testing::TestWithParam<CloneCase> {};

TEST_P(CloneListing, MarksExactlyTheNamedGames) {
  Catalogue c = Games({"sf2", "sf2t", "sf2tj", "bublbobl", "bublbob1", "pacman", "puckman"});
  ApplyCloneListing(GetParam().listing, c);
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& r : c.roms) {
    // Pairs come out in catalogue order, so sf2t precedes pacman whatever order the listing uses.
    if (r.isClone) got.emplace_back(r.romName, r.cloneOf);
    else EXPECT_EQ(r.cloneOf, "") << r.romName;
  }
  EXPECT_EQ(got, GetParam().clones);
}

// Clone names must match whole: sf2t does not catch sf2tj. Unknown clones, lines without a parent,
// and a last line with no line end all leave games unmarked, while leading and trailing blanks are
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloneListing,
    ::testing::Values(
        CloneCase{"TwoHeadingLines", "Name:     Clone of:\r\n--------  ---------\r\npacman    puckman\r\n",
                  {{"pacman", "puckman"}}},
        CloneCase{"OneHeadingLineAndLineFeeds", "Name:            Clone of:\npacman           puckman\nsf2t             sf2\n",
                  {{"sf2t", "sf2"}, {"pacman", "puckman"}}},
        CloneCase{"ParentOfFullColumnWidth", "Name:     Clone of:\r\n\r\nbublbob1  bublbobl\r\n",
                  {{"bublbob1", "bublbobl"}}},
        CloneCase{"CloneNameStartsAnotherName", "Name:     Clone of:\r\n\r\nsf2t      sf2\r\n", {{"sf2t", "sf2"}}},
        CloneCase{"UnknownNamesAndLinesWithoutBlankIgnored",
                  "Name:     Clone of:\r\n\r\nsf2x      sf2\r\nsf2\r\nsf2t   \r\n   sf2tj    sf2t   \r\n",
                  {{"sf2tj", "sf2t"}}},
        CloneCase{"CutLastLineLeftOut", "Name:     Clone of:\r\npacman    puckman\r\nsf2t      sf", {{"pacman", "puckman"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaron
