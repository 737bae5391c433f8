#pragma once
// The table of every game the reference MAME supports, in description order. A record's index
// is its identity until the next load or build: the visible list, favorites and filters hold them.
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "catalogue/MachineFacts.h"

namespace tessaron {

// The texts come first and the flags together after them: with 45,000 records, the padding
// a flag between two texts costs is most of a megabyte.
struct GameRecord {
  std::string romName;         // MAME's short name, also the romset's name
  std::string description;     // full title
  std::string cloneOf;         // parent's short name when IsClone
  std::string driver;          // driver source's base name, lower case
  std::string locationFolder;  // where the set was found, when outside MAME's own folders
  bool available = false;      // found in a ROM folder by the last scan
  bool inArchive = false;      // found as a zip archive
  bool isClone = false;
  bool disabled = false;  // drawn in the disabled colour when not available; nothing sets it
  bool hasIcon = false;
};

// Whether a game name from outside (MAME's listings, FullList.dat) can become part of a file name,
// a command line or one of the program's name lists: names with a path separator, a blank, a
// control character, a quote or a list separator (";", "|"), and names that start with "." or
// "-", would reach another folder, pass for an option or break a list, and are never taken.
bool IsPlainGameName(std::string_view name);

class Catalogue {
 public:
  std::vector<GameRecord> roms;

  // Reads FullList.dat; on failure Roms is left unchanged. (Defined with the file format.)
  bool Load(const std::string& path);
  // Load, then the facts of LoadMachineFacts; on failure nothing changes, the facts included.
  bool LoadWithFacts(const std::string& path);

  bool IsPresent() const { return present_; }
  // Index of the first record whose RomName equals name without regard to case, or -1.
  int FindByName(std::string_view name) const;
  // Available and InArchive become false everywhere; LocationFolder and HasIcon stay.
  void ResetAvailability();
  // No records and no bounds, as before the first load.
  void Erase();
  // Takes a whole new table (a load or a build) and indexes it.
  void Assign(std::vector<GameRecord> roms);
  // Call after changing RomName of records in place.
  void RebuildIndex();
  int Count() const { return static_cast<int>(roms.size()); }

  // What current MAME says about each machine; empty for a classic MAME or before the first build.
  const MachineFactsTable& Facts() const { return facts_; }
  void SetFacts(MachineFactsTable facts);
  // The facts of record index, if it has any (MAME may not have listed that name in -listxml).
  std::optional<MachineFacts> FactsOf(size_t index) const;
  // Whether record index is listed as a game: devices and machines MAME cannot run never are, BIOS
  // sets only when asked for. Without facts every record is a game.
  bool IsListed(size_t index, bool withBiosSets) const;
  // How many records are listed as games: the "of N games" every count is told against.
  size_t ListedCount(bool withBiosSets) const;

 private:
  void LinkFacts();
  void MatchFacts();
  bool present_ = false;
  MachineFactsTable facts_;
  std::vector<int32_t> factsOf_;  // per record, its machine in facts_ or -1; kept in step by LinkFacts
  // Counted by LinkFacts, since every selection change shows the count: games besides BIOS sets,
  // and BIOS sets.
  size_t listedGames_ = 0, listedBiosSets_ = 0;
  std::vector<int32_t> byName_;  // record indexes in RomName order without regard to case
};

}  // namespace tessaron
