/*
 * Builds, saves and loads an index from each parent romset name to the lower-case names of the
 * games whose block gives it as romof. ParseListInfo walks the "game (" blocks, ReadBlock takes
 * each block's name and romof, and SubsetIndex::Add appends the game to its parent's numbered
 * list. byParent_ maps a lower-case parent name to its position in records_. Serialize writes a
 * header, the last record's index and then each record's texts and count. Load accepts a file only
 * when Parse succeeds, then rebuilds byParent_ with Reindex.
 */
#include "catalogue/Subsets.h"

#include "catalogue/BinaryFields.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ListingText.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "settings/KeyedList.h"
#include "shell/Config.h"

namespace tessaron {
namespace {

constexpr size_t kCountOffset = 80;
constexpr size_t kRecordsOffset = 84;
// Parse divides the bytes left by this to cap how many records a file can claim.
constexpr size_t kSmallestRecord = 2 + 4 + 2;  // two empty texts and the count

}  // namespace

std::string NumberedName(std::string_view list, int32_t number) {
  return GetListValue(list, std::to_string(number));
}

void AppendNumberedName(std::string& list, int32_t number, std::string_view name) {
  // A list starts with ";", so appending 1 "pacman" to "" gives ";|1|\pacman;", the shape
  // NumberedNames reads back.
  if (list.empty()) list.push_back(';');
  list += KeyedEntry(std::to_string(number), name);
}

std::vector<std::string> NumberedNames(std::string_view list) {
  std::vector<std::string> names;
  size_t pos = 0;
  // Each entry is "|" number "|" "\" name ";".
  while ((pos = list.find('|', pos)) != std::string_view::npos) {
    const size_t keyEnd = list.find('|', pos + 1);
    // A key without a closing bar or without the backslash after it ends the scan; the rest of the
    // list is dropped.
    if (keyEnd == std::string_view::npos || keyEnd + 1 >= list.size() || list[keyEnd + 1] != '\\') break;
    const size_t valueEnd = list.find(';', keyEnd + 2);
    // A last name with no ";" runs to the end of the list.
    const size_t stop = valueEnd == std::string_view::npos ? list.size() : valueEnd;
    names.emplace_back(list.substr(keyEnd + 2, stop - keyEnd - 2));
    pos = stop;
  }
  return names;
}

int SubsetIndex::Find(std::string_view parent) const {
  auto it = byParent_.find(ToLowerAscii(parent));
  return it == byParent_.end() ? -1 : it->second;
}

std::vector<std::string> SubsetIndex::ChildrenOf(std::string_view parent) const {
  const int i = Find(parent);
  return i < 0 ? std::vector<std::string>{} : NumberedNames(records_[static_cast<size_t>(i)].children);
}

void SubsetIndex::Add(std::string_view parent, std::string_view child) {
  std::string key = ToLowerAscii(parent);
  // try_emplace inserts only for a new parent, giving it the position the record is about to take.
  auto [it, isNew] = byParent_.try_emplace(key, static_cast<int>(records_.size()));
  if (isNew) records_.push_back({std::move(key), 0, {}});
  SubsetRecord& r = records_[static_cast<size_t>(it->second)];
  // Numbers run 1, 2, 3 in the order Add is called; Add does not check for repeats, so the same
  // child added twice is listed twice.
  ++r.childCount;
  AppendNumberedName(r.children, r.childCount, ToLowerAscii(child));
}

void SubsetIndex::Reindex() {
  byParent_.clear();
  // Stored names are lowered again, and when two records lower to the same name the first keeps
  // the key.
  for (size_t i = 0; i < records_.size(); ++i)
    byParent_.try_emplace(ToLowerAscii(records_[i].parentName), static_cast<int>(i));
}

std::string SubsetIndex::Serialize() const {
  // On an empty index the count written below is -1, which Parse refuses; Save never writes one.
  std::string out = FileHeader(kIdentification, kCountOffset);
  PutI32(out, Count() - 1);  // the file holds the last record's index
  for (const auto& r : records_) {
    PutText(out, r.parentName);
    PutI32(out, r.childCount);
    PutText(out, r.children);
  }
  return out;
}

bool SubsetIndex::Parse(std::string_view file, std::vector<SubsetRecord>& out) {
  if (!HeaderMatches(file, kIdentification, true) || file.size() < kRecordsOffset) return false;
  FieldReader head(file.substr(kCountOffset));
  const int32_t upper = head.I32();
  // Each record takes at least 8 bytes, so with 800 bytes after the count, upper may be at most
  // 99; a larger count is refused before the vector is sized.
  if (upper < 0 || static_cast<size_t>(upper) + 1 > head.Remaining() / kSmallestRecord) return false;
  std::vector<SubsetRecord> records(static_cast<size_t>(upper) + 1);
  FieldReader in(file.substr(kRecordsOffset));
  for (auto& r : records) {
    r.parentName = in.Text();
    r.childCount = in.I32();
    r.children = in.Text();
  }
  // Bytes after the last record are not looked at.
  if (!in.Ok()) return false;
  // out is replaced only after every record has been read.
  out = std::move(records);
  return true;
}

bool SubsetIndex::Load(const std::string& path) {
  std::string bytes;
  std::vector<SubsetRecord> records;
  constexpr int64_t kMostBytes = int64_t{64} << 20;  // every parent of every MAME: a few megabytes
  // A failed read or parse returns before records_ is touched.
  if (!ReadWholeFile(path, bytes, kMostBytes) || !Parse(bytes, records)) return false;
  records_ = std::move(records);
  Reindex();
  return true;
}

bool SubsetIndex::Save(const std::string& path) const {
  if (records_.empty()) return false;
  return WriteFileAtomically(path, Serialize(), true);
}

namespace {

// The "name" and "romof" values of one block, lower case; romof empty when the block has none.
struct BlockFacts {
  std::string name, romof;
};

// Reads up to a line that is exactly ")" and ends in a line break. Only the first "name" line
// counts, and only a "romof" line after it; closed stays false when the text runs out first.
BlockFacts ReadBlock(LineCursor& lines, bool& closed) {
  BlockFacts facts;
  bool haveName = false, haveRomof = false;
  std::string_view line;
  bool terminated = false;
  closed = false;
  while (lines.Next(line, terminated)) {
    if (line == ")" && terminated) {
      closed = true;
      break;
    }
    const std::string_view body = TrimBlanks(line);
    const std::string_view word = FirstWord(body);
    if (!haveName && word == "name") {
      facts.name = ToLowerAscii(AfterFirstWord(body));
      haveName = true;
    } else if (haveName && !haveRomof && word == "romof") {
      facts.romof = ToLowerAscii(AfterFirstWord(body));
      haveRomof = true;
    }
  }
  return facts;
}

}  // namespace

SubsetIndex ParseListInfo(std::string_view text, const std::function<void(size_t, size_t)>& progress) {
  SubsetIndex index;
  LineCursor lines(text);
  std::string_view line;
  bool terminated = false;
  size_t blocks = 0;
  while (lines.Next(line, terminated)) {
    // Only a "game (" line that ends in a line break opens a block.
    if (line != "game (" || !terminated) continue;
    const size_t blockStart = lines.LineStart();
    bool closed = false;
    const BlockFacts facts = ReadBlock(lines, closed);
    if (!closed) break;
    // Names are kept in numbered lists and become file names: only plain names are taken.
    if (IsPlainGameName(facts.name) && IsPlainGameName(facts.romof) && facts.romof != facts.name)
      index.Add(facts.romof, facts.name);
    if (progress && ++blocks % 5 == 0) progress(blockStart, text.size());
  }
  return index;
}

std::string SubsetsFilePath() { return DataFolder() + "Subsets.dat"; }

}  // namespace tessaron
