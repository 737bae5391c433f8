/*
 * Maps set numbers to bit masks and to names kept in the configuration file, reads and flips
 * single memberships in the settings store, and moves the editor's whole list of marks to and from
 * one set. FavoritesList keeps names and checked as parallel vectors: SetNames, ShowSet and the
 * all-marks methods size checked to names, and ShowSet, StoreSet and ApplyTemplate walk both by
 * index. Loaded templates change only checked, through ApplyTemplate; only StoreSet and
 * ToggleFavorite write to the store.
 */
#include "favorites/FavoritesSets.h"

#include <unordered_map>

#include "catalogue/Catalogue.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
constexpr const char* kNamesSection = "Favorite Set Names";

// Calls progress on every kProgressStep-th item and on the last one, so 45 items report at 20, 40
// and 45.
void Report(const FavoritesList::ProgressFn& progress, size_t k, size_t maximum) {
  if (progress && (k % FavoritesList::kProgressStep == 0 || k == maximum)) progress(k, maximum);
}
}  // namespace

// Set 3 gives 8. Any other number gives 0, so ToggleFavorite changes no bit and IsInFavorites
// returns false.
uint32_t FavoriteSetMask(int set) { return set >= 0 && set <= 31 ? (1u << set) : 0u; }

std::string FavoriteSetName(int set) {
  // An empty stored name counts as no name and falls back to the numbered caption.
  std::string name = ReadSetting(kNamesSection, std::to_string(set));
  return name.empty() ? "Set " + std::to_string(set) : name;
}

void WriteFavoriteSetName(int set, const std::string& name) { WriteSetting(kNamesSection, std::to_string(set), name); }

std::vector<std::string> FavoriteSetNames() {
  std::vector<std::string> captions;
  for (int i = 0; i < kFavoriteSetCount; ++i) captions.push_back(FavoriteSetName(i));
  return captions;
}

bool IsInFavorites(const GameSettingsStore& db, std::string_view romName, uint32_t mask) {
  const GameSettings* r = db.Find(romName);
  return r && (r->favoriteSets & mask) != 0;
}

bool ToggleFavorite(GameSettingsStore& db, const std::string& romName, int set) {
  const uint32_t mask = FavoriteSetMask(set);
  GameSettings record = db.GetOrBlank(romName);
  // XOR flips only this set's bit and leaves membership of the other sets as it was.
  record.favoriteSets ^= mask;
  db.Put(record);
  return (record.favoriteSets & mask) != 0;
}

void FavoritesList::SetNames(std::vector<std::string> gameNames) {
  names = std::move(gameNames);
  // Every mark starts false, so checked always matches names in length.
  checked.assign(names.size(), false);
}

bool FavoritesList::FillFromFullList(const std::string& fullListPath, const ProgressFn& progress) {
  // Emptied first, so a failed load leaves the list empty.
  SetNames({});
  Catalogue file;
  if (!file.LoadWithFacts(fullListPath)) {
    ShowMessage("Error! Can't read fulllist!", MsgIcon::Critical);
    return false;
  }
  std::vector<std::string> names;
  names.reserve(file.roms.size());
  for (size_t i = 0; i < file.roms.size(); ++i) {
    // Only entries that IsListed(i, true) accepts become rows, but progress counts every catalogue
    // entry, listed or not.
    if (file.IsListed(i, true)) names.push_back(file.roms[i].romName);
    Report(progress, i + 1, file.roms.size());
  }
  SetNames(std::move(names));
  return true;
}

void FavoritesList::ShowSet(const GameSettingsStore& db, uint32_t mask, const ProgressFn& progress) {
  checked.assign(names.size(), false);
  for (size_t k = 0; k < names.size(); ++k) {
    checked[k] = IsInFavorites(db, names[k], mask);
    Report(progress, k + 1, names.size());
  }
}

void FavoritesList::StoreSet(GameSettingsStore& db, uint32_t mask) const {
  for (size_t k = 0; k < names.size(); ++k) {
    const GameSettings* stored = db.Find(names[k]);
    // A game without a record gets one only when it joins the set.
    if (!stored && !checked[k]) continue;
    // GetOrBlank is reached only for a checked game that has no record yet.
    GameSettings record = stored ? *stored : db.GetOrBlank(names[k]);
    if (checked[k])
      record.favoriteSets |= mask;
    else
      record.favoriteSets &= ~mask;
    db.Put(record);
  }
}

void FavoritesList::CheckAll() { checked.assign(names.size(), true); }
void FavoritesList::UncheckAll() { checked.assign(names.size(), false); }
void FavoritesList::InvertAll() {
  // Sized to names first, so flip inverts exactly one mark per game.
  checked.resize(names.size());
  checked.flip();
}

std::string FavoritesList::SaveTemplate(std::string_view chosenPath) const {
  std::vector<FavoritesEntry> entries;
  entries.reserve(names.size());
  for (size_t k = 0; k < names.size(); ++k) entries.push_back({names[k], checked[k]});
  const std::string path = FavoritesTemplatePath(chosenPath);
  // An empty string tells the caller the write failed.
  return WriteFavoritesTemplate(path, entries) ? path : std::string();
}

bool FavoritesList::LoadTemplate(const std::string& path) {
  auto entries = ReadFavoritesTemplate(path);
  if (!entries) return false;
  ApplyTemplate(*entries);
  return true;
}

void FavoritesList::ApplyTemplate(const std::vector<FavoritesEntry>& entries) {
  std::unordered_map<std::string, bool> marks;
  marks.reserve(entries.size() * 2);
  for (const auto& e : entries) marks.emplace(ToLowerAscii(e.romName), e.checked);  // the first entry counts
  // Names match without regard to ASCII letter case. Listed games missing from the template end
  // unchecked, and template names not in the list are ignored.
  checked.assign(names.size(), false);
  for (size_t k = 0; k < names.size(); ++k) {
    auto it = marks.find(ToLowerAscii(names[k]));
    checked[k] = it != marks.end() && it->second;
  }
}

}  // namespace tessaron
