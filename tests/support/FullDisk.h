#pragma once
// Folders that refuse writes, for tests of what the user is told: a small tmpfs (where this
// machine lets the test mount one) that runs out of room or is made read-only, or a file-size
// limit (with SIGXFSZ ignored, so the write fails instead of the process).
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "platform/Paths.h"

namespace tessaron::test {

enum class Room { Tmpfs, FileSizeLimit };

// Makes writes fail for lack of room between Fill and Release.
class FullDisk {
 public:
  FullDisk(Room room, const std::string& folder) : room_(room), folder_(folder) {
    if (room == Room::Tmpfs) mounted_ = ::mount("tessaron-full", folder.c_str(), "tmpfs", 0, "size=16m") == 0;
  }
  ~FullDisk() {
    Release();
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool Ready() const { return room_ == Room::FileSizeLimit || mounted_; }
  // The tmpfs keeps what it holds but takes no more writes at all.
  bool MakeReadOnly() {
    return mounted_ && ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // From now on files can grow a little only: every free block of the tmpfs is taken, or the
  // file-size limit is set just above the files already there.
  void Fill() {
    if (room_ == Room::Tmpfs) {
      const int fd = ::open((folder_ + "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const std::string block(4096, 'f');
      while (::write(fd, block.data(), block.size()) > 0) {
      }
      ::close(fd);
      return;
    }
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = 16 * 1024;
    ::signal(SIGXFSZ, SIG_IGN);
    limited_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  void Release() {
    if (limited_) ::setrlimit(RLIMIT_FSIZE, &old_);
    limited_ = false;
    if (mounted_) DeleteFileIfExists(folder_ + "filler");
  }
  // What the system says for the failed write.
  std::string Reason() const { return room_ == Room::Tmpfs ? "No space left on device" : "File too large"; }

 private:
  Room room_;
  std::string folder_;
  bool mounted_ = false;
  bool limited_ = false;
  rlimit old_{};
};

}  // namespace tessaron::test
