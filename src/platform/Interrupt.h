#pragma once
// Ctrl+C, SIGTERM and SIGHUP for a program without a window. MAME runs in a process group of its
// own, so a signal meant for us never reaches it: whoever catches the signal must stop it. While
// a game is waited for, the signal is only noted, so the waiter can stop the game and the time
// played be booked and saved; at any other moment every program we started is killed at once and
// we end as the signal asks.
#include <sys/types.h>

namespace tessaron {

void StopChildrenOnInterrupt();  // installs the handlers
// The signal that arrived while interrupts were deferred; 0 when none did.
int InterruptSignal();

// Notes signals instead of ending the program, for as long as it lives.
class DeferInterrupts {
 public:
  DeferInterrupts();
  ~DeferInterrupts();
  DeferInterrupts(const DeferInterrupts&) = delete;
  DeferInterrupts& operator=(const DeferInterrupts&) = delete;
};

// The process groups of the programs we started and still watch.
void WatchGroup(pid_t group);
void ForgetGroup(pid_t group);

}  // namespace tessaron
