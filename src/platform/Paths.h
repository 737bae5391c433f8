#pragma once
// Path and file helpers. The path separator is "/"; "\" is accepted in paths read from files
// written on other systems. Names are matched without regard to case, as users copy ROM sets,
// data files and skins from systems where case does not matter.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

std::string FolderOf(std::string_view path);      // up to and including the last separator, or ""
std::string ExtensionOf(std::string_view path);   // after the last dot, or the whole text
std::string AddBackslash(std::string_view path);  // appends "/" unless it ends with a separator
std::string CutAtNul(std::string_view text);
std::string ShortPathOf(std::string_view path);   // no short names here: the path unchanged
std::string TempFolder();                         // with a trailing "/"
std::string NormaliseSeparators(std::string_view path);  // "\" becomes "/"

// The path as it exists on disk, each component matched without regard to case (an exact match
// wins); nullopt when nothing matches.
std::optional<std::string> ResolvePath(std::string_view path);

bool FileExists(std::string_view path);    // a file or a folder; false for "" and for a trailing "/"
bool FolderExists(std::string_view path);  // with or without trailing "/"
bool IsRegularFile(std::string_view path);
// The path as it is on disk when it names a regular file.
std::optional<std::string> ResolveRegularFile(std::string_view path);
long long FileSizeOf(std::string_view path);  // -1 when missing
// The file in the folders (each with its trailing "/"): for each folder, each name in turn, any
// case; the path on disk or "".
std::string FindInFolders(const std::vector<std::string>& folders, const std::vector<std::string>& names);

// What a reader takes when it names no limit of its own: more than any file the program reads holds.
inline constexpr int64_t kDefaultReadLimit = int64_t{512} << 20;
// The file's bytes in out; false when it cannot be opened (out empty) or a read fails (out holds
// what was read before the failure). Only a regular file is read, and only up to limit bytes: a
// pipe would wait for a writer forever and a device such as /dev/zero never ends. Such a file,
// or a larger one, is refused (out empty, errno EINVAL or EFBIG) and the user told once a run
// which file it was; a folder is passed over in silence (EISDIR), like a missing file.
bool ReadWholeFile(std::string_view path, std::string& out, int64_t limit = kDefaultReadLimit);
std::string ReadWholeFile(std::string_view path, int64_t limit = kDefaultReadLimit);  // "" when not read
bool WriteTextFile(std::string_view path, std::string_view text);  // text + CR LF, replaced atomically
bool DeleteFileIfExists(std::string_view path);
bool MakeFolder(std::string_view path);  // with parents; true when it exists afterwards
// 0 when a file can be made in the folder (tried, not guessed from permission bits), else errno.
int FolderWriteError(std::string_view folder);

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

using FolderProgress = std::function<void(const std::string& folder)>;
// The first file called name (any case) in folder or below it, depth first; "" when none.
std::string FindFileBelow(std::string_view name, std::string_view folder, const FolderProgress& progress = {});

// True the first time in a run that something is done for this purpose and path, false after:
// clean-ups, rotations and messages that are due once per file and run.
bool FirstTimeThisRun(std::string_view purpose, const std::string& path);

}  // namespace tessaron
