#include "platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Interrupt.h"
#include "platform/Paths.h"
#include "shell/IniFile.h"
#include "shell/ReportSystemError.h"
#include "shell/UserPrompts.h"

extern char** environ;

namespace tessaron {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPipeBytes = 1 << 20;
constexpr int kReadsPerWake = 8;
constexpr int kFileCheckMs = 100;
constexpr int kGatherMs = 10;  // -listxml comes at some 10 MB/s: 100 KB a look, a tenth of the pipe
// With several programs to watch, each is looked at in turn this often; one is waited for whole
// polling intervals, as it wakes the wait the moment it ends.
constexpr int kTurnMs = 20;

std::mutex& DetachedLock() {
  static std::mutex m;
  return m;
}
std::vector<pid_t>& Detached() {
  static std::vector<pid_t> pids;
  return pids;
}

// A descriptor that becomes readable when the process ends, so a wait returns the moment the
// program exits instead of at the next one-second tick. -1 on kernels without pidfd.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  return fd < 0 ? -1 : static_cast<int>(fd);
#else
  (void)pid;
  return -1;
#endif
}

int OpenForChild(const std::string& path, int flags) {
  return ::open(path.empty() ? "/dev/null" : path.c_str(), flags | O_CLOEXEC, 0644);
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// An absolute program path: the child changes folder before exec, which would otherwise
// resolve a relative path against the wrong folder.
std::string AbsoluteProgram(const std::string& program) {
  std::error_code ec;
  auto p = std::filesystem::absolute(program, ec);
  return ec ? program : p.string();
}

struct SpawnFds {
  int in = -1, out = -1, err = -1, pipeRead = -1;
  ~SpawnFds() {
    CloseFd(in);
    CloseFd(out);
    CloseFd(err);
    CloseFd(pipeRead);
  }
};

// Output handed to a callback comes through a pipe we read; a file gets it from the program
// directly, so the bytes never pass through us.
bool PipedOutput(const ProcessSpec& spec) { return static_cast<bool>(spec.onOutput); }

// A file the program writes itself is held to the output limit by the system: a write beyond it
// ends the program with SIGXFSZ. No core file is wanted from that end. Where the system refuses,
// the size checks at every poll still stop the program.
void LimitFileSize(pid_t pid, int64_t limit) {
  const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
  const rlimit noCore{0, 0};
  ::prlimit(pid, RLIMIT_FSIZE, &size, nullptr);
  ::prlimit(pid, RLIMIT_CORE, &noCore, nullptr);
}

// Opens what the child gets as standard input, output and error; errno set on failure.
bool OpenChildFds(const ProcessSpec& spec, SpawnFds& fds) {
  fds.in = OpenForChild("", O_RDONLY);
  if (fds.in < 0) return false;
  if (PipedOutput(spec)) {
    int p[2];
    if (::pipe2(p, O_CLOEXEC) != 0) return false;
    // A large pipe lets MAME write on while we are busy elsewhere, and lets one wake-up take much;
    // where the system refuses the size, the default one still works.
    ::fcntl(p[0], F_SETPIPE_SZ, kPipeBytes);
    fds.pipeRead = p[0];
    fds.out = p[1];
  } else {
    fds.out = OpenForChild(spec.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC);
    if (fds.out < 0) return false;
  }
  // One descriptor for both keeps MAME's messages in the order it wrote them.
  fds.err = spec.errorToOutput ? ::fcntl(fds.out, F_DUPFD_CLOEXEC, 0)
                               : OpenForChild(spec.stderrPath, O_WRONLY | O_CREAT | O_TRUNC);
  return fds.err >= 0;
}

// posix_spawn with the child in a process group of its own (so a cancel reaches whatever it
// started too), default signal handling and an empty signal mask. Returns 0 or an errno.
int Spawn(const ProcessSpec& spec, const SpawnFds& fds, pid_t& pid) {
  const std::string program = AbsoluteProgram(spec.program);
  std::string folder = spec.workingFolder.empty() ? FolderOf(program) : spec.workingFolder;
  if (folder.empty()) folder = ".";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds.in, 0);
  posix_spawn_file_actions_adddup2(&actions, fds.out, 1);
  posix_spawn_file_actions_adddup2(&actions, fds.err, 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : spec.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc;
}

}  // namespace

int LiveMembersOfGroup(pid_t group) {
  if (::kill(-group, 0) != 0) return 0;  // ESRCH: nobody left, not even a zombie
  int live = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const int fd = ::open((entry.path() / "stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char buf[512];
    const ssize_t got = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (got <= 0) continue;
    buf[got] = '\0';
    // The name in parentheses may hold anything, so the fields are read after its last ')'.
    const char* close = std::strrchr(buf, ')');
    char state = 0;
    long parent = 0, pgrp = 0;
    if (close && std::sscanf(close + 1, " %c %ld %ld", &state, &parent, &pgrp) == 3 &&
        pgrp == group && state != 'Z' && state != 'X')
      ++live;
  }
  return live;
}


void ReapDetachedProcesses() {
  std::lock_guard<std::mutex> lock(DetachedLock());
  auto& pids = Detached();
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    const pid_t r = ::waitpid(pids[i], &status, WNOHANG);
    if (r == pids[i] || (r < 0 && errno == ECHILD)) {
      pids[i] = pids.back();
      pids.pop_back();
    } else {
      ++i;
    }
  }
}

ChildProcess::~ChildProcess() { Detach(); }

void ChildProcess::Reset() {
  if (pid_ > 0) ForgetGroup(pid_);
  CloseFd(pidfd_);
  CloseFd(outFd_);
  CloseFd(fileFd_);
  pid_ = -1;
  onOutput_ = nullptr;
}

bool ChildProcess::Start(const ProcessSpec& spec, bool reportFailure) {
  Detach();
  ReapDetachedProcesses();
  ini_store::FlushAll();
  ended_ = false;
  status_ = 0;
  error_ = 0;
  limit_ = spec.outputLimit;
  delivered_ = 0;
  tooLarge_ = false;

  SpawnFds fds;
  int rc = OpenChildFds(spec, fds) ? 0 : errno;
  pid_t pid = -1;
  if (rc == 0) rc = Spawn(spec, fds, pid);
  if (rc != 0) {
    error_ = rc;
    if (reportFailure) ReportSystemError(spec.errorLabel, rc);
    return false;
  }
  pid_ = pid;
  WatchGroup(pid);
  pidfd_ = OpenPidFd(pid);
  if (limit_ > 0 && !PipedOutput(spec) && !spec.stdoutPath.empty()) {
    // Kept to measure what the program wrote before the limit took hold.
    fileFd_ = ::fcntl(fds.out, F_DUPFD_CLOEXEC, 0);
    LimitFileSize(pid, limit_);
  }
  if (PipedOutput(spec)) {
    outFd_ = fds.pipeRead;
    fds.pipeRead = -1;
    ::fcntl(outFd_, F_SETFL, ::fcntl(outFd_, F_GETFL) | O_NONBLOCK);
    largePipe_ = ::fcntl(outFd_, F_GETPIPE_SZ) >= kPipeBytes;
    onOutput_ = spec.onOutput;
  }
  return true;
}

bool ChildProcess::PollExit(bool block) {
  if (ended_) return true;
  if (pid_ < 0) return false;
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == pid_ || (r < 0 && errno == ECHILD)) {
    ended_ = true;
    status_ = r == pid_ ? status : 0;
    if (fileFd_ >= 0 && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGXFSZ) tooLarge_ = true;
  }
  return ended_;
}

bool ChildProcess::IsRunning() {
  if (pid_ < 0) return false;
  PumpOutput(0);
  return !PollExit(false);
}

// Reads whatever output is waiting, for at most timeoutMs; also returns when the process ends.
void ChildProcess::PumpOutput(int timeoutMs) {
  pollfd fds[2];
  nfds_t n = 0;
  if (outFd_ >= 0) fds[n++] = {outFd_, POLLIN, 0};
  if (pidfd_ >= 0) fds[n++] = {pidfd_, POLLIN, 0};
  // Without a pidfd the end is noticed by short sleeps.
  const int slice = pidfd_ >= 0 ? timeoutMs : std::min(timeoutMs, 10);
  if (n == 0) {
    if (slice > 0) std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    return;
  }
  if (::poll(fds, n, slice) <= 0) return;
  if (outFd_ < 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
  // A program writes its output a few KB at a time; waking for each piece costs more than the
  // piece. A large pipe holds a good while of output, so it is let fill for a moment, which
  // costs the program nothing.
  if (!ReadAvailable() && outFd_ >= 0 && largePipe_)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(slice, kGatherMs)));
}

// Reads what the pipe holds, so one wake-up takes everything written since the last one. A read
// that leaves the buffer part empty emptied the pipe; a program that keeps the pipe full is
// left after a few reads, so the caller still keeps its deadline and lets events run. True when
// the pipe may hold more.
bool ChildProcess::ReadAvailable() {
  if (outFd_ < 0) return false;
  readBuffer_.resize(kPipeBytes);
  for (int reads = 0; reads < kReadsPerWake && outFd_ >= 0; ++reads) {
    const ssize_t got = ::read(outFd_, readBuffer_.data(), readBuffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0 || errno != EAGAIN) CloseFd(outFd_);
      return false;
    }
    Deliver(std::string_view(readBuffer_.data(), static_cast<size_t>(got)));
    if (static_cast<size_t>(got) < readBuffer_.size()) return false;
  }
  return outFd_ >= 0;
}

// After the end: what the program wrote before it ended is still in the pipe. A descendant that
// keeps the pipe open is not waited for.
void ChildProcess::DrainOutput() {
  while (ReadAvailable()) {
  }
  CloseFd(outFd_);
}

// Nothing more is read or kept: the program and whatever it started are stopped now.
void ChildProcess::StopAtLimit() {
  tooLarge_ = true;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  CloseFd(outFd_);
}

void ChildProcess::Deliver(std::string_view chunk) {
  if (tooLarge_) return;
  if (limit_ > 0 && delivered_ + static_cast<int64_t>(chunk.size()) > limit_) return StopAtLimit();
  delivered_ += static_cast<int64_t>(chunk.size());
  if (onOutput_) onOutput_(chunk);
}

// Where the system would not hold the program's file to the limit, or the program wrote before it
// took hold, the file is cut back to the limit and the program stopped.
void ChildProcess::CheckFileSize() {
  struct stat st {};
  if (fileFd_ < 0 || ::fstat(fileFd_, &st) != 0 || st.st_size <= limit_) return;
  StopAtLimit();
  if (::ftruncate(fileFd_, limit_) != 0) CloseFd(fileFd_);
}

bool ChildProcess::WaitFor(int ms) {
  if (pid_ < 0) return true;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (PollExit(false)) {
      DrainOutput();
      CheckFileSize();
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    PumpOutput(static_cast<int>(fileFd_ >= 0 ? std::min<long long>(left, kFileCheckMs) : left));
    CheckFileSize();
  }
}

void ChildProcess::Terminate(int graceMs) {
  if (pid_ < 0 || PollExit(false)) return;
  ::kill(-pid_, SIGTERM);
  ::kill(pid_, SIGTERM);
  if (!WaitFor(graceMs)) {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    PollExit(true);
  }
  // Whatever the program started in its group goes too. A signal is delivered asynchronously,
  // so the members are waited for (briefly) before the caller is told the program is gone.
  ::kill(-pid_, SIGKILL);
  const auto deadline = Clock::now() + std::chrono::milliseconds(graceMs);
  while (LiveMembersOfGroup(pid_) > 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  CloseFd(outFd_);
}

void ChildProcess::Detach() {
  if (pid_ >= 0 && !PollExit(false)) {
    std::lock_guard<std::mutex> lock(DetachedLock());
    Detached().push_back(pid_);
  }
  Reset();
}

ProcessResult ChildProcess::Result() const {
  ProcessResult r;
  if (pid_ < 0 && !ended_) {
    r.error = error_;
    return r;
  }
  if (!ended_) {
    r.end = ProcessEnd::Cancelled;
    return r;
  }
  if (tooLarge_) {
    r.end = ProcessEnd::OutputTooLarge;
    return r;
  }
  if (WIFSIGNALED(status_)) {
    r.end = ProcessEnd::Signalled;
    r.exitCode = WTERMSIG(status_);
  } else {
    r.end = ProcessEnd::Exited;
    r.exitCode = WEXITSTATUS(status_);
  }
  return r;
}

std::vector<ProcessResult> RunProcesses(const std::vector<ProcessSpec>& specs, const WaitOptions& options) {
  std::vector<ProcessResult> results(specs.size());
  std::vector<std::unique_ptr<ChildProcess>> running;  // null once ended or never started
  for (size_t i = 0; i < specs.size(); ++i) {
    auto child = std::make_unique<ChildProcess>();
    if (!child->Start(specs[i])) {
      results[i].error = child->LastError();
      child.reset();
    }
    running.push_back(std::move(child));
  }
  const auto start = Clock::now();
  const int interval = options.pollIntervalMs > 0 ? options.pollIntervalMs : 1000;
  for (;;) {
    size_t left = 0;
    for (const auto& child : running) left += child ? 1 : 0;
    if (left == 0) return results;
    for (size_t i = 0; i < running.size(); ++i)
      if (running[i] && running[i]->WaitFor(left == 1 ? interval : kTurnMs)) {
        results[i] = running[i]->Result();
        running[i].reset();
        if (specs[i].onEnded) specs[i].onEnded(results[i]);
      }
    if (options.pumpEvents) Prompts().PumpEvents();
    ProcessEnd stop = ProcessEnd::Exited;
    if (options.cancelRequested && options.cancelRequested()) stop = ProcessEnd::Cancelled;
    else if (options.timeoutMs > 0 && Clock::now() - start >= std::chrono::milliseconds(options.timeoutMs))
      stop = ProcessEnd::TimedOut;
    if (stop == ProcessEnd::Exited) continue;
    for (size_t i = 0; i < running.size(); ++i) {
      if (!running[i]) continue;
      if (options.terminateOnStop) running[i]->Terminate();
      else running[i]->Detach();
      results[i] = ProcessResult{};
      results[i].end = stop;
    }
    return results;
  }
}

ProcessResult RunProcess(const ProcessSpec& spec, const WaitOptions& options) {
  return RunProcesses({spec}, options).front();
}

ProcessResult ShellAndWait(const std::string& program, const std::vector<std::string>& arguments,
                           bool pumpEvents, const std::string& stdoutPath) {
  ProcessSpec spec;
  spec.program = program;
  spec.arguments = arguments;
  spec.stdoutPath = stdoutPath;
  WaitOptions options;
  options.pumpEvents = pumpEvents;
  return RunProcess(spec, options);
}

std::string CaptureShortOutput(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs) {
  std::string output;
  ProcessSpec spec;
  spec.program = program;
  spec.arguments = arguments;
  spec.onOutput = [&output](std::string_view chunk) { output += chunk; };
  spec.outputLimit = 4 << 20;
  ChildProcess child;
  if (!child.Start(spec, /*reportFailure=*/false)) return {};
  if (!child.WaitFor(timeoutMs)) child.Terminate();
  return output;
}

}  // namespace tessaron
