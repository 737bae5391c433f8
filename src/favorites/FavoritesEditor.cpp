/*
 * Tracks which favorites set is being edited and moves the list's marks between the screen and the
 * settings store; the old set's marks are always stored before the new set's are shown.
 */
#include "favorites/FavoritesEditor.h"

namespace tessaron {

bool FavoritesEditor::Open(const std::string& fullListPath, const FavoritesList::ProgressFn& progress) {
  set_ = 0;
  const bool ok = list.FillFromFullList(fullListPath, progress);
  // Runs even when loading fails; the list is then empty, so no marks are read.
  list.ShowSet(db_, FavoriteSetMask(set_), progress);
  return ok;
}

std::string FavoritesEditor::SwitchTo(int set, const FavoritesList::ProgressFn& progress) {
  // An out-of-range set changes nothing and returns the current set's name.
  if (set < 0 || set >= kFavoriteSetCount) return FavoriteSetName(set_);
  const std::string name = FavoriteSetName(set);
  list.StoreSet(db_, FavoriteSetMask(set_));
  set_ = set;
  list.ShowSet(db_, FavoriteSetMask(set_), progress);
  return name;
}

}  // namespace tessaron
