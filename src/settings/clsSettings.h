#pragma once
// A string builder whose text is a keyed list: a game's control states are written and read with it.
#include <string>
#include <string_view>

#include "settings/clsHyperConcat.h"

namespace tessaron {

class clsSettings : public clsHyperConcat {
 public:
  void AddParam(std::string_view KeyName, std::string_view value);
  void ReplaceParam(std::string_view KeyName, std::string_view Keydata);
  void DelParam(std::string_view KeyName);
  std::string GetParam(std::string_view KeyName) const;
};

}  // namespace tessaron
