#include "catalogue/GameSearch.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "catalogue/MachineFacts.h"

namespace tessaron {
namespace {

// Catalogue order, as the list shows it before a search.
const std::vector<SearchableGame> kGames = {
    {"1942", "1942 (Revision B)", "Capcom", "1984", "capcom/1942", "Shooter / Flying Vertical"},
    {"mspacman", "Ms. Pac-Man", "Midway / General Computer Corporation", "1981", "pacman/pacman", "Maze / Collect"},
    {"pacland", "Pac-Land (World)", "Namco", "1984", "namco/pacland", "Platform / Run Jump"},
    {"pacman", "Pac-Man (Midway)", "Namco (Midway license)", "1980", "pacman/pacman", "Maze / Collect"},
    {"puckman", "Puck Man (Japan set 1)", "Namco", "1980", "pacman/pacman", "Maze / Collect"},
    {"sf2", "Street Fighter II: The World Warrior (World 910522)", "Capcom", "1991", "capcom/cps1", "Fighter / 2D"},
    {"sf2ce", "Street Fighter II': Champion Edition (World 920513)", "Capcom", "1992", "capcom/cps1", "Fighter / 2D"},
    {"cafe", "Caf\xC3\xA9 R\xC3\xAAve \xC3\x86on", "\xC5\x81\xC3\xB3" "d\xC5\xBA Soft", "198?", "misc/cafe", ""},
    {"dontpull", "Don't Pull", "Sega", "1991", "sega/system16", "Maze / Shoot"},
    {"neogeo", "Neo\xC2\xB7Geo MV-6F", "SNK", "1990", "neogeo/neogeo", "System / BIOS"},
};

std::vector<std::string> Names(const std::vector<int>& found) {
  std::vector<std::string> names;
  for (int g : found) names.push_back(kGames[static_cast<size_t>(g)].shortName);
  return names;
}

class GameSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    search_.Build(kGames);
    all_.resize(kGames.size());
    std::iota(all_.begin(), all_.end(), 0);
  }
  std::vector<std::string> Find(const std::string& query) const { return Names(search_.Find(query, all_)); }
  GameSearch search_;
  std::vector<int> all_;
};

TEST_F(GameSearchTest, EveryWordMustBeginAWordOfSomeField) {
  using V = std::vector<std::string>;
  const struct {
    const char* query;
    V found;
  } cases[] = {
      {"pac man", {"pacman", "mspacman", "puckman"}},  // puckman through its source, pacman/pacman
      {"MAN pac", {"mspacman", "pacman", "puckman"}},  // any order, any case
      {"pacm", {"mspacman", "pacman", "puckman"}},     // prefix of a short name or a source word
      {"ac", {}},                                       // inside a word is no match
      {"namco 1980", {"pacman", "puckman"}},           // manufacturer and year
      {"namco 198", {"pacland", "pacman", "puckman"}}, // digits: a year range
      {"198", {"1942", "mspacman", "pacland", "pacman", "puckman", "cafe"}},  // "198?" is the 1980s
      {"cps1 1991", {"sf2"}},                           // driver source and year
      {"street fighter ii", {"sf2", "sf2ce"}},
      {"street fighter 1991", {"sf2"}},
      {"maze collect", {"mspacman", "pacman", "puckman"}},  // category
      {"shooter vertical", {"1942"}},
      {"cafe reve aeon", {"cafe"}},                      // accents folded, Æ gives "ae"
      {"CAF\xC3\x89", {"cafe"}},                         // in the query too
      {"lodz", {"cafe"}},                                // Latin Extended-A: Łódź
      {"dont", {"dontpull"}},                            // apostrophes do not split words
      {"don't", {"dontpull"}},
      {"neo geo", {"neogeo"}},                           // the middle dot separates
      {"pacman zzz", {}},                                // every word must match
      {"  -- ", {"1942", "mspacman", "pacland", "pacman", "puckman", "sf2", "sf2ce", "cafe", "dontpull", "neogeo"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.query), c.found) << "query \"" << c.query << "\"";
}

TEST_F(GameSearchTest, RanksShortNameThenTitleStartThenListOrder) {
  using V = std::vector<std::string>;
  const struct {
    const char* query;
    V found;
  } cases[] = {
      {"pac", {"pacland", "pacman", "mspacman", "puckman"}},  // titles beginning "Pac", then the rest
      {"pacman", {"pacman", "mspacman", "puckman"}},           // the exact short name first
      {"pac man", {"pacman", "mspacman", "puckman"}},          // its words run together count too
      {"man", {"mspacman", "pacman", "puckman"}},         // no title begins with "man": list order
      {"street fighter ii c", {"sf2ce", "sf2"}},          // title begins with every word, the last a prefix
      {"fighter street", {"sf2", "sf2ce"}},               // words out of order are no title start
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.query), c.found) << "query \"" << c.query << "\"";
}

TEST_F(GameSearchTest, NarrowsTheListItIsGivenAndKeepsItsOrder) {
  // A filtered list in another order (for instance sorted by year): only its entries come back,
  // in its order within each rank.
  const std::vector<int> filtered = {4, 3, 1, 5};  // puckman, pacman, mspacman, sf2
  EXPECT_EQ(Names(search_.Find("namco", filtered)), (std::vector<std::string>{"puckman", "pacman"}));
  EXPECT_EQ(Names(search_.Find("pac", filtered)), (std::vector<std::string>{"pacman", "puckman", "mspacman"}));
  EXPECT_TRUE(search_.Find("pac", {}).empty());
  // Entries beyond the index (a catalogue larger than the one indexed) are never matched.
  EXPECT_EQ(Names(search_.Find("pacman", {99, 3, -1})), (std::vector<std::string>{"pacman"}));
}

TEST(GameSearch, EmptyIndexAndRebuild) {
  GameSearch search;
  EXPECT_TRUE(search.Find("pac", {0, 1}).empty());
  EXPECT_EQ(search.Find("", {0, 1}), (std::vector<int>{0, 1}));
  search.Build({{"a", "Alpha", "", "", "", ""}});
  search.Build({{"b", "Beta", "", "", "", ""}});  // a rebuild forgets the old catalogue
  EXPECT_EQ(search.Count(), 1u);
  EXPECT_TRUE(search.Find("alpha", {0}).empty());
  EXPECT_EQ(search.Find("bet", {0}), (std::vector<int>{0}));
}

// The catalogue's machine facts give every game its maker, year and driver source as words.
TEST(GameSearch, FindsGamesByTheirMachineFacts) {
  Catalogue roms;
  std::vector<GameRecord> games(4);
  const char* names[] = {"galaga", "sf2", "sf2ce", "pacman"};
  const char* titles[] = {"Galaga", "Street Fighter II", "Street Fighter II': Champion Edition", "Pac-Man"};
  for (size_t i = 0; i < games.size(); ++i) games[i].romName = names[i], games[i].description = titles[i];
  roms.Assign(games);
  auto machine = [](const char* name, const char* year, const char* maker, const char* source) {
    ListedMachine f;
    f.name = name, f.year = year, f.manufacturer = maker, f.sourceFile = source;
    return f;
  };
  MachineFactsTable table;
  table.Assign({machine("galaga", "1981", "Namco", "namco/galaga.cpp"), machine("sf2", "1991", "Capcom", "capcom/cps1.cpp"),
                machine("sf2ce", "1992", "Capcom", "capcom/cps1.cpp"), machine("pacman", "1980", "Namco", "pacman/pacman.cpp")});
  roms.SetFacts(std::move(table));
  GameSearch search;
  search.Build(SearchableGamesOf(roms, Categories()));
  const std::vector<int> all = {0, 1, 2, 3};
  auto found = [&](const char* words) {
    std::vector<std::string> out;
    for (int g : search.Find(words, all)) out.push_back(names[g]);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(found("namco 1981"), V{"galaga"});
  EXPECT_EQ(found("street fighter 1991"), V{"sf2"});
  EXPECT_EQ(found("capcom"), (V{"sf2", "sf2ce"}));
  EXPECT_EQ(found("cps1"), (V{"sf2", "sf2ce"})) << "the driver source is a word";
  EXPECT_EQ(found("cpp"), V{}) << "its extension is not";
  EXPECT_EQ(found("198 namco"), (V{"galaga", "pacman"}));
}

}  // namespace
}  // namespace tessaron
