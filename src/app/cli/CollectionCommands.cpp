/*
 * Carries out the commands that need the collection: scan, list, search, favorites, info and
 * history. Collection loads the catalogue and subset index, reads settings.dat without keeping its
 * path, and rechecks the ROM folders through a ScanPrompts wrapper; the commands then read roms
 * and settings, and only FavoritesCommand writes back, through Save. Finder loads the category
 * file and builds the search index only when a listing or search needs them. Each command checks
 * its arguments before anything is loaded, so a wrong use returns 2 without a scan.
 */
#include "app/cli/CollectionCommands.h"

#include <iostream>

#include "catalogue/Categories.h"
#include "catalogue/FullList.h"
#include "catalogue/GameSearch.h"
#include "catalogue/Subsets.h"
#include "favorites/FavoritesSets.h"
#include "history/HistoryReader.h"
#include "mainwindow/InfoDocument.h"
#include "mainwindow/ListFilter.h"
#include "romscan/RomScanner.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron::cli {
namespace {

// Answers the scanner's "check this folder next time?" with Yes, so a folder that is only
// unplugged for now is not dropped from the configuration, unless --forget-missing was given.
class ScanPrompts : public UserPrompts {
 public:
  // Wraps the prompts already in force; only Yes/No questions are answered here, and all other
  // calls pass through to inner_.
  ScanPrompts(UserPrompts& inner, bool forget) : inner_(inner), forget_(forget) {}
  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons,
                       MsgAnswer defaultAnswer) override {
    // Yes/No/Cancel questions also go to inner_, which answers them as the terminal prompts do.
    if (buttons != MsgButtons::YesNo) return inner_.MessageBox(text, title, icon, buttons, defaultAnswer);
    std::cerr << "[" << title << "] " << text << "\n"
              << (forget_ ? "  -> No (--forget-missing)\n" : "  -> Yes (give --forget-missing to drop it)\n");
    // --forget-missing turns every such question into No; without it, every such question gets
    // Yes.
    return forget_ ? MsgAnswer::No : MsgAnswer::Yes;
  }
  std::optional<std::string> InputBox(const std::string& p, const std::string& t, const std::string& i) override {
    return inner_.InputBox(p, t, i);
  }
  void Status(const std::string& text) override { inner_.Status(text); }

 private:
  UserPrompts& inner_;
  bool forget_;
};

// The collection as the main window holds it after start-up: the catalogue scanned against the
// ROM folders, and the settings database.
struct Collection {
  Catalogue roms;
  SubsetIndex subsets;
  GameSettingsStore settings;
  // The database file in the data folder; the store holds this path only while Save runs.
  const std::string settingsPath = DataFolder() + "settings.dat";

  // Order matters here. The configured executable is set before loading, and the settings are
  // loaded before the rescan. The scan prompts are swapped in only around Recheck and restored
  // after it, so the rest of the command sees the outer prompts again.
  bool Open(const Args& args) {
    UseConfiguredMame();
    if (!LoadCatalogueFiles(roms, subsets)) return false;
    settings.SetPath(settingsPath);
    // Load's result is not checked; the command goes on whatever settings.dat held.
    settings.Load();
    // Saved only when a command asks for it (Save), never on the way out.
    settings.SetPath({});
    UserPrompts& outer = Prompts();
    ScanPrompts prompts(outer, args.Has("forget-missing"));
    SetPrompts(&prompts);
    Recheck(roms, subsets, false);
    SetPrompts(&outer);
    return true;
  }
  // Sets the path only around Save, clears it again, and returns Save's result.
  bool Save() {
    settings.SetPath(settingsPath);
    const bool saved = settings.Save();
    settings.SetPath({});
    return saved;
  }

  // Prints to stderr when the name is not in the catalogue; the pointer returned points into
  // roms.roms.
  const GameRecord* Find(const std::string& name) const {
    const int idx = roms.FindByName(name);
    if (idx < 0) std::cerr << "no game called " << name << " in the catalogue\n";
    return idx < 0 ? nullptr : &roms.roms[static_cast<size_t>(idx)];
  }
  // A game with no settings record counts as never played.
  int32_t SecondsPlayed(const GameRecord& g) const {
    const GameSettings* r = settings.Find(g.romName);
    return r ? r->secondsPlayed : 0;
  }
};

// Accepts only whole numbers from 0 to kFavoriteSetCount - 1: "3" gives 3, while "3.5" fails
// because rounding changes it. "-1", kFavoriteSetCount itself and text that is not a number fail
// too.
std::optional<int> SetNumber(const std::string& text) {
  auto n = ParseNumeric(text);
  if (!n || *n < 0 || *n >= kFavoriteSetCount || RoundHalfEven(*n) != *n) return std::nullopt;
  return static_cast<int>(*n);
}

// Each flag checks its sort item, and --driver NAME also checks sort-by-driver. Without --order,
// the order comes from the saved list order, turned into its name and back through
// ListOrderFromName.
ListMenuState MenuStateOf(const Args& args) {
  static const std::pair<const char*, SortItem> kFlags[] = {
      {"available", kSortAvailable}, {"originals", kSortOriginals}, {"clones", kSortClones},
      {"neogeo", kSortNeoGeo},       {"cps1", kSortCps1},           {"played", kSortPlayed},
      {"icons", kSortIcons},
  };
  ListMenuState state;
  for (const auto& [flag, item] : kFlags) state.sortChecked[item] = args.Has(flag);
  state.biosSets = args.Has("bios");
  state.workingOnly = args.Has("working");
  state.hideMechanical = args.Has("no-mechanical");
  state.order = ListOrderFromName(args.Value("order").value_or(ListOrderName(ReadListOrder())));
  if (auto driver = args.Value("driver")) {
    state.sortChecked[kSortByDriver] = true;
    state.chosenDriver = *driver;
  }
  return state;
}

constexpr const char* kListUsage =
    "usage: tessaron-cli list [--available] [--originals] [--clones] [--neogeo] [--cps1] [--played] [--icons] "
    "[--driver NAME] [--favorites N] [--category NAME] [--hide-mature] [--search WORDS] [--bios] [--working] "
    "[--no-mechanical] [--order description|year|manufacturer|\"short name\"]";

// The category file and the search index over the catalogue, as the main window builds them.
struct Finder {
  Categories categories;
  std::vector<SearchableGame> games;
  GameSearch search;
  // The category file is optional: when none is found, categories stay as constructed and the
  // games are indexed without them.
  explicit Finder(const Catalogue& roms) {
    if (const std::string file = FindCategoryFile(); !file.empty()) categories.Load(file);
    games = SearchableGamesOf(roms, categories);
    search.Build(games);
  }
};

constexpr const char* kFavoritesUsage =
    "usage: tessaron-cli favorites add|remove N GAME | favorites show N   (N = 0 .. 30)";

}  // namespace

// Prints only the available games, each as name, zip or folder, and location. The count of
// available games out of all goes to stderr, so stdout holds only the list.
int ScanCommand(const Args& args) {
  if (!args.words.empty()) return Usage("usage: tessaron-cli scan [--forget-missing]");
  Collection c;
  if (!c.Open(args)) return 1;
  size_t found = 0;
  for (const auto& g : c.roms.roms) {
    if (!g.available) continue;
    ++found;
    std::cout << g.romName << '\t' << (g.inArchive ? "zip" : "folder") << '\t' << g.locationFolder << '\n';
  }
  std::cerr << found << " of " << c.roms.roms.size() << " games available\n";
  return 0;
}

int ListCommand(const Args& args) {
  if (!args.words.empty()) return Usage(kListUsage);
  ListMenuState state = MenuStateOf(args);
  // --favorites adjusts the menu state before the collection is opened, so a bad set number fails
  // before any scan.
  if (auto set = args.Value("favorites")) {
    auto n = SetNumber(*set);
    if (!n) return Usage(kFavoritesUsage);
    FavoritesViewAction(*n, state);
  }
  Collection c;
  if (!c.Open(args)) return 1;
  VisibleList list;
  // The filter's message is printed in every case; when the outcome is empty, the command stops
  // there with 0.
  const FilterOutcome out = ApplyListFilter(c.roms, c.settings, state, list);
  std::cout << out.message << '\n';
  if (out.empty) return 0;
  // shown starts as the filtered indices, and the category and search steps below can only narrow
  // it.
  std::vector<int> shown = list.nIndexIndex;
  // The category file and the search index cost more than the rest of the listing: they are
  // made only when asked for.
  if (args.Has("search") || args.Has("category") || args.Has("hide-mature")) {
    // KeepCategory applies the category and the mature filter first, and the search words then run
    // over what remains. A missing --search passes "" to Find.
    const Finder finder(c.roms);
    shown = finder.search.Find(args.Value("search").value_or(""),
                               KeepCategory(shown, c.roms, finder.categories, args.Value("category").value_or(""),
                                            args.Has("hide-mature")));
  }
  // The count compares the games shown with all the games listed for the BIOS choice; the last
  // stderr line gives the filter's count before any category or search.
  std::cerr << GameCountText(shown.size(), c.roms.ListedCount(state.biosSets)) << '\n';
  for (int idx : shown) {
    const GameRecord& g = c.roms.roms[static_cast<size_t>(idx)];
    std::cout << g.romName << '\t' << g.description << '\n';
  }
  std::cerr << list.nIndexIndex.size() << " games listed\n";
  return 0;
}

int SearchCommand(const Args& args) {
  if (args.words.empty()) return Usage("usage: tessaron-cli search WORDS...");
  std::string query;
  // Each word gets a trailing space, e.g. the words "a" and "b" give "a b ".
  for (const std::string& w : args.words) query += w + " ";
  Catalogue roms;
  SubsetIndex subsets;
  UseConfiguredMame();
  if (!LoadCatalogueFiles(roms, subsets)) return 1;
  const Finder finder(roms);
  // Devices, machines MAME cannot run and BIOS sets are no games to find.
  VisibleList listed;
  // The search runs over the visible list, without opening the collection, settings or scan.
  ResetVisibleList(roms, listed);
  // The indices Find returns are then used to index finder.games.
  const std::vector<int> found = finder.search.Find(query, listed.nIndexIndex);
  for (int idx : found) {
    const SearchableGame& g = finder.games[static_cast<size_t>(idx)];
    std::cout << g.shortName << '\t' << g.description << '\t' << g.year << '\t' << g.manufacturer << '\n';
  }
  std::cerr << GameCountText(found.size(), listed.nIndexIndex.size()) << '\n';
  return 0;
}

int FavoritesCommand(const Args& args) {
  const std::string& action = args.Word(0);
  // Word(1) is the set number for every action: "add 2 x" needs three words, and "show 2" needs
  // exactly two.
  const auto set = SetNumber(args.Word(1));
  const bool change = action == "add" || action == "remove";
  if (!set || !(change ? args.words.size() == 3 : action == "show" && args.words.size() == 2))
    return Usage(kFavoritesUsage);
  Collection c;
  if (!c.Open(args)) return 1;
  const uint32_t mask = FavoriteSetMask(*set);
  if (!change) {
      // show lists every catalogue game in the set, whether it is available or not.
      std::cout << FavoriteSetName(*set) << '\n';
    for (const auto& g : c.roms.roms)
      if (IsInFavorites(c.settings, g.romName, mask)) std::cout << g.romName << '\t' << g.description << '\n';
    return 0;
  }
  const GameRecord* game = c.Find(args.Word(2));
  if (!game) return 1;
  // Toggles only when membership differs from what was asked. Adding a game already in the set, or
  // removing one that is not, changes nothing, but the database is still saved.
  if (IsInFavorites(c.settings, game->romName, mask) != (action == "add")) ToggleFavorite(c.settings, game->romName, *set);
  if (!c.Save()) return 1;
  std::cout << game->romName << (action == "add" ? " is in " : " is not in ") << FavoriteSetName(*set) << '\n';
  return 0;
}

int InfoCommand(const Args& args) {
  if (args.words.size() != 1) return Usage("usage: tessaron-cli info GAME [--rtf]");
  Collection c;
  if (!c.Open(args)) return 1;
  const GameRecord* game = c.Find(args.Word(0));
  if (!game) return 1;
  // The game's index in roms.roms, found by pointer difference, picks its facts; without facts,
  // the document is built with a null pointer.
  const auto facts = c.roms.FactsOf(static_cast<size_t>(game - c.roms.roms.data()));
  const std::string rtf = BuildInfoDocument(*game, c.SecondsPlayed(*game), facts ? &*facts : nullptr);
  // --rtf prints the document as built; otherwise its plain text is printed.
  std::cout << (args.Has("rtf") ? rtf : InfoDocumentPlainText(rtf)) << '\n';
  return 0;
}

int HistoryCommand(const Args& args) {
  if (args.words.size() != 1) return Usage("usage: tessaron-cli history GAME");
  UseConfiguredMame();
  // A clone's story is its parent's, as the info panel shows it.
  std::string name = args.Word(0);
  Catalogue roms;
  if (roms.Load(FullListFilePath())) {
    const int idx = roms.FindByName(name);
    // One step only: a clone is replaced by its cloneOf, not by that parent's own parent.
    if (idx >= 0 && roms.roms[static_cast<size_t>(idx)].isClone) name = roms.roms[static_cast<size_t>(idx)].cloneOf;
  }
  const GameHistory h = ReadGameHistory(name);
  // A year of 0 prints "(unknown)".
  std::cout << "Year: " << (h.year ? std::to_string(h.year) : "(unknown)") << '\n'
            << "Manufacturer: " << h.manufacturer << "\n\n"
            << CleanHistoryText(h.historyText) << '\n';
  return 0;
}

}  // namespace tessaron::cli
