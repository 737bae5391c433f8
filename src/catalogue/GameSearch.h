#pragma once
// Finding games by what the user remembers of them: any words, in any order, each the start of a
// word of the title, the short name, the maker, the year, the driver source or the category.
// The index is built once per catalogue load; a query then touches only the words it names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

class Catalogue;
class Categories;

// The texts a game is found by. Empty fields are simply not searched.
struct SearchableGame {
  std::string shortName;
  std::string description;
  std::string manufacturer;
  std::string year;
  std::string source;  // driver source, without its extension ("namco/pacman")
  std::string category;
};

// What the catalogue and the category file know of each game, in catalogue order.
std::vector<SearchableGame> SearchableGamesOf(const Catalogue& roms, const Categories& categories);

// The words of text as the search compares them: lower case, accents taken off Latin letters
// ("Café" gives "cafe"), apostrophes dropped inside words ("Don't" gives "dont"), everything that
// is not a letter or a digit separating words. Letters of other scripts are kept as they are.
std::vector<std::string> SearchWords(std::string_view text);

class GameSearch {
 public:
  // Indexes games; game i of the vector is catalogue index i.
  void Build(const std::vector<SearchableGame>& games);
  size_t Count() const { return shortNameStart_.empty() ? 0 : shortNameStart_.size() - 1; }
  // Bytes the index holds.
  size_t MemoryUsed() const;

  // The entries of list (catalogue indices) whose game matches every word of query, ranked: the
  // game whose short name is the query first, then those whose title begins with the words, then
  // the rest, each group in list order. A query without words gives list unchanged.
  std::vector<int> Find(std::string_view query, const std::vector<int>& list) const;

 private:
  std::string_view Word(size_t w) const;
  std::string_view ShortName(size_t game) const;
  std::string_view Title(size_t game) const;
  void MarkMatches(const std::vector<std::string>& words, std::vector<uint8_t>& hits) const;
  int RankOf(size_t game, const std::vector<std::string>& words, const std::string& joined) const;

  // Every distinct word in byte order, packed, and the games holding each (ascending).
  std::string words_;
  std::vector<uint32_t> wordStart_;
  std::vector<uint32_t> postingStart_;
  std::vector<int32_t> postings_;
  // Per game: the folded short name, and the title's words joined by single blanks.
  std::string shortNames_;
  std::vector<uint32_t> shortNameStart_;
  std::string titles_;
  std::vector<uint32_t> titleStart_;
};

}  // namespace tessaron
