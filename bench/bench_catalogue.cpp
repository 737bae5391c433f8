// The catalogue build against the MAME on this machine (or, without one, listings of the same
// size made up here): the whole build beside MAME alone running the same four listings, with the
// build's own processor time and peak memory, and the steps of the full-list build with the
// listings already captured.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "catalogue/BuildProgress.h"
#include "catalogue/CatalogueBuild.h"
#include "catalogue/FullList.h"
#include "catalogue/ListingParsers.h"
#include "catalogue/MameCapture.h"
#include "catalogue/Subsets.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "shell/Config.h"

namespace {
using namespace tessaron;

const std::string kMame = "/usr/games/mame";
std::string g_home;

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Peak resident memory of this process since the last ResetPeak, in KiB.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// MAME on its own, each listing written to /dev/null.
double MameAlone() {
  return SecondsOf([] {
    for (const char* option : {"-listfull", "-listsource", "-listclones", "-listxml"}) ShellAndWait(kMame, {option}, false);
  });
}

// Both builds from nothing, as "tessaron-cli catalogue build" runs them; a first build in a
// program folder finds out the dialect of its MAME, later ones know it.
double WholeBuild(bool dialectKnown = false) {
  DeleteListingFiles();
  if (!dialectKnown) ForgetMameDialects();
  return SecondsOf([] {
    const BuildProgressPlan plan(true, true, true);  // one build, as the command line plans it
    SubsetIndex index;
    Catalogue catalogue;
    BuildSubsetIndex(index, true);
    BuildCatalogue(catalogue, true, false, "");
  });
}

// The steps below start from captured listings; without a run of the pair benchmark before them
// they are captured here, untimed.
void EnsureListings() {
  if (IsRegularFile(kMame) && !FileExists(ListingPath(Listing::GameList))) WholeBuild();
}

struct OwnUsage {
  double userSeconds, systemSeconds;
  long contextSwitches;
};
OwnUsage OwnUsageNow() {
  rusage r {};
  ::getrusage(RUSAGE_SELF, &r);
  return {r.ru_utime.tv_sec + r.ru_utime.tv_usec / 1e6, r.ru_stime.tv_sec + r.ru_stime.tv_usec / 1e6,
          r.ru_nvcsw + r.ru_nivcsw};
}

// The build beside MAME alone running its four listings to /dev/null, in pairs whose order
// alternates, so whatever else loads the machine weighs on both sides alike. The time is the
// build's; "ratio" is the builds' time over MAME's alone; the build's own processor time, context
// switches and peak memory are those of this process (MAME's are not in them). Argument 0 is a
// first build in the program folder, 1 a build that knows the dialect from an earlier one.
void BM_BuildBesideMameAlone(benchmark::State& state) {
  if (!IsRegularFile(kMame)) return state.SkipWithError("no MAME at /usr/games/mame");
  const bool dialectKnown = state.range(0) != 0;
  if (dialectKnown && !FileExists(FullListFilePath())) WholeBuild();  // an earlier build found it out
  double alone = 0, built = 0;
  OwnUsage own {0, 0, 0};
  long peakKb = 0;
  int pair = 0;
  for (auto _ : state) {
    if (pair % 2 == 1) alone += MameAlone();
    const OwnUsage before = OwnUsageNow();
    ResetPeak();
    const double seconds = WholeBuild(dialectKnown);
    const OwnUsage after = OwnUsageNow();
    peakKb = std::max(peakKb, PeakKb());
    if (pair++ % 2 == 0) alone += MameAlone();
    built += seconds;
    own = {own.userSeconds + after.userSeconds - before.userSeconds,
           own.systemSeconds + after.systemSeconds - before.systemSeconds,
           own.contextSwitches + after.contextSwitches - before.contextSwitches};
    state.SetIterationTime(seconds);
  }
  const double pairs = std::max(pair, 1);
  state.counters["ratio"] = alone > 0 ? built / alone : 0;
  state.counters["mame_alone_s"] = alone / pairs;
  state.counters["own_user_s"] = own.userSeconds / pairs;
  state.counters["own_sys_s"] = own.systemSeconds / pairs;
  state.counters["own_ctx_switches"] = static_cast<double>(own.contextSwitches) / pairs;
  state.counters["peak_MB"] = peakKb / 1024.0;
}

// Without a MAME: listings shaped like a current build's, 45,294 games of which 26,051 clones.
void WriteMadeUpListings() {
  std::string full = "Name:             Description:\n", source, clones = "Name:            Clone of:\n", info;
  for (int i = 0; i < 45294; ++i) {
    const std::string name = "g" + std::to_string(i * 7919 % 100000);
    full += name + std::string(18 - std::min<size_t>(17, name.size()), ' ') + "\"Game " + std::to_string(i * 31 % 45294) + " (set " + std::to_string(i % 3) + ")\"\n";
    source += name + "          drivers/d" + std::to_string(i % 5623) + ".cpp\n";
    if (i % 26 < 15) {
      const std::string parent = "g" + std::to_string((i - i % 26) * 7919 % 100000);
      clones += name + "          " + parent + "\n";
      info += "game (\r\n\tname " + name + "\r\n\tromof " + parent + "\r\n)\r\n";
    }
  }
  WriteTextFile(ListingPath(Listing::GameList), full);
  WriteTextFile(ListingPath(Listing::Details), source);
  WriteTextFile(ListingPath(Listing::Clones), clones);
  WriteTextFile(ListingPath(Listing::Info), info);
}

void BM_MakeListArrayWithListingsCaptured(benchmark::State& state) {
  EnsureListings();
  for (auto _ : state) {
    Catalogue catalogue;
    if (!BuildCatalogue(catalogue, false, false, "")) state.SkipWithError("build failed");
    state.counters["games"] = static_cast<double>(catalogue.roms.size());
  }
}

void BM_ParseSortSave(benchmark::State& state) {
  EnsureListings();
  for (auto _ : state) {
    const DriverTable drivers(ReadListing(ListingPath(Listing::Details)));
    Catalogue catalogue;
    catalogue.Assign(ParseGameListing(ReadListing(ListingPath(Listing::GameList)), drivers));
    if (!SaveFullList(catalogue, FullListFilePath())) state.SkipWithError("save failed");
  }
}

void BM_LoadFullList(benchmark::State& state) {
  EnsureListings();
  for (auto _ : state) {
    Catalogue catalogue;
    if (!catalogue.Load(FullListFilePath())) state.SkipWithError("load failed");
    state.counters["games"] = static_cast<double>(catalogue.roms.size());
  }
}

void BM_SubsetsParseWithListingCaptured(benchmark::State& state) {
  EnsureListings();
  for (auto _ : state) {
    SubsetIndex index;
    if (!BuildSubsetIndex(index, false)) state.SkipWithError("build failed");
    state.counters["parents"] = static_cast<double>(index.Records().size());
  }
}

BENCHMARK(BM_BuildBesideMameAlone)->ArgName("dialect_known")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);
BENCHMARK(BM_MakeListArrayWithListingsCaptured)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ParseSortSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadFullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubsetsParseWithListingCaptured)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  g_home = (std::filesystem::temp_directory_path() / "tessaron-bench-catalogue/").string();
  std::filesystem::remove_all(g_home);
  MakeFolder(g_home);
  ::setenv("TESSARON_HOME", g_home.c_str(), 1);

  if (IsRegularFile(kMame)) {
    SetReferenceMamePath(kMame);
  } else {
    std::printf("%s is not installed: made-up listings of the same size, no MAME comparison\n", kMame.c_str());
    WriteMadeUpListings();
  }
  std::fflush(stdout);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(g_home);
  return 0;
}
