#pragma once
// Starting other programs (MAME for a game, for its listings and for its query commands) and
// waiting for them. A program is always started directly with an argument vector, never through
// a shell, so nothing in a game name, an option or a path can change the command. The program
// starts in its own folder, as MAME looks for mame.cfg, roms and samples relative to it.
//
// Before a start every profile-file write still held in memory is stored, because the started
// program may read a file we wrote a moment ago (mame.cfg).
#include <sys/types.h>

#include <cstdint>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

enum class ProcessEnd { Exited, Signalled, StartFailed, Cancelled, TimedOut, OutputTooLarge };

struct ProcessResult {
  ProcessEnd end = ProcessEnd::StartFailed;
  int exitCode = -1;  // for Exited; the signal number for Signalled
  int error = 0;      // errno of a failed start
  bool Started() const { return end != ProcessEnd::StartFailed; }
  bool ExitedWith(int code) const { return end == ProcessEnd::Exited && exitCode == code; }
};

struct ProcessSpec {
  std::string program;                 // path of the executable
  std::vector<std::string> arguments;  // what follows the program name, one word per element
  std::string workingFolder;           // "" = the program's own folder
  // Standard output: a file (created or truncated), or chunks handed to onOutput while the
  // program runs (then stdoutPath is ignored). With neither, the output is discarded.
  std::string stdoutPath;
  std::function<void(std::string_view chunk)> onOutput;
  std::string stderrPath;  // "" = discarded
  bool errorToOutput = false;  // standard error joins standard output (stderrPath is ignored)
  // Bytes of standard output (to the file or to onOutput) at most; a program that writes more
  // is stopped at once and ends as OutputTooLarge, so a runaway never fills the disk or memory.
  // 0 = no limit.
  int64_t outputLimit = 0;
  // Told as soon as the program has ended by itself while RunProcesses waits for others.
  std::function<void(const ProcessResult&)> onEnded;
  // The report shown when the program cannot be started names this routine.
  std::string errorLabel = "modMisc.ShellAndWait";
};

struct WaitOptions {
  bool pumpEvents = false;     // let pending window events run between polls
  int pollIntervalMs = 1000;   // the longest wait between two polls
  int timeoutMs = 0;           // 0 = no limit
  // Asked at every poll; true ends the wait early.
  std::function<bool()> cancelRequested;
  // What happens to a program still running when the wait ends early: terminated (a hanging
  // listing) or left running (a game whose running window the user closed).
  bool terminateOnStop = true;
};

// One started program. The running window of a game polls it once a second; everything else
// uses RunProcess.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();  // a program still running is left running (Detach)
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program. A failure is shown through ReportSystemError with spec.errorLabel and
  // returns false (LastError() has the errno). Reporting can be switched off for probes.
  bool Start(const ProcessSpec& spec, bool reportFailure = true);
  bool IsRunning();  // polls without waiting
  // Waits at most ms milliseconds (returning as soon as the program ends, while its output is
  // delivered to onOutput); true when the program has ended.
  bool WaitFor(int ms);
  // Asks the program (and what it started) to end, then forces it after graceMs.
  void Terminate(int graceMs = 2000);
  // Stops watching: the program keeps running and is reaped in the background later.
  void Detach();

  pid_t Pid() const { return pid_; }
  int LastError() const { return error_; }
  ProcessResult Result() const;  // the end as far as known (Exited/Signalled once ended)

 private:
  void Reset();
  bool PollExit(bool block);
  void PumpOutput(int timeoutMs);
  bool ReadAvailable();
  void DrainOutput();
  void Deliver(std::string_view chunk);
  void StopAtLimit();
  void CheckFileSize();

  pid_t pid_ = -1;
  int pidfd_ = -1;
  int outFd_ = -1;  // read end of the output pipe when onOutput is used
  int error_ = 0;
  bool ended_ = false;
  int status_ = 0;
  std::function<void(std::string_view)> onOutput_;
  std::vector<char> readBuffer_;
  bool largePipe_ = false;
  int fileFd_ = -1;  // the output file, when the program writes a limited output there itself
  int64_t limit_ = 0;
  int64_t delivered_ = 0;
  bool tooLarge_ = false;
};

// Members of a process group that have not yet died. A killed member lingers as a zombie until
// its new parent reaps it; that is gone for every purpose that matters here, so it is not counted.
int LiveMembersOfGroup(pid_t group);

// Starts the program and waits for it by polls of at most options.pollIntervalMs.
ProcessResult RunProcess(const ProcessSpec& spec, const WaitOptions& options = {});
// Starts the programs side by side and waits until all have ended, with one result each in the
// order of specs. Cancelling or timing out stops every one still running.
std::vector<ProcessResult> RunProcesses(const std::vector<ProcessSpec>& specs, const WaitOptions& options = {});

// The classic runner: starts program with its arguments in its own folder and returns after it
// has ended, polling once a second and letting window events run when asked.
ProcessResult ShellAndWait(const std::string& program, const std::vector<std::string>& arguments,
                           bool pumpEvents, const std::string& stdoutPath = "");

// A short question to a program: what it prints on standard output within timeoutMs (then it is
// stopped), at most 4 MB; "" when it cannot be started, which is not reported.
std::string CaptureShortOutput(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs);

// Reaps programs left running by Detach that have ended since. Called by every start.
void ReapDetachedProcesses();

}  // namespace tessaron
