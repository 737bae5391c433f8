#pragma once
// The info panel's document about one game, as RTF text: its title, a table of facts, its story
// from the history file and MAME's notes from gamelist.txt. Laying it out and drawing it is the
// panel's business; everything here is text.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/Catalogue.h"
#include "catalogue/MachineFacts.h"
#include "history/HistoryReader.h"

namespace tessaron {

// [Info Display]: each section is shown unless its key holds exactly "0".
struct InfoSwitches {
  bool showNamesAndStats = true;
  bool showHistory = true;
  bool showNotes = true;
};
InfoSwitches ReadInfoSwitches();

inline constexpr const char* kNotesMissing = "(Unavailable! GameInfo.txt is missing!)";

// hh:mm:ss, each part at least two digits.
std::string FormatTimePlayed(int32_t seconds);
// Backslashes pair up as bold labels; "|" stands for a backslash that is shown as one.
std::string ConvertLabels(std::string_view text);
// The facts table in plain text with its label backslashes, one CR LF-ended line per fact. With
// MAME's machine facts (current MAME) the table says what they say; without them it is the table
// classic MAME users have always seen.
std::string GameFacts(const GameRecord& game, int32_t secondsPlayed, const GameHistory& history,
                      std::string_view mameFolder, const MachineFacts* machine = nullptr);
// The game's notes from the text of gamelist.txt: after the line of its ("name") marker, up to
// the next three line breaks in a row. "" when the game has none.
std::string FindGameNotes(std::string_view gamelist, std::string_view name);
// The notes from mameFolder + "gamelist.txt", or kNotesMissing when that file does not exist.
std::string ReadGameNotes(std::string_view mameFolder, std::string_view name);

// The whole document from its inputs; history is the raw lookup result and notes as read.
std::string InfoDocumentText(const GameRecord& game, int32_t secondsPlayed, const InfoSwitches& switches,
                             const GameHistory& history, const std::string& notes, std::string_view mameFolder,
                             const MachineFacts* machine = nullptr);
// The document for a game as the panel shows it: switches from the configuration, the history
// of the parent for a clone, notes from MAME's folder, and the machine's facts when there are some.
std::string BuildInfoDocument(const GameRecord& game, int32_t secondsPlayed, const MachineFacts* machine = nullptr);
// The document as plain text, for a terminal: paragraphs become lines, labels and markup go.
std::string InfoDocumentPlainText(std::string_view rtf);

}  // namespace tessaron
