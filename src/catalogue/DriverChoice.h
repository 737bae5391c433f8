#pragma once
// The driver filter dialog's decisions: which drivers it offers and which one it starts on.
#include <string>
#include <vector>

namespace tessaron {

// The non-empty values of [Mame Drivers] keys 0, 1, ... read until five empty keys in total,
// sorted alphabetically as the dialog's list shows them.
std::vector<std::string> ReadDriverChoices();
// The entry to select at first: the one equal to [Sort via Driver] Driver, else the first; -1 for
// an empty list.
int InitialDriverIndex(const std::vector<std::string>& drivers, const std::string& saved);
// OK with an entry chosen: [Sort via Driver] Driver remembers it.
void RememberDriver(const std::string& driver);
std::string SavedDriver();

}  // namespace tessaron
