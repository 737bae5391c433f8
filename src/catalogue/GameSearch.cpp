#include "catalogue/GameSearch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <span>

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

// ASCII letters and digits as they are compared (lower case); 0 for everything else.
constexpr std::array<char, 128> kAsciiFold = [] {
  std::array<char, 128> fold{};
  for (char c = '0'; c <= '9'; ++c) fold[static_cast<size_t>(c)] = c;
  for (char c = 'a'; c <= 'z'; ++c) fold[static_cast<size_t>(c)] = c;
  for (char c = 'A'; c <= 'Z'; ++c) fold[static_cast<size_t>(c)] = static_cast<char>(c - 'A' + 'a');
  return fold;
}();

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
  if (text[i] == '\xE2' && text.compare(i, 3, "\xE2\x80\x99") == 0) return (length = 3), true;  // right single quotation mark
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
      if (const char folded = kAsciiFold[c]) word += folded;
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

// Distinct words and their numbers, in the order first seen. Open addressing over a table kept at
// most half full: the index meets about ten words per game, and this is where its build time goes.
// Most words fit in eight bytes and are kept in the slot itself, so finding one touches one slot.
class WordNumbers {
 public:
  explicit WordNumbers(size_t expected) {
    size_t capacity = 1024;
    while (capacity < expected * 2) capacity *= 2;
    slots_.assign(capacity, Slot{});
  }
  // The word's number, new ones numbered from 0 on.
  uint32_t Of(std::string_view word) {
    if (words_.size() * 2 >= slots_.size()) Grow();
    const bool isLong = word.size() > sizeof(uint64_t);
    const uint64_t key = isLong ? HashOf(word) : Packed(word);
    const size_t mask = slots_.size() - 1;
    for (size_t at = Spread(key) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number == 0) {
        words_.emplace_back(word);
        slot = {key, static_cast<uint32_t>(words_.size()), isLong};
        return slot.number - 1;
      }
      if (slot.key == key && slot.isLong == isLong && (!isLong || words_[slot.number - 1] == word))
        return slot.number - 1;
    }
  }
  const std::vector<std::string>& Words() const { return words_; }

 private:
  struct Slot {
    uint64_t key = 0;     // the word's bytes when it is short, else its hash
    uint32_t number = 0;  // word number + 1; 0 for a free slot
    uint32_t isLong = 0;
  };
  static uint64_t Packed(std::string_view word) {
    uint64_t key = 0;
    std::memcpy(&key, word.data(), word.size());
    return key;
  }
  static uint64_t HashOf(std::string_view word) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  }
  static size_t Spread(uint64_t key) {
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(key ^ (key >> 32));
  }
  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == 0) continue;
      size_t at = Spread(slot.key) & mask;
      while (slots_[at].number != 0) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }
  std::vector<Slot> slots_;
  std::vector<std::string> words_;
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

// The word numbers of each distinct text, found through an open-addressed table of hashes: a few
// thousand makers, years, sources and categories are met 180,000 times, and a node-based map's
// cache misses were a third of the index build.
class SharedTexts {
 public:
  // The numbers of text's words; cut(text, out) appends them the first time text is met. The
  // span is good until the next call.
  template <typename Cut>
  std::span<const uint32_t> Of(std::string_view text, Cut&& cut) {
    if (entries_.size() * 2 >= slots_.size()) Grow();
    const uint64_t hash = std::hash<std::string_view>{}(text);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.entry == 0) {
        const auto start = static_cast<uint32_t>(numbers_.size());
        cut(text, numbers_);
        entries_.push_back({text, start, static_cast<uint32_t>(numbers_.size())});
        slot = {hash, static_cast<uint32_t>(entries_.size())};
        return NumbersOf(entries_.back());
      }
      if (slot.hash == hash && entries_[slot.entry - 1].text == text) return NumbersOf(entries_[slot.entry - 1]);
    }
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    uint32_t entry = 0;  // entry number + 1; 0 for a free slot
  };
  struct Entry {
    std::string_view text;
    uint32_t start, end;  // its numbers in numbers_
  };
  std::span<const uint32_t> NumbersOf(const Entry& e) const {
    return std::span<const uint32_t>(numbers_).subspan(e.start, e.end - e.start);
  }
  void Grow() {
    std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 4096));
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.entry == 0) continue;
      size_t at = slot.hash & mask;
      while (slots_[at].entry != 0) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }
  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> numbers_;
};

// Which games hold which words, gathered game by game and then laid out by word.
class GameWords {
 public:
  explicit GameWords(size_t games) : numbers_(games * 2) { pairs_.reserve(games * 10); }
  void StartGame(int32_t game) { game_ = game; }
  void Add(std::string_view word) { Count(numbers_.Of(word)); }
  // Makers, years, sources and categories repeat across thousands of games: each text is cut
  // into words once.
  void AddShared(const std::string& text) {
    if (text.empty()) return;
    const auto cut = [this](std::string_view t, std::vector<uint32_t>& out) {
      ForEachWord(t, [&](std::string_view w) { out.push_back(numbers_.Of(w)); });
    };
    for (const uint32_t n : shared_.Of(text, cut)) Count(n);
  }
  // Words in byte order, so the words beginning with a prefix are one run of them, each with its
  // games in ascending order.
  void Finish(std::string& words, std::vector<uint32_t>& wordStart, std::vector<uint32_t>& postingStart,
              std::vector<int32_t>& postings) const {
    const std::vector<std::string>& byNumber = numbers_.Words();
    struct Entry {
      uint64_t head;  // the first eight bytes, most significant first: most comparisons end here
      std::string_view word;
      uint32_t number;
    };
    std::vector<Entry> order;
    order.reserve(byNumber.size());
    for (uint32_t n = 0; n < byNumber.size(); ++n) order.push_back({HeadOf(byNumber[n]), byNumber[n], n});
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
      return a.head != b.head ? a.head < b.head : a.word < b.word;
    });
    std::vector<uint32_t> rankOf(byNumber.size());
    wordStart.reserve(order.size() + 1);
    for (size_t r = 0; r < order.size(); ++r) {
      rankOf[order[r].number] = static_cast<uint32_t>(r);
      Append(words, wordStart, order[r].word);
    }
    postingStart.assign(order.size() + 1, 0);
    for (const auto& [n, game] : pairs_) ++postingStart[rankOf[n] + 1];
    std::partial_sum(postingStart.begin(), postingStart.end(), postingStart.begin());
    postings.resize(pairs_.size());
    std::vector<uint32_t> fill(postingStart.begin(), postingStart.end() - 1);
    for (const auto& [n, game] : pairs_) postings[fill[rankOf[n]]++] = game;
  }

 private:
  static uint64_t HeadOf(std::string_view word) {
    uint64_t head = 0;
    for (size_t i = 0; i < sizeof head; ++i)
      head = (head << 8) | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
    return head;
  }
  void Count(uint32_t n) {
    if (n >= lastGame_.size()) lastGame_.resize(n + 1, -1);
    if (lastGame_[n] == game_) return;  // a game counts once for each of its words
    lastGame_[n] = game_;
    pairs_.emplace_back(n, game_);
  }
  WordNumbers numbers_;
  SharedTexts shared_;
  std::vector<int32_t> lastGame_;
  std::vector<std::pair<uint32_t, int32_t>> pairs_;
  int32_t game_ = 0;
};

constexpr size_t kMaxQueryWords = 250;  // the per-game hit counter is one byte

}  // namespace

std::vector<SearchableGame> SearchableGamesOf(const Catalogue& roms, const Categories& categories) {
  std::vector<SearchableGame> games;
  games.reserve(roms.roms.size());
  for (size_t i = 0; i < roms.roms.size(); ++i) {
    const GameRecord& g = roms.roms[i];
    const MachineFacts* facts = roms.FactsOf(i);
    if (!facts) {
      games.push_back({g.romName, g.description, "", "", g.driver, categories.Of(g.romName)});
      continue;
    }
    // "namco/pacman.cpp" is searched as "namco/pacman": the extension is no word anyone types.
    std::string source = facts->sourceFile;
    if (const size_t dot = source.rfind('.'); dot != std::string::npos && source.find('/', dot) == std::string::npos)
      source.erase(dot);
    games.push_back({g.romName, g.description, facts->manufacturer, facts->year, source.empty() ? g.driver : source,
                     categories.Of(g.romName)});
  }
  return games;
}

std::vector<std::string> SearchWords(std::string_view text) {
  std::vector<std::string> words;
  ForEachWord(text, [&](std::string_view w) { words.emplace_back(w); });
  return words;
}

void GameSearch::Build(const std::vector<SearchableGame>& games) {
  *this = GameSearch();
  GameWords gameWords(games.size());
  std::string shortName, title;
  for (size_t g = 0; g < games.size(); ++g) {
    const SearchableGame& game = games[g];
    gameWords.StartGame(static_cast<int32_t>(g));
    shortName.clear();
    ForEachWord(game.shortName, [&](std::string_view w) {
      shortName += w;
      gameWords.Add(w);
    });
    Append(shortNames_, shortNameStart_, shortName);
    title.clear();
    ForEachWord(game.description, [&](std::string_view w) {
      if (!title.empty()) title += ' ';
      title += w;
      gameWords.Add(w);
    });
    Append(titles_, titleStart_, title);
    for (const std::string* field : {&game.manufacturer, &game.year, &game.source, &game.category})
      gameWords.AddShared(*field);
  }
  gameWords.Finish(words_, wordStart_, postingStart_, postings_);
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
