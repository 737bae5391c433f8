/*
 * Turns a MAME's -showconfig answer into the folder lists a front-end searches, and caches the
 * result per executable path. Most lists come from showconfig values. History and category folders
 * come from the ui.ini in the first inipath folder holding one, or from MAME's defaults when it
 * has none. The cache is emptied at the first call after MameConfigProbeGeneration changes, so
 * results follow the probe answers they were built from.
 */
#include "launch/MameFolders.h"

#include <map>

#include "platform/Paths.h"
#include "shell/Config.h"

namespace tessaron {

namespace {

// Appends name and "/" to each folder; MamePathList already ends folders in "/", so "/a/art/" with
// "snap" gives "/a/art/snap/".
std::vector<std::string> SubFolders(const std::vector<std::string>& folders, const std::string& name) {
  std::vector<std::string> out;
  out.reserve(folders.size());
  for (const std::string& folder : folders) out.push_back(folder + name + "/");
  return out;
}

std::string FindUiIni(const MameConfigProbe& probe, std::string_view mameFolder) {
  return FindInFolders(MamePathList(ShowConfigValue(probe.showConfig, "inipath"), mameFolder), {"ui.ini"});
}

}  // namespace

MameFolders MameFoldersFrom(const MameConfigProbe& probe, std::string_view mameFolder) {
  MameFolders folders;
  // A probe without a rompath line leaves current false and every list empty.
  if (!probe.current) return folders;
  folders.current = true;
  const auto value = [&](std::string_view name) { return ShowConfigValue(probe.showConfig, name); };
  folders.romFolders = MamePathList(probe.rompath, mameFolder);
  const std::vector<std::string> art = MamePathList(value("artpath"), mameFolder);
  folders.snapshotFolders = MamePathList(value("snapshot_directory"), mameFolder);
  // snapshot_directory entries come first, then each artpath folder's snap, keeping MAME's search
  // order.
  for (const std::string& folder : SubFolders(art, "snap")) folders.snapshotFolders.push_back(folder);
  folders.flyerFolders = SubFolders(art, "flyers");
  folders.iconFolders = SubFolders(art, "icons");
  folders.uiIniPath = FindUiIni(probe, mameFolder);
  // With no ui.ini the text is empty, so every uiPath lookup falls back to its default.
  const std::string uiIni = folders.uiIniPath.empty() ? std::string() : ReadWholeFile(folders.uiIniPath);
  const auto uiPath = [&](std::string_view name, const char* byDefault) {
    const std::string configured = ShowConfigValue(uiIni, name);
    // An empty or absent setting uses byDefault; for historypath that gives history, dats and
    // MAME's own folder.
    return MamePathList(configured.empty() ? byDefault : configured, mameFolder);
  };
  folders.historyFolders = uiPath("historypath", kDefaultHistoryPath);
  folders.categoryFolders = uiPath("categorypath", kDefaultCategoryPath);
  return folders;
}

const MameFolders& MameFoldersOf(const std::string& mamePath) {
  // Worked out once per answer of MAME's: the info panel asks for the history folders on every
  // selection, and ui.ini need not be found and read each time.
  static std::map<std::string, MameFolders> known;
  // Starts at the generation current on the first call; a later ForgetMameConfigProbes makes the
  // two differ, and the map is cleared once.
  static unsigned generation = MameConfigProbeGeneration();
  if (generation != MameConfigProbeGeneration()) {
    known.clear();
    generation = MameConfigProbeGeneration();
  }
  if (auto it = known.find(mamePath); it != known.end()) return it->second;
  // Map entries keep their address across insertions, so the returned reference stays valid until
  // a generation change clears the map.
  return known[mamePath] = MameFoldersFrom(ProbeMameConfig(mamePath), FolderOf(mamePath));
}

const MameFolders& ReferenceMameFolders() { return MameFoldersOf(ReferenceMamePath()); }

}  // namespace tessaron
