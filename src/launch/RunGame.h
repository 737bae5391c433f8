#pragma once
// Launching the current game: its options from its own settings or the default template, the
// romset's folder made reachable for the run, MAME started and waited for, and the time played
// booked into the settings database.
#include <functional>
#include <string>

#include "catalogue/Catalogue.h"
#include "settings/GameSettingsStore.h"

namespace tessaron {

struct LaunchTarget {
  Catalogue& roms;
  int gameIndex;  // the current game's index in roms.Roms
  GameSettingsStore& settings;
  bool dryRun = false;  // only show the command line
  // Stops the main window's screenshot cycling while MAME runs; may be empty.
  std::function<void()> stopScreenshotCycling;
  // Set by RunGame: the play was booked and the settings database saved with it.
  bool booked = false;
};

// The argument text for a game: its short name and the options of its own control states, or
// of the default template when it has none; the notice is shown when neither exists.
std::string GameArguments(const GameRecord& game, GameSettingsStore& settings);

// The whole launch with the given MAME executable; every problem is shown to the user.
void RunGame(LaunchTarget& target, const std::string& emulatorPath);

// The Run button: the password asked for a locked game, then RunGame with the reference MAME.
void RunButtonClick(LaunchTarget& target);

}  // namespace tessaron
