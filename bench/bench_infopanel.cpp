// The information panel's work while the user moves through the list: finding, loading and
// blending a 640 x 480 screenshot, and building and drawing the info document of a game with a
// 6 KB history entry. Bad files must never hold the window up for long.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <random>

#include "QtBenchMain.h"
#include "mainwindow/InfoPanelRig.h"

namespace {

using namespace tessaron;
using test::InfoPanelRig;
using test::WriteFile;

// A screenshot as MAME saves it: flat areas and busy sprites, so the PNG is neither tiny nor noise.
QImage Screenshot(int seed) {
  QImage img(640, 480, QImage::Format_RGB32);
  std::mt19937 rng(static_cast<unsigned>(seed));
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      img.setPixel(x, y, (x / 32 + y / 24) % 3 == 0 ? rng() : qRgb(x % 256, y % 256, seed * 40));
  return img;
}

// A history entry of about the given size: paragraphs of words with the markup the reader knows.
std::string HistoryEntry(size_t bytes) {
  std::string story;
  for (int i = 0; story.size() < bytes; ++i) {
    story += "Paragraph " + std::to_string(i) + ": the player guides the hero through the maze while four ghosts ";
    story += "give chase; eating a power pellet turns the tables for a few seconds.\r\n";
    if (i % 4 == 3) story += "Tip: the tunnels slow the ghosts down.\r\n\r\n";
  }
  return "$info=pacman,\r\n$bio\r\n" + story + "$end\r\n";
}

void WithHistory(InfoPanelRig& rig, size_t bytes) {
  WriteFile(rig.mame + "mame.cfg", "[config]\r\nhistoryfile=history.dat\r\n");
  WriteFile(rig.mame + "history.dat", HistoryEntry(bytes));
}

void BM_SelectionMove_640x480Png(benchmark::State& state) {
  InfoPanelRig rig;
  test::SavePicture(rig.Snap("snap/pacman.png"), Screenshot(1));
  test::SavePicture(rig.Snap("snap/galaxian.png"), Screenshot(2));
  size_t i = 0;
  for (auto _ : state) rig.Select(i++ % 2);
  state.counters["limit_ms"] = 25;
}

void BM_InfoDocument_6KBHistory(benchmark::State& state) {
  InfoPanelRig rig;
  WithHistory(rig, 6 * 1024);
  rig.ctl->InfoAction(kInfoGameInformation)->trigger();
  for (auto _ : state) rig.ctl->BuildInfoDocument();
  state.counters["lines"] = rig.panel->Text().LineBreaks();
  state.counters["limit_ms"] = 20;
}

// Each bad file once per iteration: the placeholder (or the text) must come within a second.
void BM_BadInput(benchmark::State& state) {
  InfoPanelRig rig;
  const int which = static_cast<int>(state.range(0));
  if (which == 0) WriteFile(rig.Snap("snap/pacman.png"), "this is no picture at all");
  if (which == 1) test::SavePicture(rig.Snap("snap/pacman.png"), QImage(20000, 20000, QImage::Format_Mono));
  if (which == 2) WriteFile(rig.Snap("snap/pacman.pcx"), "");
  if (which == 3) {
    WithHistory(rig, 1024 * 1024);
    rig.ctl->InfoAction(kInfoGameInformation)->trigger();
  }
  for (auto _ : state) rig.Select(0);
  const char* names[] = {"not an image", "20000x20000 png", "zero-byte pcx", "1 MB history entry"};
  state.SetLabel(names[which]);
  state.counters["limit_ms"] = 1000;
}

BENCHMARK(BM_SelectionMove_640x480Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InfoDocument_6KBHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BadInput)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return tessaron::bench::RunBenchmarksInApplication(argc, argv); }
