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

// ASCII letters and digits as they are compared (lower case); 0 for everything else, other
// bytes included.
constexpr std::array<char, 256> kAsciiFold = [] {
  std::array<char, 256> fold{};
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

// Appends the folded words of text to out, a blank between them when blankBetween, and calls
// onWord with each word where it stands in out. The index's titles and short names are these very
// bytes, so a word is folded and stored once, with no string built per word.
template <typename OnWord>
void AppendWords(std::string_view text, std::string& out, bool blankBetween, OnWord&& onWord) {
  const size_t base = out.size();
  out.resize(base + text.size());  // folding never lengthens a text, blanks included
  char* const begin = out.data() + base;
  char* at = begin;
  char* word = nullptr;  // the start of the word being folded
  const auto put = [&](char c) {
    if (!word) {
      if (blankBetween && at != begin) *at++ = ' ';
      word = at;
    }
    *at++ = c;
  };
  const auto putTwo = [&](std::string_view two) { put(two[0]), put(two[1]); };
  const auto flush = [&] {
    if (word) onWord(std::string_view(word, static_cast<size_t>(at - word)));
    word = nullptr;
  };
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (const char folded = kAsciiFold[c]) {
        put(folded);
        // Most of a text is plain letters: the rest of this run goes straight in.
        while (++i < text.size())
          if (const char next = kAsciiFold[static_cast<unsigned char>(text[i])]) *at++ = next;
          else break;
        continue;
      }
      if (!(c == '\'' && word)) flush();  // an apostrophe inside a word is dropped
      ++i;
      continue;
    }
    if (c == 0xE2 && text.compare(i, 3, "\xE2\x80\x99") == 0) {  // right single quotation mark: nothing
      i += 3;
      continue;
    }
    const bool pair = i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
    const unsigned codePoint = pair ? ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) : 0;
    if (pair && c >= 0xC2 && c <= 0xC5 && codePoint >= 0xC0) {
      const char base = codePoint < 0x100 ? kLatin1[codePoint - 0xC0] : kLatinExtendedA[codePoint - 0x100];
      if (base == ' ') flush();
      else if (base == '*') putTwo(TwoLetterFold(codePoint));
      else put(base);
      i += 2;
    } else if (pair && c == 0xC2) {  // U+0080 .. U+00BF: signs and punctuation ("Neo·Geo")
      flush();
      i += 2;
    } else {
      // Another script: its bytes belong to the word as they are.
      put(static_cast<char>(c));
      ++i;
    }
  }
  flush();
  out.resize(static_cast<size_t>(at - out.data()));
}

// Calls onWord with each folded word of text.
template <typename OnWord>
void ForEachWord(std::string_view text, OnWord&& onWord) {
  std::string folded;
  AppendWords(text, folded, false, onWord);
}

// The bytes of a word of one to eight bytes as a number, read without a call to memcpy: two
// overlapping loads cover four to eight bytes, three single bytes cover fewer.
uint64_t Packed(std::string_view word) {
  const char* p = word.data();
  const size_t n = word.size();
  if (n >= 4) {
    uint32_t low = 0, high = 0;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    return low | (static_cast<uint64_t>(high) << (8 * (n - 4)));
  }
  const auto byte = [p](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i); };
  return byte(0) | byte(n / 2) | byte(n - 1);
}

// Eight bytes at a time; Spread mixes the result further.
uint64_t HashOf(std::string_view word) {
  uint64_t h = word.size();
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= word.size(); i += sizeof(uint64_t)) {
    uint64_t chunk = 0;
    std::memcpy(&chunk, word.data() + i, sizeof chunk);
    h = (h ^ chunk) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  if (i < word.size()) h = (h ^ Packed(word.substr(i))) * 0x9E3779B97F4A7C15ull;
  return h;
}

size_t Spread(uint64_t key) {
  key *= 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(key ^ (key >> 32));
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
    const bool isLong = word.size() > sizeof(uint64_t);
    const uint64_t key = isLong ? HashOf(word) : Packed(word);
    const size_t mask = slots_.size() - 1;
    for (size_t at = Spread(key) & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.number == 0) return Insert(word, key, isLong, at);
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
  // Out of line, so that finding a word met before, by far the most common case, stays a small call.
  [[gnu::noinline]] uint32_t Insert(std::string_view word, uint64_t key, bool isLong, size_t at) {
    words_.emplace_back(word);
    const auto number = static_cast<uint32_t>(words_.size());
    slots_[at] = {key, number, isLong};
    if (words_.size() * 2 >= slots_.size()) Grow();
    return number - 1;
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
    const uint64_t hash = Spread(HashOf(text));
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
  explicit GameWords(size_t games) : numbers_(games * 2) {
    held_.reserve(games * 12);
    gameStarts_.reserve(games + 1);
  }
  // Games are started in catalogue order, from 0.
  void StartGame() {
    game_ = static_cast<int32_t>(gameStarts_.size());
    gameStarts_.push_back(static_cast<uint32_t>(held_.size()));
  }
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
    const std::vector<uint32_t> order = WordsInByteOrder();
    const std::vector<std::string>& byNumber = numbers_.Words();
    std::vector<uint32_t> rankOf(order.size());
    size_t bytes = 0;
    for (const std::string& w : byNumber) bytes += w.size();
    words.reserve(bytes);
    wordStart.reserve(order.size() + 1);
    postingStart.reserve(order.size() + 1);
    postingStart.push_back(0);
    for (size_t r = 0; r < order.size(); ++r) {
      rankOf[order[r]] = static_cast<uint32_t>(r);
      Append(words, wordStart, byNumber[order[r]]);
      postingStart.push_back(postingStart.back() + gameCount_[order[r]]);
    }
    postings.resize(held_.size());
    std::vector<uint32_t> fill(postingStart.begin(), postingStart.end() - 1);
    for (size_t game = 0; game < gameStarts_.size(); ++game) {
      const size_t end = game + 1 < gameStarts_.size() ? gameStarts_[game + 1] : held_.size();
      for (size_t i = gameStarts_[game]; i < end; ++i) postings[fill[rankOf[held_[i]]]++] = static_cast<int32_t>(game);
    }
  }

 private:
  // Word numbers sorted by their words' bytes.
  std::vector<uint32_t> WordsInByteOrder() const {
    const std::vector<std::string>& byNumber = numbers_.Words();
    struct Entry {
      uint64_t head;  // the first eight bytes, most significant first: most comparisons end here
      uint32_t number;
    };
    std::vector<Entry> entries;
    entries.reserve(byNumber.size());
    for (uint32_t n = 0; n < byNumber.size(); ++n) entries.push_back({HeadOf(byNumber[n]), n});
    std::sort(entries.begin(), entries.end(), [&byNumber](const Entry& a, const Entry& b) {
      return a.head != b.head ? a.head < b.head : byNumber[a.number] < byNumber[b.number];
    });
    std::vector<uint32_t> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.push_back(e.number);
    return order;
  }
  static uint64_t HeadOf(std::string_view word) {
    uint64_t head = 0;
    for (size_t i = 0; i < sizeof head; ++i)
      head = (head << 8) | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
    return head;
  }
  void Count(uint32_t n) {
    if (n >= lastGame_.size()) MakeRoomFor(n);
    if (lastGame_[n] == game_) return;  // a game counts once for each of its words
    lastGame_[n] = game_;
    ++gameCount_[n];
    held_.push_back(n);
  }
  // Out of line, so that Count, met half a million times, stays small enough to inline.
  [[gnu::noinline]] void MakeRoomFor(uint32_t n) {
    const size_t size = std::max<size_t>(n + 1, lastGame_.size() * 2);
    lastGame_.resize(size, -1);
    gameCount_.resize(size, 0);
  }
  WordNumbers numbers_;
  SharedTexts shared_;
  std::vector<int32_t> lastGame_;    // per word: the last game that held it
  std::vector<uint32_t> gameCount_;  // per word: how many games hold it
  std::vector<uint32_t> held_;       // the words of game 0, then those of game 1, ...
  std::vector<uint32_t> gameStarts_;  // per game: where its words begin in held_
  int32_t game_ = -1;
};

constexpr size_t kMaxQueryWords = 250;  // the per-game hit counter is one byte

}  // namespace

std::vector<SearchableGame> SearchableGamesOf(const Catalogue& roms, const Categories& categories) {
  std::vector<SearchableGame> games;
  games.reserve(roms.roms.size());
  for (size_t i = 0; i < roms.roms.size(); ++i) {
    const GameRecord& g = roms.roms[i];
    const auto facts = roms.FactsOf(i);
    if (!facts) {
      games.push_back({g.romName, g.description, "", "", g.driver, categories.Of(g.romName)});
      continue;
    }
    // "namco/pacman.cpp" is searched as "namco/pacman": the extension is no word anyone types.
    std::string source(facts->sourceFile);
    if (const size_t dot = source.rfind('.'); dot != std::string::npos && source.find('/', dot) == std::string::npos)
      source.erase(dot);
    games.push_back({g.romName, g.description, std::string(facts->manufacturer), std::string(facts->year),
                     source.empty() ? g.driver : source,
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
  size_t shortNameBytes = 0, titleBytes = 0;
  for (const SearchableGame& game : games) shortNameBytes += game.shortName.size(), titleBytes += game.description.size();
  shortNames_.reserve(shortNameBytes);
  titles_.reserve(titleBytes);
  shortNameStart_.reserve(games.size() + 1);
  titleStart_.reserve(games.size() + 1);
  shortNameStart_.push_back(0);
  titleStart_.push_back(0);
  const auto add = [&gameWords](std::string_view w) { gameWords.Add(w); };
  for (const SearchableGame& game : games) {
    gameWords.StartGame();
    AppendWords(game.shortName, shortNames_, false, add);  // its words run together
    shortNameStart_.push_back(static_cast<uint32_t>(shortNames_.size()));
    AppendWords(game.description, titles_, true, add);
    titleStart_.push_back(static_cast<uint32_t>(titles_.size()));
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
