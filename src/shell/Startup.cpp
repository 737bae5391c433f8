#include "shell/Startup.h"

#include "catalogue/BuildProgress.h"
#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "launch/Rompath.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
const std::string kSep = "\r\n\r\n";

void Stage(const char* status, int progress) {
  if (status) Prompts().Status(status);
  if (progress >= 0) Prompts().Progress(progress);
  Prompts().PumpEvents();
}

bool Ask(const std::string& text, const std::string& title = kAppTitle) {
  return AskYesNo(text, title) == MsgAnswer::Yes;
}

// How the MAME was found at stage 1.
enum class MameFound { No, Configured, FromTheSystem };

// A first run on a system with its own MAME needs nothing from the user: that MAME is taken as
// set-up's OK would take it.
bool TakeSystemMame(StartupHost& host) {
  const std::string system = host.SystemMame();
  if (system.empty()) return false;
  WriteSetting("Setup", "MamePath0", system);
  WriteSetting("Setup", "FileSize0", std::to_string(FileSizeOf(system)));
  SetReferenceMamePath(system);
  return true;
}

// Stage 1.
MameFound FindMame(StartupHost& host) {
  std::string path = ReadSetting("Setup", "MamePath0");
  SetReferenceMamePath(path);
  if (FileExists(path)) return MameFound::Configured;
  if (path.empty() && TakeSystemMame(host)) return MameFound::FromTheSystem;
  const char* question = path.empty() ? startup_text::kFirstRun : startup_text::kPathInvalid;
  if (!Ask(question, "Question")) return MameFound::No;
  path = host.ShowSetupWindow();
  SetReferenceMamePath(path);
  if (path.empty()) {
    ShowMessage(startup_text::kPathNotSet);
    return MameFound::No;
  }
  return MameFound::Configured;
}

// Stage 2: true when the catalogue must be rebuilt for a new MAME.
bool CheckNewVersion() {
  const std::optional<double> stored = ParseNumeric(ReadSetting("Setup", "FileSize0"));
  if (!stored) return false;
  const long long size = FileSizeOf(ReferenceMamePath());
  if (*stored == static_cast<double>(size)) return false;
  if (Ask(startup_text::kNewVersion, "Question")) {
    DeleteFileIfExists(SubsetsFilePath());
    WriteSetting("Setup", "FileSize0", std::to_string(size));
    return true;
  }
  if (Ask(startup_text::kStopBothering, "Question")) WriteSetting("Setup", "FileSize0", std::to_string(size));
  return false;
}

void ApplyConfiguredSkin(StartupHost& host) {
  const std::string skinFile = BitmapsFolder() + ReadSetting("Skin", "Name") + "/skin.ini";
  if (FileExists(skinFile)) {
    host.ApplySkin(skinFile);
    return;
  }
  // The window falls back to the shipped skin and tells the user which one was missing.
  WriteSetting("Skin", "Name", "original");
  host.ApplySkin(skinFile);
}

// ask: whether a missing file is built only after a Yes.
bool LoadOrBuildSubsets(StartupHost& host, bool rebuild, bool ask) {
  const std::string path = SubsetsFilePath();
  if (!rebuild && FileExists(path) && host.LoadSubsets(path)) return true;
  if (!rebuild && ask && !Ask(startup_text::kSubsetsMissing)) {
    ShowMessage(std::string("Tessaron needs to subset data to display roms properly.") + kSep +
                    "If you're having problems, try freeing up hard drive space.",
                MsgIcon::Critical);
    return false;
  }
  host.BuildSubsets();
  return true;
}

void BuildFullListIfMissing(StartupHost& host, bool rebuild, bool ask) {
  const std::string path = FullListFilePath();
  if (FileExists(path) && !rebuild) return;
  if (!rebuild && ask && !Ask(startup_text::kListDataMissing, "List data")) return;
  host.BuildFullList(rebuild, path);
}

bool LoadCatalogue(StartupHost& host) {
  if (host.LoadCatalogue(FullListFilePath())) return true;
  if (Ask(startup_text::kListDataUnloadable)) {
    host.BuildFullList(false, "");
    return true;
  }
  ShowMessage(std::string("Tessaron needs to create a data list to work.") + kSep +
                  "If one isn't created, or already exists, you can't use Tessaron." + kSep +
                  "If you're having problems creating one, try freeing up some hard drive space. If that still "
                  "doesn't work, send us an email!",
              MsgIcon::Exclamation);
  return false;
}

// Stages 4 to 6. What is built on the way, subset index and full list alike, is one build to the
// splash bar: it fills once over all of it, and the stages' own values wait until it is done.
bool LoadOrBuildCatalogue(StartupHost& host, bool rebuild, bool ask) {
  const bool buildSubsets = rebuild || !FileExists(SubsetsFilePath());
  const bool buildList = rebuild || !FileExists(FullListFilePath());
  const bool building = buildSubsets || buildList;
  const BuildProgressPlan plan(buildSubsets, buildList, true);
  Stage("Loading subsets data...", building ? -1 : 46);
  if (!LoadOrBuildSubsets(host, rebuild, ask)) return false;
  Stage("Loading rom list...", building ? -1 : 40);
  BuildFullListIfMissing(host, rebuild, ask);
  Stage(nullptr, building ? -1 : 43);
  return LoadCatalogue(host);
}

void RestoreSortFilter(StartupHost& host) {
  const std::string value = ReadSetting("Rom List", "SortFilter");
  auto n = ParseNumeric(value);
  auto entry = n ? RoundToInt32(*n) : std::nullopt;
  host.ResetVisibleList();
  if (entry && *entry >= 0 && *entry <= 8) host.ApplySortFilter(*entry);
}
}  // namespace

StartupOutcome RunStartupSequence(StartupHost& host) {
  Stage(nullptr, 0);
  // A run cut short last time may have left MAME's configuration changed.
  RestoreInterruptedRompath();
  host.LoadEmulatorMenus();

  Stage("Finding Mame...", 10);
  const MameFound found = FindMame(host);
  if (found == MameFound::No) return StartupOutcome::ShutDown;
  const bool ask = found != MameFound::FromTheSystem;

  Stage(nullptr, 15);
  const bool rebuild = CheckNewVersion();

  Stage("Loading GUI...", 20);
  ApplyConfiguredSkin(host);
  MakeFolder(DataFolder());

  if (!LoadOrBuildCatalogue(host, rebuild, ask)) return StartupOutcome::ShutDown;

  Stage("Loading settings class...", 50);
  host.LoadSettingsDatabase(DataFolder() + "settings.dat");

  Stage("Searching for roms...", 60);
  host.ReadRomFolders();
  Stage(nullptr, 62);
  host.ScanRomFolders();

  Stage("Getting text height...", -1);
  host.MeasureRowHeight();

  Stage("Running through sort filter...", 80);
  RestoreSortFilter(host);

  Stage("Checking snapshot folders...", 90);
  host.ReadPictureFolders();
  Stage(nullptr, 95);
  host.ReadPictureExtensions();
  Stage(nullptr, 100);

  host.Finish();
  return StartupOutcome::Ready;
}

}  // namespace tessaron
