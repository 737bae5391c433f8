#pragma once
// Replacing a file so that a crash, a kill or a full disk never leaves it missing or half
// written: the new contents go to a temporary file in the same folder, which is renamed over
// the old one only once it is complete.
#include <sys/stat.h>

#include <string>
#include <string_view>

namespace tessaron {

// durable: flush the data to the disk before the rename, and the folder after it (for files a
// user builds up over years).
// The first save of a path in a run also removes what killed saves of it left behind.
// A symbolic link at path is written through: its target is replaced, the link stays.
// On failure returns false with errno set, and the old file is untouched.
// written, when given, receives the new file's status (it keeps it across the rename).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool durable = false,
                         struct stat* written = nullptr);

// Called after the temporary file is complete and before the rename; lets tests stop the
// process at the worst moment. Null in normal use.
using AtomicWriteHook = void (*)(const std::string& tempPath, const std::string& finalPath);
void SetAtomicWriteHook(AtomicWriteHook hook);

}  // namespace tessaron
