#pragma once
// Path and file helpers. The path separator is "/"; "\" is accepted in paths read from files
// written on other systems. Names are matched without regard to case, as users copy ROM sets,
// data files and skins from systems where case does not matter.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

std::string ReadWholeFile(std::string_view path);  // "" when it cannot be read
// The file's bytes in out; false when it cannot be opened (out empty) or a read fails (out holds
// what was read before the failure).
bool ReadWholeFile(std::string_view path, std::string& out);
bool WriteTextFile(std::string_view path, std::string_view text);  // text + CR LF, replaced atomically
bool DeleteFileIfExists(std::string_view path);
bool MakeFolder(std::string_view path);  // with parents; true when it exists afterwards

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement);

using FolderProgress = std::function<void(const std::string& folder)>;
// The first file called name (any case) in folder or below it, depth first; "" when none.
std::string FindFileBelow(std::string_view name, std::string_view folder, const FolderProgress& progress = {});

}  // namespace tessaron
