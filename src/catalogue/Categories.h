#pragma once
// Game categories from a file in the common catver.ini form: a [Category] section of lines
// "name=Genre / Sub-genre", where a trailing "* Mature *" marks games for grown-ups. The file is
// not MAME's own; without it every game simply has no category.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/Catalogue.h"

namespace tessaron {

class Categories {
 public:
  // Reads the file at path; false (and nothing kept) when it cannot be read or names no category.
  bool Load(const std::string& path);
  bool Empty() const { return byGame_.empty(); }
  // The category of a game ("Maze / Collect"), "" when it has none.
  const std::string& Of(std::string_view romName) const;
  bool IsMature(std::string_view romName) const;
  struct GameCategory {
    std::string_view name;  // "" when the game has none
    bool mature = false;
  };
  // Of and IsMature from one lookup, for filters that ask both about every game in the list.
  GameCategory ForGame(std::string_view romName) const;
  // Each genre with its sub-genres, both in alphabetical order.
  std::map<std::string, std::vector<std::string>> Genres() const;

 private:
  struct Entry {
    uint32_t name;  // index in names_
    bool mature;
  };
  const Entry* Find(std::string_view romName) const;
  std::vector<std::string> names_;                  // each category once
  std::unordered_map<std::string, Entry> byGame_;   // by lower-case short name
};

// The category file: the one Tessaron.ini's [Folders] "Categories" names (a file, or a folder
// holding "catver.ini"), else the reference MAME's. "" when there is none.
std::string FindCategoryFile();
// "catver.ini" where the MAME at mamePath keeps it: in current MAME's categorypath, else in
// ~/.mame/folders or ~/.mame. "" when there is none.
std::string MameCategoryFilePath(const std::string& mamePath);
inline constexpr const char* kCategoriesSection = "Folders";
inline constexpr const char* kCategoriesKey = "Categories";

// Whether category is the chosen genre ("Maze") or genre and sub-genre ("Maze / Collect").
bool InCategory(std::string_view category, std::string_view chosen);

// The entries of list whose game is in the chosen category (every game when chosen is ""), leaving
// out mature ones when asked.
std::vector<int> KeepCategory(const std::vector<int>& list, const Catalogue& roms, const Categories& categories,
                              std::string_view chosen, bool hideMature);

}  // namespace tessaron
