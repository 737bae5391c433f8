/*
 * Parses a catver.ini-style file into a table of distinct category names and a map from
 * lower-cased game names to an index in that table plus a mature flag. Of, IsMature and ForGame
 * all go through Find, so lookups ignore the case of the game name. Genres splits each stored name
 * at " / " into a genre and a sub-genre. The free functions find the file from the settings or
 * MAME's folders and filter lists of catalogue indexes, with one ForGame lookup per game.
 */
#include "catalogue/Categories.h"

#include <algorithm>
#include <cstdlib>

#include "launch/MameFolders.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"

namespace tessaron {

namespace {
constexpr std::string_view kMatureMark = "* Mature *";
constexpr std::string_view kGenreSeparator = " / ";

const std::string& NoCategory() {
  static const std::string kNone;
  return kNone;
}
}  // namespace

// The object is reset first, so a failed load, or a second one, keeps nothing from earlier.
bool Categories::Load(const std::string& path) {
  *this = Categories();
  std::string all;
  if (!ReadWholeFile(path, all)) return false;
  // Maps each category text to its place in names_, so games sharing a category share one stored
  // string.
  std::unordered_map<std::string, uint32_t> nameIndex;
  bool inSection = false;
  for (std::string_view line : SplitLines(all)) {
    line = TrimSpace(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // Every section header switches the state, so key=value lines under any other section are
      // skipped.
      inSection = IEquals(line, "[Category]");
      continue;
    }
    const size_t eq = line.find('=');
    if (!inSection || eq == std::string_view::npos) continue;
    const std::string game = ToLowerAscii(TrimSpace(line.substr(0, eq)));
    std::string_view category = TrimSpace(line.substr(eq + 1));
    const bool mature = IEndsWith(category, kMatureMark);
    // For example, "Maze / Collect * Mature *" leaves the category "Maze / Collect" with mature
    // set.
    if (mature) category = TrimSpace(category.substr(0, category.size() - kMatureMark.size()));
    // A line such as "pacman=* Mature *" is empty once the mark is stripped, so it is dropped.
    if (game.empty() || category.empty()) continue;
    // The index is taken as names_.size() before the push below, so a new name gets exactly the
    // slot it is about to fill.
    auto [it, added] = nameIndex.emplace(std::string(category), static_cast<uint32_t>(names_.size()));
    if (added) names_.emplace_back(category);
    byGame_.emplace(game, Entry{it->second, mature});  // the first line for a game counts
  }
  // A readable file with no usable [Category] line also yields false.
  return !byGame_.empty();
}

const Categories::Entry* Categories::Find(std::string_view romName) const {
  auto it = byGame_.find(ToLowerAscii(romName));
  return it == byGame_.end() ? nullptr : &it->second;
}

// The static empty string lets a reference be returned for a game with no category.
const std::string& Categories::Of(std::string_view romName) const {
  const Entry* e = Find(romName);
  return e ? names_[e->name] : NoCategory();
}

bool Categories::IsMature(std::string_view romName) const {
  const Entry* e = Find(romName);
  return e && e->mature;
}

Categories::GameCategory Categories::ForGame(std::string_view romName) const {
  const Entry* e = Find(romName);
  // The name views a string in names_, so it holds only until the next Load replaces the table.
  return e ? GameCategory{names_[e->name], e->mature} : GameCategory{};
}

// "Maze / Collect" adds "Collect" under "Maze", while "Maze" alone creates the genre with no
// sub-genres; only the first separator splits, so "A / B / C" gives the sub-genre "B / C".
std::map<std::string, std::vector<std::string>> Categories::Genres() const {
  std::map<std::string, std::vector<std::string>> genres;
  for (const std::string& name : names_) {
    const size_t cut = name.find(kGenreSeparator);
    auto& subs = genres[std::string(TrimBlanks(std::string_view(name).substr(0, cut)))];
    if (cut != std::string::npos) subs.emplace_back(TrimBlanks(std::string_view(name).substr(cut + kGenreSeparator.size())));
  }
  for (auto& [genre, subs] : genres) {
    std::sort(subs.begin(), subs.end());
    // Distinct names can trim to the same sub-genre, so duplicates are removed after sorting.
    subs.erase(std::unique(subs.begin(), subs.end()), subs.end());
  }
  return genres;
}

std::string FindCategoryFile() {
  // An empty setting falls back to the reference MAME; a setting naming a file is used as it is,
  // and anything else is searched as a folder.
  const std::string chosen = ReadSetting(kCategoriesSection, kCategoriesKey);
  if (chosen.empty()) return MameCategoryFilePath(ReferenceMamePath());
  if (auto file = ResolveRegularFile(chosen)) return *file;
  return FindInFolders({AddBackslash(chosen)}, {"catver.ini"});
}

std::string MameCategoryFilePath(const std::string& mamePath) {
  std::vector<std::string> folders = MameFoldersOf(mamePath).categoryFolders;
  // An unset or empty HOME adds no folders, so only MAME's own category folders are searched.
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(std::string(home) + "/.mame/folders/");
    folders.push_back(std::string(home) + "/.mame/");
  }
  return FindInFolders(folders, {"catver.ini"});
}

bool InCategory(std::string_view category, std::string_view chosen) {
  // Chosen "Maze" matches "Maze / Collect" but not "Mazes": there the remainder "s" does not start
  // with the separator.
  if (!IStartsWith(category, chosen)) return false;
  const std::string_view rest = category.substr(chosen.size());
  return rest.empty() || rest.starts_with(kGenreSeparator);
}

std::vector<int> KeepCategory(const std::vector<int>& list, const Catalogue& roms, const Categories& categories,
                              std::string_view chosen, bool hideMature) {
  // With nothing to filter, the list comes back unchanged.
  if (chosen.empty() && !hideMature) return list;
  std::vector<int> kept;
  kept.reserve(list.size());
  for (int idx : list) {
    // Each idx indexes roms.roms directly, so the list must hold positions in this catalogue.
    const Categories::GameCategory category = categories.ForGame(roms.roms[static_cast<size_t>(idx)].romName);
    if (hideMature && category.mature) continue;
    // A game with no category has the name "", which fails any non-empty choice.
    if (!chosen.empty() && !InCategory(category.name, chosen)) continue;
    kept.push_back(idx);
  }
  return kept;
}

}  // namespace tessaron
