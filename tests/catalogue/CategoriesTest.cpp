/*
 * Checks that a category file is read only from its [Category] section, that its genres,
 * sub-genres and mature marks decide which catalogue entries KeepCategory keeps and what the game
 * search can find, and where FindCategoryFile looks for the file. Each test builds its own files
 * in a temporary directory or program home. The last test calls ForgetMameConfigProbes at its
 * start and end, around its use of a reference MAME program.
 */
#include "catalogue/Categories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/GameSearch.h"
#include "launch/MameConfigProbe.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

// The shapes real category files take: a comment header, other sections before and after,
// CR LF line ends, blanks around the sign, a mature mark, names in capitals.
const char* kCatver =
    ";; CatVer 0.251 ;;\r\n"
    "\r\n"
    "[VerAdded]\r\n"
    "pacman=.30\r\n"
    "[Category]\r\n"
    "pacman=Maze / Collect\r\n"
    "MSPACMAN = Maze / Collect\r\n"
    "sf2=Fighter / 2D\r\n"
    "peepshow=Fighter / 2D * Mature *\r\n"
    "pong=Ball & Paddle\r\n"
    "broken line without sign\r\n"
    "empty=\r\n"
    "[VerAdded]\r\n"
    "sf2=.99\r\n";

// Records carry names only. galaga has no line in kCatver, so it stands for a game without any
// category.
Catalogue MakeCatalogue() {
  std::vector<GameRecord> roms;
  for (const char* name : {"pacman", "mspacman", "sf2", "peepshow", "pong", "galaga"}) {
    GameRecord r;
    r.romName = name;
    roms.push_back(r);
  }
  Catalogue c;
  c.Assign(roms);
  return c;
}

// Maps the indices KeepCategory or Find return back to rom names, so expectations read as names.
std::vector<std::string> Names(const Catalogue& roms, const std::vector<int>& list) {
  std::vector<std::string> names;
  for (int i : list) names.push_back(roms.roms[static_cast<size_t>(i)].romName);
  return names;
}

TEST(Categories, ReadsTheCategorySectionOnly) {
  test::TempDir dir;
  test::WriteFile(dir / "catver.ini", kCatver);
  Categories c;
  ASSERT_TRUE(c.Load(dir / "catver.ini"));
  EXPECT_EQ(c.Of("pacman"), "Maze / Collect");
  // The lookup ignores letter case, and the blanks around the sign in "MSPACMAN = ..." are
  // trimmed.
  EXPECT_EQ(c.Of("MsPacMan"), "Maze / Collect");
  // The "* Mature *" mark is cut from the category text and reported only through IsMature.
  EXPECT_EQ(c.Of("peepshow"), "Fighter / 2D");
  EXPECT_TRUE(c.IsMature("peepshow"));
  EXPECT_FALSE(c.IsMature("sf2"));
  EXPECT_EQ(c.Of("galaga"), "");
  // An entry with nothing after the sign gives the same empty text as a game that is not listed at
  // all.
  EXPECT_EQ(c.Of("empty"), "");
  const auto genres = c.Genres();
  // A category splits at " / " into a genre and its sub-genre. "Ball & Paddle" has no slash, so it
  // is a genre with an empty sub-genre list, which makes three genres.
  ASSERT_EQ(genres.size(), 3u);
  EXPECT_EQ(genres.at("Maze"), std::vector<std::string>{"Collect"});
  EXPECT_EQ(genres.at("Fighter"), std::vector<std::string>{"2D"});
  EXPECT_TRUE(genres.at("Ball & Paddle").empty());

  // A failed Load also drops what the earlier load held, as Empty shows.
  EXPECT_FALSE(c.Load(dir / "missing.ini"));
  EXPECT_TRUE(c.Empty());
  test::WriteFile(dir / "other.ini", "[VerAdded]\npacman=.30\n");
  // A file with no [Category] section counts as a failure, not as an empty success.
  EXPECT_FALSE(c.Load(dir / "other.ini"));
}

TEST(Categories, FilterByGenreOrSubGenreAndHideMature) {
  test::TempDir dir;
  test::WriteFile(dir / "catver.ini", kCatver);
  Categories c;
  ASSERT_TRUE(c.Load(dir / "catver.ini"));
  const Catalogue roms = MakeCatalogue();
  const std::vector<int> all = {0, 1, 2, 3, 4, 5};
  using V = std::vector<std::string>;
  // A bare genre keeps every game of each of its sub-genres.
  EXPECT_EQ(Names(roms, KeepCategory(all, roms, c, "Maze", false)), (V{"pacman", "mspacman"}));
  EXPECT_EQ(Names(roms, KeepCategory(all, roms, c, "Fighter / 2D", false)), (V{"sf2", "peepshow"}));
  // With hiding on, peepshow drops out because of its mature mark.
  EXPECT_EQ(Names(roms, KeepCategory(all, roms, c, "Fighter / 2D", true)), (V{"sf2"}));
  // An empty category with hiding on keeps every game that is not mature, galaga included.
  EXPECT_EQ(Names(roms, KeepCategory(all, roms, c, "", true)), (V{"pacman", "mspacman", "sf2", "pong", "galaga"}));
  EXPECT_EQ(Names(roms, KeepCategory(all, roms, c, "Ball", false)), V{});  // not a genre of its own
  EXPECT_EQ(KeepCategory(all, roms, c, "", false), all);
  // The category's words are searchable.
  GameSearch search;
  // SearchableGamesOf adds each game's category words, so pong is found through "Ball & Paddle".
  search.Build(SearchableGamesOf(roms, c));
  EXPECT_EQ(Names(roms, search.Find("paddle", all)), V{"pong"});
}

TEST(Categories, FoundInTheChosenFolderThenMamesFolders) {
  test::ProgramHome home;
  const test::HomeAt user(home / "user");
  // No file yet exists under the user's home, so the result is empty.
  EXPECT_EQ(FindCategoryFile(), "");
  test::WriteFile(home / "user/.mame/catver.ini", kCatver);
  EXPECT_EQ(FindCategoryFile(), home / "user/.mame/catver.ini");
  test::WriteFile(home / "user/.mame/folders/catver.ini", kCatver);
  // The folders subdirectory is preferred over the file directly in .mame.
  EXPECT_EQ(FindCategoryFile(), home / "user/.mame/folders/catver.ini");
  test::WriteFile(home / "mine/catver.ini", kCatver);
  WriteSetting("Folders", "Categories", home / "mine");
  // A folder chosen in the settings wins over both places under .mame.
  EXPECT_EQ(FindCategoryFile(), home / "mine/catver.ini");
}

// Current MAME's ui.ini names where its category files lie; a file named in set-up is taken
// as it is, whatever its name.
TEST(Categories, FoundThroughMamesCategorypathOrAsTheChosenFile) {
  test::ProgramHome home;
  test::TempHome user;
  ForgetMameConfigProbes();
  // The inipath tells where ui.ini lies, here $HOME/ini under the temporary user home.
  test::WriteShowConfigMame(home / "mame/mame", "rompath      roms\ninipath      $HOME/ini\n");
  SetReferenceMamePath(home / "mame/mame");
  // Entries are separated by ';'. The relative "folders" resolves beside the MAME program
  // (home/mame), as the next check shows.
  test::WriteFile(user / "ini/ui.ini", "categorypath              $HOME/cats;folders\n");
  test::WriteFile(home / "mame/folders/catver.ini", kCatver);
  EXPECT_EQ(FindCategoryFile(), home / "mame/folders/catver.ini");
  test::WriteFile(user / "cats/catver.ini", kCatver);
  // Once the earlier categorypath entry holds a file, it wins over "folders".
  EXPECT_EQ(FindCategoryFile(), user / "cats/catver.ini");
  test::WriteFile(home / "Genres 0.251.ini", kCatver);
  WriteSetting(kCategoriesSection, kCategoriesKey, home / "Genres 0.251.ini");
  EXPECT_EQ(FindCategoryFile(), home / "Genres 0.251.ini");
  ForgetMameConfigProbes();
}

}  // namespace
}  // namespace tessaron
