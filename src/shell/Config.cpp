/*
 * Places the program's folders under the executable folder or a non-empty TESSARON_HOME. It reads
 * and writes INI settings through a fresh MameConfigWriter per call and converts values to numbers
 * or booleans with defaults and bounds. It also keeps the reference MAME path and its folder as a
 * pair of globals.
 */
#include "shell/Config.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/IniFile.h"
#include "shell/Numbers.h"
#include "shell/MameConfigWriter.h"

namespace tessaron {

namespace {
std::string g_referenceMamePath;
std::string g_mameFolder;

std::string ExecutableFolder() {
  // The static lambda runs once per process. readlink does not null-terminate, so n bounds the
  // string; on failure the folder is "./".
  static const std::string kFolder = [] {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string("./");
    return FolderOf(std::string(buf, static_cast<size_t>(n)));
  }();
  return kFolder;
}
}  // namespace

std::string ProgramFolder() {
  const char* home = std::getenv("TESSARON_HOME");
  // An empty TESSARON_HOME is ignored, just like an unset one.
  if (home && *home) return AddBackslash(home);
  return ExecutableFolder();
}

std::string DataFolder() { return ProgramFolder() + "Data/"; }
std::string ThumbnailFolder() { return ProgramFolder() + "Thumbnails/"; }
std::string BitmapsFolder() { return ProgramFolder() + "Bitmaps/"; }
std::string ConfigFilePath() { return ProgramFolder() + "Tessaron.ini"; }

// The named skin's folder is used only when it holds skin.ini; otherwise the Bitmaps root is
// returned.
std::string SkinFolder() {
  const std::string name = ReadSetting("Skin", "Name");
  if (!name.empty()) {
    const std::string folder = BitmapsFolder() + name + "/";
    if (FileExists(folder + "skin.ini")) return folder;
  }
  return BitmapsFolder();
}

const std::string& ReferenceMamePath() { return g_referenceMamePath; }
const std::string& MameFolder() { return g_mameFolder; }
// Both globals are set together so MameFolder always matches the path.
void SetReferenceMamePath(const std::string& path) {
  g_referenceMamePath = path;
  g_mameFolder = FolderOf(path);
}

std::string ReadSetting(const std::string& section, const std::string& key) {
  MameConfigWriter cfg;
  cfg.filename = ConfigFilePath();
  cfg.header = section;
  cfg.keyName = key;
  cfg.GetData();
  return cfg.keydata;
}

bool WriteSetting(const std::string& section, const std::string& key, const std::string& value) {
  return WriteIniString(ConfigFilePath(), section, key, value);
}

std::vector<std::string> ReadNumberedKeys(const std::string& file, const std::string& section, int firstKey,
                                          int missesToStop) {
  std::vector<std::string> values;
  // Misses are counted in total, not in a row, and are never reset. For example, with firstKey 1
  // and missesToStop 2, keys 1=a, 2 empty, 3=b and 4 empty give {a, b} and stop after key 4.
  for (int key = firstKey, misses = 0; misses < missesToStop; ++key) {
    std::string value = ini_store::Read(file, section, std::to_string(key));
    if (value.empty())
      ++misses;
    else
      values.push_back(std::move(value));
  }
  return values;
}

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& def) {
  MameConfigWriter cfg;
  cfg.filename = file;
  cfg.header = section;
  cfg.keyName = key;
  cfg.GetData();
  // An empty stored value counts as absent and yields def.
  return cfg.keydata.empty() ? def : cfg.keydata;
}

// A numeric value is rounded and returned only if it falls within min..max, so with 0..10 the
// value "12" yields def. A '#' hex form skips the bounds check. Anything else yields def.
int32_t IniLongOf(const std::string& value, int32_t def, int32_t min, int32_t max) {
  if (auto num = ParseNumeric(value)) {
    auto v = RoundToInt32(*num);
    if (v && *v >= min && *v <= max) return *v;
    return def;
  }
  std::string_view t = TrimBlanks(value);
  if (!t.empty() && t[0] == '#') {
    // The "#RRGGBB" form of colours is taken as it stands, whatever the bounds.
    if (auto hex = ParseHexDigits(t.substr(1))) return static_cast<int32_t>(*hex);
  }
  return def;
}

double IniDoubleOf(const std::string& value, double def, double min, double max) {
  auto num = ParseNumeric(value);
  if (!num) return def;
  // Bounds apply only when both are given; one kNoBound disables the check.
  if (min != kNoBound && max != kNoBound && (*num < min || *num > max)) return def;
  return *num;
}

bool IniYesNoOf(const std::string& value, bool def) {
  std::string_view t = TrimBlanks(value);
  if (IEquals(t, "true") || IEquals(t, "yes")) return true;
  if (IEquals(t, "false") || IEquals(t, "no")) return false;
  // Any non-zero number counts as true, so "0.5" is true and "0" is false.
  if (auto num = ParseNumeric(t)) return *num != 0.0;
  return def;
}

int32_t ReadIniLong(const std::string& file, const std::string& section, const std::string& key, int32_t def,
                    int32_t min, int32_t max) {
  return IniLongOf(ReadIniString(file, section, key, ""), def, min, max);
}

double ReadIniDouble(const std::string& file, const std::string& section, const std::string& key, double def,
                     double min, double max) {
  return IniDoubleOf(ReadIniString(file, section, key, ""), def, min, max);
}

bool ReadIniYesNo(const std::string& file, const std::string& section, const std::string& key, bool def) {
  return IniYesNoOf(ReadIniString(file, section, key, ""), def);
}

int ReadIniEffect(const std::string& file, const std::string& section, const std::string& key, int def) {
  const std::string v = ReadIniString(file, section, key, "");
  // The word match ignores case, and unknown words fall back to def.
  if (IEquals(v, "brighten")) return 0;
  if (IEquals(v, "darken")) return 1;
  return def;
}

bool WriteIniLong(const std::string& file, const std::string& section, const std::string& key, int32_t value) {
  return WriteIniString(file, section, key, std::to_string(value));
}

// The result is whatever WriteData reports.
bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value) {
  MameConfigWriter cfg;
  cfg.filename = file;
  cfg.header = section;
  cfg.keyName = key;
  cfg.keydata = value;
  return cfg.WriteData();
}

}  // namespace tessaron
