#pragma once
// The visible list: which catalogue records the main window lists, in catalogue order, built by
// a chain of filter stages from the check marks of the two filter menus.
#include <array>
#include <functional>
#include <string>
#include <string_view>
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

// What current MAME's facts add to the menu: checked items beside the stages above.
enum class FactFilter { kBiosSets, kWorkingOnly, kHideMechanical };

// The order of the list; the catalogue itself stays in description order.
enum class ListOrder { kDescription = 0, kYear, kManufacturer, kShortName };
inline constexpr const char* kListOrderKey = "Order";  // in [Rom List]
// "Description", "Year", "Manufacturer", "Short name": the INI values and the menu's captions.
const char* ListOrderName(ListOrder order);
ListOrder ListOrderFromName(std::string_view name);  // kDescription for anything else
// The order kept in Tessaron.ini, and keeping one there.
ListOrder ReadListOrder();
void WriteListOrder(ListOrder order);

// The check marks of both filter menus and the driver chosen for the by-driver stage: the whole
// filter state. The window owns it and shows it as its menus' check marks.
struct ListMenuState {
  std::array<bool, kSortItemCount> sortChecked{true};        // "All games" checked at first
  std::array<bool, kViewFavoritesCount> viewFavorites{};     // the favorites set viewed, if any
  std::string chosenDriver;
  bool biosSets = false;        // BIOS sets are listed as well
  bool workingOnly = false;     // only machines MAME emulates well
  bool hideMechanical = false;  // no pinball, slot machines and other mechanical machines
  ListOrder order = ListOrder::kDescription;

  bool& Checked(FactFilter filter);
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

// Every record listed as a game (BIOS sets only when withBiosSets), in catalogue order.
void ResetVisibleList(const Catalogue& roms, VisibleList& list, bool withBiosSets = false);
// Puts the list in order; equal keys keep their catalogue order, records without facts go last.
void SortVisibleList(const Catalogue& roms, ListOrder order, std::vector<int>& list);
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
