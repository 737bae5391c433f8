/*
 * Tests the Run With menu. BuildRunWithMenu lists the reference emulator plus the slot names in
 * "Mame Exe Names". UpdateRunWithMenu keeps only the slots whose MamePath is an executable,
 * renames the ones it can describe, and enables or disables the whole menu. RunWithSlot and
 * RunWithExecutable launch a chosen program for a LaunchTarget. LaunchFixture supplies the program
 * folder, the collected prompts_, Target and ArgsSeen.
 */
#include "launch/EmulatorSlots.h"

#include "launch/LaunchFixture.h"

namespace tessaron {
namespace {

using test::LaunchFixture;

std::vector<std::string> Captions(const RunWithMenu& menu) {
  std::vector<std::string> out;
  for (const auto& e : menu.entries) out.push_back(e.caption);
  return out;
}

std::vector<bool> Enabled(const RunWithMenu& menu) {
  std::vector<bool> out;
  for (const auto& e : menu.entries) out.push_back(e.enabled);
  return out;
}

class EmulatorSlotsTest : public LaunchFixture {};

TEST_F(EmulatorSlotsTest, OnlySlotsWithTheirProgramAreOfferedNamedByWhatTheyAre) {
  // Clears remembered descriptions, so the fake program's version output is read fresh here and
  // does not linger afterwards.
  ForgetEmulatorDescriptions();
  WriteDefaultEmulatorNames();
  WriteSetting("Mame Exe Names", "2", "My Neo");
  WriteDefaultEmulatorNames();  // key 1 is there now: nothing is rewritten
  RunWithMenu menu = BuildRunWithMenu();
  // Before any paths are checked, every default or user name is listed after the reference entry.
  EXPECT_EQ(Captions(menu),
            (std::vector<std::string>{"Dos Mame (Reference)", "Emu+", "My Neo", "Mame32", "AMame", "PMame"}));
  const std::string current = home_ / "current/mame";
  // This script answers -help with a version line, and that line gives slot 1 its caption. Slot 2
  // points at the same program but keeps its user-given name.
  test::WriteFile(current, "#!/bin/sh\n[ \"$1\" = -help ] && echo 'MAME v0.251 (unknown)'\n");
  ::chmod(current.c_str(), 0755);
  WriteSetting("Setup", "MamePath1", current);
  WriteSetting("Setup", "MamePath2", current);  // a name of the user's own stays
  WriteSetting("Setup", "MamePath3", test::CopyFakeMame("fakemame-launch-classic.sh", home_ / "m32/mame32.exe"));
  WriteSetting("Setup", "MamePath4", home_ / "m32");  // a folder is no executable

  // Slot 4 is a folder and the later slots have no path, so only four entries remain.
  UpdateRunWithMenu(menu, true);
  EXPECT_TRUE(menu.runWithEnabled);
  EXPECT_EQ(Captions(menu), (std::vector<std::string>{"Dos Mame (Reference)", "MAME 0.251", "My Neo", "Mame32"}));
  // The fourth entry keeps slot 3, so entries launch by slot number, not by position.
  EXPECT_EQ(menu.entries[3].slot, 3);
  EXPECT_EQ(Enabled(menu), std::vector<bool>(4, true));
  menu = BuildRunWithMenu();
  // With false, the Run With item and every entry are disabled.
  UpdateRunWithMenu(menu, false);
  EXPECT_FALSE(menu.runWithEnabled);
  EXPECT_EQ(Enabled(menu), std::vector<bool>(4, false));
  // The system's own MAME says which it is.
  if (IsRegularFile("/usr/games/mame")) EXPECT_TRUE(DescribeEmulator("/usr/games/mame").ends_with(" (system)"));
  ForgetEmulatorDescriptions();
}

TEST_F(EmulatorSlotsTest, EntriesCloseGapsAndLaunchTheirOwnSlotNumber) {
  WriteSetting("Mame Exe Names", "1", "One");
  WriteSetting("Mame Exe Names", "2", "Two");
  WriteSetting("Mame Exe Names", "4", "Four");
  WriteSetting("Mame Exe Names", "9", "Nine");   // five misses (3, 5, 6, 7, 8) before it: still read
  WriteSetting("Mame Exe Names", "11", "Gone");  // the sixth miss (10) ends the list
  const RunWithMenu menu = BuildRunWithMenu();
  EXPECT_EQ(Captions(menu), (std::vector<std::string>{"Dos Mame (Reference)", "One", "Two", "Four", "Nine"}));
  // The list closes the gap left by the missing key 3, so "Four" becomes entry 3 and carries slot
  // 3.
  EXPECT_EQ(menu.entries[3].slot, 3);

  // Entry 3 ("Four") launches [Setup] MamePath3, an executable whose name holds mame32.exe.
  WriteSetting("Setup", "MamePath3", test::CopyFakeMame("fakemame-launch-classic.sh", home_ / "m32/mame32.exe"));
  LaunchTarget t = Target();
  RunWithSlot(t, menu.entries[3].slot);
  // The fake program records what it was given, and the launch shows up as the game name and
  // -quit.
  EXPECT_EQ(ArgsSeen(), (std::vector<std::string>{"pong", "-quit"}));

  prompts_.messages.clear();
  // Slot 4 has no executable path here, so the launch is refused with an exclamation message.
  RunWithSlot(t, 4);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, "Couldn't find that version of Mame to run!");
  EXPECT_EQ(prompts_.messages[0].icon, MsgIcon::Exclamation);
}

TEST_F(EmulatorSlotsTest, RunWithFileRemembersItsFolder) {
  std::string folder;
  // With no folder remembered yet, the start folder is the emulator folder.
  EXPECT_EQ(RunWithStartFolder(folder), MameFolder());
  const std::string other = test::CopyFakeMame("fakemame-launch-classic.sh", home_ / "Elsewhere/mame");
  LaunchTarget t = Target();
  RunWithExecutable(t, other, folder);
  // After a launch, the folder remembers the executable's directory, ending in a slash.
  EXPECT_EQ(folder, home_ / "Elsewhere/");
  EXPECT_EQ(ArgsSeen().front(), "pong");
  // A path that does not exist launches nothing and leaves the remembered folder unchanged.
  RunWithExecutable(t, home_ / "Nowhere/mame", folder);
  EXPECT_EQ(folder, home_ / "Elsewhere/");
}

}  // namespace
}  // namespace tessaron
