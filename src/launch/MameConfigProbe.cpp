/*
 * Runs an emulator with -showconfig at most once per path, keeps each answer in a static map, and
 * parses MAME's "name value" lines and ";"-separated path lists. ProbeMameConfig fills the map.
 * ForgetMameConfigProbes empties it and bumps a counter that other caches compare against to know
 * their derived results are stale. FindShowConfigValue takes the first line whose name is followed
 * by a blank. MamePathList passes each entry through ExpandVariables before joining relative ones
 * to the base folder.
 */
#include "launch/MameConfigProbe.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace tessaron {

namespace {

// A function-local static, built on first use; std::map keeps element addresses across insertions,
// so references handed out by ProbeMameConfig stay valid until ForgetMameConfigProbes clears it.
std::map<std::string, MameConfigProbe>& Probes() {
  static std::map<std::string, MameConfigProbe> probes;
  return probes;
}

constexpr int kProbeTimeoutMs = 15000;
bool IsVariableChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

unsigned& Generation() {
  static unsigned generation = 0;
  return generation;
}

}  // namespace

const MameConfigProbe& ProbeMameConfig(const std::string& emulatorPath) {
  auto& probes = Probes();
  // A path asked before returns its stored answer, even the empty one kept for a file that was
  // missing at the time.
  if (auto it = probes.find(emulatorPath); it != probes.end()) return it->second;
  MameConfigProbe probe;
  // A file that is not there cannot be asked; the launch reports it when it starts it.
  if (IsRegularFile(emulatorPath)) {
    // current is set only when the output has a rompath line, whatever else the program printed.
    probe.showConfig = CaptureShortOutput(emulatorPath, {"-showconfig"}, kProbeTimeoutMs);
    const auto rompath = FindShowConfigValue(probe.showConfig, "rompath");
    probe.current = rompath.has_value();
    probe.rompath = rompath.value_or("");
  }
  // The probe is stored even when the file was missing or gave no rompath, so neither case is
  // asked again.
  return probes[emulatorPath] = std::move(probe);
}

void ForgetMameConfigProbes() {
  Probes().clear();
  ++Generation();
}

unsigned MameConfigProbeGeneration() { return Generation(); }

std::string ShowConfigValue(std::string_view output, std::string_view name) {
  return FindShowConfigValue(output, name).value_or("");
}

std::optional<std::string> FindShowConfigValue(std::string_view output, std::string_view name) {
  for (std::string_view line : SplitLines(output)) {
    line = TrimSpace(line);
    // The name must be followed by a space or tab, so "rompath" does not match "rompathx ...", and
    // a line holding only the name is skipped.
    if (!line.starts_with(name) || line.size() == name.size()) continue;
    if (line[name.size()] != ' ' && line[name.size()] != '\t') continue;
    std::string_view value = TrimBlanks(line.substr(name.size()));
    // MAME's ini files quote a value holding blanks.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return std::nullopt;
}

std::string ExpandVariables(std::string_view value) {
  std::string out;
  // Only "~" alone or "~/..." takes HOME; "~user" stays as written. An unset HOME leaves just the
  // rest, so "~/roms" gives "/roms".
  if (value == "~" || value.starts_with("~/")) {
    const char* home = std::getenv("HOME");
    out = home ? home : "";
    value.remove_prefix(1);
  }
  for (size_t i = 0; i < value.size();) {
    if (value[i] != '$') {
      out += value[i++];
      continue;
    }
    size_t start = i + 1, end = start;
    const bool braced = start < value.size() && value[start] == '{';
    // For "${", start moves past the brace and end lands on the closing one; an unclosed brace
    // gives npos.
    if (braced) end = value.find('}', ++start);
    else
      while (end < value.size() && IsVariableChar(value[end])) ++end;
    // With no name after "$" (as in "$/" or "${}") or no closing brace, the "$" is copied as text
    // and scanning goes on at the next character.
    if (end == std::string_view::npos || end == start) {
      out += value[i++];
      continue;
    }
    const char* env = std::getenv(std::string(value.substr(start, end - start)).c_str());
    if (env) out += env;
    // Skips the closing brace too, so "${HOME}/x" resumes at "/x".
    i = braced ? end + 1 : end;
  }
  return out;
}

std::vector<std::string> MamePathList(std::string_view value, std::string_view baseFolder) {
  std::vector<std::string> folders;
  // The <= lets an empty list or a trailing ";" yield a last empty entry, dropped below; start =
  // end + 1 past the size ends the loop.
  for (size_t start = 0; start <= value.size();) {
    size_t end = value.find(';', start);
    if (end == std::string_view::npos) end = value.size();
    const std::string entry = ExpandVariables(TrimBlanks(value.substr(start, end - start)));
    start = end + 1;
    if (entry.empty()) continue;
    // An entry starting with "/" is kept as it is; "." stands for baseFolder itself, and any other
    // relative entry is appended to it.
    const std::string folder = entry.front() == '/' ? entry : AddBackslash(baseFolder) + (entry == "." ? "" : entry);
    folders.push_back(AddBackslash(folder));
  }
  return folders;
}

}  // namespace tessaron
