#pragma once
// The "Required roms" commands on the current game: four questions to the reference MAME about
// its romset and samples, and the test of its zip archive. Each gives a text for the info
// panel's text layer and the panel's caption; drawing it is the panel's business.
#include <optional>
#include <string>

#include "catalogue/Catalogue.h"

namespace tessaron {

enum QueryItem { kListRoms = 0, kListSamples = 1, kVerifyRoms = 2, kVerifySamples = 3, kTestZip = 4 };
inline constexpr int kQueryItems = 5;
inline constexpr const char* kQueryCaption = "Rom verify";  // the text layer's caption while query output shows

struct QueryCommand {
  const char* menuCaption;
  const char* mameSwitch;    // "" for the archive test
  const char* panelCaption;
};
const QueryCommand& QueryCommandOf(int item);
// Before the info menu opens: the archive test needs a zip, the verifications an available set.
bool QueryItemEnabled(int item, const GameRecord& game);

// The info panel's state: true while a command's output occupies the text layer.
struct QueryPanelState {
  bool queryOutputShown = false;
};

struct QueryResult {
  std::string caption;  // the panel caption afterwards
  std::string text;     // plain text for the text layer
  std::string ticker;   // a short message for the ticker, "" when none
};

// One menu click: marks the panel as showing query output and runs the command.
QueryResult RunQueryCommand(int item, const GameRecord& game, QueryPanelState& panel);

// MAME's answer to the game's short name and the item's switch (items 0 to 3).
QueryResult ShowMameQuery(int item, const GameRecord& game);

// The archive to test: LocationFolder when set (unchecked), else the short name's zip in MAME's
// folder or in its "roms" folder; "" when there is none.
std::string FindRomArchive(const GameRecord& game);
// The archive test's text; the ticker says "Can't find the archive!" when there is no archive.
QueryResult ArchiveTest(const GameRecord& game);

// Asked by the archive test for an encrypted member: "Please Enter The Password!". An empty
// answer stops every later question of this run (PasswordCancelled).
std::optional<std::string> AskArchivePassword(const std::string& member);
bool PasswordCancelled();
void SetPasswordCancelled(bool cancelled);

}  // namespace tessaron
