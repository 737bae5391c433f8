/*
 * Reads and writes the [Romset Folders] section through ReadSetting and WriteSetting. Number
 * bounds which numbered keys count for the editor's list. ReadEditorFolders and WriteEditorFolders
 * are the pair that the folder editor uses when it opens and when it is confirmed.
 */
#include "romscan/RomFolderConfig.h"

#include <map>

#include "platform/Paths.h"
#include "platform/Text.h"
#include "romscan/RomScanner.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "shell/Numbers.h"

namespace tessaron {

std::vector<std::string> ReadEditorFolders() {
  std::vector<std::string> folders;
  const auto number = ParseNumeric(ReadSetting(kRomsetFoldersSection, "Number"));
  // A missing, non-numeric or negative Number gives an empty list.
  if (!number || *number < 0) return folders;
  // Only keys that exist can name a folder, so a huge Number costs nothing.
  std::map<long long, std::string> byKey;
  for (const auto& key : ini_store::Keys(ConfigFilePath(), kRomsetFoldersSection)) {
    const auto k = ParseNumeric(key);
    // Only whole-number keys from 0 to Number are kept.
    if (!k || *k < 0 || *k > *number || *k != static_cast<double>(static_cast<long long>(*k))) continue;
    // The trimmed key must be exactly the number's own digits, so "01" or "1.0" are skipped
    // although they parse to 1, and no two keys can claim the same slot.
    if (TrimBlanks(key) != std::to_string(static_cast<long long>(*k))) continue;
    byKey.emplace(static_cast<long long>(*k), ReadSetting(kRomsetFoldersSection, key));
  }
  // The map yields keys in ascending order; gaps between keys are allowed.
  for (const auto& [key, value] : byKey)
    if (!value.empty() && FolderExists(NormaliseSeparators(value))) folders.push_back(NormaliseSeparators(value));
  return folders;
}

void WriteEditorFolders(const std::vector<std::string>& folders) {
  // An empty list writes "-1", as 0 - 1.
  WriteSetting(kRomsetFoldersSection, "Number", std::to_string(static_cast<long long>(folders.size()) - 1));
  for (size_t i = 0; i < folders.size(); ++i) WriteSetting(kRomsetFoldersSection, std::to_string(i), folders[i]);
}

std::optional<std::string> FolderToAdd(const std::string& answer) {
  if (answer.empty() || !FolderExists(answer)) return std::nullopt;
  // The appended entry gets its trailing separator here.
  return AddBackslash(answer);
}

std::string RemoveFolderQuestion(const std::string& folder) {
  return "Are you sure you want to remove the following folder?\r\n\r\n" + folder;
}

std::string ScanChosenRomFolder(Catalogue& roms, const SubsetIndex& subsets, const std::string& folder) {
  // Availability is cleared first, so only the sets in the chosen folder end up marked.
  roms.ResetAvailability();
  RomScanner(roms, subsets).ScanFolder(folder);
  return "Changed rom folder to: " + folder;
}

}  // namespace tessaron
