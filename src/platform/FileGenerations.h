#pragma once
// Earlier versions of a file the user builds up, kept beside it so that a bad save or a damaged
// file can be undone by hand: "settings.dat.1" is the version before the last run's first save,
// ".2" the one before that, and so on; a file that loaded damaged is kept as it was under a name
// that says when it was found.
#include <ctime>
#include <string>

namespace tessaron {

// Before the first save of path in this run: path.(count-1) becomes path.count, ..., path.1
// becomes path.2, and the current file becomes path.1. The current file stays where it is until
// the save replaces it. Later calls in the same run do nothing. False when a step failed (errno set).
bool KeepGenerations(const std::string& path, int count);

// A copy of path named path + ".damaged-YYYYMMDD-HHMMSS" (local time of `when`); its name, or ""
// when it could not be made (errno set). The copy is made durable before it is named.
std::string KeepDamagedCopy(const std::string& path, std::time_t when);

}  // namespace tessaron
