// Start-up of the windowed program with a full-size collection: from starting the process to the
// main window shown and painted (the program reports that moment and its resident memory when
// TESSARON_STARTUP_PROBE is set), with an empty ROM folder and with 45,000 zip files in it; and a
// first run, which builds the catalogue with the system's MAME, beside the command-line build.
// Also the game list's own costs inside one process: drawing the list area, key presses as the
// user makes them (one, ten in a row, a held key) and reloading the skin at 100 % and 200 %.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "QtBenchMain.h"
#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "dialogs/QtPrompts.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/InfoPanel.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/NameStrip.h"
#include "platform/AtomicFile.h"
#include "platform/Process.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "support/ReadyMainWindow.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
constexpr int kGames = 45294;
constexpr const char* kSystemMame = "/usr/games/mame";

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

// A program folder holding only what the program ships with, as after unpacking it.
std::string EmptyProgramFolder(const std::string& name) {
  const std::string home = (fs::temp_directory_path() / name).string() + "/";
  fs::remove_all(home);
  fs::create_directories(home);
  fs::copy(std::string(TESSARON_SOURCE_DIR) + "/assets/Bitmaps", home + "Bitmaps", fs::copy_options::recursive);
  return home;
}

// Seconds the command line takes to build the catalogue in home, its output dropped.
double TimeCliBuild(const std::string& home) {
  ::setenv("TESSARON_HOME", home.c_str(), 1);
  tessaron::ProcessSpec spec;
  spec.program = TESSARON_CLI;
  spec.arguments = {"catalogue", "build", "--mame", kSystemMame};
  const auto t0 = std::chrono::steady_clock::now();
  const bool built = tessaron::RunProcess(spec).ExitedWith(0);  // the wait ends the moment it exits
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return built ? secs : -1;
}

// A first run: the window started on an empty program folder finds the system's MAME, builds the
// catalogue and paints the list. Beside it the command-line build of the same catalogue, in pairs
// whose order alternates, so whatever else loads the machine weighs on both alike. "ratio" is the
// window's time over the command line's; rss_MB is the window's resident memory at its first paint.
void BM_FirstRunBesideCliBuild(benchmark::State& state) {
  if (!fs::is_regular_file(kSystemMame)) return state.SkipWithError("no MAME at /usr/games/mame");
  double window = 0, cli = 0;
  long rssKb = 0;
  int pair = 0;
  for (auto _ : state) {
    double cliSeconds = 0;
    if (pair % 2 == 1) cliSeconds = TimeCliBuild(EmptyProgramFolder("tessaron-bench-first-cli"));
    const double windowSeconds = TimeOneStart(EmptyProgramFolder("tessaron-bench-first-run"), rssKb);
    if (pair++ % 2 == 0) cliSeconds = TimeCliBuild(EmptyProgramFolder("tessaron-bench-first-cli"));
    if (windowSeconds < 0 || cliSeconds < 0) return state.SkipWithError("a first run or a build failed");
    window += windowSeconds;
    cli += cliSeconds;
    state.SetIterationTime(windowSeconds);
  }
  state.counters["ratio"] = cli > 0 ? window / cli : 0;
  state.counters["cli_build_s"] = cli / std::max(pair, 1);
  state.counters["rss_MB"] = static_cast<double>(rssKb) / 1024.0;
}
BENCHMARK(BM_FirstRunBesideCliBuild)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(4);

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

// A 65,000-character description in the first row shown: cut to fit on every draw.
void BM_DrawListWith65000CharacterDescription(benchmark::State& state) {
  auto& p = Window();
  const int shown = p.w.List()->Model().rowMap.empty() ? 0 : p.w.List()->Model().rowMap.front();
  std::string& description = p.w.Roms().roms[static_cast<size_t>(p.w.Visible().nIndexIndex[shown])].description;
  const std::string saved = description;
  description = std::string(65000, 'W');
  for (auto _ : state) p.w.List()->DrawList(p.w.List()->ScrollOffset());
  description = saved;
  state.counters["limit_ms"] = 2;
}
BENCHMARK(BM_DrawListWith65000CharacterDescription)->Unit(benchmark::kMillisecond);

// Keys go where a user's go: to the focused control, through the application's key filter.
void Press(Qt::Key key) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Window().w;
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// Runs the event loop (the animations' timers) for ms milliseconds.
void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until done() holds (at most a second); the milliseconds it took.
double MsUntil(const std::function<bool()>& done) {
  const auto t0 = std::chrono::steady_clock::now();
  while (!done() && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(1))
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double MsOf(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The list, the name strip and the title show the game under the highlight and no scroll runs.
bool ListSettled() {
  auto& w = Window().w;
  return !w.List()->Scrolling() && w.CurrentGame() &&
         w.Name()->Text().toStdString() == w.CurrentGame()->description &&
         w.windowTitle().startsWith(QString::fromStdString(w.CurrentGame()->description));
}

// One Down press after a pause, fades on: the list is repainted before the key press returns.
void BM_OneKeyToRepaintedList(benchmark::State& state) {
  auto& p = Window();
  for (auto _ : state) {
    Spin(600);  // the burst counter rests
    state.SetIterationTime(MsOf([] { Press(Qt::Key_Down); }) / 1000.0);
  }
  state.counters["burst"] = p.w.List()->Burst();
  state.counters["limit_ms"] = 16;
}
BENCHMARK(BM_OneKeyToRepaintedList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Ten presses 100 ms apart: how long after the last one the list, name and title show the final
// game with no scroll running; and, beside it, when the status strip's fade has finished.
void PressesThenSettle(benchmark::State& state, Qt::Key key) {
  auto& p = Window();
  double fadeMs = 0;
  for (auto _ : state) {
    Spin(600);
    Press(Qt::Key_Home);
    Spin(600);
    for (int i = 0; i < 9; ++i) {
      Press(key);
      Spin(100);
    }
    Press(key);
    state.SetIterationTime(MsUntil(ListSettled) / 1000.0);
    fadeMs = std::max(fadeMs, MsUntil([&] { return !p.w.Info()->StripFading(); }));
  }
  state.counters["strip_fade_done_ms"] = fadeMs;
  state.counters["limit_ms"] = 50;
}
void BM_TenDownPresses100msApartSettle(benchmark::State& s) { PressesThenSettle(s, Qt::Key_Down); }
void BM_TenPageDownPresses100msApartSettle(benchmark::State& s) { PressesThenSettle(s, Qt::Key_PageDown); }
BENCHMARK(BM_TenDownPresses100msApartSettle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TenPageDownPresses100msApartSettle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Holding Down at a 30 Hz key repeat from rest, so the first presses fade the status strip in
// and the later ones skip it: the time each press keeps the window, and how far behind the list
// is when the key is let go.
void BM_HoldDownStep(benchmark::State& state) {
  auto& p = Window();
  double worst = 0, lag = 0;
  for (auto _ : state) {
    Spin(600);
    double total = 0;
    for (int i = 0; i < 30; ++i) {
      const double ms = MsOf([] { Press(Qt::Key_Down); });
      total += ms;
      worst = std::max(worst, ms);
      Spin(33);
    }
    state.SetIterationTime(total / 30 / 1000.0);
    // The name and the status strip wait for a pause by design; the rows must not.
    lag = std::max(lag, MsUntil([&] { return !p.w.List()->Scrolling(); }));
  }
  state.counters["worst_press_ms"] = worst;
  state.counters["list_settled_after_release_ms"] = lag;
  state.counters["burst"] = p.w.List()->Burst();
}
BENCHMARK(BM_HoldDownStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Ctrl+Alt+R: the skin read again and every surface rebuilt and drawn, at the window's scale in
// percent (every surface has that many times the pixels, squared).
void BM_ReloadSkin(benchmark::State& state) {
  auto& p = Window();
  p.w.ChooseScale(static_cast<int>(state.range(0)));
  for (auto _ : state) p.w.ApplySkin(p.w.SkinFile(), true);
  p.w.ChooseScale(100);
  state.counters["limit_ms"] = 300;
}
BENCHMARK(BM_ReloadSkin)->ArgName("scale")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
  return tessaron::bench::RunBenchmarksInApplication(argc, argv, [] { g_window.reset(); });
}
