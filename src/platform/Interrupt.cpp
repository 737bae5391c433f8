/*
 * Keeps watched process groups in atomic slots the signal handler can read. While any
 * DeferInterrupts lives, the handler only records the signal; otherwise it kills each watched
 * group, restores the default action and raises the signal again, so the program ends as that
 * signal asks.
 */
#include "platform/Interrupt.h"

#include <signal.h>

#include <atomic>

namespace tessaron {

namespace {
// Fixed slots, since the handler may only touch lock-free atomics.
constexpr int kMaxGroups = 16;
std::atomic<pid_t> g_groups[kMaxGroups];
std::atomic<int> g_deferred{0};
std::atomic<int> g_signal{0};
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnInterrupt(int sig) {
  if (g_deferred.load() > 0) {
    g_signal.store(sig);
    return;
  }
  for (auto& group : g_groups)
    if (const pid_t g = group.load(); g > 0) ::kill(-g, SIGKILL);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}
}  // namespace

void StopChildrenOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  ::sigemptyset(&action.sa_mask);
  for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

int InterruptSignal() { return g_signal.load(); }

DeferInterrupts::DeferInterrupts() { ++g_deferred; }
DeferInterrupts::~DeferInterrupts() { --g_deferred; }

void WatchGroup(pid_t group) {
  for (auto& slot : g_groups) {
    pid_t empty = 0;
    // A slot holding 0 is free; when all are taken the group goes unwatched.
    if (slot.compare_exchange_strong(empty, group)) return;
  }
}

void ForgetGroup(pid_t group) {
  for (auto& slot : g_groups) {
    pid_t held = group;
    if (slot.compare_exchange_strong(held, 0)) return;
  }
}

}  // namespace tessaron
