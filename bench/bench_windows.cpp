// How long the user waits for the windows that hold the most: the favorites editor filling its
// check list with a full MAME catalogue and switching sets, and the settings window opening with
// its 53 option controls, raised panel and preview.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "QtBenchMain.h"
#include "catalogue/FullList.h"
#include "favorites/FavoritesWindow.h"
#include "settings/GameSettingsStore.h"
#include "settings/SettingsWindow.h"
#include "shell/Config.h"

namespace {

using namespace tessaron;

constexpr int kGames = 45294;

// A program folder of its own for the whole run.
const std::string& Home() {
  static const std::string kHome = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "tessaron-bench-XXXXXX").string();
    std::string path = ::mkdtemp(templ.data());
    path += "/";
    ::setenv("TESSARON_HOME", path.c_str(), 1);
    return path;
  }();
  return kHome;
}

// A full list of 45,294 games and a settings database where every tenth game has a record,
// every twentieth in set 0 and every thirtieth in set 1.
struct Catalogue45k {
  std::string fullList;
  GameSettingsStore db;
  Catalogue45k() {
    fullList = Home() + "FullList.dat";
    Catalogue c;
    std::vector<GameRecord> roms;
    roms.reserve(kGames);
    for (int i = 0; i < kGames; ++i) {
      roms.emplace_back();
      roms.back().romName = "game" + std::to_string(i);
      roms.back().description = "Game number " + std::to_string(i);
    }
    c.Assign(std::move(roms));
    SaveFullList(c, fullList);
    db.SetPath(Home() + "settings.dat");
    for (int i = 0; i < kGames; i += 10) {
      GameSettings record;
      record.name = "game" + std::to_string(i);
      record.favoriteSets = (i % 20 == 0 ? 1u : 0u) | (i % 30 == 0 ? 2u : 0u);
      db.Put(record);
    }
  }
};

Catalogue45k& Data() {
  static Catalogue45k data;
  return data;
}

void BM_FavoritesEditorOpens_45294Games(benchmark::State& state) {
  Catalogue45k& data = Data();
  for (auto _ : state) {
    FavoritesWindow editor(data.db);
    editor.show();
    editor.Open(data.fullList);
    QApplication::processEvents();
    benchmark::DoNotOptimize(editor.Editor().list.names.size());
  }
  state.counters["games"] = kGames;
  state.counters["limit_ms"] = 1000;
}

void BM_FavoritesEditorSwitchesSet_45294Games(benchmark::State& state) {
  Catalogue45k& data = Data();
  FavoritesWindow editor(data.db);
  editor.show();
  editor.Open(data.fullList);
  int set = 0;
  for (auto _ : state) {
    set = set == 1 ? 2 : 1;
    editor.SwitchSet(set);
    QApplication::processEvents();
  }
  state.counters["limit_ms"] = 500;
}

void BM_SettingsWindowOpens(benchmark::State& state) {
  Home();
  QImage screenshot(320, 240, QImage::Format_RGB32);
  screenshot.fill(Qt::darkCyan);
  for (auto _ : state) {
    SettingsWindow window;
    window.OpenForGame("pacman", "", screenshot);
    window.show();
    QApplication::processEvents();
  }
  state.counters["limit_ms"] = 300;
}

BENCHMARK(BM_FavoritesEditorOpens_45294Games)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FavoritesEditorSwitchesSet_45294Games)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SettingsWindowOpens)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  const int rc = tessaron::bench::RunBenchmarksInApplication(argc, argv);
  std::error_code ec;
  std::filesystem::remove_all(Home(), ec);
  return rc;
}
