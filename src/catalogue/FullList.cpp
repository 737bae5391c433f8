#include "catalogue/FullList.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/BinaryFields.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/Config.h"

namespace tessaron {
namespace {

constexpr size_t kCountOffset = 80;
constexpr size_t kRecordsOffset = 84;
constexpr size_t kEmptyRecordSize = 122;
constexpr size_t kReservedBlock = 58;
constexpr int kReservedTexts = 10;
constexpr int kReservedValues = 10;

void WriteRecord(std::string& out, const GameRecord& r) {
  PutText(out, r.romName);
  PutText(out, r.description);
  PutUnsigned(out, 0, 2);
  PutFlag(out, r.available);
  PutFlag(out, r.inArchive);
  PutFlag(out, r.isClone);
  PutText(out, r.cloneOf);
  PutText(out, r.driver);
  PutFlag(out, r.disabled);
  PutText(out, r.locationFolder);
  PutText(out, "");
  PutFlag(out, r.hasIcon);
  // Reserved block, ten empty texts, ten empty values.
  out.append(kReservedBlock + 2 * kReservedTexts + 2 * kReservedValues, '\0');
}

bool ReadRecord(FieldReader& in, GameRecord& r) {
  r.romName = in.Text();
  r.description = in.Text();
  in.U16();
  r.available = in.Flag();
  r.inArchive = in.Flag();
  r.isClone = in.Flag();
  r.cloneOf = in.Text();
  r.driver = in.Text();
  r.disabled = in.Flag();
  r.locationFolder = in.Text();
  in.Text();
  r.hasIcon = in.Flag();
  in.Take(kReservedBlock);
  for (int i = 0; i < kReservedTexts; ++i) in.Text();
  // The reserved values are always stored as the empty type; anything else means the record is
  // not what this reader understands, and guessing its size would misread every later record.
  for (int i = 0; i < kReservedValues; ++i)
    if (in.U16() > 1) return false;
  return in.Ok();
}

// Halves go to the even neighbour: (2 + 5) / 2 = 3.5 gives 4, (1 + 4) / 2 = 2.5 gives 2.
int MiddleIndex(int low, int high) {
  const long long sum = static_cast<long long>(low) + high;
  const long long half = sum / 2;
  if (sum % 2 == 0) return static_cast<int>(half);
  return static_cast<int>(half % 2 == 0 ? half : half + 1);
}

// The quicksort on lower-cased keys with the record positions moving along; the records
// themselves are permuted once at the end. keys[0] stands for record base, and the pivot is
// chosen from the records' own indexes, as rounding the middle depends on them.
void SortKeys(std::vector<std::string>& keys, std::vector<int>& order, int base, int low, int high) {
  while (low < high) {
    int i = low, j = high;
    const std::string pivot = keys[static_cast<size_t>(MiddleIndex(low + base, high + base) - base)];
    while (i <= j) {
      while (keys[static_cast<size_t>(i)] < pivot && i < high) ++i;
      while (keys[static_cast<size_t>(j)] > pivot && j > low) --j;
      if (i <= j) {
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    }
    // The two parts are disjoint, so sorting the smaller one first by recursion and the larger
    // one in this loop gives the same result with a bounded stack.
    if (j - low < high - i) {
      if (low < j) SortKeys(keys, order, base, low, j);
      low = i;
    } else {
      if (i < high) SortKeys(keys, order, base, i, high);
      high = j;
    }
  }
}

}  // namespace

std::string FullListFilePath() { return DataFolder() + "FullList.dat"; }

std::string SerializeFullList(const std::vector<GameRecord>& roms) {
  std::string out = FileHeader(kFullListIdentification, kCountOffset);
  size_t size = out.size() + 4;
  for (const auto& r : roms) size += kEmptyRecordSize + r.romName.size() + r.description.size() + r.cloneOf.size() +
                                     r.driver.size() + r.locationFolder.size();
  out.reserve(size);
  PutI32(out, static_cast<int32_t>(roms.size()) - 1);
  for (const auto& r : roms) WriteRecord(out, r);
  return out;
}

std::optional<std::vector<GameRecord>> ParseFullList(std::string_view file) {
  if (!HeaderMatches(file, kFullListIdentification, true) || file.size() < kRecordsOffset) return std::nullopt;
  FieldReader head(file.substr(kCountOffset));
  const int32_t upper = head.I32();
  // Even empty records take 122 bytes: a count the file cannot hold is refused before any
  // table is made for it.
  if (upper < 0 || static_cast<size_t>(upper) + 1 > head.Remaining() / kEmptyRecordSize) return std::nullopt;
  std::vector<GameRecord> roms(static_cast<size_t>(upper) + 1);
  FieldReader in(file.substr(kRecordsOffset));
  for (auto& r : roms)
    if (!ReadRecord(in, r)) return std::nullopt;
  return roms;
}

namespace {

// The records of the file at path, with only plain game names, or nullopt.
std::optional<std::vector<GameRecord>> ReadFullList(const std::string& path) {
  std::string bytes;
  // MAME 0.251's 45,294 games take about 6 MB.
  constexpr int64_t kMostBytes = int64_t{128} << 20;
  if (!ReadWholeFile(path, bytes, kMostBytes)) return std::nullopt;
  auto parsed = ParseFullList(bytes);
  if (!parsed) return std::nullopt;
  // A file changed by hand or by another program must not bring in names that leave a folder.
  std::erase_if(*parsed, [](const GameRecord& r) { return !IsPlainGameName(r.romName); });
  for (GameRecord& r : *parsed)
    if (!r.cloneOf.empty() && !IsPlainGameName(r.cloneOf)) {
      r.cloneOf.clear();
      r.isClone = false;
    }
  return parsed;
}

}  // namespace

bool Catalogue::Load(const std::string& path) {
  auto parsed = ReadFullList(path);
  if (!parsed) return false;
  Assign(std::move(*parsed));
  return true;
}

bool Catalogue::LoadWithFacts(const std::string& path) {
  auto parsed = ReadFullList(path);
  if (!parsed) return false;
  // The facts go in before the records, so Assign links them once and the old ones never are.
  facts_ = LoadMachineFacts();
  Assign(std::move(*parsed));
  return true;
}

std::vector<int> DescriptionOrder(const std::vector<GameRecord>& roms, int first, int count) {
  const int low = first;
  if (low < 0 || count < 0 || count > static_cast<int>(roms.size()) - low) return {};
  std::vector<std::string> keys(static_cast<size_t>(count));
  std::vector<int> order(static_cast<size_t>(count));
  for (size_t k = 0; k < keys.size(); ++k) {
    keys[k] = ToLowerAscii(roms[static_cast<size_t>(low) + k].description);
    order[k] = low + static_cast<int>(k);
  }
  if (count > 1) SortKeys(keys, order, low, 0, count - 1);
  return order;
}

void SortByDescription(std::vector<GameRecord>& roms, int first, int count) {
  const int low = first;
  if (low < 0 || count < 2 || count > static_cast<int>(roms.size()) - low) return;
  const std::vector<int> order = DescriptionOrder(roms, first, count);
  std::vector<GameRecord> sorted(order.size());
  for (size_t k = 0; k < sorted.size(); ++k) sorted[k] = std::move(roms[static_cast<size_t>(order[k])]);
  std::move(sorted.begin(), sorted.end(), roms.begin() + low);
}

bool SaveFullList(Catalogue& catalogue, const std::string& path) {
  if (catalogue.roms.empty()) return false;
  SortByDescription(catalogue.roms, 0, catalogue.Count());
  catalogue.RebuildIndex();
  return WriteFileAtomically(path, SerializeFullList(catalogue.roms), true);
}

}  // namespace tessaron
