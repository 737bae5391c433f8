// The catalogue build against the MAME on this machine (or, without one, listings of the same
// size made up here): the whole build beside MAME alone running the same four listings, the
// build's peak memory, and the steps of the full-list build with the listings already captured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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

// Peak resident memory of this process so far, in KiB.
long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// MAME on its own, as a command prompt would run it: each listing into a file.
double MameAlone() {
  return SecondsOf([] {
    for (const char* option : {"-listfull", "-listsource", "-listclones", "-listxml"})
      ShellAndWait(kMame, {option}, false, g_home + "alone.txt");
    DeleteFileIfExists(g_home + "alone.txt");
  });
}

// Both builds from nothing, as "tessaron-cli catalogue build" runs them.
double WholeBuild() {
  DeleteListingFiles();
  ForgetMameDialects();
  return SecondsOf([] {
    SubsetIndex index;
    Catalogue catalogue;
    BuildSubsetIndex(index, true);
    BuildCatalogue(catalogue, true, false, "");
  });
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
  for (auto _ : state) {
    Catalogue catalogue;
    if (!BuildCatalogue(catalogue, false, false, "")) state.SkipWithError("build failed");
    state.counters["games"] = static_cast<double>(catalogue.roms.size());
  }
}

void BM_ParseSortSave(benchmark::State& state) {
  for (auto _ : state) {
    const DriverTable drivers(ReadListing(ListingPath(Listing::Details)));
    Catalogue catalogue;
    catalogue.Assign(ParseGameListing(ReadListing(ListingPath(Listing::GameList)), drivers));
    if (!SaveFullList(catalogue, FullListFilePath())) state.SkipWithError("save failed");
  }
}

void BM_LoadFullList(benchmark::State& state) {
  for (auto _ : state) {
    Catalogue catalogue;
    if (!catalogue.Load(FullListFilePath())) state.SkipWithError("load failed");
    state.counters["games"] = static_cast<double>(catalogue.roms.size());
  }
}

void BM_SubsetsParseWithListingCaptured(benchmark::State& state) {
  for (auto _ : state) {
    SubsetIndex index;
    if (!BuildSubsetIndex(index, false)) state.SkipWithError("build failed");
    state.counters["parents"] = static_cast<double>(index.Records().size());
  }
}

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

  // --listings-only: capture the listings without timing MAME (for looking at the steps alone).
  bool compare = true;
  for (int i = 1; i < argc; ++i) compare = compare && std::string(argv[i]) != "--listings-only";
  if (IsRegularFile(kMame) && !compare) {
    SetReferenceMamePath(kMame);
    WholeBuild();
  } else if (IsRegularFile(kMame)) {
    SetReferenceMamePath(kMame);
    const long before = PeakKb();
    const double build1 = WholeBuild();
    const long peak = PeakKb();
    const double alone1 = MameAlone();
    const double alone2 = MameAlone();
    const double build2 = WholeBuild();
    std::printf("MAME alone, four listings:   %.2f s, %.2f s\n", alone1, alone2);
    std::printf("Whole catalogue build:       %.2f s, %.2f s\n", build1, build2);
    std::printf("Build / MAME alone:          %.3f (target 1.15)\n", (build1 + build2) / (alone1 + alone2));
    std::printf("Peak resident memory of the build process: %.1f MB (before the build %.1f MB; target 150 MB)\n",
                peak / 1024.0, before / 1024.0);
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
