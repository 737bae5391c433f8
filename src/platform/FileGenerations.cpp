#include "platform/FileGenerations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace tessaron {

namespace {
std::string Generation(const std::string& path, int n) { return path + "." + std::to_string(n); }

// The current file's bytes under another name, without a moment where either name is missing:
// a hard link shares them at no cost; where links are not possible, a durable copy.
bool LinkOrCopy(const std::string& from, const std::string& to) {
  const std::string staged = to + ".new";
  ::unlink(staged.c_str());
  // Following a symbolic link: the generation must hold the bytes, not point where the save goes.
  if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, staged.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return ::rename(staged.c_str(), to.c_str()) == 0;
  std::string bytes;
  return ReadWholeFile(from, bytes) && WriteFileAtomically(to, bytes, /*durable=*/true);
}
}  // namespace

bool KeepGenerations(const std::string& path, int count) {
  if (!FirstTimeThisRun("generations", path)) return true;
  if (!IsRegularFile(path) || count < 1) return true;
  for (int n = count - 1; n >= 1; --n) {
    const std::string older = Generation(path, n);
    if (IsRegularFile(older) && ::rename(older.c_str(), Generation(path, n + 1).c_str()) != 0) return false;
  }
  return LinkOrCopy(path, Generation(path, 1));
}

std::string KeepDamagedCopy(const std::string& path, std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string copy = path + ".damaged-" + stamp;
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || !WriteFileAtomically(copy, bytes, /*durable=*/true)) return {};
  return copy;
}

}  // namespace tessaron
