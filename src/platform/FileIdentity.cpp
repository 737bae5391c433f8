/*
 * Turns a stat record, or a path looked up with stat, into a comparable file identity.
 */
#include "platform/FileIdentity.h"

namespace tessaron {

FileIdentity IdentityOf(const struct stat& status) {
  // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
  return {status.st_dev, status.st_ino, status.st_size,
          static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityOf(status);
}

}  // namespace tessaron
