/*
 * Keeps each machine's facts in a binary file: an identification, then a version, a machine count
 * and the byte sizes of two sections, then a machine section of fixed-order records and a ROM
 * section where each list starts with its machine's name. Serialize writes the records in name
 * order, and each record holds its ROM list's offset. Take checks the header and every record
 * through ReadHeader, ReadSections and ReadRecords before it changes any member, then keeps the
 * record starts and flag bytes and builds the name index. Load reads only the header and machine
 * section, so RomsOf later reads a single list from path_, while an assigned table keeps its ROM
 * section in bytes_. Lookups decode a record when asked, with ReadMachine, into views over bytes_.
 */
#include "catalogue/MachineFacts.h"

#include <algorithm>
#include <fstream>

#include "catalogue/BinaryFields.h"
#include "catalogue/Catalogue.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {
namespace {

// The identification fills the first 32 bytes, and the version follows it.
constexpr size_t kVersionOffset = 32;
// The version, machine count, machine-section size and ROM-section size take 4 bytes each, so the
// sections start at byte 48.
constexpr size_t kSectionsOffset = kVersionOffset + 4 + 4 + 4 + 4;
// Seven empty texts, five bytes, the rotation and the ROM list's place.
constexpr size_t kSmallestMachine = 7 * 2 + 5 + 2 + 4 + 4;
// An empty name, the size, the CRC flag and the CRC give 11 bytes. Counts are bounded by this
// before anything is resized.
constexpr size_t kSmallestRom = 2 + 4 + 1 + 4;
// Stands for a rotation of -1, a machine without a screen.
constexpr uint16_t kNoRotation = 0xFFFF;

enum : uint8_t { kBios = 1, kDevice = 2, kMechanical = 4, kRunnable = 8 };

uint8_t FlagsOf(const MachineTraits& m) {
  return static_cast<uint8_t>((m.isBios ? kBios : 0) | (m.isDevice ? kDevice : 0) |
                              (m.isMechanical ? kMechanical : 0) | (m.runnable ? kRunnable : 0));
}

std::string JoinFeatures(const std::vector<std::string>& features) {
  std::string out;
  // Joins with commas and no blanks: {"sound", "graphics"} gives "sound,graphics".
  for (const auto& f : features) out.append(out.empty() ? "" : ",").append(f);
  return out;
}

void SetFlags(MachineTraits& m, uint8_t flags) {
  m.isBios = flags & kBios;
  m.isDevice = flags & kDevice;
  m.isMechanical = flags & kMechanical;
  m.runnable = flags & kRunnable;
}

template <typename Each>
void ForEachFeature(std::string_view text, Each each) {
  while (!text.empty()) {
    // An empty text yields no feature, "a,,b" yields an empty middle one, and a trailing comma
    // adds nothing.
    const size_t comma = text.find(',');
    each(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
}

// Each list starts with the machine's name so that a reader can check it is at the right list. The
// CRC is always written as 4 bytes, zero when the ROM has none, and the flag byte before it tells
// the two apart.
void PutRoms(std::string& out, const ListedMachine& m) {
  PutText(out, m.name);
  for (const auto& r : m.roms) {
    PutText(out, r.name);
    PutUnsigned(out, r.size, 4);
    PutUnsigned(out, r.crc ? 1 : 0, 1);
    PutUnsigned(out, r.crc.value_or(0), 4);
  }
}

// One machine's ROM list; false when the bytes do not hold the list announced for name.
bool ReadRoms(FieldReader& in, std::string_view name, uint32_t count, std::vector<RomFact>& roms) {
  // Checking the count against the bytes left, at 11 per ROM, refuses a count the bytes cannot
  // hold before resize is called.
  if (in.Text() != name || count > in.Remaining() / kSmallestRom) return false;
  roms.resize(count);
  for (auto& r : roms) {
    r.name = in.Text();
    r.size = in.U32();
    const bool hasCrc = in.U8() != 0;
    const uint32_t crc = in.U32();
    if (hasCrc) r.crc = crc;
  }
  // The reader's state is checked once, after all fields are read.
  return in.Ok();
}

struct Header {
  uint32_t count = 0;
  uint64_t machineBytes = 0, romBytes = 0;
};

struct Sections : Header {
  std::string_view machines, roms;  // roms: empty when only the header and machines were read
};

// The header of a file of fileSize bytes whose first bytes are start, when it is of this kind and
// version and its section sizes add up to the file's.
std::optional<Header> ReadHeader(std::string_view start, uint64_t fileSize) {
  // The start must hold the whole 48-byte header.
  if (start.size() < kSectionsOffset || !HeaderMatches(start, MachineFactsTable::kIdentification, false))
    return std::nullopt;
  FieldReader head(start.substr(kVersionOffset, kSectionsOffset - kVersionOffset));
  if (head.U32() != MachineFactsTable::kVersion) return std::nullopt;
  Header h;
  h.count = head.U32();
  h.machineBytes = head.U32();
  h.romBytes = head.U32();
  // The two sections must fill the rest of the file exactly. A 1,048-byte file needs machineBytes
  // + romBytes = 1,000.
  if (h.machineBytes + h.romBytes != fileSize - kSectionsOffset) return std::nullopt;
  // There must be at least one machine, and no more than 29-byte records could fit in
  // machineBytes.
  if (h.count == 0 || h.count > h.machineBytes / kSmallestMachine) return std::nullopt;
  return h;
}

// The sections of a file of fileSize bytes whose first bytes are start: at least the header.
std::optional<Sections> ReadSections(std::string_view start, uint64_t fileSize) {
  const auto header = ReadHeader(start, fileSize);
  // The start must hold the whole machine section. The ROM view is whatever follows, which is
  // empty for a loaded file.
  if (!header || start.size() < kSectionsOffset + header->machineBytes) return std::nullopt;
  return Sections{*header, start.substr(kSectionsOffset, header->machineBytes),
                  start.substr(kSectionsOffset + header->machineBytes)};
}

// The header's bytes of the open file (fewer when the file is shorter), and the file's size.
std::optional<std::string> ReadHead(std::ifstream& file, uint64_t& fileSize) {
  if (!file.seekg(0, std::ios::end)) return std::nullopt;
  fileSize = static_cast<uint64_t>(file.tellg());
  // A file shorter than the header yields fewer bytes, and ReadHeader then refuses them.
  std::string bytes(std::min<uint64_t>(fileSize, kSectionsOffset), '\0');
  if (!file.seekg(0) || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

// The header and the machine section of the file at path; the ROM lists are read when asked for.
std::optional<std::string> ReadHeadAndMachines(const std::string& path, uint64_t& fileSize) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  auto bytes = ReadHead(file, fileSize);
  // A short head is returned as it is, so that Take refuses it rather than Load reporting a read
  // failure.
  if (!bytes || bytes->size() < kSectionsOffset) return bytes;
  // Reads the machine-section size at byte 40 before the header is checked, and caps it at the
  // bytes the file has past the header.
  FieldReader head(std::string_view(*bytes).substr(kVersionOffset + 8, 4));
  const uint64_t machineBytes = std::min<uint64_t>(head.U32(), fileSize - kSectionsOffset);
  bytes->resize(kSectionsOffset + machineBytes);
  if (!file.read(bytes->data() + kSectionsOffset, static_cast<std::streamsize>(machineBytes))) return std::nullopt;
  return bytes;
}

// Reads one machine record; its ROM list's place in the ROM section goes to romOffset/romCount.
void ReadMachine(FieldReader& in, MachineFacts& m, uint32_t& romOffset, uint32_t& romCount) {
  m.name = in.TextView();
  m.year = in.TextView();
  m.manufacturer = in.TextView();
  m.sourceFile = in.TextView();
  m.cloneOf = in.TextView();
  m.romOf = in.TextView();
  m.imperfectFeatures = in.TextView();
  SetFlags(m, in.U8());
  // A byte above 3 reads as 3 and a save-state byte above 2 reads as 2, so every value is one the
  // enums name.
  m.status = static_cast<DriverStatus>(std::min<uint8_t>(in.U8(), 3));
  m.emulation = static_cast<DriverStatus>(std::min<uint8_t>(in.U8(), 3));
  m.saveState = static_cast<SaveStateSupport>(std::min<uint8_t>(in.U8(), 2));
  m.players = in.U8();
  const uint16_t rotation = in.U16();
  m.rotation = rotation == kNoRotation ? -1 : rotation;
  romOffset = in.U32();
  romCount = in.U32();
}

void PutMachine(std::string& body, const ListedMachine& m, uint64_t romOffset) {
  PutText(body, m.name);
  PutText(body, m.year);
  PutText(body, m.manufacturer);
  PutText(body, m.sourceFile);
  PutText(body, m.cloneOf);
  PutText(body, m.romOf);
  PutText(body, JoinFeatures(m.imperfectFeatures));
  PutUnsigned(body, FlagsOf(m), 1);
  PutUnsigned(body, static_cast<uint8_t>(m.status), 1);
  PutUnsigned(body, static_cast<uint8_t>(m.emulation), 1);
  PutUnsigned(body, static_cast<uint8_t>(m.saveState), 1);
  // Player counts are clamped to a byte: 300 is stored as 255.
  PutUnsigned(body, static_cast<uint8_t>(std::clamp(m.players, 0, 255)), 1);
  PutUnsigned(body, m.rotation < 0 ? kNoRotation : static_cast<uint16_t>(m.rotation), 2);
  PutUnsigned(body, romOffset, 4);
  PutUnsigned(body, m.roms.size(), 4);
}

ListedMachine Owned(const MachineFacts& m) {
  ListedMachine out;
  out.name = m.name;
  out.year = m.year;
  out.manufacturer = m.manufacturer;
  out.sourceFile = m.sourceFile;
  out.cloneOf = m.cloneOf;
  out.romOf = m.romOf;
  // Copies the traits part of the machine, flags and statuses included, in one assignment.
  static_cast<MachineTraits&>(out) = m;
  ForEachFeature(m.imperfectFeatures, [&](std::string_view f) { out.imperfectFeatures.emplace_back(f); });
  return out;
}

struct Records {
  std::vector<uint32_t> starts;  // where each record begins
  std::vector<uint8_t> flags;    // and its flags
};

// The records of a file's machine section, when every record is whole and the ROM lists they
// announce follow each other in the ROM section, each holding at least its name and its ROMs.
std::optional<Records> ReadRecords(const Sections& sections, size_t sectionStart) {
  Records records;
  records.starts.resize(sections.count);
  records.flags.resize(sections.count);
  FieldReader in(sections.machines);
  uint32_t previousEnd = 0;
  for (size_t i = 0; i < sections.count; ++i) {
    // Starts are offsets from the beginning of the file, because sectionStart is added.
    records.starts[i] = static_cast<uint32_t>(sectionStart + sections.machines.size() - in.Remaining());
    MachineFacts m;
    uint32_t offset = 0, count = 0;
    ReadMachine(in, m, offset, count);
    records.flags[i] = FlagsOf(m);
    // The least a list needs is the 2-byte length and the bytes of its name, plus 11 bytes per
    // ROM. For "pacman" with 3 ROMs that is 2 + 6 + 33 = 41.
    const uint64_t smallest = 2 + m.name.size() + uint64_t{count} * kSmallestRom;
    // Lists must come in rising order without overlapping and fit in the ROM section. After a list
    // at offset 0 needing 41 bytes, the next offset must be at least 41.
    if (!in.Ok() || offset < previousEnd || offset + smallest > sections.romBytes) return std::nullopt;
    previousEnd = static_cast<uint32_t>(offset + smallest);
  }
  // Bytes left after the last record mean the count and the section do not agree.
  if (in.Remaining() != 0) return std::nullopt;
  return records;
}

}  // namespace

std::string StatusText(const MachineFacts& facts) {
  switch (facts.status) {
    case DriverStatus::kGood: return "Working";
    case DriverStatus::kPreliminary: return "Preliminary";
    case DriverStatus::kImperfect: {
      std::string text = "Imperfect";
      const char* separator = ": ";
      // The separator changes after the first feature, so "sound,graphics" becomes "Imperfect:
      // sound, graphics".
      ForEachFeature(facts.imperfectFeatures, [&](std::string_view f) {
        text.append(separator).append(f);
        separator = ", ";
      });
      return text;
    }
    case DriverStatus::kUnknown: break;
  }
  return {};
}

std::string OrientationText(const MachineFacts& facts) {
  if (facts.rotation < 0) return {};
  // 90 and 270 degrees are vertical; 0, 180 and any other value count as horizontal.
  return facts.rotation == 90 || facts.rotation == 270 ? "Vertical" : "Horizontal";
}

MachineFacts MachineFactsTable::At(size_t i) const {
  // i must be below Count(); the record is decoded from its start in bytes_.
  FieldReader in(std::string_view(bytes_).substr(starts_[i]));
  MachineFacts m;
  uint32_t offset = 0, count = 0;
  ReadMachine(in, m, offset, count);
  return m;
}

std::string_view MachineFactsTable::NameAt(size_t i) const {
  // The name is a record's first field, so only that text is decoded.
  return FieldReader(std::string_view(bytes_).substr(starts_[i])).TextView();
}

int32_t MachineFactsTable::IndexOf(std::string_view name) const {
  // MAME's names are lower case; only another spelling needs a lower-case copy.
  const bool lower = !HasUpperCase(name);
  const std::string copy = lower ? std::string() : ToLowerAscii(name);
  const std::string_view key = lower ? name : std::string_view(copy);
  // A binary search over byName_ that compares the names of the records byte by byte.
  const auto it = std::lower_bound(byName_.begin(), byName_.end(), key,
                                   [this](uint32_t i, std::string_view k) { return NameAt(i) < k; });
  return it != byName_.end() && NameAt(*it) == key ? static_cast<int32_t>(*it) : -1;
}

bool MachineFactsTable::IsListedGame(int32_t machine, bool withBiosSets) const {
  // A name MAME did not list still counts as a game.
  if (machine < 0) return true;
  MachineTraits traits;
  // Only the flags byte kept in flags_ is decoded, and no record is read.
  SetFlags(traits, flags_[static_cast<size_t>(machine)]);
  return traits.IsGame() && (withBiosSets || !traits.isBios);
}

bool MachineFactsTable::IsBios(size_t i) const { return flags_[i] & kBios; }

std::optional<MachineFacts> MachineFactsTable::Find(std::string_view name) const {
  const int32_t i = IndexOf(name);
  if (i < 0) return std::nullopt;
  return At(static_cast<size_t>(i));
}

std::optional<MachineFacts> MachineFactsTable::ForGame(const Catalogue& catalogue, int index) const {
  if (index < 0 || static_cast<size_t>(index) >= catalogue.roms.size()) return std::nullopt;
  return Find(catalogue.roms[static_cast<size_t>(index)].romName);
}

// The ROM list's place of machine i: its offset in the ROM section and its count of ROMs.
std::pair<uint32_t, uint32_t> MachineFactsTable::RomPlace(size_t i) const {
  // The whole record is decoded to reach the offset and count stored in its last two fields.
  FieldReader in(std::string_view(bytes_).substr(starts_[i]));
  MachineFacts m;
  uint32_t offset = 0, count = 0;
  ReadMachine(in, m, offset, count);
  return {offset, count};
}

// Bytes [from, to) of the ROM section: in memory for an assigned table, read from the file of a
// loaded one.
std::optional<std::string> MachineFactsTable::RomBytes(uint64_t from, uint64_t to) const {
  // Refuses a range that is reversed or that runs past the end of the file.
  if (from > to || romBase_ + to > fileSize_) return std::nullopt;
  // An assigned table holds the ROM section in bytes_; a loaded one ends bytes_ at romBase_ and
  // reads the range from path_.
  if (bytes_.size() > romBase_) return bytes_.substr(romBase_ + from, to - from);
  std::ifstream file(path_, std::ios::binary);
  std::string bytes(to - from, '\0');
  if (path_.empty() || !file || !file.seekg(static_cast<std::streamoff>(romBase_ + from)) ||
      !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return std::nullopt;
  return bytes;
}

std::vector<RomFact> MachineFactsTable::RomsOf(const MachineFacts& facts) const {
  const int32_t found = IndexOf(facts.name);
  if (found < 0) return {};
  const auto i = static_cast<size_t>(found);
  const auto [offset, count] = RomPlace(i);
  // A list runs to the next machine's, the last one to the end of the file.
  const uint64_t end = i + 1 < starts_.size() ? RomPlace(i + 1).first : fileSize_ - romBase_;
  const auto bytes = RomBytes(offset, end);
  std::vector<RomFact> roms;
  if (!bytes) return roms;
  FieldReader in(*bytes);
  // ReadRoms checks the list's leading name, so a file changed since loading gives an empty list
  // rather than another machine's ROMs.
  if (!ReadRoms(in, facts.name, count, roms)) return {};
  return roms;
}

void MachineFactsTable::Assign(const std::vector<ListedMachine>& machines) {
  // An empty build clears the table, as Take refuses a count of zero.
  if (machines.empty()) return Clear();
  std::string file = Serialize(machines);
  const uint64_t size = file.size();
  Take(std::move(file), size);
  path_.clear();
}

void MachineFactsTable::Clear() { *this = MachineFactsTable(); }

bool MachineFactsTable::Take(std::string bytes, uint64_t fileSize) {
  // Every check runs before any member is touched, so a refused file leaves the table as it was.
  const auto sections = ReadSections(bytes, fileSize);
  auto records = sections ? ReadRecords(*sections, kSectionsOffset) : std::nullopt;
  if (!records) return false;
  romBase_ = kSectionsOffset + sections->machineBytes;
  fileSize_ = fileSize;
  bytes_ = std::move(bytes);
  starts_ = std::move(records->starts);
  flags_ = std::move(records->flags);
  Reindex();
  return true;
}

void MachineFactsTable::Reindex() {
  byName_.resize(starts_.size());
  // The index starts as the identity and is sorted only when the names are out of order; is_sorted
  // costs one pass.
  for (uint32_t i = 0; i < byName_.size(); ++i) byName_[i] = i;
  auto byName = [this](uint32_t a, uint32_t b) { return NameAt(a) < NameAt(b); };
  // Saved tables are in name order already.
  if (!std::is_sorted(byName_.begin(), byName_.end(), byName)) std::sort(byName_.begin(), byName_.end(), byName);
}

std::string MachineFactsTable::Serialize(const std::vector<ListedMachine>& machines) {
  // In name order, so a load has nothing to sort.
  std::vector<const ListedMachine*> byName(machines.size());
  for (size_t i = 0; i < machines.size(); ++i) byName[i] = &machines[i];
  // A stable sort keeps machines with the same name in their build order.
  std::stable_sort(byName.begin(), byName.end(),
                   [](const ListedMachine* a, const ListedMachine* b) { return a->name < b->name; });
  // The machines go straight after the header and the ROMs after them; both are sized ahead
  // roughly, as growing 12 MB by doubling copied most of it twice.
  size_t romCount = 0;
  for (const ListedMachine& m : machines) romCount += m.roms.size();
  std::string out = FileHeader(kIdentification, kVersionOffset);
  PutUnsigned(out, kVersion, 4);
  PutUnsigned(out, machines.size(), 4);
  // Leaves 8 bytes for the two section sizes, which are written once both sections are complete.
  out.resize(kSectionsOffset);  // the sizes of both sections, known at the end
  out.reserve(kSectionsOffset + machines.size() * 80);
  std::string roms;
  roms.reserve(machines.size() * 12 + romCount * 24);
  for (const ListedMachine* m : byName) {
    // Each record's ROM offset is the ROM section's length before its list is appended.
    PutMachine(out, *m, roms.size());
    PutRoms(roms, *m);
  }
  std::string sizes;
  PutUnsigned(sizes, out.size() - kSectionsOffset, 4);
  PutUnsigned(sizes, roms.size(), 4);
  // The sizes go into bytes 40 to 47, just before the machine section.
  out.replace(kSectionsOffset - sizes.size(), sizes.size(), sizes);
  return out.append(roms);
}

std::optional<std::vector<ListedMachine>> MachineFactsTable::Parse(std::string_view file, bool withRoms) {
  MachineFactsTable table;
  // Taking the whole text checks it exactly as a load would, with the text's length as the file's
  // size.
  if (!table.Take(std::string(file), file.size())) return std::nullopt;
  std::vector<ListedMachine> machines;
  machines.reserve(table.Count());
  for (size_t i = 0; i < table.Count(); ++i) {
    machines.push_back(Owned(table.At(i)));
    if (!withRoms) continue;
    const auto [offset, count] = table.RomPlace(i);
    // Lists are read from the given text, which holds the ROM section that the table's bytes do
    // not.
    FieldReader in(file.substr(table.romBase_ + offset));
    if (!ReadRoms(in, machines.back().name, count, machines.back().roms)) return std::nullopt;
  }
  return machines;
}

MachineFactsTable::LoadResult MachineFactsTable::Load(const std::string& path) {
  if (!IsRegularFile(path)) return LoadResult::kMissing;
  uint64_t fileSize = 0;
  auto bytes = ReadHeadAndMachines(path, fileSize);
  MachineFactsTable loaded;
  // Loading into a separate table leaves *this unchanged on any failure.
  if (!bytes || !loaded.Take(std::move(*bytes), fileSize)) return LoadResult::kDamaged;
  loaded.path_ = path;
  *this = std::move(loaded);
  return LoadResult::kLoaded;
}

size_t MachineFactsTable::CountInFile(const std::string& path) {
  if (!IsRegularFile(path)) return 0;
  std::ifstream file(path, std::ios::binary);
  uint64_t fileSize = 0;
  const auto head = file ? ReadHead(file, fileSize) : std::nullopt;
  // Only the header is read and checked; the records are not walked.
  const auto header = head ? ReadHeader(*head, fileSize) : std::nullopt;
  return header ? header->count : 0;
}

bool MachineFactsTable::Save(const std::string& path) const {
  if (Empty()) return false;
  // The ROM section comes from memory or from path_, so a loaded table whose file has since
  // changed size cannot be saved.
  const auto roms = RomBytes(0, fileSize_ - romBase_);
  if (!roms) return false;
  // The header and machine section are joined with the ROM section and written as one file.
  return WriteFileAtomically(path, bytes_.substr(0, romBase_) + *roms, true);
}

std::string MachineFactsFilePath() { return DataFolder() + "MachineFacts.dat"; }

std::string MachineFactsDamagedText(const std::string& path) {
  return "The machine facts file " + path +
         " is damaged and was not read.\r\n\r\nYears, manufacturers and driver status stay unknown until the "
         "catalogue is rebuilt (Setup > Recreate Database).";
}

MachineFactsTable LoadMachineFacts() {
  const std::string path = MachineFactsFilePath();
  MachineFactsTable table;
  // A missing file is not reported and gives an empty table.
  if (table.Load(path) == MachineFactsTable::LoadResult::kDamaged)
    ShowMessage(MachineFactsDamagedText(path), MsgIcon::Exclamation);
  return table;
}

}  // namespace tessaron
