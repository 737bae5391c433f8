#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FileIdentity.h"

namespace tessaron {

// One game's own record: the states of its settings window's controls, its play time and count,
// its favorites sets and its password lock.
struct GameSettings {
  std::string name;      // the game's short name; the lookup key, any case
  std::string settings;  // control-state list, "" when the game has no own settings
  int32_t secondsPlayed = 0;
  int32_t timesPlayed = 0;
  uint32_t favoriteSets = 0;  // bit i = favorites set i
  int16_t passwordOn = 0;     // non-zero (stored -1): running needs the password
  std::string password;
};

// The records of every configured or played game, kept in memory and stored whole in settings.dat.
// Records are values: Get hands out a copy and Put stores one back under its name.
class GameSettingsStore {
 public:
  GameSettingsStore() = default;
  explicit GameSettingsStore(std::string path) : path_(std::move(path)) {}
  ~GameSettingsStore();  // saves what was changed and not yet saved
  GameSettingsStore(const GameSettingsStore&) = delete;
  GameSettingsStore& operator=(const GameSettingsStore&) = delete;

  // The file Load and Save use (the data folder's settings.dat in the program).
  const std::string& Path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

  bool Load();
  bool Save();

  // The game's record, or nullopt when it has none.
  std::optional<GameSettings> Get(std::string_view name) const;
  // The game's record, or a blank one named after the game.
  GameSettings GetOrBlank(std::string_view name) const;
  // Replaces the record of the game the record names, or adds it when the game has none.
  void Put(const GameSettings& record);
  bool Contains(std::string_view name) const { return IndexOf(name) >= 0; }
  // Read access without a copy, for code that looks up many games at once; nullptr when absent.
  const GameSettings* Find(std::string_view name) const;

  // Every record in file order, for code that looks at many games at once (filters, favorites).
  int32_t Count() const { return initialised_ ? lastIndex_ + 1 : 0; }
  const GameSettings& At(int32_t index) const { return slots_[static_cast<size_t>(index)]; }
  // Changes every record for which change returns true; returns how many changed. wants, when
  // given, picks the records change is tried on, so the others are not copied.
  int32_t UpdateEach(const std::function<bool(GameSettings&)>& change,
                     const std::function<bool(const GameSettings&)>& wants = {});

  bool IsInitialised() const { return initialised_; }
  // Called after every change of a record, so the owner can have it saved soon (the window saves
  // within a second of a change; a kill then loses at most that second).
  void SetChangeListener(std::function<void()> listener) { changeListener_ = std::move(listener); }
  // Records in the table, spare blank ones included (they are stored too).
  size_t SlotCount() const { return slots_.size(); }

 private:
  int32_t IndexOf(std::string_view name) const;  // -1 when absent
  // Stores the record under its name without marking it changed or telling the listener.
  void Place(const GameSettings& record);
  void Add(const GameSettings& record);
  void RebuildIndex();
  void IndexRecord(int32_t index);

  std::string path_;
  bool initialised_ = false;
  bool damagedLoad_ = false;  // the file loaded damaged: a copy of it was kept
  // Memory holds what the file does not: a changed record, or what was salvaged from a damaged
  // file. Only then has the destructor anything to save; the owner's own save at exit is not
  // repeated.
  bool unsaved_ = false;
  // Another program (tessaron-cli, a second window) may save the same file: a save finds out from
  // the file's identity whether it changed since it was read, and then applies only the records
  // changed here to what the file holds now.
  void TakeChangesOver(const std::string& file);
  std::optional<FileIdentity> loaded_;
  std::function<void()> changeListener_;
  std::set<std::string> changed_;  // lower-case names of the records changed since the file was read
  int32_t lastIndex_ = -1;  // last used slot; slots above are spare blank records
  std::vector<GameSettings> slots_;
  // Lower-case name -> first record holding it. A name is only ever compared with names, so a
  // short name made of digits can never be mistaken for a record number.
  std::unordered_map<std::string, int32_t> byName_;
};

}  // namespace tessaron
