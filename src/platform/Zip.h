#pragma once
// Zip archives of ROM sets: telling a zip from another file, testing every member's data, and
// listing member names in the order the archive holds them.
#include <functional>
#include <optional>
#include <string>

namespace tessaron {

// Asked once for each encrypted member that no earlier answer opened; nullopt leaves the member
// untested (it does not count as an error, as nothing could be checked).
using ZipPasswordCallback = std::function<std::optional<std::string>(const std::string& member)>;

bool IsZipArchive(const std::string& path);
// True unless the archive's structure or a member's data is damaged (a CRC error, a broken
// compressed stream, a wrong password that decrypted to garbage).
bool TestZipArchive(const std::string& path, const ZipPasswordCallback& askPassword = {});
// Every member name as the archive spells it, followed by CR LF, in archive order; "" for an
// empty or unreadable archive.
std::string ListZipArchive(const std::string& path);

}  // namespace tessaron
