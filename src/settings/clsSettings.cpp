/*
 * Keeps named values as a keyed list in the builder's text: AddParam appends through Concat, while
 * replacing or deleting rebuilds the whole list and stores it with SetString.
 */
#include "settings/clsSettings.h"

#include "platform/Text.h"
#include "settings/KeyedList.h"

namespace tessaron {

void ClsSettings::AddParam(std::string_view keyName, std::string_view value) {
  const std::string pattern = "|" + std::string(keyName) + "|";
  if (IFind(View(), pattern) != std::string_view::npos) {
    ReplaceParam(keyName, value);
    return;
  }
  // A separator goes before the new entry unless the text is empty or already ends in one.
  if (usedLength == 0 || View().back() != ';') Concat(";");
  Concat(KeyedEntry(keyName, value));
}

void ClsSettings::ReplaceParam(std::string_view keyName, std::string_view keydata) {
  SetString(ReplaceListValue(View(), keyName, keydata));
}

void ClsSettings::DelParam(std::string_view keyName) { SetString(RemoveListValue(View(), keyName)); }

std::string ClsSettings::GetParam(std::string_view keyName) const { return GetListValue(View(), keyName); }

}  // namespace tessaron
