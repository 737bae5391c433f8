#include "catalogue/GameSearch.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <numeric>
#include <unordered_map>

#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"

namespace tessaron {

namespace {

// Base letters of U+00C0 .. U+00FF and U+0100 .. U+017F; "*" marks a letter that folds to two
// (Æ, Þ, ß, Ĳ, Œ), a blank the two signs among them (×, ÷).
constexpr std::string_view kLatin1 =
    "aaaaaa*ceeeeiiiidnooooo ouuuuy**"
    "aaaaaa*ceeeeiiiidnooooo ouuuuy*y";
constexpr std::string_view kLatinExtendedA =
    "aaaaaacccccccc"
    "ddddeeeeeeeeee"
    "gggggggghhhhiiiiiiiiii**jjkkkllllllllllnnnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(kLatin1.size() == 64 && kLatinExtendedA.size() == 128);

std::string_view TwoLetterFold(unsigned codePoint) {
  switch (codePoint) {
    case 0xC6: case 0xE6: return "ae";
    case 0xDE: case 0xFE: return "th";
    case 0xDF: return "ss";
    case 0x132: case 0x133: return "ij";
    default: return "oe";  // Œ, œ
  }
}

bool IsApostrophe(std::string_view text, size_t i, size_t& length) {
  if (text[i] == '\'') return (length = 1), true;
  if (text.compare(i, 3, "\xE2\x80\x99") == 0) return (length = 3), true;  // right single quotation mark
  return false;
}

// Calls onWord with each folded word of text.
template <typename OnWord>
void ForEachWord(std::string_view text, OnWord&& onWord) {
  std::string word;
  auto flush = [&] {
    if (!word.empty()) onWord(std::string_view(word));
    word.clear();
  };
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (c < 0x80) {
      if (std::isalnum(c)) word += static_cast<char>(std::tolower(c));
      else if (!(IsApostrophe(text, i, length) && !word.empty())) flush();
      i += length;
      continue;
    }
    if (IsApostrophe(text, i, length)) {  // inside a word it is dropped; elsewhere it is nothing
      i += length;
      continue;
    }
    const bool pair = i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    const unsigned codePoint = pair ? ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) : 0;
    if (pair && c >= 0xC2 && c <= 0xC5 && codePoint >= 0xC0) {
      const char base = codePoint < 0x100 ? kLatin1[codePoint - 0xC0] : kLatinExtendedA[codePoint - 0x100];
      if (base == ' ') flush();
      else if (base == '*') word += TwoLetterFold(codePoint);
      else word += base;
      i += 2;
    } else if (pair && c == 0xC2) {  // U+0080 .. U+00BF: signs and punctuation ("Neo·Geo")
      flush();
      i += 2;
    } else {
      // Another script: its bytes belong to the word as they are.
      word += static_cast<char>(c);
      ++i;
    }
  }
  flush();
}

struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::string RunTogether(const std::vector<std::string>& words) {
  std::string joined;
  for (const auto& w : words) joined += w;
  return joined;
}

// Packs texts into one buffer with start offsets (one more than texts).
void Append(std::string& buffer, std::vector<uint32_t>& starts, std::string_view text) {
  if (starts.empty()) starts.push_back(0);
  buffer += text;
  starts.push_back(static_cast<uint32_t>(buffer.size()));
}

constexpr size_t kMaxQueryWords = 250;  // the per-game hit counter is one byte

}  // namespace

std::vector<SearchableGame> SearchableGamesOf(const Catalogue& roms, const Categories& categories) {
  std::vector<SearchableGame> games;
  games.reserve(roms.roms.size());
  for (const GameRecord& g : roms.roms) games.push_back({g.romName, g.description, "", "", g.driver, categories.Of(g.romName)});
  return games;
}

std::vector<std::string> SearchWords(std::string_view text) {
  std::vector<std::string> words;
  ForEachWord(text, [&](std::string_view w) { words.emplace_back(w); });
  return words;
}

void GameSearch::Build(const std::vector<SearchableGame>& games) {
  *this = GameSearch();
  std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> ids;
  ids.reserve(games.size() * 2);
  std::vector<std::string> byId;
  std::vector<int32_t> lastGame;  // the last game that counted each word, so a game counts once
  std::vector<std::pair<uint32_t, int32_t>> pairs;
  pairs.reserve(games.size() * 10);
  std::string title;
  for (size_t g = 0; g < games.size(); ++g) {
    const SearchableGame& game = games[g];
    auto add = [&](std::string_view w) {
      auto it = ids.find(w);
      if (it == ids.end()) {
        it = ids.emplace(std::string(w), static_cast<uint32_t>(byId.size())).first;
        byId.emplace_back(w);
        lastGame.push_back(-1);
      }
      if (lastGame[it->second] == static_cast<int32_t>(g)) return;
      lastGame[it->second] = static_cast<int32_t>(g);
      pairs.emplace_back(it->second, static_cast<int32_t>(g));
    };
    std::string shortName;
    ForEachWord(game.shortName, [&](std::string_view w) { shortName += w; add(w); });
    Append(shortNames_, shortNameStart_, shortName);
    title.clear();
    ForEachWord(game.description, [&](std::string_view w) {
      if (!title.empty()) title += ' ';
      title += w;
      add(w);
    });
    Append(titles_, titleStart_, title);
    for (const std::string* field : {&game.manufacturer, &game.year, &game.source, &game.category})
      ForEachWord(*field, add);
  }

  // Words in byte order, so the words beginning with a prefix are one run of them.
  std::vector<uint32_t> order(byId.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return byId[a] < byId[b]; });
  std::vector<uint32_t> rankOf(byId.size());
  for (size_t r = 0; r < order.size(); ++r) {
    rankOf[order[r]] = static_cast<uint32_t>(r);
    Append(words_, wordStart_, byId[order[r]]);
  }
  postingStart_.assign(order.size() + 1, 0);
  for (const auto& [id, game] : pairs) ++postingStart_[rankOf[id] + 1];
  std::partial_sum(postingStart_.begin(), postingStart_.end(), postingStart_.begin());
  postings_.resize(pairs.size());
  std::vector<uint32_t> fill(postingStart_.begin(), postingStart_.end() - 1);
  for (const auto& [id, game] : pairs) postings_[fill[rankOf[id]]++] = game;  // games stay ascending
}

size_t GameSearch::MemoryUsed() const {
  return words_.capacity() + shortNames_.capacity() + titles_.capacity() +
         sizeof(uint32_t) * (wordStart_.capacity() + postingStart_.capacity() + shortNameStart_.capacity() +
                             titleStart_.capacity()) +
         sizeof(int32_t) * postings_.capacity();
}

std::string_view GameSearch::Word(size_t w) const {
  return std::string_view(words_).substr(wordStart_[w], wordStart_[w + 1] - wordStart_[w]);
}

std::string_view GameSearch::ShortName(size_t game) const {
  return std::string_view(shortNames_).substr(shortNameStart_[game], shortNameStart_[game + 1] - shortNameStart_[game]);
}

std::string_view GameSearch::Title(size_t game) const {
  return std::string_view(titles_).substr(titleStart_[game], titleStart_[game + 1] - titleStart_[game]);
}

// hits[g] ends as the number of words, in order, that game g matched: a game matches word k only
// when it matched every word before it, so one byte per game and one pass per word suffice.
void GameSearch::MarkMatches(const std::vector<std::string>& words, std::vector<uint8_t>& hits) const {
  const size_t wordCount = wordStart_.empty() ? 0 : wordStart_.size() - 1;
  auto wordAt = [this](uint32_t w) { return Word(w); };
  for (size_t k = 0; k < words.size(); ++k) {
    const std::string& prefix = words[k];
    // First word not below the prefix, then the run of words that begin with it.
    uint32_t lo = 0, hi = static_cast<uint32_t>(wordCount);
    while (lo < hi) {
      const uint32_t mid = lo + (hi - lo) / 2;
      if (wordAt(mid) < prefix) lo = mid + 1;
      else hi = mid;
    }
    for (uint32_t w = lo; w < wordCount && wordAt(w).starts_with(prefix); ++w)
      for (uint32_t p = postingStart_[w]; p < postingStart_[w + 1]; ++p) {
        uint8_t& hit = hits[static_cast<size_t>(postings_[p])];
        if (hit == k) hit = static_cast<uint8_t>(k + 1);
      }
  }
}

// 0: the short name is the query (its words run together); 1: the title begins with the words,
// the last one as a prefix; 2: anything else.
int GameSearch::RankOf(size_t game, const std::vector<std::string>& words, const std::string& joined) const {
  if (ShortName(game) == joined) return 0;
  std::string_view title = Title(game);
  for (size_t k = 0; k < words.size(); ++k) {
    const size_t end = std::min(title.find(' '), title.size());
    const std::string_view titleWord = title.substr(0, end);
    if (k + 1 < words.size() ? titleWord != words[k] : !titleWord.starts_with(words[k])) return 2;
    title.remove_prefix(std::min(end + 1, title.size()));
  }
  return 1;
}

std::vector<int> GameSearch::Find(std::string_view query, const std::vector<int>& list) const {
  std::vector<std::string> words = SearchWords(query);
  if (words.empty()) return list;
  if (words.size() > kMaxQueryWords) words.resize(kMaxQueryWords);
  std::vector<uint8_t> hits(Count(), 0);
  MarkMatches(words, hits);
  const std::string joined = RunTogether(words);
  std::vector<int> ranked[3];
  for (int game : list) {
    if (game < 0 || static_cast<size_t>(game) >= hits.size() || hits[static_cast<size_t>(game)] != words.size())
      continue;
    ranked[RankOf(static_cast<size_t>(game), words, joined)].push_back(game);
  }
  ranked[0].insert(ranked[0].end(), ranked[1].begin(), ranked[1].end());
  ranked[0].insert(ranked[0].end(), ranked[2].begin(), ranked[2].end());
  return std::move(ranked[0]);
}

}  // namespace tessaron
