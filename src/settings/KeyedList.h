#pragma once
// The keyed list: entries laid end to end, each "|" key "|" "\" value ";". A list the system
// builds starts with one ";"; readers tolerate ";;". Keys compare without regard to case.
#include <string>
#include <string_view>

namespace tessaron {

// Value of the first entry for key, or "".
std::string GetListValue(std::string_view list, std::string_view key);
// Removes every entry for key from list, then appends the new entry (with ";" before it when
// the list does not end with one). Returns the new list, which is also left in list.
std::string SetListValue(std::string& list, std::string_view key, std::string_view value);
// Adds an entry for key, or, when the list has one, replaces the first one's value in place
// (with the key as spelt here).
void AddListValue(std::string& list, std::string_view key, std::string_view value);
// The list without any entry for key.
std::string RemoveListValue(std::string_view list, std::string_view key);
// The list with the value of the first entry for key replaced; unchanged when key is absent.
std::string ReplaceListValue(std::string_view list, std::string_view key, std::string_view value);
// "|" key "|" "\" value ";"
std::string KeyedEntry(std::string_view key, std::string_view value);

}  // namespace tessaron
