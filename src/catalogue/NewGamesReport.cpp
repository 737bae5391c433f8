/*
 * Finds the games a rebuild added and writes them out twice: as a favorites template in a binary
 * layout, and as a text report that may be opened for the user. The constructor collects the
 * previous catalogue's names, Consider is called for each game of the new listing, and Write runs
 * last. The report is opened through a replaceable opener or, by default, the desktop's opener
 * program.
 */
#include "catalogue/NewGamesReport.h"

#include "catalogue/BinaryFields.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace tessaron {
namespace {

constexpr size_t kTemplateCountOffset = 256;
constexpr size_t kTemplateEntriesOffset = 272;
constexpr size_t kEntryReserved = 16;
constexpr size_t kReportNameWidth = 14;

DocumentOpener& Opener() {
  static DocumentOpener opener;
  return opener;
}

void OpenWithDesktop(const std::string& path) {
  ProcessSpec spec;
  spec.program = "/usr/bin/xdg-open";
  spec.arguments = {path};
  spec.workingFolder = FolderOf(path);
  if (!FileExists(spec.program)) return;
  ChildProcess viewer;
  if (viewer.Start(spec)) viewer.Detach();
}

}  // namespace

std::string FavoritesTemplateBytes(const std::vector<std::pair<std::string, bool>>& entries) {
  std::string out = FileHeader(kFavoritesIdentification, kTemplateCountOffset);
  // The count is stored as the last index: three entries give 2.
  PutI32(out, static_cast<int32_t>(entries.size()) - 1);
  // The entries always begin at byte 272, padded with zeros after the count.
  out.resize(kTemplateEntriesOffset, '\0');
  for (const auto& [name, checked] : entries) {
    PutText(out, name);
    PutFlag(out, checked);
    out.append(kEntryReserved, '\0');
  }
  return out;
}

std::string NewGameLine(const GameRecord& game) {
  std::string line = game.romName;
  // "pacman" becomes "pacman" plus eight blanks; a name of 14 characters or more is not cut, so
  // its description follows it directly.
  if (line.size() < kReportNameWidth) line.resize(kReportNameWidth, ' ');
  return line + game.description;
}

NewGamesReport::NewGamesReport(const Catalogue& previous, bool report) : report_(report) {
  // Without a previous catalogue nothing is known, so every game considered counts as new.
  if (!previous.IsPresent()) return;
  known_.reserve(previous.roms.size() * 2);
  for (const auto& r : previous.roms) known_.insert(r.romName);
}

void NewGamesReport::Consider(const GameRecord& game) {
  if (known_.count(game.romName)) return;
  newNames_.push_back(game.romName);
  // The lines are kept only when the report is on; the names are kept either way for the template.
  if (report_) lines_ += NewGameLine(game) + "\r\n";
}

bool NewGamesReport::Write(const std::string& folder) const {
  if (newNames_.empty()) return true;
  std::vector<std::pair<std::string, bool>> entries;
  entries.reserve(newNames_.size());
  for (const auto& n : newNames_) entries.emplace_back(n, true);
  const std::string text = std::string(kNewGamesHeading) + "\r\n" + std::string(44, '_') + "\r\n\r\n" + lines_;
  const std::string textPath = folder + "NewGames.Txt";
  // The text is written only after the template was, so a failed template write leaves no report
  // either.
  const bool ok = WriteFileAtomically(folder + "NewGames.cft", FavoritesTemplateBytes(entries)) &&
                  WriteTextFile(textPath, text);
  if (ok && report_) OpenDocument(textPath);
  return ok;
}

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

// A set opener takes over; otherwise xdg-open is started detached in the file's folder, and
// nothing happens when it is not installed.
void OpenDocument(const std::string& path) {
  if (Opener()) Opener()(path);
  else OpenWithDesktop(path);
}

}  // namespace tessaron
