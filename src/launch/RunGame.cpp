#include "launch/RunGame.h"

#include "launch/GameRunner.h"
#include "launch/PasswordLock.h"
#include "launch/Rompath.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/OptionModel.h"
#include "settings/Templates.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

// The longest command line the systems MAME grew up on accepted; longer ones still go ahead.
constexpr size_t kCommandLineLimit = 255;

bool CheckAvailable(const GameRecord& game) {
  if (game.available) return true;
  ShowMessage("Umm, i don't think you have the romset for \"" + game.description + "\"...", MsgIcon::Exclamation);
  return false;
}

bool CheckLocationExists(const GameRecord& game) {
  if (FileExists(game.locationFolder)) return true;
  ShowMessage("Error!\r\n\r\nvar: Roms(nIndexIndex(nCurrIndex)).LocationFolder\r\nval: " + game.locationFolder +
                  "\r\n\r\nDid not exist according to FindFirstFile API!",
              MsgIcon::Critical);
  return false;
}

// Said before anything is touched: otherwise the first to notice is the rompath change, with a
// system error about a mame.cfg the user never asked for.
bool CheckEmulatorExists(const std::string& emulatorPath) {
  if (IsRegularFile(emulatorPath)) return true;
  ShowMessage("Mame wasn't found at \"" + emulatorPath + "\". Set its path in Setup.", MsgIcon::Exclamation);
  return false;
}

// One more run and the new total, into the game's record (made on its first run).
void BookPlay(GameSettingsStore& db, const std::string& romName) {
  GameSettings record = db.GetOrBlank(romName);
  UpgradeStoredPassword(record);
  record.secondsPlayed = RunSeconds();
  record.timesPlayed += 1;
  db.Put(record);
}

}  // namespace

std::string GameArguments(const GameRecord& game, GameSettingsStore& settings) {
  // A record made by a run or a favorites set carries no settings: the default template then
  // stands in, as it does for a game without a record. Without either, MAME's own defaults are
  // what a user expects, not a notice.
  const GameSettings* record = settings.Find(game.romName);
  const std::string own = record ? record->settings : std::string();
  if (!own.empty()) return game.romName + " " + OptionsFromSettings(own);
  if (DefaultTemplateExists()) return game.romName + " " + OptionsFromTemplate(DefaultTemplatePath());
  return game.romName;
}

void RunGame(LaunchTarget& target, const std::string& emulatorPath) {
  if (target.gameIndex < 0 || target.gameIndex >= target.roms.Count()) return;
  const GameRecord game = target.roms.roms[target.gameIndex];
  if (!CheckAvailable(game)) return;
  if (!CheckEmulatorExists(emulatorPath)) return;
  const bool isMame32 = IFind(emulatorPath, "mame32.exe") != std::string::npos;
  if (target.stopScreenshotCycling) target.stopScreenshotCycling();

  std::string args = GameArguments(game, target.settings);
  RompathChange rompath;  // puts mame.cfg back on every way out of here
  if (!game.locationFolder.empty()) {
    if (!CheckLocationExists(game)) return;
    args += rompath.Apply(emulatorPath, RomFolderOf(game.locationFolder));
  } else {
    args = std::string(TrimBlanks(args));
  }
  if (isMame32) args += " -quit";
  if (args.size() > kCommandLineLimit) ShowMessage("Warning! Parameters exceeded CLI limit!", MsgIcon::Exclamation);
  if (target.dryRun) {
    ShowMessage("Command line: \r\n" + emulatorPath + " " + args + "\r\n", MsgIcon::Information);
    return;
  }

  const GameSettings* record = target.settings.Find(game.romName);
  const int32_t start = record ? record->secondsPlayed : 0;
  // MAME must read the rompath just written to mame.cfg.
  if (!rompath.OldRompath().empty()) args = ReplaceAll(args, "-ignorecfg", "");
  // A MAME that never started was not played: nothing is booked (the failure has been shown).
  if (!ShellAndWaitStatus(emulatorPath, args, false, start)) return;
  BookPlay(target.settings, game.romName);
  target.booked = target.settings.Save();
}

void RunButtonClick(LaunchTarget& target) {
  if (target.gameIndex < 0 || target.gameIndex >= target.roms.Count()) return;
  const std::string& romName = target.roms.roms[target.gameIndex].romName;
  if (!CheckGamePassword(target.settings.GetOrBlank(romName))) return;
  RunGame(target, ReferenceMamePath());
}

}  // namespace tessaron
