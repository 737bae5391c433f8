/*
 * Builds the Run With menu from the slot names and paths kept in the settings, and launches either
 * a chosen slot or a file the user picked. Executables are described by running them with -help,
 * and the descriptions are kept for the run until ForgetEmulatorDescriptions clears them.
 * UpdateRunWithMenu relies on BuildRunWithMenu having given each entry its slot number.
 */
#include "launch/EmulatorSlots.h"

#include <map>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
constexpr int kNameMisses = 6;
const char* const kDefaultNames[] = {"Emu+", "NeoMame", "Mame32", "AMame", "PMame"};
constexpr int kHelpTimeoutMs = 10000;

// One map for the whole run, keyed by executable path.
std::map<std::string, std::string>& Descriptions() {
  static std::map<std::string, std::string> descriptions;
  return descriptions;
}

bool IsDefaultName(const std::string& caption) {
  if (caption == kReferenceSlotName) return true;
  for (const char* name : kDefaultNames)
    if (caption == name) return true;
  return false;
}

// "MAME v0.251 (unknown)" gives "MAME 0.251".
std::string DescriptionOf(std::string_view helpOutput) {
  const auto lines = SplitLines(helpOutput);
  if (lines.empty()) return {};
  const std::string_view first = TrimSpace(lines.front());
  // Any first line other than "MAME v..." gives an empty description.
  if (!first.starts_with("MAME v")) return {};
  const std::string_view rest = first.substr(6);
  return "MAME " + std::string(rest.substr(0, rest.find(' ')));
}

}  // namespace

void WriteDefaultEmulatorNames() {
  // Keys 1 to 5 are written together, and only while key "1" is empty.
  if (!ReadSetting("Mame Exe Names", "1").empty()) return;
  for (int i = 0; i < 5; ++i) WriteSetting("Mame Exe Names", std::to_string(i + 1), kDefaultNames[i]);
}

std::string DescribeEmulator(const std::string& path) {
  auto& known = Descriptions();
  if (auto it = known.find(path); it != known.end()) return it->second;
  std::string description = IsRegularFile(path) ? DescriptionOf(CaptureShortOutput(path, {"-help"}, kHelpTimeoutMs)) : std::string();
  if (!description.empty() && path.starts_with("/usr/")) description += " (system)";
  // Empty descriptions are cached too, so a path that did not answer is not run again until the
  // cache is cleared.
  return known[path] = description;
}

void ForgetEmulatorDescriptions() { Descriptions().clear(); }

RunWithMenu BuildRunWithMenu() {
  RunWithMenu menu;
  menu.entries.push_back({kReferenceSlotName, 0, false});
  for (const std::string& name : ReadNumberedKeys(ConfigFilePath(), "Mame Exe Names", 1, kNameMisses)) {
    // The slot is the entry's position, not its key number, so a gap among the keys moves later
    // names onto lower slots.
    const int slot = static_cast<int>(menu.entries.size());
    menu.entries.push_back({name, slot, false});
  }
  return menu;
}

void UpdateRunWithMenu(RunWithMenu& menu, bool gameAvailable) {
  menu.runWithEnabled = gameAvailable;
  // Entries whose slot has no executable are removed, the reference entry included; the entries
  // that remain keep their slot numbers.
  std::erase_if(menu.entries, [](const RunWithEntry& entry) { return !IsRegularFile(EmulatorSlotPath(entry.slot)); });
  for (auto& entry : menu.entries) {
    entry.enabled = gameAvailable;
    // Names the user chose stay as they are; only default names are replaced by the description.
    if (!IsDefaultName(entry.caption)) continue;
    const std::string description = DescribeEmulator(EmulatorSlotPath(entry.slot));
    if (!description.empty()) entry.caption = description;
  }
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
