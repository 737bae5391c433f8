#include "catalogue/CatalogueBuild.h"

#include <malloc.h>

#include <cerrno>
#include <utility>

#include "catalogue/BuildProgress.h"
#include "catalogue/DriverList.h"
#include "catalogue/FullList.h"
#include "catalogue/ListingParsers.h"
#include "catalogue/MameCapture.h"
#include "catalogue/NewGamesReport.h"
#include "catalogue/PreparedFullList.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "shell/Numbers.h"
#include "shell/ReportSystemError.h"
#include "shell/UserPrompts.h"

namespace tessaron {
namespace {

// A step's own percentage in the splash's text, passed on only when it changes: the splash would
// show the same text again, and a terminal gets one line per step instead of thousands. The bar
// follows the whole build.
class PercentStatus {
 public:
  PercentStatus(bool on, BuildStep step, std::string prefix) : on_(on), step_(step), prefix_(std::move(prefix)) {}
  ~PercentStatus() { ReportBuildStep(step_, 1.0); }
  void Show(double part, double whole) {
    if (!on_ || whole <= 0) return;
    const int percent = RoundToInt(part / whole * 100.0);
    if (percent == last_) return;
    last_ = percent;
    Prompts().Status(prefix_ + std::to_string(percent) + "%");
    ReportBuildStep(step_, part / whole);
  }
  ListingProgress Listing() {
    return [this](size_t pos, size_t len) { Show(static_cast<double>(pos), static_cast<double>(len)); };
  }

 private:
  bool on_;
  BuildStep step_;
  std::string prefix_;
  int last_ = -1;
};

bool SaveFailed(const char* routine) {
  ReportSystemError(routine, errno);
  return false;
}

// The listings go to the program folder and the catalogue to its Data folder. When they take no
// writes, that is what the user must hear, not that MAME listed nothing.
bool FoldersTakeWrites() {
  for (const std::string& folder : {ProgramFolder(), DataFolder()}) {
    MakeFolder(folder);
    if (const int error = FolderWriteError(folder)) {
      ShowMessage("Tessaron can't write to its folder " + folder + " (" + SystemErrorText(error) +
                      "), so the catalogue can't be built. Give it a folder it may write to.",
                  MsgIcon::Critical);
      return false;
    }
  }
  return true;
}

// The facts come with the Info listing; a listing reused from an earlier run brings none and the
// file of that run stays.
void SaveCapturedFacts() {
  auto facts = TakeCapturedMachineFacts();
  if (!facts) return;
  if (facts->empty()) {
    DeleteFileIfExists(MachineFactsFilePath());
    return;
  }
  if (!WriteFileAtomically(MachineFactsFilePath(), MachineFactsTable::Serialize(*facts), true))
    ReportSystemError("Mame_SubsetsParse", errno);
}

// The full list made while -listxml ran, or else made now from the listings on disk.
PreparedFullList PreparedOrParsed(bool showStatus) {
  PercentStatus scanning(showStatus, BuildStep::kParseGames, "Scanning full list and drivers: ");
  PercentStatus clones(showStatus, BuildStep::kParseClones, "Scanning for clones: ");
  const std::string games = ListingPath(Listing::GameList), details = ListingPath(Listing::Details),
                    cloneList = ListingPath(Listing::Clones);
  if (auto aside = TakeFullListPreparedAside(games, details, cloneList)) return std::move(*aside);
  return PrepareFullList({ReadListing(games), ReadListing(details), ReadListing(cloneList)}, scanning.Listing(),
                         clones.Listing());
}

}  // namespace

bool BuildCatalogue(Catalogue& catalogue, bool showStatus, bool reportNewGames, const std::string& previousListPath) {
  const BuildProgressPlan plan(false, true, showStatus);
  if (!FoldersTakeWrites()) return false;
  // A listing MAME did not finish was reported; nothing is replaced by what the others say.
  if (!CaptureFullListings(showStatus)) return false;
  if (!previousListPath.empty()) catalogue.Load(previousListPath);
  PreparedFullList prepared = PreparedOrParsed(showStatus);
  // Nothing is replaced by an empty list: the files could not represent it, and the old
  // catalogue is worth more than none.
  if (prepared.built.roms.empty()) {
    ShowMessage(kNoGamesListed, MsgIcon::Exclamation);
    return false;
  }
  Catalogue& built = prepared.built;
  NewGamesReport newGames(catalogue, reportNewGames);
  for (int i : prepared.listingOrder) newGames.Consider(built.roms[static_cast<size_t>(i)]);
  newGames.Write(ProgramFolder());

  // The records are in their final order already; linked once, they tell which are games.
  built.SetFacts(LoadMachineFacts());
  // Devices have driver sources too, but nobody filters the list by them. The driver list reads
  // nothing of a game but its driver, so the other fields are not copied; its drivers come in
  // the order the game listing names them.
  std::vector<GameRecord> games;
  games.reserve(built.roms.size());
  for (int i : prepared.listingOrder) {
    const auto record = static_cast<size_t>(i);
    if (built.IsListed(record, true)) games.emplace_back().driver = built.roms[record].driver;
  }
  {
    PercentStatus driverList(showStatus, BuildStep::kDriverList, "Creating driver list: ");
    WriteDriverList(games, [&](int i, int upper) { driverList.Show(i, upper); });
  }

  if (showStatus) Prompts().Status("Saving index...");
  MakeFolder(DataFolder());
  if (!WriteFileAtomically(FullListFilePath(), prepared.file, true)) return SaveFailed("Mame_MakeListArray");
  ReportBuildStep(BuildStep::kSaveGames, 1.0);
  catalogue = std::move(built);
  Prompts().PumpEvents();
  return true;
}

bool BuildSubsetIndex(SubsetIndex& index, bool showStatus) {
  const BuildProgressPlan plan(true, false, showStatus);
  if (!FoldersTakeWrites()) return false;
  if (!CaptureSubsetListing(showStatus)) return false;
  SubsetIndex parsed;
  {
    PercentStatus parsing(showStatus, BuildStep::kParseSubsets, "Parsing subsets: ");
    parsed = ParseListInfo(ReadListing(ListingPath(Listing::Info)), parsing.Listing());
  }
  if (parsed.Empty()) {
    ShowMessage(kNoSubsetsListed, MsgIcon::Exclamation);
    return false;
  }
  MakeFolder(DataFolder());
  if (!parsed.Save(SubsetsFilePath())) return SaveFailed("Mame_SubsetsParse");
  index = std::move(parsed);
  SaveCapturedFacts();
  ReportBuildStep(BuildStep::kSaveSubsets, 1.0);
  return true;
}

void ReleaseFreedMemory() { ::malloc_trim(0); }

void ShareOneHeapAcrossThreads() { ::mallopt(M_ARENA_MAX, 1); }

}  // namespace tessaron
