#pragma once
// FullList.dat: the catalogue saved after a build, loaded at every later start instead of asking
// MAME again. This file's code is the only reader and writer of the format.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"

namespace tessaron {

inline constexpr std::string_view kFullListIdentification = "Tessaron - Mame Rom Scanner Array v1.0";

std::string FullListFilePath();  // DataFolder + "FullList.dat"

// The file's bytes for records in their present order.
std::string SerializeFullList(const std::vector<GameRecord>& roms);
// The records of a file, or nullopt for another identification text (compared without regard to
// case), a negative upper bound, or a file that does not hold every record it announces.
std::optional<std::vector<GameRecord>> ParseFullList(std::string_view file);

// Sorts the count records from roms[first] by description without regard to case. Equal
// descriptions end up where this particular quicksort puts them, which is the order users have
// always seen.
void SortByDescription(std::vector<GameRecord>& roms, int first, int count);
// The indexes of those records in the order SortByDescription puts them; empty for a range
// outside roms.
std::vector<int> DescriptionOrder(const std::vector<GameRecord>& roms, int first, int count);

// Sorts the catalogue's records (they stay sorted in memory) and writes them; the old file is
// replaced only by a complete new one. An empty catalogue is refused (the file cannot hold it).
bool SaveFullList(Catalogue& catalogue, const std::string& path);

}  // namespace tessaron
