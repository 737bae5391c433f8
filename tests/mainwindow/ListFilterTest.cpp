/*
 * Checks the list filter as a chain of stages over an eight-game catalogue and a settings store.
 * Each case sets checked items, a viewed favorites set and a chosen driver, then compares the
 * visible indices, the status message and the selection reset. Other tests cover the menu actions
 * that change that state and the hiding of devices, BIOS sets and non-runnable machines once
 * machine facts are known. The last tests cover the list orders and how the order is stored in the
 * configuration.
 */
#include "mainwindow/ListFilter.h"

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace tessaron {
namespace {

struct Game {
  const char* name;
  bool available, clone, icon;
  const char* driver;
};

// Catalogue order: 0 .. 7.
Catalogue MakeCatalogue() {
  // Indices 0 to 7 in every expected list refer to this table; drivers differ in case (neogeo,
  // NeoGeo) and noname has an empty driver, which the driver stages must still match.
  const Game games[] = {
      {"sf2", true, false, false, "cps1"},      {"sf2ce", true, true, true, "cps1"},
      {"mslug", true, false, true, "neogeo"},   {"mslugb", false, true, false, "NeoGeo"},
      {"pacman", true, false, true, "pacman"},  {"puckman", false, true, false, "pacman"},
      {"galaga", false, false, false, "galaga"}, {"noname", true, true, false, ""},
  };
  std::vector<GameRecord> roms;
  for (const auto& g : games) {
    GameRecord r;
    r.romName = g.name;
    r.available = g.available;
    r.isClone = g.clone;
    r.hasIcon = g.icon;
    r.driver = g.driver;
    roms.push_back(r);
  }
  Catalogue c;
  c.Assign(roms);
  return c;
}

// Names match ignoring case: PACMAN counts for pacman, giving it 100 seconds played and set 3,
// while sf2ce is in sets 3 and 30 and mslug in set 31.
struct Db : GameSettingsStore {
  Db() {
    Add("PACMAN", 100, 1u << 3);
    Add("sf2ce", 0, (1u << 3) | (1u << 30));
    Add("galaga", 7, 0);
    Add("mslug", 0, 1u << 31);
    // A second record of one name (a file edited elsewhere): the first one counts.
    Add("second", 0, 1u << 3);
    // After the rename, two records carry galaga's name in different cases; the first, with 7
    // seconds and no sets, wins, so galaga counts as played but never appears in set 3.
    UpdateEach([](GameSettings& r) {
      if (r.name != "second") return false;
      r.name = "Galaga";
      return true;
    });
  }
  void Add(const char* name, int32_t seconds, uint32_t sets) {
    GameSettings record;
    record.name = name;
    record.secondsPlayed = seconds;
    record.favoriteSets = sets;
    Put(record);
  }
};

struct Row {
  std::vector<int> sort;  // checked "Filter list..." items besides "All games"
  int viewed;             // favorites set viewed, -1 for none
  const char* driver;
  const char* message;
  std::vector<int> list;  // expected visible list when not empty
};

TEST(ListFilter, StagesMessagesAndOrder) {
  const Catalogue roms = MakeCatalogue();
  Db settings;
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7};
  // Traces: available keeps 0,1,2,4,7 and clones of those leave 1 and 7; originals then clones
  // leave nothing; icons with originals give 2 and 4, and the message names stages in chain order,
  // not in the order checked; a CPS1 driver matches the cps1 records, so driver names compare
  // ignoring case.
  const Row rows[] = {
      {{}, -1, "", "Listing all roms.", all},
      {{kSortAvailable, kSortClones}, -1, "", "Sorted by: Available, Clones roms.", {1, 7}},
      {{kSortByDriver}, -1, "cps1", "Sorted by: By Driver: cps1 roms.", {0, 1}},
      {{kSortByDriver}, -1, "", "Sorted by: By Driver:  roms.", {7}},
      {{kSortOriginals, kSortClones}, -1, "", "No roms to list!", {}},
      {{kSortNeoGeo}, -1, "", "Sorted by: Neo\xE2\x80\xA2Geo roms.", {2, 3}},
      {{kSortCps1, kSortByDriver}, -1, "CPS1", "Sorted by: CPS1, By Driver: CPS1 roms.", {0, 1}},
      {{kSortPlayed}, -1, "", "Sorted by: Played games roms.", {4, 6}},
      {{kSortIcons, kSortOriginals}, -1, "", "Sorted by: Originals, Icons! roms.", {2, 4}},
      {{}, 3, "", "Listing favorites of Set 3.", {1, 4}},
      {{kSortAvailable}, 30, "", "Sorted by: Set 30 favorites, Available roms.", {1}},
      {{}, 27, "", "No roms to list!", {}},
      {{kSortPlayed}, 3, "", "Sorted by: Set 3 favorites, Played games roms.", {4}},
  };
  for (const auto& row : rows) {
    ListMenuState state;
    for (int k : row.sort) state.sortChecked[static_cast<size_t>(k)] = true;
    if (row.viewed >= 0) state.viewFavorites[static_cast<size_t>(row.viewed)] = true;
    state.chosenDriver = row.driver;
    VisibleList list;
    // Starting at 5 shows whether the outcome moves the selection: a non-empty list resets it to
    // 0, an empty one leaves it.
    list.currentIndex = 5;
    const FilterOutcome out = ApplyListFilter(roms, settings, state, list);
    EXPECT_EQ(out.message, row.message);
    EXPECT_EQ(out.empty, row.list.empty()) << row.message;
    EXPECT_EQ(list.valid, !row.list.empty()) << row.message;
    // All games counts as checked only when no other stage is checked and no favorites set is
    // viewed.
    EXPECT_EQ(state.sortChecked[kSortAllGames], row.viewed < 0 && row.sort.empty()) << row.message;
    if (!row.list.empty()) {
      EXPECT_EQ(list.nIndexIndex, row.list) << row.message;
      EXPECT_EQ(list.currentIndex, 0);
    } else {
      EXPECT_EQ(list.currentIndex, 5) << "an empty result leaves the selection alone";
    }
  }
}

TEST(ListFilter, EmptyStageStopsTheChainAndKeepsTheLastList) {
  const Catalogue roms = MakeCatalogue();
  Db settings;
  ListMenuState state;
  state.sortChecked[kSortAvailable] = true;
  state.sortChecked[kSortOriginals] = true;
  state.sortChecked[kSortClones] = true;
  state.sortChecked[kSortIcons] = true;
  VisibleList list;
  // Available leaves 0,1,2,4,7 and originals 0,2,4; clones of those is empty, so the chain stops
  // there, icons is never applied and the list keeps the last non-empty stage.
  const FilterOutcome out = ApplyListFilter(roms, settings, state, list);
  EXPECT_TRUE(out.empty);
  EXPECT_EQ(out.message, "No roms to list!");
  EXPECT_FALSE(list.valid);
  // The stage that found nothing left the originals in place.
  EXPECT_EQ(list.nIndexIndex, (std::vector<int>{0, 2, 4}));
}

TEST(ListFilter, MenuActions) {
  ListMenuState state;
  // Favorites sets are viewed one at a time: viewing set 9 drops set 5 and also unchecks All
  // games.
  FavoritesViewAction(5, state);
  FavoritesViewAction(9, state);
  EXPECT_FALSE(state.sortChecked[kSortAllGames]);
  EXPECT_FALSE(state.viewFavorites[5]);
  EXPECT_TRUE(state.viewFavorites[9]);
  FavoritesViewAction(9, state);
  EXPECT_TRUE(state.viewFavorites[9]) << "viewing the viewed set again keeps it";

  FilterItemAction(kSortClones, state, nullptr);
  FilterItemAction(kSortAllGames, state, nullptr);
  EXPECT_TRUE(state.sortChecked[kSortAllGames]);
  EXPECT_FALSE(state.viewFavorites[9]) << "All games leaves the favorites view";
  EXPECT_FALSE(state.sortChecked[kSortClones]) << "and every other stage";

  int asked = 0;
  std::vector<std::string> answers = {"cps1", ""};
  auto choose = [&] { return answers[static_cast<size_t>(asked++)]; };
  // The chooser is asked only when By Driver becomes checked; an empty answer keeps the previous
  // driver and leaves the item checked.
  FilterItemAction(kSortByDriver, state, choose);
  EXPECT_EQ(state.chosenDriver, "cps1");
  FilterItemAction(kSortByDriver, state, choose);  // unchecking asks nothing
  EXPECT_EQ(asked, 1);
  FilterItemAction(kSortByDriver, state, choose);  // a cancelled dialog keeps the driver
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(state.chosenDriver, "cps1");
  EXPECT_TRUE(state.sortChecked[kSortByDriver]);

  // Out-of-range items ask the chooser nothing, so the count stays at 2.
  FilterItemAction(kSortItemCount, state, choose);
  FilterItemAction(-1, state, choose);
  FavoritesViewAction(31, state);
  EXPECT_EQ(asked, 2);
}

TEST(ListFilter, ResetVisibleListListsEveryRecordWithoutFacts) {
  const Catalogue roms = MakeCatalogue();
  VisibleList list;
  ResetVisibleList(roms, list);
  EXPECT_EQ(list.nIndexIndex, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(list.valid);
}

// The catalogue of MakeCatalogue with facts: sf2ce a device, mslug a BIOS, mslugb not runnable,
// pacman mechanical; years and makers for a few; noname and galaga without facts.
Catalogue WithFacts() {
  Catalogue c = MakeCatalogue();
  auto make = [](const char* name, const char* year, const char* maker, DriverStatus status) {
    ListedMachine m;
    m.name = name;
    m.year = year;
    m.manufacturer = maker;
    m.status = status;
    return m;
  };
  std::vector<ListedMachine> facts = {
      make("sf2", "1991", "Capcom", DriverStatus::kGood),       make("sf2ce", "", "", DriverStatus::kUnknown),
      make("mslug", "1996", "SNK", DriverStatus::kGood),        make("mslugb", "1996", "SNK", DriverStatus::kGood),
      make("pacman", "1980", "namco", DriverStatus::kImperfect), make("puckman", "1980", "Namco", DriverStatus::kGood)};
  facts[1].isDevice = true;
  facts[1].runnable = false;
  facts[2].isBios = true;
  facts[3].runnable = false;
  facts[4].isMechanical = true;
  MachineFactsTable table;
  table.Assign(std::move(facts));
  c.SetFacts(std::move(table));
  return c;
}

TEST(ListFilter, DevicesNeverBiosSetsOnRequest) {
  const Catalogue roms = WithFacts();
  const Db db;
  ListMenuState state;
  VisibleList list;
  EXPECT_EQ(ApplyListFilter(roms, db, state, list).message, "Listing all roms.");
  // By default the device (1), the BIOS set (2) and the non-runnable machine (3) are hidden, while
  // galaga and noname, lacking facts, stay listed; biosSets brings mslug back, and available then
  // drops puckman and galaga.
  EXPECT_EQ(list.nIndexIndex, (std::vector<int>{0, 4, 5, 6, 7}));
  state.biosSets = true;
  ApplyListFilter(roms, db, state, list);
  EXPECT_EQ(list.nIndexIndex, (std::vector<int>{0, 2, 4, 5, 6, 7}));
  state.sortChecked[kSortAvailable] = true;
  ApplyListFilter(roms, db, state, list);
  EXPECT_EQ(list.nIndexIndex, (std::vector<int>{0, 2, 4, 7}));
  // Without facts (a classic MAME) every record is a game.
  ResetVisibleList(MakeCatalogue(), list);
  EXPECT_EQ(list.nIndexIndex.size(), 8u);
}

TEST(ListFilter, WorkingOnlyAndHideMechanical) {
  const Catalogue roms = WithFacts();
  const Db db;
  ListMenuState state;
  VisibleList list;
  // The flag set through Checked is later cleared through workingOnly, which the test relies on as
  // the same setting. Working keeps only listed records whose facts say good: sf2 and puckman;
  // pacman is imperfect and records without facts drop out.
  state.Checked(FactFilter::kWorkingOnly) = true;
  EXPECT_EQ(ApplyListFilter(roms, db, state, list).message, "Sorted by: Working roms.");
  EXPECT_EQ(list.nIndexIndex, (std::vector<int>{0, 5}));
  state.workingOnly = false;
  state.Checked(FactFilter::kHideMechanical) = true;
  state.sortChecked[kSortOriginals] = true;
  // Originals among the listed 0,4,5,6,7 are 0, 4 and 6; hiding mechanical then drops pacman.
  EXPECT_EQ(ApplyListFilter(roms, db, state, list).message, "Sorted by: Originals, Not mechanical roms.");
  EXPECT_EQ(list.nIndexIndex, (std::vector<int>{0, 6}));
  state.workingOnly = true;
  state.hideMechanical = false;
  state.sortChecked[kSortOriginals] = false;
  state.sortChecked[kSortIcons] = true;  // pacman alone, and it works imperfectly
  // Icons leaves only pacman among listed records, since sf2ce and mslug are hidden, and working
  // then removes it.
  EXPECT_TRUE(ApplyListFilter(roms, db, state, list).empty);
  EXPECT_FALSE(list.valid);
}

TEST(ListFilter, OrdersByYearMakerOrShortNameUnknownLast) {
  const Catalogue roms = WithFacts();
  const Db db;
  ListMenuState state;
  VisibleList list;
  // Year puts 1980 before 1991 with records lacking facts last; makers compare ignoring case;
  // short names sort alphabetically, so galaga and noname lead there because every record has a
  // name.
  const std::pair<ListOrder, std::vector<int>> cases[] = {
      {ListOrder::kDescription, {0, 4, 5, 6, 7}},
      {ListOrder::kYear, {4, 5, 0, 6, 7}},
      {ListOrder::kManufacturer, {0, 4, 5, 6, 7}},  // "namco" and "Namco" are one maker, in catalogue order
      {ListOrder::kShortName, {6, 7, 4, 5, 0}},
  };
  for (const auto& [order, expected] : cases) {
    state.order = order;
    ApplyListFilter(roms, db, state, list);
    EXPECT_EQ(list.nIndexIndex, expected) << ListOrderName(order);
    EXPECT_EQ(ListOrderFromName(ListOrderName(order)), order);
  }
  // Names are read ignoring case, and an unknown name falls back to description order.
  EXPECT_EQ(ListOrderFromName("year"), ListOrder::kYear);
  EXPECT_EQ(ListOrderFromName("nonsense"), ListOrder::kDescription);
}

TEST(ListFilter, TheOrderIsKeptInTheConfiguration) {
  test::ProgramHome home;
  // A fresh program home holds no stored order, so description order is read; writing stores the
  // name under the Order key in Tessaron.ini.
  EXPECT_EQ(ReadListOrder(), ListOrder::kDescription);
  WriteListOrder(ListOrder::kManufacturer);
  EXPECT_EQ(ReadListOrder(), ListOrder::kManufacturer);
  EXPECT_NE(test::ReadFile(home / "Tessaron.ini").find("Order=Manufacturer"), std::string::npos);
}

}  // namespace
}  // namespace tessaron
