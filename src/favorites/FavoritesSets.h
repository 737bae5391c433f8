#pragma once
// Favorites sets: 31 numbered sets whose membership is a bit per set in each game's settings
// record, with names kept in the configuration file. FavoritesList is the editor's list of every
// game with one check mark each, moved to and from a set as a whole.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "favorites/FavoritesTemplate.h"
#include "settings/GameSettingsStore.h"

namespace tessaron {

inline constexpr int kFavoriteSetCount = 31;  // sets 0 .. 30

// Bit set of one set; 0 for a number outside 0 .. 31 (31 is a valid bit no menu offers).
uint32_t FavoriteSetMask(int set);
// The set's name from [Favorite Set Names], or "Set " + its number when it has none.
std::string FavoriteSetName(int set);
void WriteFavoriteSetName(int set, const std::string& name);
// Captions of sets 0 .. 30, as both favorites menus show them.
std::vector<std::string> FavoriteSetNames();

// True when the game has a settings record sharing a bit with mask.
bool IsInFavorites(const GameSettingsStore& db, std::string_view romName, uint32_t mask);
// Flips the game's membership of set, creating a blank record for a game that has none. The
// record is stored back. Returns the new membership.
bool ToggleFavorite(GameSettingsStore& db, const std::string& romName, int set);

class FavoritesList {
 public:
  using ProgressFn = std::function<void(size_t current, size_t maximum)>;
  static constexpr size_t kProgressStep = 20;

  std::vector<std::string> names;  // romset names in full-list order
  std::vector<bool> checked;

  void SetNames(std::vector<std::string> names);
  // The romset names of the full list file; on failure the list is empty and the user is told.
  bool FillFromFullList(const std::string& fullListPath, const ProgressFn& progress = {});

  // Check marks from the database: an item is checked when its game's record shares a bit with mask.
  void ShowSet(const GameSettingsStore& db, uint32_t mask, const ProgressFn& progress = {});
  // The check marks into the database: checked games gain the bits of mask, unchecked ones lose
  // them; a checked game without a record gets a blank one.
  void StoreSet(GameSettingsStore& db, uint32_t mask) const;

  void CheckAll();
  void UncheckAll();
  void InvertAll();

  // Templates change only the check marks shown. SaveTemplate returns the path written, or "".
  std::string SaveTemplate(std::string_view chosenPath) const;
  bool LoadTemplate(const std::string& path);
  void ApplyTemplate(const std::vector<FavoritesEntry>& entries);
};

}  // namespace tessaron
