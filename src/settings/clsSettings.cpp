#include "settings/clsSettings.h"

#include "platform/Text.h"
#include "settings/KeyedList.h"

namespace tessaron {

void clsSettings::AddParam(std::string_view KeyName, std::string_view value) {
  const std::string pattern = "|" + std::string(KeyName) + "|";
  if (IFind(View(), pattern) != std::string_view::npos) {
    ReplaceParam(KeyName, value);
    return;
  }
  if (UsedLength == 0 || View().back() != ';') Concat(";");
  Concat(KeyedEntry(KeyName, value));
}

void clsSettings::ReplaceParam(std::string_view KeyName, std::string_view Keydata) {
  SetString(ReplaceListValue(View(), KeyName, Keydata));
}

void clsSettings::DelParam(std::string_view KeyName) { SetString(RemoveListValue(View(), KeyName)); }

std::string clsSettings::GetParam(std::string_view KeyName) const { return GetListValue(View(), KeyName); }

}  // namespace tessaron
