#pragma once
// Starting a game and waiting for it while the time played is counted once a second: the
// running window shows the count in the GUI, a console waiter counts in tessaron-cli.
#include <cstdint>
#include <string>

#include "platform/Process.h"

namespace tessaron {

// Seconds played: handed in as the game's total so far, handed back as the new total.
int32_t RunSeconds();
void SetRunSeconds(int32_t seconds);

// hh:mm:ss, each part at least two digits (3725 gives 01:02:05).
std::string FormatPlayTime(int64_t seconds);

// The running window's counter. Each tick counts one second and then asks whether the game is
// still running; the count includes the tick that saw it end.
class PlayClock {
 public:
  explicit PlayClock(int32_t startSeconds) : seconds_(startSeconds) {}
  // Counts a second; true while the game goes on.
  bool Tick(ChildProcess& game);
  int32_t Seconds() const { return seconds_; }
  std::string Text() const { return FormatPlayTime(seconds_); }

 private:
  int32_t seconds_;
};

// What waits for a started game. The GUI installs the running window; without one, a console
// waiter ticks once a second until the game ends.
class GameWaiter {
 public:
  virtual ~GameWaiter() = default;
  // Counts from startSeconds until the game ends or the user cancels (the game then keeps
  // running, uncounted); returns the new total.
  virtual int32_t WaitForGame(ChildProcess& game, int32_t startSeconds) = 0;
};
void SetGameWaiter(GameWaiter* waiter);  // null restores the console waiter
GameWaiter& CurrentGameWaiter();

// Starts the program with the argument text (split into words, no shell) in its own folder and
// waits for it through the running window. RunSeconds() then holds the new total; a game that
// ended with an error code or crashed is reported. Returns false,
// with RunSeconds() unchanged and the failure shown, when the program could not be started.
// hideWindow has no meaning for a program that opens its own windows; it is kept for callers.
// What the user is told about a game's end: "" for a normal end, else the error code or signal
// followed by the last lines (at most kShownOutputLines) MAME wrote on either output.
inline constexpr int kShownOutputLines = 20;
std::string GameEndText(const ProcessResult& r, std::string_view output = {});
// The last count lines of text, without the line break after the last one.
std::string LastLines(std::string_view text, int count);

bool ShellAndWaitStatus(const std::string& program, const std::string& parameters, bool hideWindow,
                        int32_t startSeconds);

}  // namespace tessaron
