#pragma once
// Single-value access to a profile file. One object keeps its properties between calls, so it
// can read a value and later write it back.
#include <cstdint>
#include <string>

namespace tessaron {

class MameConfigWriter {
 public:
  std::string Filename;
  int16_t ConfigType = 0;  // 0: profile file, the only format there is
  std::string Header;      // section name without brackets
  std::string KeyName;
  std::string Keydata;

  // Keydata becomes the value, or "" when the file, section or key is missing.
  void GetData();
  // Writes Keydata; false when the file could not be written (the user has been told).
  bool WriteData();
};

inline constexpr size_t kIniWarnLength = 1024;
// Shown before a value longer than kIniWarnLength is written; the value is written all the same.
void WarnLongIniValue(size_t length);

}  // namespace tessaron
