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

bool ReadRecord(FieldReader& in, SettingsRecord& r) {
  r.FolderName = in.Text();
  r.Settings = in.Text();
  r.SecondsPlayed = in.I32();
  r.TimesPlayed = in.I32();
  r.FavoriteSets = static_cast<uint32_t>(in.I32());
  r.PasswordOn = static_cast<int16_t>(in.U16());
  in.Take(kReservedBlock);
  r.Password = in.Text();
  for (int i = 0; i < kReservedTexts; ++i) in.Text();
  for (int i = 0; i < kReservedValues && in.ok(); ++i) {
    auto payload = VariantPayloadSize(in.U16(), in);
    if (!payload) return false;
    in.Take(*payload);
  }
  return in.ok();
}

void WriteRecord(std::string& out, const SettingsRecord& r) {
  PutText(out, r.FolderName);
  PutText(out, r.Settings);
  PutI32(out, r.SecondsPlayed);
  PutI32(out, r.TimesPlayed);
  PutUnsigned(out, r.FavoriteSets, 4);
  PutFlag(out, r.PasswordOn != 0);
  out.append(kReservedBlock, '\0');
  PutText(out, r.Password);
  out.append(2 * kReservedTexts + 2 * kReservedValues, '\0');
}

// The records of a file whose signature matched, or nullopt when the count or a record does not
// fit in the bytes that are there.
std::optional<std::vector<SettingsRecord>> ParseRecords(std::string_view file, int32_t& lastIndex) {
  if (file.size() < kRecordsOffset) return std::nullopt;
  FieldReader head(file.substr(kCountOffset));
  lastIndex = head.I32();
  if (!head.ok() || lastIndex < 0) return std::nullopt;
  const size_t used = static_cast<size_t>(lastIndex) + 1;
  // Even blank records take 90 bytes, so a count the file cannot hold is refused before any
  // table is made for it.
  if (used > head.remaining() / kBlankRecordSize) return std::nullopt;
  std::vector<SettingsRecord> slots(static_cast<size_t>(lastIndex) + kFirstTableSlots);
  FieldReader in(file.substr(kRecordsOffset));
  for (size_t i = 0; i < used; ++i)
    if (!ReadRecord(in, slots[i])) return std::nullopt;
  return slots;
}

}  // namespace

GameSettingsStore::~GameSettingsStore() { DatabaseSave(); }

void GameSettingsStore::BlankTempElement() { TempElement.Settings.clear(); }

void GameSettingsStore::BlankTempElementAll() { TempElement = SettingsRecord{}; }

std::string GameSettingsStore::GetSettings(int32_t index) const {
  return ValidIndex(index) ? slots_[index].Settings : std::string();
}

void GameSettingsStore::SetSettings(int32_t index, const std::string& text) {
  if (ValidIndex(index)) slots_[index].Settings = text;
}

std::string GameSettingsStore::GetFolderName(int32_t index) const {
  return ValidIndex(index) ? slots_[index].FolderName : std::string();
}

void GameSettingsStore::SetFolderName(int32_t index, const std::string& FolderName) {
  if (!ValidIndex(index)) return;
  slots_[index].FolderName = FolderName;
  RebuildIndex();
}

void GameSettingsStore::Item_Add() {
  if (!initialised_) {
    slots_.assign(kFirstTableSlots, SettingsRecord{});
    initialised_ = true;
    LastIndex = 0;
  } else {
    ++LastIndex;
    // Grows once the last slot is taken, so there is always at least one spare slot.
    if (LastIndex >= static_cast<int32_t>(slots_.size()) - 1) slots_.resize(slots_.size() + kGrowBy);
  }
  slots_[LastIndex] = TempElement;
  IndexRecord(LastIndex);
}

void GameSettingsStore::Item_Get(int32_t index) {
  if (ValidIndex(index)) TempElement = slots_[index];
}

void GameSettingsStore::Item_Replace(int32_t index) {
  if (!ValidIndex(index)) return;
  const bool renamed = !IEquals(slots_[index].FolderName, TempElement.FolderName);
  slots_[index] = TempElement;
  // A caller that renames a record through here would otherwise leave it findable under its old name.
  if (renamed) RebuildIndex();
}

int32_t GameSettingsStore::LoadOrBlank(const std::string& FolderName) {
  const int32_t index = IndexOf(FolderName);
  LoadOrBlankAt(index, FolderName);
  return index;
}

void GameSettingsStore::LoadOrBlankAt(int32_t index, const std::string& FolderName) {
  if (index >= 0) {
    Item_Get(index);
  } else {
    BlankTempElementAll();
    TempElement.FolderName = FolderName;
  }
}

void GameSettingsStore::StoreTempElement(int32_t index) {
  if (index >= 0)
    Item_Replace(index);
  else
    Item_Add();
}

bool GameSettingsStore::DatabaseLoad() {
  if (!FileExists(filePath)) return false;
  const std::string file = ReadWholeFile(filePath);
  if (!HeaderMatches(file, kSignature, false)) {
    WarnIncompatible();
    RebuildIndex();
    return false;
  }
  int32_t lastIndex = -1;
  auto slots = ParseRecords(file, lastIndex);
  if (!slots) {
    WarnDamaged();
    RebuildIndex();
    return false;
  }
  slots_ = std::move(*slots);
  LastIndex = lastIndex;
  initialised_ = true;
  RebuildIndex();
  return true;
}

bool GameSettingsStore::DatabaseSave() {
  if (!initialised_ || filePath.empty()) return false;
  std::string out;
  size_t size = kRecordsOffset + slots_.size() * kBlankRecordSize;
  for (int32_t i = 0; i <= LastIndex; ++i)
    size += slots_[i].FolderName.size() + slots_[i].Settings.size() + slots_[i].Password.size();
  out.reserve(size);
  out += FileHeader(kSignature, kCountOffset);
  PutI32(out, LastIndex);
  for (const auto& r : slots_) WriteRecord(out, r);

  // The old file stays in place until the new one is complete: a crash mid-save loses nothing.
  auto existing = ResolvePath(filePath);
  const std::string target = existing ? *existing : filePath;
  MakeFolder(FolderOf(target));
  if (!WriteFileAtomically(target, out, true)) {
    ReportSystemError("DatabaseSave", errno);
    return false;
  }
  return true;
}

bool GameSettingsStore::RebuildIndex() {
  if (!initialised_) return false;
  byName_.clear();
  byName_.reserve(static_cast<size_t>(LastIndex + 1) * 2);
  for (int32_t i = 0; i <= LastIndex; ++i) IndexRecord(i);
  return true;
}

void GameSettingsStore::IndexRecord(int32_t index) {
  byName_.emplace(ToLowerAscii(slots_[index].FolderName), index);
}

int32_t GameSettingsStore::IndexOf(std::string_view FolderName) const {
  if (!initialised_) return -1;
  auto it = byName_.find(ToLowerAscii(FolderName));
  return it == byName_.end() ? -1 : it->second;
}

}  // namespace tessaron
