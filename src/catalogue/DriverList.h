#pragma once
// The distinct drivers of a freshly built catalogue, written to [Mame Drivers] of the
// configuration file for the driver filter dialog.
#include <functional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"

namespace tessaron {

// Drivers in order of first appearance in roms (compared exactly); games without a driver add
// nothing, as an empty entry could never be chosen.
std::vector<std::string> DistinctDrivers(const std::vector<GameRecord>& roms,
                                         const std::function<void(int index, int upper)>& progress = {});

// Writes keys "0", "1", ... of [Mame Drivers] in one go. Keys beyond the new count are left as
// they are: the dialog reads on until five empty keys. false when the file could not be written.
bool WriteDriverList(const std::vector<GameRecord>& roms,
                     const std::function<void(int index, int upper)>& progress = {});

}  // namespace tessaron
