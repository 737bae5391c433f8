#include "launch/EmulatorSlots.h"

#include "platform/Paths.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
constexpr int kNameMisses = 6;
}  // namespace

void WriteDefaultEmulatorNames() {
  if (!ReadSetting("Mame Exe Names", "1").empty()) return;
  const char* names[] = {"Emu+", "NeoMame", "Mame32", "AMame", "PMame"};
  for (int i = 0; i < 5; ++i) WriteSetting("Mame Exe Names", std::to_string(i + 1), names[i]);
}

RunWithMenu BuildRunWithMenu() {
  RunWithMenu menu;
  menu.entries.push_back({kReferenceSlotName, 0, false});
  for (const std::string& name : ReadNumberedKeys(ConfigFilePath(), "Mame Exe Names", 1, kNameMisses)) {
    const int slot = static_cast<int>(menu.entries.size());
    menu.entries.push_back({name, slot, false});
  }
  return menu;
}

void UpdateRunWithMenu(RunWithMenu& menu, bool gameAvailable) {
  menu.runWithEnabled = gameAvailable;
  for (auto& entry : menu.entries) entry.enabled = gameAvailable && IsRegularFile(EmulatorSlotPath(entry.slot));
}

std::string EmulatorSlotPath(int slot) { return ReadSetting("Setup", "MamePath" + std::to_string(slot)); }

void RunWithSlot(LaunchTarget& target, int slot) {
  const std::string path = EmulatorSlotPath(slot);
  if (!IsRegularFile(path)) {
    ShowMessage("Couldn't find that version of Mame to run!", MsgIcon::Exclamation);
    return;
  }
  RunGame(target, path);
}

std::string RunWithStartFolder(std::string& runWithFolder) {
  if (runWithFolder.empty()) runWithFolder = MameFolder();
  return runWithFolder;
}

void RunWithExecutable(LaunchTarget& target, const std::string& chosen, std::string& runWithFolder) {
  if (chosen.empty() || !IsRegularFile(chosen)) return;
  runWithFolder = FolderOf(chosen);
  RunGame(target, chosen);
}

}  // namespace tessaron
