#include "favorites/FavoritesSets.h"

#include <unordered_map>

#include "catalogue/Catalogue.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
constexpr const char* kNamesSection = "Favorite Set Names";

void Report(const FavoritesList::ProgressFn& progress, size_t k, size_t maximum) {
  if (progress && (k % FavoritesList::kProgressStep == 0 || k == maximum)) progress(k, maximum);
}
}  // namespace

uint32_t FavoriteSetMask(int set) { return set >= 0 && set <= 31 ? (1u << set) : 0u; }

std::string FavoriteSetName(int set) {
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
  const SettingsRecord* r = db.Record(db.IndexOf(romName));
  return r && (r->FavoriteSets & mask) != 0;
}

bool ToggleFavorite(GameSettingsStore& db, const std::string& romName, int set) {
  const uint32_t mask = FavoriteSetMask(set);
  const int32_t idx = db.LoadOrBlank(romName);
  db.TempElement.FavoriteSets ^= mask;
  db.StoreTempElement(idx);
  return (db.TempElement.FavoriteSets & mask) != 0;
}

void FavoritesList::SetNames(std::vector<std::string> names) {
  Names = std::move(names);
  Checked.assign(Names.size(), false);
}

bool FavoritesList::FillFromFullList(const std::string& fullListPath, const ProgressFn& progress) {
  SetNames({});
  Catalogue file;
  if (!file.Load(fullListPath)) {
    ShowMessage("Error! Can't read fulllist!", MsgIcon::Critical);
    return false;
  }
  std::vector<std::string> names;
  names.reserve(file.Roms.size());
  for (const auto& r : file.Roms) {
    names.push_back(r.RomName);
    Report(progress, names.size(), file.Roms.size());
  }
  SetNames(std::move(names));
  return true;
}

void FavoritesList::ShowSet(const GameSettingsStore& db, uint32_t mask, const ProgressFn& progress) {
  Checked.assign(Names.size(), false);
  for (size_t k = 0; k < Names.size(); ++k) {
    Checked[k] = IsInFavorites(db, Names[k], mask);
    Report(progress, k + 1, Names.size());
  }
}

void FavoritesList::StoreSet(GameSettingsStore& db, uint32_t mask) const {
  for (size_t k = 0; k < Names.size(); ++k) {
    const int32_t idx = db.IndexOf(Names[k]);
    if (idx < 0) {
      if (!Checked[k]) continue;
      db.BlankTempElementAll();
      db.TempElement.FolderName = Names[k];
      db.TempElement.FavoriteSets = mask;
      db.Item_Add();
      continue;
    }
    db.Item_Get(idx);
    if (Checked[k])
      db.TempElement.FavoriteSets |= mask;
    else
      db.TempElement.FavoriteSets &= ~mask;
    db.Item_Replace(idx);
  }
}

void FavoritesList::CheckAll() { Checked.assign(Names.size(), true); }
void FavoritesList::UncheckAll() { Checked.assign(Names.size(), false); }
void FavoritesList::InvertAll() {
  Checked.resize(Names.size());
  Checked.flip();
}

std::string FavoritesList::SaveTemplate(std::string_view chosenPath) const {
  std::vector<FavoritesEntry> entries;
  entries.reserve(Names.size());
  for (size_t k = 0; k < Names.size(); ++k) entries.push_back({Names[k], Checked[k]});
  const std::string path = FavoritesTemplatePath(chosenPath);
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
  for (const auto& e : entries) marks.emplace(ToLowerAscii(e.RomName), e.Checked);  // the first entry counts
  Checked.assign(Names.size(), false);
  for (size_t k = 0; k < Names.size(); ++k) {
    auto it = marks.find(ToLowerAscii(Names[k]));
    Checked[k] = it != marks.end() && it->second;
  }
}

}  // namespace tessaron
