/*
 * Supplies the driver filter dialog with its choices from [Mame Drivers] and keeps the last choice
 * under [Sort via Driver]. ReadDriverChoices and SavedDriver feed InitialDriverIndex, and
 * RememberDriver writes what SavedDriver later reads.
 */
#include "catalogue/DriverChoice.h"

#include <algorithm>

#include "platform/Text.h"
#include "shell/Config.h"

namespace tessaron {

namespace {
constexpr int kMissesToStop = 5;
}

std::vector<std::string> ReadDriverChoices() {
  // The sort is stable, so drivers that differ only in case keep their order from the file.
  std::vector<std::string> drivers = ReadNumberedKeys(ConfigFilePath(), "Mame Drivers", 0, kMissesToStop);
  // The list is sorted the way the drop-down list sorts: without regard to case.
  std::stable_sort(drivers.begin(), drivers.end(),
                   [](const std::string& a, const std::string& b) { return ToLowerAscii(a) < ToLowerAscii(b); });
  return drivers;
}

int InitialDriverIndex(const std::vector<std::string>& drivers, const std::string& saved) {
  if (drivers.empty()) return -1;
  if (!saved.empty())
    for (size_t i = 0; i < drivers.size(); ++i)
      if (drivers[i] == saved) return static_cast<int>(i);
  // A saved driver that is no longer listed falls back to the first entry.
  return 0;
}

void RememberDriver(const std::string& driver) { WriteSetting("Sort via Driver", "Driver", driver); }
std::string SavedDriver() { return ReadSetting("Sort via Driver", "Driver"); }

}  // namespace tessaron
