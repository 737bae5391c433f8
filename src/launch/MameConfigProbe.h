#pragma once
// What current MAME says about its own settings. MAME answers -showconfig with "name  value"
// lines; those are the folders a user of current MAME has set up (rompath, snapshot_directory,
// inipath, ...), so the front-end looks where MAME looks. A DOS-era MAME does not know the
// switch and its folders stay beside the executable.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

struct MameConfigProbe {
  bool current = false;    // answered -showconfig with its settings
  std::string rompath;     // its rompath setting, when current
  std::string showConfig;  // the whole answer
};

// Asks the emulator for -showconfig once per path and run of the program. The answer stays valid
// until ForgetMameConfigProbes.
const MameConfigProbe& ProbeMameConfig(const std::string& emulatorPath);
// Forgets what was learnt (tests swap executables under one path).
void ForgetMameConfigProbes();
// Counts the ForgetMameConfigProbes calls, so that what is worked out from an answer can be kept
// as long as the answer is.
unsigned MameConfigProbeGeneration();

// The value of a "name  value" line of -showconfig output (or of MAME's ini files, which have
// the same shape); nullopt when there is none, and "" for ShowConfigValue.
std::optional<std::string> FindShowConfigValue(std::string_view output, std::string_view name);
std::string ShowConfigValue(std::string_view output, std::string_view name);
// MAME's own expansion of a path: "$NAME" and "${NAME}" become the environment's values ("" when
// unset) and a leading "~" the home folder.
std::string ExpandVariables(std::string_view value);
// A ";"-separated MAME path list as folders with a trailing "/": expanded, and a relative entry
// taken from baseFolder (the folder MAME runs in). Empty entries are dropped.
std::vector<std::string> MamePathList(std::string_view value, std::string_view baseFolder);

}  // namespace tessaron
