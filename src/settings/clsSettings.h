#pragma once
// A string builder whose text is a keyed list: a game's control states are written and read with it.
#include <string>
#include <string_view>

#include "settings/clsHyperConcat.h"

namespace tessaron {

class ClsSettings : public ClsHyperConcat {
 public:
  void AddParam(std::string_view keyName, std::string_view value);
  void ReplaceParam(std::string_view keyName, std::string_view keydata);
  void DelParam(std::string_view keyName);
  std::string GetParam(std::string_view keyName) const;
};

}  // namespace tessaron
