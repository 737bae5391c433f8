#pragma once
// Benchmarks of windows need an application object: they run inside one, off screen unless the
// caller chose a platform. beforeQuit runs while the application still exists, for what must go
// before it (windows, for one).
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace tessaron::bench {

inline int RunBenchmarksInApplication(int argc, char** argv, const std::function<void()>& beforeQuit = {}) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (beforeQuit) beforeQuit();
  return 0;
}

}  // namespace tessaron::bench
