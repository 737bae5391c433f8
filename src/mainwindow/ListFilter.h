#pragma once
// The visible list: which catalogue records the main window lists, in catalogue order, built by
// a chain of filter stages from the check marks of the two filter menus.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "settings/GameSettingsStore.h"

namespace tessaron {

// Items of the "Filter list..." menu, in menu order.
enum SortItem : int {
  kSortAllGames = 0,
  kSortAvailable,
  kSortOriginals,
  kSortClones,
  kSortNeoGeo,
  kSortCps1,
  kSortPlayed,
  kSortIcons,
  kSortByDriver,
  kSortItemCount
};
inline constexpr int kViewFavoritesCount = 31;

// The check marks of both filter menus and the driver chosen for the by-driver stage: the whole
// filter state. The window owns it and shows it as its menus' check marks.
struct ListMenuState {
  std::array<bool, kSortItemCount> sortChecked{true};        // "All games" checked at first
  std::array<bool, kViewFavoritesCount> viewFavorites{};     // the favorites set viewed, if any
  std::string chosenDriver;
};

struct VisibleList {
  std::vector<int> nIndexIndex;  // record index of each list position
  int currentIndex = 0;            // current list position
  bool valid = false;            // false: "Nothing to list!" and no selection
};

struct FilterOutcome {
  bool empty = false;
  std::string message;  // "Sorted by: ... roms.", "Listing all roms." or, when empty, "No roms to list!"
};

// Every record, in catalogue order.
void ResetVisibleList(const Catalogue& roms, VisibleList& list);
// Rebuilds the list from the whole catalogue through the checked stages. When a stage keeps
// nothing the list stays invalid and later stages do not run.
FilterOutcome ApplyListFilter(const Catalogue& roms, const GameSettingsStore& settings, ListMenuState& state,
                              VisibleList& list);

// A click on "Filter list..." item k: toggles it; "All games" clears every stage and leaves the
// favorites view; checking
// "By driver..." asks chooseDriver, whose empty answer keeps the previous driver. The caller then
// applies the filter.
void FilterItemAction(int k, ListMenuState& state, const std::function<std::string()>& chooseDriver);
// A click on "View Favorites" item i: views that set alone, leaving "All games".
void FavoritesViewAction(int i, ListMenuState& state);
// Lowest checked "Filter list..." item, or -1.
int FirstCheckedSortItem(const ListMenuState& state);

// "12 of 39,446 games": how many games the list shows of the catalogue's.
std::string GameCountText(size_t shown, size_t total);

}  // namespace tessaron
