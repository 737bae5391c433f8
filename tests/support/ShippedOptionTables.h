#pragma once
// The option tables that ship in assets/: for current MAME, and for DOS-era MAME.
#include <string>

namespace tessaron::test {

inline std::string ShippedOptionTable() { return std::string(TESSARON_FIXTURES) + "/../../assets/tessaron settings.ini"; }
inline std::string ShippedClassicOptionTable() {
  return std::string(TESSARON_FIXTURES) + "/../../assets/tessaron settings classic.ini";
}

}  // namespace tessaron::test
