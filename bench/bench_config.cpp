// Writing the driver list key by key, as the catalogue build does for MAME's 5,623 driver sources,
// then reading every key back once.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/Config.h"
#include "shell/IniFile.h"

namespace {
constexpr int kDrivers = 5623;

// Driver names as MAME's sources give them: base names of 3 to 12 characters, 8 on average.
std::string DriverName(int i) {
  static const char* stems[] = {"pacman", "neogeo", "cps1", "galaxian", "segas16b", "taitof2", "konamigx", "nmk16"};
  return std::string(stems[i % 8]) + std::to_string(i / 8);
}

// The static counter gives each call a new file name (Tessaron1.ini, Tessaron2.ini, …). Removing
// the file first drops anything a previous run left under that name, so every write starts from an
// empty file.
std::string FreshFile() {
  static int n = 0;
  std::string dir = std::filesystem::temp_directory_path() / "tessaron-bench-config";
  std::filesystem::create_directories(dir);
  std::string f = dir + "/Tessaron" + std::to_string(++n) + ".ini";
  std::filesystem::remove(f);
  return f;
}

// Writes 5,623 keys, "0" to "5622", one call per key to the same file, then reads each key back
// once. The summed lengths go to DoNotOptimize so the reads are kept.
void BM_DriverListOneByOneThenReadBack(benchmark::State& state) {
  for (auto _ : state) {
    const std::string file = FreshFile();
    for (int i = 0; i < kDrivers; ++i)
      tessaron::WriteIniString(file, "Mame Drivers", std::to_string(i), DriverName(i));
    size_t total = 0;
    for (int i = 0; i < kDrivers; ++i) total += tessaron::ReadIniString(file, "Mame Drivers", std::to_string(i), "").size();
    benchmark::DoNotOptimize(total);
  }
  state.counters["keys"] = kDrivers;
}
BENCHMARK(BM_DriverListOneByOneThenReadBack)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DriverListBatchThenReadBack(benchmark::State& state) {
  // The key and value pairs are built once, outside the timed loop, so only the single WriteMany
  // call and the same read-back are timed.
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < kDrivers; ++i) entries.emplace_back(std::to_string(i), DriverName(i));
  for (auto _ : state) {
    const std::string file = FreshFile();
    tessaron::ini_store::WriteMany(file, "Mame Drivers", entries);
    size_t total = 0;
    for (int i = 0; i < kDrivers; ++i) total += tessaron::ReadIniString(file, "Mame Drivers", std::to_string(i), "").size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_DriverListBatchThenReadBack)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

BENCHMARK_MAIN();
