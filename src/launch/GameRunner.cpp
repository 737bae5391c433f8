#include "launch/GameRunner.h"

#include <chrono>
#include <thread>

#include "launch/CommandLine.h"

namespace tessaron {

namespace {

int32_t runSeconds = 0;

class ConsoleRunningWindow : public RunningWindow {
 public:
  int32_t WaitForGame(ChildProcess& game, int32_t startSeconds) override {
    PlayClock clock(startSeconds);
    do {
      std::this_thread::sleep_for(std::chrono::seconds(1));
    } while (clock.Tick(game));
    return clock.Seconds();
  }
};

ConsoleRunningWindow consoleWindow;
RunningWindow* runningWindow = nullptr;

}  // namespace

int32_t RunSeconds() { return runSeconds; }
void SetRunSeconds(int32_t seconds) { runSeconds = seconds; }

std::string FormatPlayTime(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

bool PlayClock::Tick(ChildProcess& game) {
  // A total that reached the 32-bit limit stays there rather than turning negative.
  if (seconds_ < INT32_MAX) ++seconds_;
  return game.IsRunning();
}

void SetRunningWindow(RunningWindow* window) { runningWindow = window; }
RunningWindow& CurrentRunningWindow() { return runningWindow ? *runningWindow : consoleWindow; }

bool ShellAndWaitStatus(const std::string& program, const std::string& parameters, bool hideWindow,
                        int32_t startSeconds) {
  SetRunSeconds(startSeconds);
  ProcessSpec spec;
  spec.program = program;
  spec.arguments = SplitArguments(parameters);
  spec.errorLabel = "modMisc.ShellAndWaitStatus";
  ChildProcess game;
  if (!game.Start(spec)) return false;
  SetRunSeconds(CurrentRunningWindow().WaitForGame(game, startSeconds));
  game.Detach();
  return true;
}

}  // namespace tessaron
