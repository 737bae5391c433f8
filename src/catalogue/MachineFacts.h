#pragma once
// What current MAME says about each machine beyond its name and title: when and by whom it was
// made, which driver source runs it, how well it works, whether it is a game at all (devices and
// BIOS sets are machines too) and which ROMs it needs. Kept in "MachineFacts.dat" beside the
// catalogue and rebuilt with it; the classic dialect has no such facts and the table is empty.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaron {

class Catalogue;

enum class DriverStatus : uint8_t { kUnknown = 0, kGood, kImperfect, kPreliminary };
enum class SaveStateSupport : uint8_t { kUnknown = 0, kSupported, kUnsupported };

struct RomFact {
  std::string name;
  uint32_t size = 0;
  std::optional<uint32_t> crc;  // a ROM nobody has dumped has none
};

// What a machine is and how well MAME runs it, besides its texts.
struct MachineTraits {
  bool isBios = false;
  bool isDevice = false;
  bool isMechanical = false;
  bool runnable = true;
  DriverStatus status = DriverStatus::kUnknown;
  DriverStatus emulation = DriverStatus::kUnknown;
  SaveStateSupport saveState = SaveStateSupport::kUnknown;
  int players = 0;    // 0 when MAME does not say
  int rotation = -1;  // the first screen's rotation in degrees, -1 without a screen

  // A machine a user can start as a game: devices and machines MAME cannot run are parts of others.
  bool IsGame() const { return !isDevice && runnable; }
};

// A machine as -listxml describes it, owned: what a build collects and the facts file is written from.
struct ListedMachine : MachineTraits {
  std::string name;          // MAME's short name
  std::string year;          // as MAME writes it: "1980", "198?", "" when unknown
  std::string manufacturer;
  std::string sourceFile;    // "pacman/pacman.cpp"
  std::string cloneOf;       // the parent this machine is a variant of, "" for an original
  std::string romOf;         // the set it takes ROMs from: the parent or a BIOS
  std::vector<std::string> imperfectFeatures;  // "sound", "graphics", ... emulated imperfectly or not at all
  std::vector<RomFact> roms;
};

// One machine's facts as the table holds them. The texts lie in the table, which keeps 45,000
// machines in a few megabytes this way: a view lives no longer than the table it came from.
struct MachineFacts : MachineTraits {
  std::string_view name, year, manufacturer, sourceFile, cloneOf, romOf;  // as in ListedMachine
  std::string_view imperfectFeatures;  // "sound,graphics"
};

// "Working", "Imperfect: sound, graphics", "Preliminary", or "" when MAME did not say.
std::string StatusText(const MachineFacts& facts);
// "Horizontal", "Vertical", or "" without a screen.
std::string OrientationText(const MachineFacts& facts);

// The owner of MachineFacts.dat. Facts are looked up by short name; the ROM lists stay in the
// file until they are asked for, so start-up reads only the part every window needs.
class MachineFactsTable {
 public:
  inline static constexpr std::string_view kIdentification = "Tessaron - Machine Facts";
  inline static constexpr uint32_t kVersion = 1;

  bool Empty() const { return starts_.empty(); }
  size_t Count() const { return starts_.size(); }
  MachineFacts At(size_t i) const;  // in name order
  std::string_view NameAt(size_t i) const;
  // The facts of the machine with this short name (any letter case), if the table has it.
  std::optional<MachineFacts> Find(std::string_view name) const;
  // Its place for At, or -1.
  int32_t IndexOf(std::string_view name) const;
  // Machine indexes in name order.
  const std::vector<uint32_t>& ByName() const { return byName_; }
  // Whether a game whose machine is this one (-1: a name MAME did not list) is listed as a game:
  // see MachineTraits::IsGame; BIOS sets only when asked for. Answered without reading the
  // machine's record, as every filter of the list asks it of every game.
  bool IsListedGame(int32_t machine, bool withBiosSets) const;
  bool IsBios(size_t i) const;
  // The facts of catalogue record index, if the record has any.
  std::optional<MachineFacts> ForGame(const Catalogue& catalogue, int index) const;
  // The ROM list of a machine of this table, read from the file it was loaded from (or kept since
  // it was assigned); empty when the file has changed or lost it since.
  std::vector<RomFact> RomsOf(const MachineFacts& facts) const;

  // Takes the facts of a build; their ROM lists stay in memory until the table is saved and loaded.
  void Assign(const std::vector<ListedMachine>& machines);
  void Clear();

  // Load refuses a file of another kind or version and a damaged one (every length is checked
  // against the bytes left); the table is then unchanged. Missing files are not damaged: see
  // LoadResult.
  enum class LoadResult { kLoaded, kMissing, kDamaged };
  LoadResult Load(const std::string& path);
  // How many machines the file at path holds, from its header alone: 0 when it is missing or its
  // header is not one of this kind and version.
  static size_t CountInFile(const std::string& path);
  // Replaces the file atomically; an empty table is refused.
  bool Save(const std::string& path) const;

  // The file's bytes for machines in name order.
  static std::string Serialize(const std::vector<ListedMachine>& machines);
  // The machines of a file, with their ROM lists when withRoms is set.
  static std::optional<std::vector<ListedMachine>> Parse(std::string_view file, bool withRoms);

 private:
  // Takes a file's first bytes, at least its header and machine section, when every machine
  // record in them is whole; fileSize is the whole file's.
  bool Take(std::string bytes, uint64_t fileSize);
  std::pair<uint32_t, uint32_t> RomPlace(size_t i) const;
  std::optional<std::string> RomBytes(uint64_t from, uint64_t to) const;
  void Reindex();
  // The file's bytes from its start to the end of the machine section, and the ROM section too
  // when the table was assigned rather than loaded.
  std::string bytes_;
  std::vector<uint32_t> starts_;  // where each machine's record begins in bytes_
  std::vector<uint8_t> flags_;    // each machine's flags byte, as in its record
  size_t romBase_ = 0;            // where the ROM section begins in the file
  uint64_t fileSize_ = 0;
  std::vector<uint32_t> byName_;  // machine indexes in name order
  std::string path_;
};

std::string MachineFactsFilePath();  // DataFolder + "MachineFacts.dat"
// The message for a MachineFacts.dat that could not be read.
std::string MachineFactsDamagedText(const std::string& path);
// The facts of MachineFactsFilePath; a damaged file is reported and gives an empty table, as does
// a missing one (a classic MAME, or a catalogue built before the facts were kept).
MachineFactsTable LoadMachineFacts();

}  // namespace tessaron
