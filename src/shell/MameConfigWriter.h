#pragma once
// Single-value access to a profile file. One object keeps its properties between calls, so it
// can read a value and later write it back.
#include <cstdint>
#include <string>

namespace tessaron {

class MameConfigWriter {
 public:
  std::string filename;
  int16_t configType = 0;  // 0: profile file, the only format there is
  std::string header;      // section name without brackets
  std::string keyName;
  std::string keydata;

  // Keydata becomes the value, or "" when the file, section or key is missing.
  void GetData();
  // Writes Keydata; false when the file could not be written (the user has been told).
  bool WriteData();
};

inline constexpr size_t kIniWarnLength = 1024;
// Shown before a value longer than kIniWarnLength is written; the value is written all the same.
void WarnLongIniValue(size_t length);

}  // namespace tessaron
