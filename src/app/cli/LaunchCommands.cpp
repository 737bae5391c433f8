/*
 * Runs the game commands run, options, query, testzip and password. Each opens a LaunchSession,
 * which loads the catalogue files and the settings, rechecks the ROM folders and finds the named
 * game. Only then does it call into the launch code. While the session lives, its LaunchPrompts
 * are the program's prompts. Only the scan's Yes/No boxes are answered Yes without asking, and the
 * other messages go to the prompts it wraps. The session clears the settings path when it ends, so
 * settings are written only by an explicit save or by the launch code booking a play.
 */
#include "app/cli/LaunchCommands.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "launch/EmulatorSlots.h"
#include "launch/MameQuery.h"
#include "launch/PasswordLock.h"
#include "launch/RunGame.h"
#include "platform/Paths.h"
#include "romscan/RomScanner.h"
#include "shell/Config.h"

namespace tessaron::cli {
namespace {

// Reads answers to input boxes from standard input (without echo on a terminal, as they may be
// passwords, which are never printed); keeps unreachable ROM folders in the list when the scan
// asks; everything else goes to the terminal prompts.
class LaunchPrompts : public UserPrompts {
 public:
  // Installs itself as the global prompts for its whole life and puts the wrapped prompts back
  // when destroyed.
  explicit LaunchPrompts(UserPrompts& inner) : inner_(inner) { SetPrompts(this); }
  ~LaunchPrompts() override { SetPrompts(&inner_); }
  bool scanning = false;

  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons,
                       MsgAnswer defaultAnswer) override {
    // Only a Yes/No box shown during the scan is answered Yes, so unreachable folders stay listed.
    // Every other box goes to the wrapped prompts.
    if (!scanning || buttons != MsgButtons::YesNo) return inner_.MessageBox(text, title, icon, buttons, defaultAnswer);
    std::cerr << "[" << title << "] " << text << "\n  -> Yes (the folder stays in the list)\n";
    return MsgAnswer::Yes;
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title, const std::string&) override {
    std::cerr << "[" << title << "] " << prompt << " " << std::flush;
    const bool tty = ::isatty(STDIN_FILENO);
    termios saved{};
    // Echo is turned off only on a terminal whose settings could be read, and the saved settings
    // are put back after the read whether or not a line came.
    if (tty && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
      termios quiet = saved;
      quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    if (tty) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // Ends the prompt's line, because the Enter key was not echoed.
    std::cerr << "\n";
    if (!got) return std::nullopt;
    // Drops the carriage return of a CRLF line, so "secret\r" becomes "secret".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  void Status(const std::string& text) override { inner_.Status(text); }

 private:
  UserPrompts& inner_;
};

// The catalogue scanned against the ROM folders and the settings database, as the main window
// holds them once started.
struct LaunchSession {
  // Declared first, so it is built before Open can prompt and destroyed only after the other
  // members.
  LaunchPrompts prompts{Prompts()};
  Catalogue roms;
  SubsetIndex subsets;
  GameSettingsStore settings;
  int game = -1;

  ~LaunchSession() { settings.SetPath({}); }  // stored only where a command says so

  bool Open(const std::string& name) {
    UseConfiguredMame();
    if (!LoadCatalogueFiles(roms, subsets)) return false;
    settings.SetPath(DataFolder() + "settings.dat");
    settings.Load();
    UpgradeClearTextPasswords(settings);
    // The flag is set only around Recheck, so only the scan's questions get the automatic Yes.
    prompts.scanning = true;
    Recheck(roms, subsets, false);
    prompts.scanning = false;
    // The match ignores case and takes the first such record. The index stays -1 when there is
    // none, and Game() may be used only after Open returned true.
    game = roms.FindByName(name);
    if (game < 0) std::cerr << "no game called " << name << " in the catalogue\n";
    return game >= 0;
  }
  const GameRecord& Game() const { return roms.roms[static_cast<size_t>(game)]; }
  // A game with no stored record gets default settings, so both snapshots in RunCommand can be
  // compared.
  GameSettings Record() const { return settings.Get(Game().romName).value_or(GameSettings{}); }
};

// Maps the query word to its position, for example "verifyroms" to 2, or to -1 for any other word.
int QueryItemOf(const std::string& word) {
  const char* words[] = {"listroms", "listsamples", "verifyroms", "verifysamples"};
  for (int i = 0; i < 4; ++i)
    if (word == words[i]) return i;
  return -1;
}

}  // namespace

int RunCommand(const Args& args) {
  if (args.words.size() != 1) return Usage("usage: tessaron-cli run GAME [--dry-run] [--slot K | --exe PATH]");
  LaunchSession s;
  if (!s.Open(args.Word(0))) return 1;
  // Taken before launching, so that a changed play count afterwards shows the game was really
  // played.
  const GameSettings before = s.Record();
  LaunchTarget target{s.roms, s.game, s.settings, args.Has("dry-run")};
  if (const auto slot = args.Value("slot")) {
    // atoi gives 0 for text that is not a number.
    RunWithSlot(target, std::atoi(slot->c_str()));
  } else if (const auto exe = args.Value("exe")) {
    if (!IsRegularFile(*exe)) return Usage("no executable at " + *exe);
    std::string folder;
    RunWithExecutable(target, *exe, folder);
  } else {
    RunButtonClick(target);
  }
  // A dry run only reports, so there is no play count to check.
  if (target.dryRun) return 0;
  const GameSettings after = s.Record();
  if (after.timesPlayed == before.timesPlayed) return 1;  // not played; the reason has been shown
  if (!target.booked) {
    std::cerr << "Nothing was saved: " << s.settings.Path() << " could not be written, so this play is not booked.\n";
    return 1;
  }
  // A save writes the records held in memory (another program's changes merged in first), so these
  // totals are the ones on disk.
  std::cout << s.Game().romName << "\tTimesPlayed " << after.timesPlayed << "\tSecondsPlayed " << after.secondsPlayed
            << "\n";
  return 0;
}

int OptionsCommand(const Args& args) {
  if (args.words.size() != 1) return Usage("usage: tessaron-cli options GAME");
  LaunchSession s;
  if (!s.Open(args.Word(0))) return 1;
  std::cout << GameArguments(s.Game(), s.settings) << "\n";
  return 0;
}

int QueryCommand(const Args& args) {
  const int item = QueryItemOf(args.Word(1));
  if (args.words.size() != 2 || item < 0)
    return Usage("usage: tessaron-cli query GAME listroms|listsamples|verifyroms|verifysamples");
  LaunchSession s;
  if (!s.Open(args.Word(0))) return 1;
  const QueryResult result = ShowMameQuery(item, s.Game());
  std::cout << "[" << result.caption << "]\n" << result.text;
  return 0;
}

int TestZipCommand(const Args& args) {
  if (args.words.size() != 1) return Usage("usage: tessaron-cli testzip GAME");
  LaunchSession s;
  if (!s.Open(args.Word(0))) return 1;
  const QueryResult result = ArchiveTest(s.Game());
  if (!result.ticker.empty()) {
    std::cerr << result.ticker << "\n";
    return 1;
  }
  std::cout << result.text;
  // A non-empty ticker is an error and goes to standard error. Otherwise the exit status is 0 only
  // when the text begins with the zip confirmation.
  return result.text.starts_with("Archive is a zip file!") ? 0 : 1;
}

int PasswordCommand(const Args& args) {
  const std::string& verb = args.Word(1);
  if (args.words.size() != 2 || (verb != "set" && verb != "clear"))
    return Usage("usage: tessaron-cli password GAME set|clear");
  LaunchSession s;
  if (!s.Open(args.Word(0))) return 1;
  // A set that fails or is refused returns without saving, while a clear always goes on to the
  // save.
  if (verb == "set" && !AskAndSetGamePassword(s.settings, s.Game().romName)) return 1;
  if (verb == "clear") ClearGamePassword(s.settings, s.Game().romName);
  // The session does not save on its way out, so the change is kept only by this explicit save.
  return s.settings.Save() ? 0 : 1;
}

}  // namespace tessaron::cli
