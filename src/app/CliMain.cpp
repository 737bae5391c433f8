// tessaron-cli: the catalogue, the collection and the launcher without a window.
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "catalogue/CatalogueBuild.h"
#include "app/cli/CatalogueCommands.h"
#include "app/cli/CliCommon.h"
#include "app/cli/CollectionCommands.h"
#include "app/cli/ConfigCommands.h"
#include "app/cli/LaunchCommands.h"
#include "platform/Interrupt.h"
#include "shell/AppLog.h"
#include "shell/Config.h"

namespace {
using namespace tessaron;
using namespace tessaron::cli;

// The name is matched against the first argument. valueOptions lists the options that take a
// value; ParseArgs needs them so that the word after such an option is read as its value, not as a
// positional word.
struct Command {
  const char* name;
  const char* help;
  std::function<int(const Args&)> run;
  std::vector<std::string> valueOptions;
};

// Built once, on the first call. main and Help both walk it in table order, so help lines appear
// in that order and the first entry whose name matches is the one run.
const std::vector<Command>& Commands() {
  static const std::vector<Command> kCommands = {
      {"config", "config get SECTION KEY | set SECTION KEY VALUE | path", ConfigCommand, {}},
      {"catalogue", "catalogue build [--mame PATH] [--timeout S] [--report] [--keep-listings] | list", CatalogueCommand, {"mame", "timeout"}},
      {"subsets", "subsets list", SubsetsCommand, {}},
      {"scan", "scan [--forget-missing]", ScanCommand, {}},
      {"list", "list [--available --originals --clones --neogeo --cps1 --played --icons --driver NAME --favorites N "
               "--category NAME --hide-mature --search WORDS --bios --working --no-mechanical "
               "--order description|year|manufacturer|\"short name\"]",
       ListCommand, {"driver", "favorites", "category", "search", "order"}},
      {"search", "search WORDS...", SearchCommand, {}},
      {"favorites", "favorites add|remove N GAME | show N", FavoritesCommand, {}},
      {"info", "info GAME [--rtf]", InfoCommand, {}},
      {"history", "history GAME", HistoryCommand, {}},
      {"run", "run GAME [--dry-run] [--slot K | --exe PATH]", RunCommand, {"slot", "exe"}},
      {"options", "options GAME", OptionsCommand, {}},
      {"query", "query GAME listroms|listsamples|verifyroms|verifysamples", QueryCommand, {}},
      {"testzip", "testzip GAME", TestZipCommand, {}},
      {"password", "password GAME set|clear", PasswordCommand, {}},
  };
  return kCommands;
}

// Prints the help line of every command; returns 0, the exit code of a help that was asked for.
int Help() {
  std::cout << "tessaron-cli COMMAND [ARGS]   (program folder: " << ProgramFolder() << ")\n";
  for (const auto& c : Commands()) std::cout << "  " << c.help << "\n";
  std::cout << "Options for every command: --yes answers Yes to questions, --log keeps AppLog.log\n";
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  tessaron::ShareOneHeapAcrossThreads();
  StopChildrenOnInterrupt();
  std::vector<std::string> raw(argv + 1, argv + argc);
  // No arguments at all, or help, --help or -h, prints the help and exits with 0.
  if (raw.empty() || raw[0] == "help" || raw[0] == "--help" || raw[0] == "-h") return Help();
  for (const auto& c : Commands()) {
    if (raw[0] != c.name) continue;
    // The words after the command name are parsed with this command's value options; e.g. "run x
    // --slot 2" gives the words {"x"} and the option slot = "2".
    Args args = ParseArgs(std::vector<std::string>(raw.begin() + 1, raw.end()), c.valueOptions);
    // The prompts, then the log, are set up before the command and taken down after it in reverse
    // order; the prompts object lives on this stack frame, so it is unset before it goes out of
    // scope.
    TerminalPrompts prompts(args.Has("yes"));
    SetPrompts(&prompts);
    app_log::Choose(args.Has("log"));
    app_log::Start();
    const int rc = c.run(args);
    app_log::Stop();
    app_log::Tidy();
    SetPrompts(nullptr);
    // Ended early by a signal: the shell should see that, not the command's own result.
    if (const int sig = InterruptSignal()) return 128 + sig;
    // Otherwise the command's own code is returned; an InterruptSignal of 2 would have given 130
    // just above.
    return rc;
  }
  // An unknown command prints its name and the help, then exits with 2, the same code Usage
  // returns for a wrong use.
  std::cerr << "unknown command: " << raw[0] << "\n";
  Help();
  return 2;
}
