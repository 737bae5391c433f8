/*
 * Encodes and decodes the .cft template: a header with the identification text, the index of the
 * last entry at a fixed offset, then from a second offset each entry as a length, the name, a flag
 * and sixteen zero bytes. Reading checks the header, then bounds the announced count by what the
 * remaining bytes can hold before any entry is allocated, and tells the user which kind of refusal
 * occurred. Writing builds all the bytes first and replaces the file in one step.
 */
#include "favorites/FavoritesTemplate.h"

#include <cerrno>

#include "catalogue/BinaryFields.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/ReportSystemError.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
constexpr size_t kCountOffset = 256;
constexpr size_t kEntriesOffset = 272;
constexpr size_t kReservedPerEntry = 16;
constexpr size_t kSmallestEntry = 2 + 2 + kReservedPerEntry;
constexpr size_t kLongestName = 0x7FFF;  // the length is a signed 16-bit value
}  // namespace

std::string FavoritesTemplateBytes(const std::vector<FavoritesEntry>& entries) {
  std::string out = FileHeader(kFavoritesIdentification, kCountOffset);
  // The count is stored as the last index, so an empty list writes -1.
  PutI32(out, static_cast<int32_t>(entries.size()) - 1);
  // Zero bytes fill the gap between the count and the entries offset.
  out.append(kEntriesOffset - out.size(), '\0');
  for (const auto& e : entries) {
    std::string_view name = e.romName;
    // Longer names are cut so their length fits the signed 16-bit field.
    if (name.size() > kLongestName) name = name.substr(0, kLongestName);
    PutText(out, name);
    PutFlag(out, e.checked);
    out.append(kReservedPerEntry, '\0');
  }
  return out;
}

std::optional<std::vector<FavoritesEntry>> ParseFavoritesTemplate(std::string_view bytes, TemplateProblem& problem) {
  problem = TemplateProblem::None;
  if (!HeaderMatches(bytes, kFavoritesIdentification, false)) {
    problem = TemplateProblem::WrongVersion;
    return std::nullopt;
  }
  // Every return from here until success means a damaged file, so problem is set before the
  // checks.
  problem = TemplateProblem::Damaged;
  if (bytes.size() < kEntriesOffset) return std::nullopt;
  FieldReader head(bytes.substr(kCountOffset, 4));
  const int32_t last = head.I32();
  // Each entry takes at least 20 bytes, so room is the most entries the rest can hold; 472 bytes
  // give (472 - 272) / 20 = 10.
  const size_t room = (bytes.size() - kEntriesOffset) / kSmallestEntry;
  // Adding 1LL widens before the addition, so a last of INT32_MAX cannot overflow. A last of -1
  // means no entries.
  if (last < -1 || static_cast<size_t>(last + 1LL) > room) return std::nullopt;
  std::vector<FavoritesEntry> entries(static_cast<size_t>(last + 1LL));
  FieldReader in(bytes.substr(kEntriesOffset));
  for (auto& e : entries) {
    const uint16_t length = in.U16();
    if (length > kLongestName) return std::nullopt;
    e.romName = std::string(in.Take(length));
    e.checked = in.Flag();
    in.Take(kReservedPerEntry);
  }
  // The reader's state is checked once, after all entries; a false Ok marks the file as damaged.
  if (!in.Ok()) return std::nullopt;
  problem = TemplateProblem::None;
  return entries;
}

std::string FavoritesTemplatePath(std::string_view chosen) {
  const std::string folder = FolderOf(chosen);
  std::string name(chosen.substr(folder.size()));
  const size_t dot = name.rfind('.');
  // The extension test ignores letter case, so "x.CFT" is kept as it is and "x.txt" becomes
  // "x.txt.cft".
  if (dot == std::string::npos || !IEquals(name.substr(dot + 1), "cft")) name += ".cft";
  auto existing = ResolvePath(folder + name);
  return existing ? *existing : folder + name;
}

bool WriteFavoritesTemplate(const std::string& path, const std::vector<FavoritesEntry>& entries) {
  if (WriteFileAtomically(path, FavoritesTemplateBytes(entries), true)) return true;
  ReportSystemError("SaveFavoritesTemplate", errno);
  return false;
}

std::optional<std::vector<FavoritesEntry>> ReadFavoritesTemplate(const std::string& path) {
  TemplateProblem problem;
  // Files are read only up to 16 MiB.
  constexpr int64_t kMostBytes = int64_t{16} << 20;  // every game of MAME ticked takes 2 MB
  auto entries = ParseFavoritesTemplate(ReadWholeFile(path, kMostBytes), problem);
  if (problem == TemplateProblem::WrongVersion)
    ShowMessage("Favorites version mismatch! Not loading!", MsgIcon::Exclamation);
  else if (problem == TemplateProblem::Damaged)
    ShowMessage("Favorites template is damaged! Not loading!", MsgIcon::Exclamation);
  return entries;
}

}  // namespace tessaron
