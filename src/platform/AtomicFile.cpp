#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <chrono>
#include <filesystem>

#include "platform/Paths.h"

namespace tessaron {

namespace {
AtomicWriteHook g_hook = nullptr;
constexpr char kTempSuffix[] = ".XXXXXX";

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

struct SplitPath {
  std::string folder;  // with its trailing '/', or empty for the current folder
  std::string name;
};

SplitPath Split(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string TempNameFor(const std::string& path) {
  const SplitPath p = Split(path);
  return p.folder + "." + p.name + kTempSuffix;
}

// The rename itself lives in the folder; without this a power cut can still bring back the old
// file (or none) even though the new contents were on the disk.
void FlushFolder(const std::string& path) {
  const std::string folder = Split(path).folder;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A save that was killed before its rename leaves its temporary file behind. The first save of a
// file in a run removes those of earlier runs; one written to within the last minute may belong to
// another process saving right now, so it is left.
void RemoveLeftoversOnce(const std::string& path) {
  if (!FirstTimeThisRun("leftovers", path)) return;
  namespace fs = std::filesystem;
  const SplitPath p = Split(path);
  const std::string prefix = "." + p.name + ".";
  const size_t length = prefix.size() + sizeof kTempSuffix - 2;  // the suffix less its dot and NUL
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  std::error_code ec;
  for (fs::directory_iterator it(p.folder.empty() ? "." : p.folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code statEc;
    if (it->is_regular_file(statEc) && it->last_write_time(statEc) < cutoff && !statEc) fs::remove(it->path(), statEc);
  }
}
// The file a path finally names: a symbolic link (to a synced folder, say) is followed, even to a
// target that does not exist yet, so the save replaces the target and the link stays a link.
bool FollowLinks(const std::string& path, std::string& target) {
  constexpr int kMaxLinks = 40;  // as the kernel allows, so a loop ends with ELOOP
  target = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return false;
    link.resize(static_cast<size_t>(n));
    target = link.starts_with('/') ? link : Split(target).folder + link;
  }
  errno = ELOOP;
  return false;
}
}  // namespace

void SetAtomicWriteHook(AtomicWriteHook hook) { g_hook = hook; }

bool WriteFileAtomically(const std::string& named, std::string_view bytes, bool durable, struct stat* written) {
  std::string path;
  if (!FollowLinks(named, path)) return false;
  RemoveLeftoversOnce(path);
  std::string temp = TempNameFor(path);
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;

  struct stat old;
  mode_t mode = 0644;
  if (::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;
  ::fchmod(fd, mode);

  bool ok = WriteAll(fd, bytes) && (!durable || ::fsync(fd) == 0) && (!written || ::fstat(fd, written) == 0);
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && g_hook) g_hook(temp, path);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    errno = saved;
  } else if (durable) {
    FlushFolder(path);
  }
  return ok;
}

}  // namespace tessaron
