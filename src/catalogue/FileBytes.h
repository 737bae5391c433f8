#pragma once
// Reading a whole file with one allocation of its size: the listings run to megabytes and the
// catalogue file is read at every start.
#include <string>

namespace tessaron {

// The file's bytes in out. false when it cannot be opened (out empty) or a read failed (out
// holds what was read before the failure).
bool ReadFileBytes(const std::string& path, std::string& out);

}  // namespace tessaron
