#include "launch/GameRunner.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "launch/CommandLine.h"
#include "platform/Interrupt.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

int32_t runSeconds = 0;

// An interrupt while the game runs stops the game (and whatever it started), and the time
// counted so far is booked like that of a game that ended by itself.
class ConsoleWaiter : public GameWaiter {
 public:
  int32_t WaitForGame(ChildProcess& game, int32_t startSeconds) override {
    DeferInterrupts defer;
    PlayClock clock(startSeconds);
    do {
      std::this_thread::sleep_for(std::chrono::seconds(1));
    } while (InterruptSignal() == 0 && clock.Tick(game));
    if (InterruptSignal() != 0) {
      Prompts().Status("Interrupted: Mame was stopped; the time played is booked.");
      game.Terminate();
    }
    return clock.Seconds();
  }
};

ConsoleWaiter consoleWaiter;
GameWaiter* gameWaiter = nullptr;

// A game that ended by itself with a failure says so; one the user left running, or one we
// stopped on an interrupt, says nothing.
void ReportGameEnd(ChildProcess& game, const std::string& outputPath) {
  if (game.IsRunning() || InterruptSignal() != 0) return;
  // MAME's messages are read only for a failure: a normal end says nothing, however much it wrote.
  if (GameEndText(game.Result()).empty()) return;
  ShowMessage(GameEndText(game.Result(), ReadWholeFile(outputPath)), MsgIcon::Exclamation);
}

// MAME's messages go to a file rather than a pipe: a pipe nobody reads while the game runs
// would stop a talkative MAME once it is full. One name in the program folder, so that a run cut
// short leaves one file behind at most.
std::string GameOutputPath() { return ProgramFolder() + "GameOutput.txt"; }

}  // namespace

std::string LastLines(std::string_view text, int count) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (count <= 0) return {};
  size_t start = text.size();
  for (int n = 0; n < count; ++n) {
    const size_t lf = start == 0 ? std::string_view::npos : text.rfind('\n', start - 1);
    if (lf == std::string_view::npos) return std::string(text);
    start = lf;
  }
  return std::string(text.substr(start + 1));
}

std::string GameEndText(const ProcessResult& r, std::string_view output) {
  std::string text;
  if (r.end == ProcessEnd::Signalled)
    text = "Mame crashed (signal " + std::to_string(r.exitCode) + ": " + strsignal(r.exitCode) + ").";
  else if (r.end == ProcessEnd::Exited && r.exitCode != 0)
    text = "Mame ended with error code " + std::to_string(r.exitCode) + ".";
  else
    return text;
  const std::string said = LastLines(output, kShownOutputLines);
  if (said.empty()) return text + " It wrote no message saying why.";
  return text + " Its last words:\r\n\r\n" + said;
}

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

void SetGameWaiter(GameWaiter* waiter) { gameWaiter = waiter; }
GameWaiter& CurrentGameWaiter() { return gameWaiter ? *gameWaiter : consoleWaiter; }

bool ShellAndWaitStatus(const std::string& program, const std::string& parameters, bool hideWindow,
                        int32_t startSeconds) {
  SetRunSeconds(startSeconds);
  ProcessSpec spec;
  spec.program = program;
  spec.arguments = SplitArguments(parameters);
  spec.errorLabel = "modMisc.ShellAndWaitStatus";
  spec.stdoutPath = GameOutputPath();
  spec.errorToOutput = true;
  ChildProcess game;
  const bool started = game.Start(spec);
  if (started) {
    SetRunSeconds(CurrentGameWaiter().WaitForGame(game, startSeconds));
    ReportGameEnd(game, spec.stdoutPath);
    game.Detach();
  }
  DeleteFileIfExists(spec.stdoutPath);
  return started;
}

}  // namespace tessaron
