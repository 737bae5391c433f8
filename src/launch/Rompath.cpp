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

// Written before mame.cfg is touched and flushed to the disk, so that it outlives a kill. The old
// line is kept as written, whatever its length, between quotes of our own.
void RememberOldRompath(const std::string& cfgPath, bool existed, const std::optional<std::string>& oldLine) {
  IniDocument undo;
  undo.Set(kUndoSection, "Config", "\"" + cfgPath + "\"");
  undo.Set(kUndoSection, "Existed", existed ? "Yes" : "No");
  if (oldLine) undo.Set(kUndoSection, "Old", "\"" + *oldLine + "\"");
  WriteFileAtomically(RompathUndoPath(), undo.Serialize(), /*durable=*/true);
}

std::optional<std::string> RememberedOldLine(const IniDocument& undo) {
  // "Old=" and our own quotes around the line.
  std::optional<std::string> raw = undo.RawLine(kUndoSection, "Old");
  if (!raw) return raw;
  const size_t eq = raw->find('=');
  if (eq == std::string::npos || raw->size() < eq + 3) return std::nullopt;
  return raw->substr(eq + 2, raw->size() - eq - 3);
}

// Puts the rompath of cfgPath back: the old line exactly, no line when there was none, or no file.
void PutRompathBack(const std::string& cfgPath, bool existed, const std::optional<std::string>& oldLine) {
  if (!existed) {
    ini_store::Forget(cfgPath);
    DeleteFileIfExists(cfgPath);
    ini_store::Forget(cfgPath);
  } else if (oldLine) {
    ini_store::WriteRawLine(cfgPath, "directory", "rompath", *oldLine);
  } else {
    ini_store::Remove(cfgPath, "directory", "rompath");
  }
  ini_store::FlushAll();
}

}  // namespace

std::string RompathUndoPath() { return ProgramFolder() + "RompathUndo.ini"; }

bool RestoreInterruptedRompath() {
  const std::string undoPath = RompathUndoPath();
  if (!IsRegularFile(undoPath)) return false;
  const IniDocument undo = IniDocument::Parse(ReadWholeFile(undoPath));
  const std::string cfgPath = undo.Get(kUndoSection, "Config");
  if (!cfgPath.empty()) PutRompathBack(cfgPath, IEquals(undo.Get(kUndoSection, "Existed"), "Yes"), RememberedOldLine(undo));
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
  const MameConfigProbe& probe = ProbeMameConfig(emulatorPath);
  if (probe.current) {
    if (IFind(probe.rompath, romFolder) != std::string::npos) return {};
    return " -rompath " + QuoteArgument(romFolder + ";" + probe.rompath);
  }
  const std::string cfg = AddBackslash(FolderOf(emulatorPath)) + "mame.cfg";
  cfgPath_ = ResolvePath(cfg).value_or(cfg);
  cfgExisted_ = IsRegularFile(cfgPath_);
  oldLine_ = ini_store::ReadRawLine(cfgPath_, "directory", "rompath");
  oldRompath_ = oldLine_ ? ValueOfKeyLine(*oldLine_) : "";
  if (IFind(oldRompath_, romFolder) == std::string::npos) {
    // Whatever happens next, the old line is put back: mark before writing.
    RememberOldRompath(cfgPath_, cfgExisted_, oldLine_);
    changed_ = true;
    WriteIniString(cfgPath_, "directory", "rompath", AppendFolder(oldRompath_, romFolder));
  }
  return {};
}

void RompathChange::Restore() {
  if (changed_) {
    PutRompathBack(cfgPath_, cfgExisted_, oldLine_);
    DeleteFileIfExists(RompathUndoPath());
  }
  changed_ = false;
  oldRompath_.clear();
  oldLine_.reset();
  cfgPath_.clear();
}

}  // namespace tessaron
