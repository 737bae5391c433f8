/*
 * Builds the results of the Rom verify menu. Items 0 to 3 run the reference MAME with the game's
 * short name and a switch and capture what it prints; item 4 locates the game's zip and tests it.
 * ShowMameQuery points MAME at the game's folder through a RompathChange local to the call. A
 * file-level flag remembers a declined password, so the zip test stops asking until
 * SetPasswordCancelled resets it.
 */
#include "launch/MameQuery.h"

#include "catalogue/MameCapture.h"
#include "launch/CommandLine.h"
#include "launch/Rompath.h"
#include "platform/Paths.h"
#include "platform/Zip.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

// Indexed by QueryItem; the archive test has no switch and uses the panel's general caption.
const QueryCommand kCommands[kQueryItems] = {
    {"List &roms", "-listroms", "Required Roms"},
    {"List &samples", "-listsamples", "Required Samples"},
    {"&Verify roms", "-verifyroms", "Rom Verification"},
    {"V&erify samples", "-verifysamples", "Sample Verification"},
    {"&Test zip file", "", kQueryCaption},
};

// Set by an empty password answer and cleared only through SetPasswordCancelled.
bool passwordCancelled = false;

}  // namespace

// An item outside 0 to 4 falls back to List roms instead of reading past the table.
const QueryCommand& QueryCommandOf(int item) { return kCommands[item < 0 || item >= kQueryItems ? 0 : item]; }

bool QueryItemEnabled(int item, const GameRecord& game) {
  if (item == kTestZip) return game.inArchive;
  if (item == kVerifyRoms || item == kVerifySamples) return game.available;
  // The two list commands are always enabled; any other number is disabled.
  return item == kListRoms || item == kListSamples;
}

QueryResult RunQueryCommand(int item, const GameRecord& game, QueryPanelState& panel) {
  panel.queryOutputShown = true;
  if (item == kTestZip) return ArchiveTest(game);
  return ShowMameQuery(item, game);
}

QueryResult ShowMameQuery(int item, const GameRecord& game) {
  const QueryCommand& command = QueryCommandOf(item);
  // MAME gets the game's folder as a launch does, so that it verifies the set the list shows.
  RompathChange rompath;
  std::vector<std::string> arguments{game.romName, command.mameSwitch};
  // For a MAME that answers -showconfig, Apply returns a -rompath argument with the game's folder
  // first, split into words here; for an older MAME it writes the folder into mame.cfg and returns
  // "".
  if (!game.locationFolder.empty())
    for (std::string& word : SplitArguments(rompath.Apply(ReferenceMamePath(), RomFolderOf(game.locationFolder))))
      arguments.push_back(std::move(word));
  QueryResult result{command.panelCaption, CaptureMameOutput(arguments), ""};
  // An empty capture for the samples list becomes an explicit message.
  if (item == kListSamples && result.text.empty()) result.text = "No samples required.";
  return result;
}

std::string FindRomArchive(const GameRecord& game) {
  // A location is used as given, without checking that it exists or is a zip; the tests below
  // report either case.
  if (!game.locationFolder.empty()) return game.locationFolder;
  // The zip beside MAME is tried before the one in its roms folder.
  for (const std::string& path : {AddBackslash(MameFolder()) + game.romName + ".zip",
                                  AddBackslash(MameFolder()) + "roms/" + game.romName + ".zip"})
    if (FileExists(path)) return path;
  return {};
}

QueryResult ArchiveTest(const GameRecord& game) {
  QueryResult result{kQueryCaption, "", ""};
  const std::string path = FindRomArchive(game);
  if (path.empty()) {
    // Only the ticker speaks here; the text stays empty.
    result.ticker = "Can't find the archive!";
  } else if (!IsZipArchive(path)) {
    result.text = "Archive is not a zip file!\r\n\r\n";
  } else if (TestZipArchive(path, AskArchivePassword)) {
    result.text = "Archive is a zip file!\r\n\r\nFiles within archive:\r\n" + ListZipArchive(path);
  } else {
    result.text = "Archive was a zip file, but failed testing!\r\n\r\n";
  }
  return result;
}

std::optional<std::string> AskArchivePassword(const std::string&) {
  // After one cancel, every later member gets no password and no prompt.
  if (passwordCancelled) return std::nullopt;
  // A dismissed box and an empty entry are both taken as a cancel.
  const std::string answer = Prompts().InputBox("Please Enter The Password!", kAppTitle, "").value_or("");
  if (answer.empty()) {
    passwordCancelled = true;
    return std::nullopt;
  }
  return answer;
}

bool PasswordCancelled() { return passwordCancelled; }
void SetPasswordCancelled(bool cancelled) { passwordCancelled = cancelled; }

}  // namespace tessaron
