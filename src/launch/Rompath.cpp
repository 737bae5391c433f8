#include "launch/Rompath.h"

#include "launch/CommandLine.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/IniFile.h"

namespace tessaron {

namespace {

// An empty rompath gives ";" + folder, as MAME has always been given it.
std::string AppendFolder(const std::string& rompath, const std::string& folder) {
  if (!rompath.empty() && rompath.back() == ';') return rompath + folder;
  return rompath + ";" + folder;
}

constexpr const char* kUndoSection = "Rompath";

// Written before mame.cfg is touched and flushed to the disk, so that it outlives a kill.
void RememberOldRompath(const std::string& cfgPath, bool existed, const std::string& oldRompath) {
  IniDocument undo;
  undo.Set(kUndoSection, "Config", "\"" + cfgPath + "\"");
  undo.Set(kUndoSection, "Existed", existed ? "Yes" : "No");
  undo.Set(kUndoSection, "Old", "\"" + oldRompath + "\"");
  WriteFileAtomically(RompathUndoPath(), undo.Serialize(), /*durable=*/true);
}

// Puts the rompath of cfgPath back: the old value, or no file when there was none.
void PutRompathBack(const std::string& cfgPath, bool existed, const std::string& oldRompath) {
  if (!existed) {
    ini_store::Forget(cfgPath);
    DeleteFileIfExists(cfgPath);
    ini_store::Forget(cfgPath);
  } else {
    WriteIniString(cfgPath, "directory", "rompath", oldRompath);
    ini_store::FlushAll();
  }
}

}  // namespace

std::string RompathUndoPath() { return ProgramFolder() + "RompathUndo.ini"; }

bool RestoreInterruptedRompath() {
  const std::string undoPath = RompathUndoPath();
  if (!IsRegularFile(undoPath)) return false;
  const IniDocument undo = IniDocument::Parse(ReadWholeFile(undoPath));
  const std::string cfgPath = undo.Get(kUndoSection, "Config");
  if (!cfgPath.empty()) PutRompathBack(cfgPath, IEquals(undo.Get(kUndoSection, "Existed"), "Yes"), undo.Get(kUndoSection, "Old"));
  DeleteFileIfExists(undoPath);
  return !cfgPath.empty();
}

std::string RomFolderOf(const std::string& location) {
  const std::string path = NormaliseSeparators(location);
  return FolderOf(ResolvePath(path).value_or(path));
}

std::string RompathChange::Apply(const std::string& emulatorPath, const std::string& romFolder) {
  Restore();
  RestoreInterruptedRompath();
  if (romFolder.empty()) return {};
  const MameConfigProbe probe = ProbeMameConfig(emulatorPath);
  if (probe.current) {
    if (IFind(probe.rompath, romFolder) != std::string::npos) return {};
    return " -rompath " + QuoteArgument(romFolder + ";" + probe.rompath);
  }
  const std::string cfg = AddBackslash(FolderOf(emulatorPath)) + "mame.cfg";
  cfgPath_ = ResolvePath(cfg).value_or(cfg);
  cfgExisted_ = IsRegularFile(cfgPath_);
  oldRompath_ = ReadIniString(cfgPath_, "directory", "rompath", "");
  if (IFind(oldRompath_, romFolder) == std::string::npos) {
    // Whatever happens next, the old value is put back: mark before writing.
    RememberOldRompath(cfgPath_, cfgExisted_, oldRompath_);
    changed_ = true;
    WriteIniString(cfgPath_, "directory", "rompath", AppendFolder(oldRompath_, romFolder));
  }
  return {};
}

void RompathChange::Restore() {
  if (changed_) {
    PutRompathBack(cfgPath_, cfgExisted_, oldRompath_);
    DeleteFileIfExists(RompathUndoPath());
  }
  changed_ = false;
  oldRompath_.clear();
  cfgPath_.clear();
}

}  // namespace tessaron
