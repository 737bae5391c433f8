#include "settings/GameSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>

#include "catalogue/BinaryFields.h"
#include "platform/AtomicFile.h"
#include "platform/FileGenerations.h"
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
constexpr int kKeptGenerations = 3;  // settings.dat.1 .. .3
constexpr int64_t kMostFileBytes = int64_t{256} << 20;  // thousands of bytes for each of 45,000 games

// An advisory lock on the folder for as long as it lives; a folder that cannot be locked (a file
// system without locks) leaves the save unguarded rather than failing it.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0)
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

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

// Says how much was kept and where the damaged file is, so nothing is lost for good.
void WarnDamaged(int32_t wholeRecords, const std::string& keptCopy) {
  std::string text = "Warning! Settings database damaged!\r\n\r\nThe file is damaged or incomplete. Tessaron read the " +
                     std::to_string(wholeRecords) + " whole game records before the damage";
  if (!keptCopy.empty())
    text += "; the damaged file is kept as it was in\r\n\r\n" + keptCopy;
  else
    text += ", but could not keep a copy of the damaged file (" + SystemErrorText(errno) + ").\r\n\r\n" +
            "Exit Tessaron ASAP if you want to preserve your data!";
  ShowMessage(text, MsgIcon::Exclamation);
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

struct ParsedRecords {
  std::vector<GameSettings> slots;  // the whole records read, then spare blank ones
  int32_t wholeRecords = 0;
  bool damaged = false;  // the count or a record did not fit in the bytes that are there
};

// Every whole record of a file whose signature matched, up to the first that is damaged: a file
// cut short or scribbled on keeps what came before the damage.
ParsedRecords ParseRecords(std::string_view file) {
  ParsedRecords parsed;
  FieldReader head(file.substr(std::min(file.size(), kCountOffset)));
  const int32_t lastIndex = head.I32();
  if (!head.Ok() || lastIndex < 0) {
    parsed.damaged = true;
    return parsed;
  }
  // Even blank records take 90 bytes, so no table is made for more records than the bytes hold.
  const size_t used = std::min(static_cast<size_t>(lastIndex) + 1, head.Remaining() / kBlankRecordSize);
  parsed.damaged = used < static_cast<size_t>(lastIndex) + 1;
  parsed.slots.resize(used + kFirstTableSlots - 1);  // as many spare ones as the first table has
  FieldReader in(file.substr(kRecordsOffset));
  for (size_t i = 0; i < used; ++i) {
    if (!ReadRecord(in, parsed.slots[i])) {
      parsed.slots[i] = GameSettings{};
      parsed.damaged = true;
      break;
    }
    ++parsed.wholeRecords;
  }
  return parsed;
}

}  // namespace

GameSettingsStore::~GameSettingsStore() {
  if (unsaved_) Save();
}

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
  changed_.insert(ToLowerAscii(record.name));
  unsaved_ = true;
  if (changeListener_) changeListener_();
  Place(record);
}

void GameSettingsStore::Place(const GameSettings& record) {
  const int32_t index = IndexOf(record.name);
  if (index < 0)
    Add(record);
  else
    slots_[static_cast<size_t>(index)] = record;
}

int32_t GameSettingsStore::UpdateEach(const std::function<bool(GameSettings&)>& change,
                                      const std::function<bool(const GameSettings&)>& wants) {
  int32_t changed = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    if (wants && !wants(slots_[static_cast<size_t>(i)])) continue;
    GameSettings record = slots_[static_cast<size_t>(i)];
    if (!change(record)) continue;
    const bool renamed = !IEquals(record.name, slots_[static_cast<size_t>(i)].name);
    changed_.insert(ToLowerAscii(record.name));
    unsaved_ = true;
    slots_[static_cast<size_t>(i)] = std::move(record);
    ++changed;
    if (changeListener_) changeListener_();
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
  // Taken before reading: a file replaced in between then only looks changed to the next save.
  loaded_ = IdentityOf(ResolvePath(path_).value_or(path_));
  changed_.clear();
  std::string file;
  if (!ReadWholeFile(path_, file, kMostFileBytes) && (errno == EINVAL || errno == EFBIG)) {
    RebuildIndex();  // refused, and the user told which file
    return false;
  }
  if (!HeaderMatches(file, kSignature, false)) {
    WarnIncompatible();
    RebuildIndex();
    return false;
  }
  ParsedRecords parsed = ParseRecords(file);
  if (parsed.damaged) {
    // Kept before anything can be written over it.
    damagedLoad_ = true;
    WarnDamaged(parsed.wholeRecords, KeepDamagedCopy(path_, std::time(nullptr)));
  }
  if (parsed.wholeRecords == 0) {
    RebuildIndex();
    return false;
  }
  slots_ = std::move(parsed.slots);
  lastIndex_ = parsed.wholeRecords - 1;
  initialised_ = true;
  // What was salvaged replaces the damaged file, even when nothing else changes.
  unsaved_ = parsed.damaged;
  RebuildIndex();
  return true;
}

bool GameSettingsStore::Save() {
  if (!initialised_ || path_.empty()) return false;
  auto existing = ResolvePath(path_);
  const std::string target = existing ? *existing : path_;
  MakeFolder(FolderOf(target));
  // Read, merge and replace as one step against other programs saving the same file.
  const FolderLock lock(FolderOf(target));
  if (IdentityOf(target) != loaded_) TakeChangesOver(target);
  std::string out;
  size_t size = kRecordsOffset + slots_.size() * kBlankRecordSize;
  for (int32_t i = 0; i <= lastIndex_; ++i)
    size += slots_[i].name.size() + slots_[i].settings.size() + slots_[i].password.size();
  out.reserve(size);
  out += FileHeader(kSignature, kCountOffset);
  PutI32(out, lastIndex_);
  for (const auto& r : slots_) WriteRecord(out, r);

  // The old file stays in place until the new one is complete: a crash mid-save loses nothing.
  // The versions before this run's first save stay beside it, to undo a bad save by hand; a file
  // that loaded damaged is kept under its own name instead and is no good version.
  if (!damagedLoad_) KeepGenerations(target, kKeptGenerations);
  struct stat written;
  if (!WriteFileAtomically(target, out, true, &written)) {
    ReportSystemError("DatabaseSave", errno);
    return false;
  }
  loaded_ = IdentityOf(written);
  changed_.clear();
  unsaved_ = false;
  return true;
}

// What the file holds now, with the records changed here put over it: another program's changes
// to other games survive, and ours win for the games we changed.
void GameSettingsStore::TakeChangesOver(const std::string& file) {
  std::vector<GameSettings> mine;
  for (const std::string& name : changed_)
    if (const GameSettings* record = Find(name)) mine.push_back(*record);
  std::string bytes;
  if (!ReadWholeFile(file, bytes, kMostFileBytes) || !HeaderMatches(bytes, kSignature, false)) return;
  ParsedRecords parsed = ParseRecords(bytes);
  if (parsed.wholeRecords == 0) return;
  slots_ = std::move(parsed.slots);
  lastIndex_ = parsed.wholeRecords - 1;
  RebuildIndex();
  // Put back without telling the listener: the save under way stores them, and another one
  // scheduled for them would only write the same again.
  for (const GameSettings& record : mine) Place(record);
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
