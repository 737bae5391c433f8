/*
 * Collects the distinct drivers of a catalogue in first-seen order, numbers them from 0 and writes
 * them to [Mame Drivers] with one call.
 */
#include "catalogue/DriverList.h"

#include <unordered_set>
#include <utility>

#include "shell/Config.h"
#include "shell/IniFile.h"

namespace tessaron {

std::vector<std::string> DistinctDrivers(const std::vector<GameRecord>& roms,
                                         const std::function<void(int, int)>& progress) {
  std::vector<std::string> drivers;
  // Holds views into the records' own strings, so roms must stay unchanged during the call.
  std::unordered_set<std::string_view> seen;
  // For empty roms, upper is -1 and the loop does not run.
  const int upper = static_cast<int>(roms.size()) - 1;
  for (int i = 0; i <= upper; ++i) {
    const std::string& d = roms[static_cast<size_t>(i)].driver;
    if (!d.empty() && seen.insert(d).second) drivers.push_back(d);
    // Reports every twentieth index, starting at 0; the last index is reported only when it is a
    // multiple of 20.
    if (progress && i % 20 == 0) progress(i, upper);
  }
  return drivers;
}

bool WriteDriverList(const std::vector<GameRecord>& roms, const std::function<void(int, int)>& progress) {
  const std::vector<std::string> drivers = DistinctDrivers(roms, progress);
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(drivers.size());
  for (size_t j = 0; j < drivers.size(); ++j) entries.emplace_back(std::to_string(j), drivers[j]);
  // With no drivers nothing is written and true is returned, so earlier keys stay as they were.
  return entries.empty() || ini_store::WriteMany(ConfigFilePath(), "Mame Drivers", entries);
}

}  // namespace tessaron
