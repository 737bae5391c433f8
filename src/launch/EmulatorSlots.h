#pragma once
// Emulator slots: other MAME builds the user keeps besides the reference one, offered in the Run
// With menu. Their names live in [Mame Exe Names], their paths in [Setup] "MamePath" + slot.
#include <string>
#include <vector>

#include "launch/RunGame.h"

namespace tessaron {

inline constexpr const char* kReferenceSlotName = "Dos Mame (Reference)";
inline constexpr const char* kRunWithDialogTitle = "Select Mame...";
// Programs here carry no extension: the dialog lists the files the user may run.
inline constexpr const char* kRunWithFilter = "Programs|*|";

// Writes the default names ("Emu+", "NeoMame", "Mame32", "AMame", "PMame") when key "1" is empty.
void WriteDefaultEmulatorNames();

struct RunWithEntry {
  std::string caption;
  int slot = 0;  // launches [Setup] "MamePath" + slot
  bool enabled = false;
};

struct RunWithMenu {
  bool runWithEnabled = false;     // the "Run With..." entry
  std::vector<RunWithEntry> entries;  // entry 0 is the reference MAME
};

// The menu's entries: the reference MAME, then every non-empty name read until the sixth empty
// key; entry k launches slot k, whichever key its caption came from.
RunWithMenu BuildRunWithMenu();
// Before the menu shows: only the slots whose executable exists stay, captioned by what MAME
// says it is when the name is one of the defaults; all disabled for a game without its romset.
void UpdateRunWithMenu(RunWithMenu& menu, bool gameAvailable);
// What the executable says it is: "MAME 0.251" from the first line of its -help, with " (system)"
// for one the system installed under /usr; "" when it does not answer as MAME. Asked once per path.
std::string DescribeEmulator(const std::string& path);
void ForgetEmulatorDescriptions();

std::string EmulatorSlotPath(int slot);
// Slot entry k chosen: RunGame with that slot's executable, or "Couldn't find that version of
// Mame to run!".
void RunWithSlot(LaunchTarget& target, int slot);
// "Run With..." chosen with the file the dialog returned (the dialog starts in runWithFolder,
// which becomes the chosen file's folder).
void RunWithExecutable(LaunchTarget& target, const std::string& chosen, std::string& runWithFolder);
// Where the "Run With..." dialog starts: runWithFolder, or the reference MAME's folder at first.
std::string RunWithStartFolder(std::string& runWithFolder);

}  // namespace tessaron
