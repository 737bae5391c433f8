// What the machine facts add to start-up: reading MachineFacts.dat for MAME 0.251's 45,294 machines
// and linking them to the catalogue's records. The file is the one a build of the MAME on this
// machine wrote when TESSARON_FACTS_FILE names it, otherwise one of the same shape made up here
// (5,848 devices, eight ROMs per machine on average, MAME's name, year and maker lengths).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/MachineFacts.h"
#include "platform/Paths.h"

namespace {
using namespace tessaron;

constexpr int kMachines = 45294;
constexpr int kDevices = 5848;

std::string MadeUpName(int i) {
  std::string name;
  for (int n = i; name.size() < 4 || n > 0; n /= 26) name.push_back(static_cast<char>('a' + n % 26));
  return name + std::to_string(i % 97);
}

std::vector<ListedMachine> MadeUpMachines() {
  std::vector<ListedMachine> machines(kMachines);
  for (int i = 0; i < kMachines; ++i) {
    ListedMachine& m = machines[static_cast<size_t>(i)];
    m.name = MadeUpName(i);
    m.sourceFile = i < kDevices ? "devices/machine/some_device.cpp" : "namco/pacman.cpp";
    m.isDevice = i < kDevices;
    m.runnable = !m.isDevice;
    if (m.isDevice) continue;
    m.year = std::to_string(1975 + i % 40);
    m.manufacturer = i % 3 ? "Namco (Midway license)" : "Capcom";
    m.cloneOf = m.romOf = i % 2 ? MadeUpName(i - 1) : std::string();
    m.status = DriverStatus::kImperfect;
    m.imperfectFeatures = {"sound"};
    m.players = 2;
    m.rotation = 90;
    for (int r = 0; r < 9; ++r) m.roms.push_back({m.name + ".r" + std::to_string(r), 65536, 0x1234567u + r});
  }
  return machines;
}

std::string FactsFile() {
  if (const char* given = std::getenv("TESSARON_FACTS_FILE")) return given;
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "bench-MachineFacts.dat").string();
    MachineFactsTable table;
    table.Assign(MadeUpMachines());
    table.Save(file);
    return file;
  }();
  return path;
}

// The catalogue a start-up has by then: one record per machine, in some other order.
Catalogue CatalogueOf(const MachineFactsTable& facts) {
  std::vector<GameRecord> roms;
  for (size_t i = facts.Count(); i-- > 0;) roms.push_back(GameRecord{std::string(facts.NameAt(i)), std::string(facts.NameAt(i))});
  Catalogue c;
  c.Assign(std::move(roms));
  return c;
}

void BM_LoadMachineFactsAndLink(benchmark::State& state) {
  const std::string path = FactsFile();
  MachineFactsTable probe;
  if (probe.Load(path) != MachineFactsTable::LoadResult::kLoaded) {
    state.SkipWithError(("cannot load " + path).c_str());
    return;
  }
  Catalogue catalogue = CatalogueOf(probe);
  for (auto _ : state) {
    MachineFactsTable facts;
    facts.Load(path);
    catalogue.SetFacts(std::move(facts));
    benchmark::DoNotOptimize(catalogue.FactsOf(0));
  }
  state.counters["machines"] = static_cast<double>(probe.Count());
  state.counters["file_MB"] = static_cast<double>(FileSizeOf(path)) / (1 << 20);
}
BENCHMARK(BM_LoadMachineFactsAndLink)->Unit(benchmark::kMillisecond);

// The two parts of the above on their own.
void BM_LoadMachineFactsOnly(benchmark::State& state) {
  for (auto _ : state) {
    MachineFactsTable facts;
    facts.Load(FactsFile());
    benchmark::DoNotOptimize(facts.Count());
  }
}
BENCHMARK(BM_LoadMachineFactsOnly)->Unit(benchmark::kMillisecond);

void BM_LinkMachineFacts(benchmark::State& state) {
  MachineFactsTable facts;
  facts.Load(FactsFile());
  Catalogue catalogue = CatalogueOf(facts);
  for (auto _ : state) {
    catalogue.SetFacts(facts);
    benchmark::DoNotOptimize(catalogue.FactsOf(0));
  }
}
BENCHMARK(BM_LinkMachineFacts)->Unit(benchmark::kMillisecond);

// One machine's ROM list, read from the file when it is asked for.
void BM_RomListOfOneMachine(benchmark::State& state) {
  MachineFactsTable facts;
  facts.Load(FactsFile());
  const MachineFacts last = facts.At(facts.Count() - 1);
  for (auto _ : state) benchmark::DoNotOptimize(facts.RomsOf(last));
}
BENCHMARK(BM_RomListOfOneMachine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
