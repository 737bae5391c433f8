// Start-up of the windowed program with a full-size collection: from starting the process to the
// main window shown and painted (the program reports that moment and its resident memory when
// TESSARON_STARTUP_PROBE is set), with an empty ROM folder and with 45,000 zip files in it.
// Also the game list's own costs inside one process: drawing the list area and one Down step.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "QtBenchMain.h"
#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "dialogs/QtPrompts.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/MainWindow.h"
#include "platform/AtomicFile.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "support/ReadyMainWindow.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
constexpr int kGames = 45294;

std::vector<tessaron::GameRecord> SyntheticCatalogue() {
  static const char* words[] = {"Pac", "Galaxy", "Street", "Fighter", "Dragon", "Ninja", "Space", "Metal",
                                "Slug", "Bubble", "Road", "Rally", "Star", "Force", "Super", "Turbo"};
  std::mt19937 rng(7);
  std::vector<tessaron::GameRecord> roms(kGames);
  for (int i = 0; i < kGames; ++i) {
    auto& g = roms[static_cast<size_t>(i)];
    g.romName = "g" + std::to_string(100000 + i);
    g.description = std::string(words[rng() % 16]) + " " + words[rng() % 16] + " " + words[rng() % 16] + " (set " +
                    std::to_string(i % 9) + ")";
    g.driver = std::string(words[rng() % 16]);
    g.isClone = i % 3 == 0;
    if (g.isClone) g.cloneOf = "g" + std::to_string(100000 + i - 1);
  }
  return roms;
}

// A program folder with the catalogue, 1,000 settings records and a ROM folder with zipCount sets.
std::string ProgramFolderWith(int zipCount) {
  const std::string home = (fs::temp_directory_path() / ("tessaron-bench-start-" + std::to_string(zipCount))).string() + "/";
  if (fs::exists(home + "ready")) return home;
  fs::remove_all(home);
  fs::create_directories(home + "Data");
  fs::create_directories(home + "roms");
  fs::copy(std::string(TESSARON_SOURCE_DIR) + "/assets/Bitmaps", home + "Bitmaps", fs::copy_options::recursive);
  ::setenv("TESSARON_HOME", home.c_str(), 1);
  tessaron::Catalogue cat;
  cat.Assign(SyntheticCatalogue());
  tessaron::SaveFullList(cat, home + "Data/FullList.dat");
  tessaron::SubsetIndex subsets;
  subsets.Add("neogeo", "g100001");
  subsets.Save(home + "Data/Subsets.dat");
  {
    tessaron::GameSettingsStore db;
    db.SetPath(home + "Data/settings.dat");
    for (int i = 0; i < 1000; ++i) {
      tessaron::GameSettings record;
      record.name = "g" + std::to_string(100000 + i * 40);
      record.secondsPlayed = i;
      db.Put(record);
    }
    db.Save();
  }
  for (int i = 0; i < zipCount; ++i) std::ofstream(home + "roms/g" + std::to_string(100000 + i) + ".zip");
  const std::string ini = home + "Tessaron.ini";
  tessaron::WriteIniString(ini, "Setup", "MamePath0", "/bin/true");
  tessaron::WriteIniString(ini, "Skin", "Name", "original");
  tessaron::WriteIniString(ini, "Romset Folders", "Number", "0");
  tessaron::WriteIniString(ini, "Romset Folders", "0", home + "roms/");
  tessaron::ini_store::FlushAll();
  std::ofstream(home + "ready");
  return home;
}

// Seconds from spawning the program to its "painted" line; rssKb gets the figure it reported.
double TimeOneStart(const std::string& home, long& rssKb) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  ::setenv("TESSARON_HOME", home.c_str(), 1);
  ::setenv("TESSARON_STARTUP_PROBE", "1", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const char* argv[] = {TESSARON_BINARY, nullptr};
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, TESSARON_BINARY, &fa, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  ::close(out[1]);
  FILE* f = ::fdopen(out[0], "r");
  char line[256] = {0};
  const bool got = std::fgets(line, sizeof line, f) != nullptr;
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::fclose(f);
  int status = 0;
  ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&fa);
  ::unsetenv("TESSARON_STARTUP_PROBE");
  if (!got || std::sscanf(line, "painted games=%*d rss-kb=%ld", &rssKb) != 1) return -1;
  return secs;
}

void StartUp(benchmark::State& state, int zips) {
  const std::string home = ProgramFolderWith(zips);
  long rss = 0;
  for (auto _ : state) {
    const double s = TimeOneStart(home, rss);
    if (s < 0) {
      state.SkipWithError("the program did not report its first paint");
      break;
    }
    state.SetIterationTime(s);
  }
  state.counters["rss_MB"] = static_cast<double>(rss) / 1024.0;
}
void BM_StartUpEmptyRomFolder(benchmark::State& s) { StartUp(s, 0); }
void BM_StartUp45000Zips(benchmark::State& s) { StartUp(s, 45000); }
BENCHMARK(BM_StartUpEmptyRomFolder)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUp45000Zips)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The list inside one process, with the full catalogue.
struct InProcess {
  tessaron::QtPrompts prompts;
  tessaron::MainWindow w{prompts};
  InProcess() {
    const std::string home = ProgramFolderWith(0);
    ::setenv("TESSARON_HOME", home.c_str(), 1);
    w.Roms().Load(home + "Data/FullList.dat");
    tessaron::test::ShowReadyMainWindow(w, home + "Bitmaps/original/skin.ini");
  }
};
std::unique_ptr<InProcess> g_window;  // gone before the application object
InProcess& Window() {
  if (!g_window) g_window = std::make_unique<InProcess>();
  return *g_window;
}

void BM_DrawListFullArea(benchmark::State& state) {
  auto& p = Window();
  for (auto _ : state) p.w.List()->DrawList(p.w.List()->ScrollOffset());
}
BENCHMARK(BM_DrawListFullArea)->Unit(benchmark::kMillisecond);

// Holding Down: once the burst counter is high the fade is skipped; each step must keep up.
void BM_HoldDownStep(benchmark::State& state) {
  auto& p = Window();
  // The first moves of a burst still fade the status strip in; time the held key after that.
  for (int i = 0; i < 25; ++i) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&p.w, &e);
  }
  for (auto _ : state) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&p.w, &e);
  }
  state.counters["burst"] = p.w.List()->Burst();
}
BENCHMARK(BM_HoldDownStep)->Unit(benchmark::kMillisecond)->Iterations(100);
}  // namespace

int main(int argc, char** argv) {
  return tessaron::bench::RunBenchmarksInApplication(argc, argv, [] { g_window.reset(); });
}
