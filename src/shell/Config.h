#pragma once
// The program's folders, its configuration file Tessaron.ini, and the typed readers and writers
// every subsystem uses on it and on other profile files (skin.ini, templates, option tables).
#include <cstdint>
#include <string>
#include <vector>

namespace tessaron {

// Folders, each with a trailing "/".
std::string ProgramFolder();  // $TESSARON_HOME when set, else the executable's folder
std::string DataFolder();
std::string ThumbnailFolder();
std::string BitmapsFolder();  // every skin's folder lives here
std::string SkinFolder();     // reads [Skin] Name on every call
std::string ConfigFilePath(); // ProgramFolder + "Tessaron.ini"

// Shared path state: the reference MAME and its folder (with trailing "/").
const std::string& ReferenceMamePath();
const std::string& MameFolder();
void SetReferenceMamePath(const std::string& path);  // also sets MameFolder

std::string ReadSetting(const std::string& section, const std::string& key);
bool WriteSetting(const std::string& section, const std::string& key, const std::string& value);
// A list kept as keys firstKey, firstKey + 1, ... of a section: the non-empty values in key order,
// read until missesToStop keys in all have been empty.
std::vector<std::string> ReadNumberedKeys(const std::string& file, const std::string& section, int firstKey,
                                          int missesToStop);

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& def);
int32_t ReadIniLong(const std::string& file, const std::string& section, const std::string& key, int32_t def,
                    int32_t min, int32_t max);
double ReadIniDouble(const std::string& file, const std::string& section, const std::string& key, double def,
                     double min, double max);
bool ReadIniYesNo(const std::string& file, const std::string& section, const std::string& key, bool def);
int ReadIniEffect(const std::string& file, const std::string& section, const std::string& key, int def);
bool WriteIniLong(const std::string& file, const std::string& section, const std::string& key, int32_t value);
bool WriteIniString(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& value);

// The conversions behind the readers, for values that do not come from a file.
int32_t IniLongOf(const std::string& value, int32_t def, int32_t min, int32_t max);
double IniDoubleOf(const std::string& value, double def, double min, double max);
bool IniYesNoOf(const std::string& value, bool def);

inline constexpr double kNoBound = -300.0;  // ReadIniDouble: a bound of -300 switches the range test off

}  // namespace tessaron
