/*
 * Carries out the catalogue and subsets commands of the command-line tool. Build settles the
 * executable and the capture timeout, builds the subset index and then the full list under one
 * progress plan, and then deletes the listing files unless --keep-listings asks to keep them. List
 * and SubsetsCommand load the files already written and print one tab-separated line per record. A
 * wrong word count or a bad option ends in Usage with code 2, and a failed load or build gives 1.
 */
#include "app/cli/CatalogueCommands.h"

#include <iostream>

#include "catalogue/BuildProgress.h"
#include "catalogue/CatalogueBuild.h"
#include "catalogue/FullList.h"
#include "catalogue/MameCapture.h"
#include "catalogue/Subsets.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron::cli {
namespace {

constexpr const char* kCatalogueUsage =
    "usage: tessaron-cli catalogue build [--mame PATH] [--timeout SECONDS] [--report] [--keep-listings]\n"
    "       tessaron-cli catalogue list";

// Both builds, as a start-up with a rebuild runs them: the subset index, then the full list
// (which reuses the Info listing), then the listing files go.
int Build(const Args& args) {
  // --mame wins over [Setup] MamePath0; either way the path must name an existing regular file.
  const std::string mame = args.Value("mame").value_or(ReadSetting("Setup", "MamePath0"));
  if (mame.empty() || !IsRegularFile(mame)) {
    std::cerr << "no MAME executable: give --mame PATH or set [Setup] MamePath0 (now \"" << mame << "\")\n";
    return 1;
  }
  CaptureOptions options;
  // --timeout must parse as a number of at least 1; "0" or a non-number prints the usage and
  // returns 2.
  if (auto t = args.Value("timeout")) {
    const auto seconds = ParseNumeric(*t);
    if (!seconds || *seconds < 1) return Usage(kCatalogueUsage);
    options.timeoutSeconds = static_cast<int>(*seconds);
  }
  // These are set before either build, so both captures use this executable and this timeout.
  SetCaptureOptions(options);
  SetReferenceMamePath(mame);

  const BuildProgressPlan plan(true, true, true);  // one percentage over both
  SubsetIndex subsets;
  const bool subsetsBuilt = BuildSubsetIndex(subsets, true);
  Catalogue catalogue;
  const bool listBuilt = BuildCatalogue(catalogue, true, args.Has("report"), FullListFilePath());
  // The listing files are deleted whether or not the builds succeeded.
  if (!args.Has("keep-listings")) DeleteListingFiles();
  std::cerr << "\n";
  if (listBuilt) std::cerr << catalogue.roms.size() << " games in " << FullListFilePath() << "\n";
  if (subsetsBuilt) std::cerr << subsets.Records().size() << " parents in " << SubsetsFilePath() << "\n";
  // Returns 0 only when both builds succeeded; the counts above are printed for each build that
  // did.
  return listBuilt && subsetsBuilt ? 0 : 1;
}

int List() {
  Catalogue catalogue;
  if (!catalogue.Load(FullListFilePath())) {
    std::cerr << "cannot load " << FullListFilePath() << "\n";
    return 1;
  }
  // Columns: short name, description, 1 for a clone or 0 for an original, the cloneOf field, and
  // the driver.
  for (const auto& r : catalogue.roms)
    std::cout << r.romName << '\t' << r.description << '\t' << (r.isClone ? 1 : 0) << '\t' << r.cloneOf << '\t'
              << r.driver << '\n';
  return 0;
}

}  // namespace

int CatalogueCommand(const Args& args) {
  // Only a lone "build" or "list" is accepted; any extra positional word gives the usage.
  if (args.Word(0) == "build" && args.words.size() == 1) return Build(args);
  if (args.Word(0) == "list" && args.words.size() == 1) return List();
  return Usage(kCatalogueUsage);
}

int SubsetsCommand(const Args& args) {
  if (args.Word(0) != "list" || args.words.size() != 1) return Usage("usage: tessaron-cli subsets list");
  SubsetIndex index;
  if (!index.Load(SubsetsFilePath())) {
    std::cerr << "cannot load " << SubsetsFilePath() << "\n";
    return 1;
  }
  for (const auto& r : index.Records()) {
    std::cout << r.parentName << '\t' << r.childCount << '\t';
    // The children follow the count on the same line, separated by single spaces, in the order
    // NumberedNames gives them.
    const auto children = NumberedNames(r.children);
    for (size_t i = 0; i < children.size(); ++i) std::cout << (i ? " " : "") << children[i];
    std::cout << '\n';
  }
  return 0;
}

}  // namespace tessaron::cli
