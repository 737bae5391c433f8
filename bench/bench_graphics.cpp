// The drawing work done while the user waits: cutting a tinted skin piece for the game list,
// resizing a screenshot with smoothing for the settings preview, and decoding a PCX screenshot.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/GraphicsTestSupport.h"
#include "graphics/PictureEffects.h"
#include "graphics/PcxDecoder.h"

namespace {

using namespace tessaron;

// A 640 x 480 background as a JPG skin loads: 32-bit, every pixel different.
QImage Background() { return test::Gradient(640, 480); }

// Arcade screenshots hold long runs of one colour next to busy sprites: half of each scanline
// is runs, half changes every pixel.
uint8_t ScreenshotIndex(int x, int y) {
  return static_cast<uint8_t>(x < 320 ? (y / 8) * 13 + x / 40 : (x * 31 + y * 17) ^ (x >> 2));
}

void BM_CreateBlendedSubBitmap_604x454(benchmark::State& state) {
  const QImage background = Background();
  for (auto _ : state) {
    QImage piece = CutBlended(background, 18, 13, 604, 454, 0x00804000, 0, 60, 0);
    benchmark::DoNotOptimize(piece.constBits());
  }
  state.counters["limit_ms"] = 3;
}

void BM_CreateResizedBitmap_640x480_to_320x240_smooth(benchmark::State& state) {
  const QImage screenshot = Background();
  for (auto _ : state) {
    QImage small = ResizePicture(screenshot, 320, 240, 1, 1, 1, 1, true);
    benchmark::DoNotOptimize(small.constBits());
  }
  state.counters["limit_ms"] = 10;
}

void BM_DecodePcx256_640x480(benchmark::State& state) {
  const std::string file = test::Pcx256File(640, 480, 640, ScreenshotIndex);
  for (auto _ : state) {
    QImage img = DecodePcx(file);
    benchmark::DoNotOptimize(img.constBits());
  }
  state.counters["file_kb"] = static_cast<double>(file.size()) / 1024;
  state.counters["limit_ms"] = 4;
}

void BM_LoadPcx256_640x480_from_disk(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "tessaron-bench-shot.pcx").string();
  std::ofstream(path, std::ios::binary) << test::Pcx256File(640, 480, 640, ScreenshotIndex);
  for (auto _ : state) {
    QImage img = LoadPcx(path);
    benchmark::DoNotOptimize(img.constBits());
  }
  std::filesystem::remove(path);
  state.counters["limit_ms"] = 4;
}

BENCHMARK(BM_CreateBlendedSubBitmap_604x454)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateResizedBitmap_640x480_to_320x240_smooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePcx256_640x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPcx256_640x480_from_disk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
