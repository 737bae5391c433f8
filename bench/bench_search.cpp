// The game search on a catalogue of MAME 0.251's size: building the index at catalogue load, its
// memory, and queries from one letter (the most games to look at) to several words. The titles,
// short names and drivers are the MAME on this machine's own when there is one; the makers, years
// and categories are made up in the proportions of real ones.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/GameSearch.h"
#include "catalogue/ListingParsers.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace {
using namespace tessaron;

constexpr size_t kGames = 45294;  // MAME 0.251's machines

std::string Listing(const char* option) {
  const std::string file = TempFolder() + "bench_search_listing.txt";
  ShellAndWait("/usr/games/mame", {option}, false, file);
  std::string text = ReadWholeFile(file);
  std::remove(file.c_str());
  return text;
}

std::vector<SearchableGame> MakeGames() {
  static const char* kMakers[] = {"Namco", "Capcom", "Sega", "Konami", "Taito", "Nintendo", "SNK", "Data East",
                                  "Irem", "Midway", "Atari", "Williams", "bootleg", "Jaleco", "Nichibutsu",
                                  "Bally", "IGT", "Sammy", "Toaplan", "Universal"};
  static const char* kGenres[] = {"Shooter / Flying Vertical", "Fighter / 2D", "Maze / Collect",
                                  "Platform / Run Jump", "Sports / Soccer", "Casino / Cards", "Puzzle / Drop",
                                  "Driving / Race", "Computer / Home System", "Slot Machine / Reels"};
  std::vector<SearchableGame> games;
  if (FileExists("/usr/games/mame")) {
    const DriverTable drivers(Listing("-listsource"));
    for (const GameRecord& r : ParseGameListing(Listing("-listfull"), drivers))
      games.push_back({r.romName, r.description, "", "", r.driver, ""});
  }
  for (size_t i = games.size(); i < kGames; ++i)
    games.push_back({"game" + std::to_string(i), "Made-up Game " + std::to_string(i % 997) + " (set " +
                                                     std::to_string(i % 7) + ")",
                     "", "", "driver" + std::to_string(i % 2000), ""});
  games.resize(kGames);
  for (size_t i = 0; i < games.size(); ++i) {
    games[i].manufacturer = kMakers[(i * 7) % std::size(kMakers)];
    games[i].year = std::to_string(1971 + (i * 13) % 52);
    games[i].category = kGenres[(i * 3) % std::size(kGenres)];
  }
  return games;
}

const std::vector<SearchableGame>& Games() {
  static const std::vector<SearchableGame> games = MakeGames();
  return games;
}

const GameSearch& Index() {
  static const GameSearch index = [] {
    GameSearch s;
    s.Build(Games());
    return s;
  }();
  return index;
}

void BM_BuildIndex(benchmark::State& state) {
  Games();  // MAME's listings are read before the clock runs
  for (auto _ : state) {
    GameSearch search;
    search.Build(Games());
    benchmark::DoNotOptimize(search);
  }
  state.counters["games"] = static_cast<double>(Games().size());
  state.counters["index_MB"] = static_cast<double>(Index().MemoryUsed()) / 1e6;
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

void BM_Query(benchmark::State& state, const char* query) {
  std::vector<int> list(Games().size());
  std::iota(list.begin(), list.end(), 0);
  size_t found = 0;
  for (auto _ : state) {
    found = Index().Find(query, list).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
}
// One letter is the worst case: the most words begin with it, the most games match.
BENCHMARK_CAPTURE(BM_Query, one_letter_s, "s")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, one_letter_a, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, one_digit_1, "1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, pac_man, "pac man")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, street_fighter_1991, "street fighter 1991")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Query, namco_1981, "namco 1981")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
