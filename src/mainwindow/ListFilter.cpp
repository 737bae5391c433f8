/*
 * Builds the main window's visible list from the catalogue and the filter menus' state.
 * ApplyListFilter resets the list to every listed record, then narrows it in place through
 * RunStage: first the viewed favorites set, then each checked "Filter list..." stage in menu
 * order, then the working and mechanical fact stages. Each stage adds its piece to the ticker
 * message, and the first stage that keeps nothing ends the run as "No roms to list!". One
 * RecordsByGame, built lazily, serves the favorites and Played stages within a run. The menu
 * actions only edit ListMenuState, so the caller must apply the filter after each of them.
 */
#include "mainwindow/ListFilter.h"

#include <algorithm>

#include "favorites/FavoritesSets.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {

// ApplyListFilter compares the finished message with this prefix to tell that no piece was added.
constexpr std::string_view kSortedBy = "Sorted by: ";

using Keep = std::function<bool(const GameRecord&, size_t idx)>;

// Keeps the entries whose game satisfies keep, in order. A stage that would keep nothing leaves
// the list as it was and says so.
bool RunStage(const Catalogue& roms, std::vector<int>& list, const Keep& keep) {
  // Building into a separate vector lets a failed stage leave the caller's list untouched. For
  // example, keeping only 7 of {3, 7, 9} gives {7}, while keeping none leaves {3, 7, 9} and
  // returns false.
  std::vector<int> kept;
  kept.reserve(list.size());
  for (int idx : list)
    if (keep(roms.roms[static_cast<size_t>(idx)], static_cast<size_t>(idx))) kept.push_back(idx);
  if (kept.empty()) return false;
  list.swap(kept);
  return true;
}

// The settings record of every catalogue game, found on first use in a filter run. One walk over
// the settings records costs far less than a name lookup for each of the catalogue's games.
// Where several records carry one name, the first counts, as in a lookup.
class RecordsByGame {
 public:
  RecordsByGame(const Catalogue& roms, const GameSettingsStore& settings) : roms_(roms), settings_(settings) {}
  // Precondition: idx must be a catalogue index. The table is built on the first call, so a run
  // with no favorites view and no Played stage never walks the settings.
  const GameSettings* Of(size_t idx) {
    if (byGame_.empty()) Build();
    return byGame_[idx];
  }

 private:
  void Build() {
    byGame_.assign(roms_.roms.size(), nullptr);
    for (int32_t i = 0; i < settings_.Count(); ++i) {
      const GameSettings* r = &settings_.At(i);
      const int game = roms_.FindByName(r->name);
      // The null check keeps the first record found for a game, so later duplicates are ignored.
      if (game >= 0 && !byGame_[static_cast<size_t>(game)]) byGame_[static_cast<size_t>(game)] = r;
    }
  }
  const Catalogue& roms_;
  const GameSettingsStore& settings_;
  std::vector<const GameSettings*> byGame_;
};

struct Stage {
  std::string piece;
  Keep keep;
};

// The returned keep lambdas hold settings and driver by reference, so a Stage must not outlive
// them. kSortByDriver and any other unlisted item fall to the default, which names the driver in
// its piece.
Stage StageFor(int item, RecordsByGame& settings, const std::string& driver) {
  switch (item) {
    case kSortAvailable: return {"Available, ", [](const GameRecord& g, size_t) { return g.available; }};
    case kSortOriginals: return {"Originals, ", [](const GameRecord& g, size_t) { return !g.isClone; }};
    case kSortClones: return {"Clones, ", [](const GameRecord& g, size_t) { return g.isClone; }};
    case kSortNeoGeo:
      return {"Neo\xE2\x80\xA2Geo, ", [](const GameRecord& g, size_t) { return IEquals(g.driver, "neogeo"); }};
    case kSortCps1: return {"CPS1, ", [](const GameRecord& g, size_t) { return IEquals(g.driver, "cps1"); }};
    case kSortPlayed:
      // A game with no settings record, or with zero seconds played, is dropped.
      return {"Played games, ", [&settings](const GameRecord&, size_t idx) {
                const GameSettings* r = settings.Of(idx);
                return r && r->secondsPlayed != 0;
              }};
    case kSortIcons: return {"Icons!, ", [](const GameRecord& g, size_t) { return g.hasIcon; }};
    default:
      return {"By Driver: " + driver + ", ",
              [&driver](const GameRecord& g, size_t) { return IEquals(g.driver, driver); }};
  }
}

// The facts' stages, after the menu's own.
void RunFactStages(const Catalogue& roms, const ListMenuState& state, std::vector<int>& list, std::string& message,
                   bool& empty) {
  // Each fact stage runs only while the list is still non-empty. Games with no facts fail the
  // working test.
  if (!empty && state.workingOnly) {
    message += "Working, ";
    empty = !RunStage(roms, list, [&roms](const GameRecord&, size_t idx) {
      const auto f = roms.FactsOf(idx);
      return f && f->status == DriverStatus::kGood;
    });
  }
  if (!empty && state.hideMechanical) {
    message += "Not mechanical, ";
    // Unlike the working stage, this one keeps games with no facts.
    empty = !RunStage(roms, list, [&roms](const GameRecord&, size_t idx) {
      const auto f = roms.FactsOf(idx);
      return !f || !f->isMechanical;
    });
  }
}

std::string LowerKey(std::string_view text) { return ToLowerAscii(text); }

// Returns the lowest flagged set. FavoritesViewAction leaves at most one set flagged.
int ViewedSet(const ListMenuState& state) {
  for (int i = 0; i < kViewFavoritesCount; ++i)
    if (state.viewFavorites[static_cast<size_t>(i)]) return i;
  return -1;
}

}  // namespace

// kDescription, and any value outside the enum, yield "Description".
const char* ListOrderName(ListOrder order) {
  switch (order) {
    case ListOrder::kYear: return "Year";
    case ListOrder::kManufacturer: return "Manufacturer";
    case ListOrder::kShortName: return "Short name";
    case ListOrder::kDescription: break;
  }
  return "Description";
}

// The match ignores case, and any other text maps to kDescription.
ListOrder ListOrderFromName(std::string_view name) {
  for (ListOrder o : {ListOrder::kYear, ListOrder::kManufacturer, ListOrder::kShortName})
    if (IEquals(name, ListOrderName(o))) return o;
  return ListOrder::kDescription;
}

ListOrder ReadListOrder() { return ListOrderFromName(ReadSetting("Rom List", kListOrderKey)); }

void WriteListOrder(ListOrder order) { WriteSetting("Rom List", kListOrderKey, ListOrderName(order)); }

// Returns a reference so that callers can toggle the mark in place. kBiosSets, and any value not
// listed, map to biosSets.
bool& ListMenuState::Checked(FactFilter filter) {
  switch (filter) {
    case FactFilter::kWorkingOnly: return workingOnly;
    case FactFilter::kHideMechanical: return hideMechanical;
    case FactFilter::kBiosSets: break;
  }
  return biosSets;
}

// The list comes out in catalogue order. valid is true only when at least one record is listed.
void ResetVisibleList(const Catalogue& roms, VisibleList& list, bool withBiosSets) {
  list.nIndexIndex.clear();
  list.nIndexIndex.reserve(roms.roms.size());
  for (size_t p = 0; p < roms.roms.size(); ++p)
    if (roms.IsListed(p, withBiosSets)) list.nIndexIndex.push_back(static_cast<int>(p));
  list.valid = !list.nIndexIndex.empty();
}

// Stages keep catalogue order, so kDescription needs no sort.
void SortVisibleList(const Catalogue& roms, ListOrder order, std::vector<int>& list) {
  if (order == ListOrder::kDescription) return;  // the catalogue's own order
  // Keys are made once: a comparison that looked them up would cost far more on 45,000 games.
  std::vector<std::pair<std::string, int>> keyed;
  keyed.reserve(list.size());
  for (int idx : list) {
    const auto f = roms.FactsOf(static_cast<size_t>(idx));
    std::string key;
    if (order == ListOrder::kShortName) key = LowerKey(roms.roms[static_cast<size_t>(idx)].romName);
    else if (f) key = LowerKey(order == ListOrder::kYear ? f->year : f->manufacturer);
    // Unknown years and makers go last, after "z".
    if (key.empty() && order != ListOrder::kShortName) key = "\x7F";
    keyed.emplace_back(std::move(key), idx);
  }
  // Because the sort is stable, games with equal keys stay in their catalogue order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

FilterOutcome ApplyListFilter(const Catalogue& roms, const GameSettingsStore& settings, ListMenuState& state,
                              VisibleList& list) {
  const int viewed = ViewedSet(state);
  // valid is cleared and is set again only at the end of a successful run. An empty run therefore
  // leaves whatever the last successful stage kept, but marked invalid.
  ResetVisibleList(roms, list, state.biosSets);
  list.valid = false;
  bool empty = false;
  RecordsByGame gameSettings(roms, settings);
  if (viewed >= 0) {
    const uint32_t mask = FavoriteSetMask(viewed);
    // A game passes when its record carries the viewed set's bit.
    empty = !RunStage(roms, list.nIndexIndex, [&](const GameRecord&, size_t idx) {
      const GameSettings* r = gameSettings.Of(idx);
      return r && (r->favoriteSets & mask) != 0;
    });
  }
  // "All games" is ticked exactly when nothing narrows the list.
  bool anyStage = false;
  // Item 0, "All games", is skipped, so only real stages count.
  for (int item = kSortAvailable; item < kSortItemCount; ++item) anyStage |= state.sortChecked[static_cast<size_t>(item)];
  state.sortChecked[kSortAllGames] = viewed < 0 && !anyStage;

  // A favorites view names its set, alone or as the first stage.
  const std::string setName = viewed >= 0 ? FavoriteSetName(viewed) : std::string();
  std::string message(kSortedBy);
  if (viewed >= 0) message += setName + " favorites, ";
  // The empty check in the condition stops at the first stage that keeps nothing, so no later
  // piece is added.
  for (int item = kSortAvailable; item < kSortItemCount && !empty; ++item) {
    if (!state.sortChecked[static_cast<size_t>(item)]) continue;
    const Stage stage = StageFor(item, gameSettings, state.chosenDriver);
    message += stage.piece;
    empty = !RunStage(roms, list.nIndexIndex, stage.keep);
  }
  // Also catches a catalogue in which nothing is listed at all, even with no stage run.
  empty = empty || list.nIndexIndex.empty();
  RunFactStages(roms, state, list.nIndexIndex, message, empty);
  if (empty) return {true, "No roms to list!"};
  SortVisibleList(roms, state.order, list.nIndexIndex);
  if (IEquals(message, kSortedBy)) message = "Listing all roms.";
  else if (viewed >= 0 && !anyStage && !state.workingOnly && !state.hideMechanical)
    message = "Listing favorites of " + setName + ".";
  else message = message.substr(0, message.size() - 2) + " roms.";
  list.valid = !list.nIndexIndex.empty();
  list.currentIndex = 0;
  return {false, message};
}

// Out-of-range items are ignored.
void FilterItemAction(int k, ListMenuState& state, const std::function<std::string()>& chooseDriver) {
  if (k < 0 || k >= kSortItemCount) return;
  if (k == kSortAllGames) {  // every game again: no stage and no favorites view
    state.sortChecked.fill(false);
    state.sortChecked[kSortAllGames] = true;
    state.viewFavorites.fill(false);
    return;
  }
  bool& item = state.sortChecked[static_cast<size_t>(k)];
  // Checking a stage does not untick "All games" here; ApplyListFilter recomputes that mark.
  item = !item;
  // The driver is asked for only when the item becomes checked. Unchecking it keeps chosenDriver.
  if (k == kSortByDriver && item && chooseDriver) {
    std::string driver = chooseDriver();
    if (!driver.empty()) state.chosenDriver = driver;
  }
}

void FavoritesViewAction(int i, ListMenuState& state) {
  if (i < 0 || i >= kViewFavoritesCount) return;
  // Clearing every set first keeps the at-most-one-set rule that ViewedSet relies on.
  state.viewFavorites.fill(false);
  state.sortChecked[kSortAllGames] = false;
  state.viewFavorites[static_cast<size_t>(i)] = true;
}

// Index 0, "All games", counts as well.
int FirstCheckedSortItem(const ListMenuState& state) {
  for (int k = 0; k < kSortItemCount; ++k)
    if (state.sortChecked[static_cast<size_t>(k)]) return k;
  return -1;
}

std::string GameCountText(size_t shown, size_t total) {
  // Only a total of exactly 1 takes the singular, so a total of 0 still reads "games".
  return WithThousands(shown) + " of " + WithThousands(total) + (total == 1 ? " game" : " games");
}

}  // namespace tessaron
