/*
 * Opens the resolved path, sizes the buffer once from fstat, then reads until the buffer is full,
 * retrying reads interrupted by signals.
 */
#include "catalogue/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Paths.h"

namespace tessaron {

bool ReadFileBytes(const std::string& path, std::string& out) {
  out.clear();
  const std::string real = ResolvePath(path).value_or(path);
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A failed fstat, a non-regular file or a zero size leaves out empty, so nothing is read and
  // true is returned.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  bool ok = true;
  while (got < out.size()) {
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    // An early end of file (n == 0) still counts as success; the resize below trims out to the
    // bytes read.
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  out.resize(got);
  return ok;
}

}  // namespace tessaron
