// The user's collection at full size: a ROM folder of 45,000 zip files scanned against a
// 45,294-game catalogue, the list filters over that catalogue, a settings.dat of 10,000 records,
// and a 40 MB history file. Budgets: scan 150 ms, two filter stages 5 ms, settings load and save
// 50 ms each, history lookup 15 ms cached and 150 ms with the first read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Subsets.h"
#include "history/HistoryReader.h"
#include "mainwindow/ListFilter.h"
#include "romscan/RomScanner.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"

namespace {
using namespace tessaron;

// Every game gets its own short name, since ShortName gives distinct names for distinct numbers;
// with 45,000 zips against 45,294 games, the last 294 games have no file in the ROM folder.
constexpr int kGames = 45294;
constexpr int kZips = 45000;
constexpr int kSettingsRecords = 10000;
constexpr size_t kHistoryBytes = 40u << 20;

// Short names shaped like MAME's: a stem and a number, at most 8 characters.
std::string ShortName(int i) {
  static const char* stems[] = {"pac", "sf", "kof", "gal", "mslug", "dk", "ddr", "tmnt"};
  return stems[i % 8] + std::to_string(i / 8);
}

struct World {
  std::string root;
  Catalogue roms;
  SubsetIndex subsets;
  GameSettingsStore settings;

  // Sets TESSARON_HOME to the fresh temporary folder before anything else runs, so every setting
  // and file the benchmarks write lands in that folder.
  World() {
    char templ[] = "/tmp/tessaron-bench-collection-XXXXXX";
    root = std::string(::mkdtemp(templ)) + "/";
    ::setenv("TESSARON_HOME", root.c_str(), 1);
    SetReferenceMamePath(root + "mame/mame");
    std::vector<GameRecord> games(kGames);
    // Every third game is a clone of the first game in its block of 24; each block adds seven
    // subsets, at offsets 3, 6, …, 21, under that first game.
    for (int i = 0; i < kGames; ++i) {
      games[i].romName = ShortName(i);
      games[i].description = "Game " + std::to_string(i);
      games[i].isClone = i % 3 == 0;
      games[i].cloneOf = games[i].isClone ? ShortName(i - i % 24) : "";
      games[i].driver = i % 7 == 0 ? "cps1" : "driver" + std::to_string(i % 500);
      if (i % 24 != 0 && i % 3 == 0) subsets.Add(ShortName(i - i % 24), ShortName(i));
    }
    roms.Assign(games);
    std::filesystem::create_directories(root + "roms");
    // Each zip is an empty file; only its name matters to the scan.
    for (int i = 0; i < kZips; ++i) std::ofstream(root + "roms/" + ShortName(i) + ".zip");
    // The records are named after every fourth game, from ShortName(0) to ShortName(39996). Odd
    // records carry favourite set bit 3, which the filter benchmark's viewFavorites[3] picks out.
    // Every fifth record after the first has seconds played.
    for (int i = 0; i < kSettingsRecords; ++i) {
      GameSettings record;
      record.name = ShortName(i * 4);
      record.settings = ";|Resolution|\\640x480;|Frameskip|\\2;|Sound|\\1;|Joystick|\\1;";
      record.secondsPlayed = i % 5 ? 0 : 60 * i;
      record.favoriteSets = i % 2 ? 1u << 3 : 0;
      settings.Put(record);
    }
    settings.SetPath(root + "settings.dat");
  }
  ~World() {
    settings.SetPath({});
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// A function-local static, so the world is built once, on first use and outside any timed loop,
// and removed at program exit.
World& TheWorld() {
  static World w;
  return w;
}

void BM_ScanFolderOf45000Zips(benchmark::State& state) {
  World& w = TheWorld();
  // TheWorld() runs first, so this setting is written under the temporary home. Argument 1 writes
  // "1", which stays in place for the benchmarks that follow.
  WriteSetting("Rom Scanner", "Assume rom subsets are in archives", state.range(0) ? "1" : "0");
  for (auto _ : state) {
    // Clears availability before each scan, so every iteration marks games from nothing.
    w.roms.ResetAvailability();
    RomScanner(w.roms, w.subsets).ScanFolder(w.root + "roms");
  }
  int available = 0;
  for (const auto& g : w.roms.roms) available += g.available;
  state.counters["available"] = available;
  state.counters["budget_ms"] = 150;
}
BENCHMARK(BM_ScanFolderOf45000Zips)->Arg(0)->Arg(1)->ArgName("merged")->Unit(benchmark::kMillisecond);

void BM_ApplyListFilterTwoStages(benchmark::State& state) {
  World& w = TheWorld();
  w.roms.ResetAvailability();
  // Scans once, untimed, so the available stage has games to keep. The scan uses the merged
  // setting the scan benchmark last wrote.
  RomScanner(w.roms, w.subsets).ScanFolder(w.root + "roms");
  ListMenuState menu;
  if (state.range(0) == 0) {
    menu.sortChecked[kSortAvailable] = true;
    menu.sortChecked[kSortClones] = true;
  } else {
    menu.viewFavorites[3] = true;
    menu.sortChecked[kSortPlayed] = true;
  }
  VisibleList list;
  // The same VisibleList is passed on every iteration. The listed count is taken after the last
  // one.
  for (auto _ : state) benchmark::DoNotOptimize(ApplyListFilter(w.roms, w.settings, menu, list));
  state.counters["listed"] = static_cast<double>(list.nIndexIndex.size());
  state.counters["budget_ms"] = 5;
  state.SetLabel(state.range(0) == 0 ? "available+clones" : "favorites set+played (settings lookups)");
}
BENCHMARK(BM_ApplyListFilterTwoStages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SettingsSave10000(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(w.settings.Save());
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(w.settings.Path()));
  state.counters["budget_ms"] = 50;
}
BENCHMARK(BM_SettingsSave10000)->Unit(benchmark::kMillisecond);

void BM_SettingsLoad10000(benchmark::State& state) {
  World& w = TheWorld();
  // Saves first, so there is a file to load even when this benchmark runs alone; a separate store
  // reads it.
  w.settings.Save();
  GameSettingsStore db;
  db.SetPath(w.settings.Path());
  for (auto _ : state) benchmark::DoNotOptimize(db.Load());
  state.counters["records"] = db.Count();
  state.counters["budget_ms"] = 50;
  db.SetPath({});
}
BENCHMARK(BM_SettingsLoad10000)->Unit(benchmark::kMillisecond);

// Entries shaped like history.dat's: an "$info" line, a story, a data block.
const std::string& HistoryPath() {
  // The file is written once, on the first call. Each entry is about 790 bytes, so 40 MiB needs
  // roughly 53,000 entries, more than kGames. Names past the first kGames entries start over from
  // ShortName(0).
  static const std::string kPath = [] {
    World& w = TheWorld();
    const std::string p = w.root + "history.dat";
    std::ofstream out(p, std::ios::binary);
    std::string story(700, 'x');
    for (size_t i = 0; i < story.size(); i += 60) story.replace(i, 2, "\r\n");
    size_t written = 0;
    for (int i = 0; written < kHistoryBytes; ++i) {
      const std::string entry = "$info=" + ShortName(i % kGames) + "," + ShortName((i + 1) % kGames) +
                                ",\r\n$bio\r\n" + story + "\r\n$end\r\n$data\r\nYear\r\n1985\r\n-\r\nMfg.\r\nMaker " +
                                std::to_string(i) + "\r\n-\r\n\r\n";
      out << entry;
      written += entry.size();
    }
    return p;
  }();
  return kPath;
}

// A name whose entry lies near the end of the file: the longest search there is.
const std::string kLateGame = ShortName(kGames - 3);

void BM_HistoryFirstLookup(benchmark::State& state) {
  const std::string& path = HistoryPath();
  for (auto _ : state) {
    // A new HistoryFile on every iteration, so each lookup includes the load of the whole file.
    HistoryFile file;
    file.Load(path);
    benchmark::DoNotOptimize(file.Lookup(kLateGame));
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
  state.counters["budget_ms"] = 150;
}
BENCHMARK(BM_HistoryFirstLookup)->Unit(benchmark::kMillisecond);

void BM_HistoryCachedLookup(benchmark::State& state) {
  HistoryFile file;
  // Loaded once outside the loop, so the iterations time only the lookup.
  file.Load(HistoryPath());
  GameHistory h;
  for (auto _ : state) {
    h = file.Lookup(kLateGame);
    benchmark::DoNotOptimize(h);
  }
  state.counters["found"] = h.historyText.empty() ? 0 : 1;
  state.counters["budget_ms"] = 15;
}
BENCHMARK(BM_HistoryCachedLookup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
