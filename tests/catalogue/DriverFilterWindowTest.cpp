/*
 * Tests the window that narrows the game list to one driver. It offers the driver names stored in
 * the "Mame Drivers" settings, sorted, and starts on the saved choice. OK stores the pick, while
 * Cancel clears the window's driver but keeps the stored setting. Also covers InitialDriverIndex,
 * and a check that ReadDriverChoices still gives the names from an earlier, longer list.
 */
#include "catalogue/DriverFilterWindow.h"

#include <QComboBox>

#include "catalogue/DriverChoice.h"
#include "catalogue/DriverList.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ScriptedPrompts;

// Gives the combo box items in the order the window shows them.
std::vector<std::string> Entries(const DriverFilterWindow& w) {
  std::vector<std::string> v;
  for (int i = 0; i < w.driverList->count(); ++i) v.push_back(w.driverList->itemText(i).toStdString());
  return v;
}

TEST(DriverFilterWindow, OffersEveryDriverSortedAndStartsOnTheSavedOne) {
  ProgramHome home;
  ScriptedPrompts prompts;
  // Gaps are read past until five empty keys in all (2, 3, 5, 7, 8): key 9 is never reached.
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"0", "pacman"}, {"1", "galaxian"}, {"4", "cps1"}, {"6", "neogeo"}, {"9", "never"}})
    WriteSetting("Mame Drivers", key, value);
  WriteSetting("Sort via Driver", "Driver", "galaxian");
  DriverFilterWindow w;
  EXPECT_EQ(Entries(w), (std::vector<std::string>{"cps1", "galaxian", "neogeo", "pacman"}));
  EXPECT_EQ(w.driverList->currentText(), "galaxian");
  EXPECT_EQ(w.driverList->toolTip(), "Select the game driver to narrow down the list of roms.");

  // Index 3 in the sorted list is pacman.
  w.driverList->setCurrentIndex(3);
  w.OnOk();
  EXPECT_EQ(w.driver, "pacman");
  EXPECT_EQ(ReadSetting("Sort via Driver", "Driver"), "pacman");
  // Cancel empties the chosen driver but leaves the setting that OK wrote.
  w.OnCancel();
  EXPECT_EQ(w.driver, "");
  EXPECT_EQ(ReadSetting("Sort via Driver", "Driver"), "pacman");
}

TEST(DriverChoice, SavedDriverMissingOrEmptyListSelectsTheFirstOrNothing) {
  EXPECT_EQ(InitialDriverIndex({"a", "b"}, "gone"), 0);
  EXPECT_EQ(InitialDriverIndex({"a", "b"}, ""), 0);
  EXPECT_EQ(InitialDriverIndex({"a", "b"}, "b"), 1);
  // An empty list has no entry to select, so the result is -1.
  EXPECT_EQ(InitialDriverIndex({}, "b"), -1);
}

TEST(DriverChoice, RebuildWithFewerDriversStillOffersTheOldKeys) {
  ProgramHome home;
  std::vector<GameRecord> roms(3);
  roms[0].driver = "pacman";
  roms[1].driver = "galaxian";
  roms[2].driver = "cps1";
  ASSERT_TRUE(WriteDriverList(roms));
  // The second write holds only pacman, yet all three names are read back.
  roms.resize(1);
  ASSERT_TRUE(WriteDriverList(roms));
  EXPECT_EQ(ReadDriverChoices(), (std::vector<std::string>{"cps1", "galaxian", "pacman"}));
}

}  // namespace
}  // namespace tessaron
