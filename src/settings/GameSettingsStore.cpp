#include "settings/GameSettingsStore.h"

#include <cerrno>
#include <optional>

#include "catalogue/BinaryFields.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/ReportSystemError.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

constexpr std::string_view kSignature = "Tessaron - Settings database file v1.0";
constexpr size_t kCountOffset = 80;
constexpr size_t kRecordsOffset = 84;
constexpr size_t kBlankRecordSize = 90;
constexpr int32_t kFirstTableSlots = 21;
constexpr int32_t kGrowBy = 20;
constexpr int kReservedTexts = 9;
constexpr int kReservedValues = 10;
constexpr size_t kReservedBlock = 32;

constexpr const char* kKeepDataAdvice =
    "All Tessaron rom data will be discarded! Unless you can get a database converter, you will have to "
    "reconfigure all your settings!\r\n\r\nExit Tessaron ASAP if you want to preserve your data!";

void WarnIncompatible() {
  ShowMessage(std::string("Warning! Settings database incompatibility!\r\n\r\n"
                          "Tessaron could not load the settings data because the version numbers for the file, "
                          "and the Settings Database class differ!\r\n\r\n") +
                  kKeepDataAdvice,
              MsgIcon::Exclamation);
}

void WarnDamaged() {
  ShowMessage(std::string("Warning! Settings database damaged!\r\n\r\n"
                          "Tessaron could not load the settings data because the file is damaged or "
                          "incomplete.\r\n\r\n") +
                  kKeepDataAdvice,
              MsgIcon::Exclamation);
}

// Bytes that follow a stored variant's type code. The system only ever writes the empty type
// (0), but a file from a later version may hold others; unknown codes make the record unreadable.
std::optional<size_t> VariantPayloadSize(uint16_t type, FieldReader& in) {
  switch (type) {
    case 0: case 1: return 0;       // empty, null
    case 17: return 1;              // byte
    case 2: case 11: return 2;      // integer, boolean
    case 3: case 4: return 4;       // long, single
    case 5: case 6: case 7: return 8;  // double, currency, date
    case 8: return in.U16();        // string: its own byte count
    default: return std::nullopt;
  }
}

bool ReadRecord(FieldReader& in, GameSettings& r) {
  r.name = in.Text();
  r.settings = in.Text();
  r.secondsPlayed = in.I32();
  r.timesPlayed = in.I32();
  r.favoriteSets = static_cast<uint32_t>(in.I32());
  r.passwordOn = static_cast<int16_t>(in.U16());
  in.Take(kReservedBlock);
  r.password = in.Text();
  for (int i = 0; i < kReservedTexts; ++i) in.Text();
  for (int i = 0; i < kReservedValues && in.Ok(); ++i) {
    auto payload = VariantPayloadSize(in.U16(), in);
    if (!payload) return false;
    in.Take(*payload);
  }
  return in.Ok();
}

void WriteRecord(std::string& out, const GameSettings& r) {
  PutText(out, r.name);
  PutText(out, r.settings);
  PutI32(out, r.secondsPlayed);
  PutI32(out, r.timesPlayed);
  PutUnsigned(out, r.favoriteSets, 4);
  PutFlag(out, r.passwordOn != 0);
  out.append(kReservedBlock, '\0');
  PutText(out, r.password);
  out.append(2 * kReservedTexts + 2 * kReservedValues, '\0');
}

// The records of a file whose signature matched, or nullopt when the count or a record does not
// fit in the bytes that are there.
std::optional<std::vector<GameSettings>> ParseRecords(std::string_view file, int32_t& lastIndex) {
  if (file.size() < kRecordsOffset) return std::nullopt;
  FieldReader head(file.substr(kCountOffset));
  lastIndex = head.I32();
  if (!head.Ok() || lastIndex < 0) return std::nullopt;
  const size_t used = static_cast<size_t>(lastIndex) + 1;
  // Even blank records take 90 bytes, so a count the file cannot hold is refused before any
  // table is made for it.
  if (used > head.Remaining() / kBlankRecordSize) return std::nullopt;
  std::vector<GameSettings> slots(static_cast<size_t>(lastIndex) + kFirstTableSlots);
  FieldReader in(file.substr(kRecordsOffset));
  for (size_t i = 0; i < used; ++i)
    if (!ReadRecord(in, slots[i])) return std::nullopt;
  return slots;
}

}  // namespace

GameSettingsStore::~GameSettingsStore() { Save(); }

const GameSettings* GameSettingsStore::Find(std::string_view name) const {
  const int32_t index = IndexOf(name);
  return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

std::optional<GameSettings> GameSettingsStore::Get(std::string_view name) const {
  if (const GameSettings* record = Find(name)) return *record;
  return std::nullopt;
}

GameSettings GameSettingsStore::GetOrBlank(std::string_view name) const {
  if (auto record = Get(name)) return *record;
  GameSettings blank;
  blank.name = std::string(name);
  return blank;
}

void GameSettingsStore::Put(const GameSettings& record) {
  const int32_t index = IndexOf(record.name);
  if (index < 0)
    Add(record);
  else
    slots_[static_cast<size_t>(index)] = record;
}

int32_t GameSettingsStore::UpdateEach(const std::function<bool(GameSettings&)>& change) {
  int32_t changed = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    GameSettings record = slots_[static_cast<size_t>(i)];
    if (!change(record)) continue;
    const bool renamed = !IEquals(record.name, slots_[static_cast<size_t>(i)].name);
    slots_[static_cast<size_t>(i)] = std::move(record);
    ++changed;
    // A renamed record would otherwise stay findable under its old name.
    if (renamed) RebuildIndex();
  }
  return changed;
}

void GameSettingsStore::Add(const GameSettings& record) {
  if (!initialised_) {
    slots_.assign(kFirstTableSlots, GameSettings{});
    initialised_ = true;
    lastIndex_ = 0;
  } else {
    ++lastIndex_;
    // Grows once the last slot is taken, so there is always at least one spare slot.
    if (lastIndex_ >= static_cast<int32_t>(slots_.size()) - 1) slots_.resize(slots_.size() + kGrowBy);
  }
  slots_[static_cast<size_t>(lastIndex_)] = record;
  IndexRecord(lastIndex_);
}

bool GameSettingsStore::Load() {
  if (!FileExists(path_)) return false;
  constexpr int64_t kMostBytes = int64_t{256} << 20;  // thousands of bytes for each of 45,000 games
  std::string file;
  if (!ReadWholeFile(path_, file, kMostBytes) && (errno == EINVAL || errno == EFBIG)) {
    RebuildIndex();  // refused, and the user told which file
    return false;
  }
  if (!HeaderMatches(file, kSignature, false)) {
    WarnIncompatible();
    RebuildIndex();
    return false;
  }
  int32_t lastUsed = -1;
  auto slots = ParseRecords(file, lastUsed);
  if (!slots) {
    WarnDamaged();
    RebuildIndex();
    return false;
  }
  slots_ = std::move(*slots);
  lastIndex_ = lastUsed;
  initialised_ = true;
  RebuildIndex();
  return true;
}

bool GameSettingsStore::Save() {
  if (!initialised_ || path_.empty()) return false;
  std::string out;
  size_t size = kRecordsOffset + slots_.size() * kBlankRecordSize;
  for (int32_t i = 0; i <= lastIndex_; ++i)
    size += slots_[i].name.size() + slots_[i].settings.size() + slots_[i].password.size();
  out.reserve(size);
  out += FileHeader(kSignature, kCountOffset);
  PutI32(out, lastIndex_);
  for (const auto& r : slots_) WriteRecord(out, r);

  // The old file stays in place until the new one is complete: a crash mid-save loses nothing.
  auto existing = ResolvePath(path_);
  const std::string target = existing ? *existing : path_;
  MakeFolder(FolderOf(target));
  if (!WriteFileAtomically(target, out, true)) {
    ReportSystemError("DatabaseSave", errno);
    return false;
  }
  return true;
}

void GameSettingsStore::RebuildIndex() {
  if (!initialised_) return;
  byName_.clear();
  byName_.reserve(static_cast<size_t>(lastIndex_ + 1) * 2);
  for (int32_t i = 0; i <= lastIndex_; ++i) IndexRecord(i);
}

void GameSettingsStore::IndexRecord(int32_t index) {
  byName_.emplace(ToLowerAscii(slots_[index].name), index);
}

int32_t GameSettingsStore::IndexOf(std::string_view name) const {
  if (!initialised_) return -1;
  auto it = byName_.find(ToLowerAscii(name));
  return it == byName_.end() ? -1 : it->second;
}

}  // namespace tessaron
