#pragma once
// The favorites editor's decisions: one check mark per catalogue game for the set being edited,
// the set stored back when the user moves to another set or leaves with OK.
#include <string>

#include "favorites/FavoritesSets.h"

namespace tessaron {

class FavoritesEditor {
 public:
  explicit FavoritesEditor(GameSettingsStore& db) : db_(db) {}

  FavoritesList list;

  // The games of the full list file, then the marks of set 0. False (the user has been told) when
  // the file cannot be read; the list is then empty.
  bool Open(const std::string& fullListPath, const FavoritesList::ProgressFn& progress = {});
  int CurrentSet() const { return set_; }
  // The previous set gets the marks shown, then the new set's marks are shown. Returns the new
  // set's name as the name box shows it.
  std::string SwitchTo(int set, const FavoritesList::ProgressFn& progress = {});
  // OK: the marks shown become the current set's members.
  void Store() { list.StoreSet(db_, FavoriteSetMask(set_)); }
  // The name box left: the name of the set shown.
  void Rename(const std::string& name) { WriteFavoriteSetName(set_, name); }

 private:
  GameSettingsStore& db_;
  int set_ = 0;
};

}  // namespace tessaron
