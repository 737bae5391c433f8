#pragma once
// Every configured or played game's record: its options (a control-state list), play time and
// count, favorites sets and password lock, kept in memory and stored whole in settings.dat.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaron {

struct SettingsRecord {
  std::string folderName;  // the game's short name; the lookup key, any case
  std::string settings;    // control-state list, "" when the game has no own settings
  int32_t secondsPlayed = 0;
  int32_t timesPlayed = 0;
  uint32_t favoriteSets = 0;  // bit i = favorites set i
  int16_t passwordOn = 0;     // non-zero (stored -1): running needs the password
  std::string password;
};

class GameSettingsStore {
 public:
  std::string filePath;  // DataFolder() + "settings.dat" in the program
  int32_t lastIndex = -1;   // last used slot; slots above are spare blank records
  // The one working record through which every window reads and writes records.
  SettingsRecord tempElement;

  ~GameSettingsStore();  // saves

  void BlankTempElement();     // only Settings becomes empty
  void BlankTempElementAll();  // every field empty or zero

  std::string GetSettings(int32_t index) const;
  void SetSettings(int32_t index, const std::string& text);
  std::string GetFolderName(int32_t index) const;
  void SetFolderName(int32_t index, const std::string& folderName);

  void ItemAdd();                 // appends TempElement, grows by 20 slots when full
  void ItemGet(int32_t index);   // record -> TempElement
  void ItemReplace(int32_t index);  // TempElement -> record (FolderName must stay)

  // TempElement becomes the game's record, or a blank one named after the game when it has none;
  // returns the record's index, -1 for a new one. LoadOrBlankAt does the same for an index found
  // earlier, and StoreTempElement puts TempElement back at the index (adding it for -1).
  int32_t LoadOrBlank(const std::string& folderName);
  void LoadOrBlankAt(int32_t index, const std::string& folderName);
  void StoreTempElement(int32_t index);

  bool DatabaseLoad();
  bool DatabaseSave();

  bool RebuildIndex();
  int32_t IndexOf(std::string_view folderName) const;  // -1 when absent

  // Read access for code that scans many games at once (filters, favorites) without going
  // through TempElement; nullptr outside 0..LastIndex.
  const SettingsRecord* Record(int32_t index) const { return ValidIndex(index) ? &slots_[index] : nullptr; }

  bool IsInitialised() const { return initialised_; }
  size_t SlotCount() const { return slots_.size(); }

 private:
  bool ValidIndex(int32_t index) const { return index >= 0 && index <= lastIndex && index < static_cast<int32_t>(slots_.size()); }
  void IndexRecord(int32_t index);

  bool initialised_ = false;
  std::vector<SettingsRecord> slots_;
  // Lower-case FolderName -> first record holding it. A name is only ever compared with names,
  // so a short name made of digits can never be mistaken for a record number.
  std::unordered_map<std::string, int32_t> byName_;
};

}  // namespace tessaron
