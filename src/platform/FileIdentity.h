#pragma once
// Tells whether a file is still the one a program read, without reading it again: a file replaced
// (another inode), rewritten or touched since has another identity.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tessaron {

struct FileIdentity {
  uint64_t device = 0, inode = 0;
  int64_t size = -1, modifiedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& status);
// nullopt when there is no file at path (or it cannot be looked at).
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace tessaron
