#pragma once
// Letting MAME find a romset kept outside its usual folders, for one run. A DOS-era MAME reads
// its rompath from mame.cfg in its own folder: the romset's folder is added there for the run and
// the old value put back afterwards. Current MAME does not read mame.cfg; it gets a -rompath
// argument naming the romset's folder followed by its own rompath, and mame.cfg is left alone.
#include <optional>
#include <string>

#include "launch/MameConfigProbe.h"

namespace tessaron {

// While mame.cfg holds a changed rompath, a small file in the program folder remembers the old
// value, so that a run cut short (Tessaron killed, the machine switched off) is put right by the
// next start. Returns true when it found such a file and put mame.cfg back.
bool RestoreInterruptedRompath();
std::string RompathUndoPath();  // ProgramFolder + "RompathUndo.ini"

// The folder holding a game's romset (its location), spelt as it is on disk: MAME looks it up on
// a file system where letter case matters.
std::string RomFolderOf(const std::string& location);

class RompathChange {
 public:
  RompathChange() = default;
  ~RompathChange() { Restore(); }
  RompathChange(const RompathChange&) = delete;
  RompathChange& operator=(const RompathChange&) = delete;

  // Makes romFolder (with its trailing "/") reachable for emulatorPath. Returns the text to append
  // to the argument text: "" for a DOS-era MAME, whose mame.cfg is changed instead, or
  // " -rompath " and the quoted folder list for current MAME when its rompath lacks the folder.
  std::string Apply(const std::string& emulatorPath, const std::string& romFolder);
  // The rompath mame.cfg held before Apply ("" when none, and always "" for current MAME).
  const std::string& OldRompath() const { return oldRompath_; }
  // Puts mame.cfg back as it was: the old value, or no file when there was none. Idempotent.
  void Restore();

 private:
  std::string cfgPath_;
  std::string oldRompath_;
  std::optional<std::string> oldLine_;  // the "rompath" line as written; none without the key
  bool changed_ = false;
  bool cfgExisted_ = false;
};

}  // namespace tessaron
