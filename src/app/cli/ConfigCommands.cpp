/*
 * Runs the config command by its first word: get prints one setting, set writes one and returns 1
 * if the write fails, and path prints where the settings file is. Each verb needs its exact word
 * count, and any other shape prints the usage.
 */
#include "app/cli/ConfigCommands.h"

#include <iostream>

#include "shell/Config.h"

namespace tessaron::cli {

int ConfigCommand(const Args& args) {
  const std::string& verb = args.Word(0);
  if (verb == "get" && args.words.size() == 3) {
    std::cout << ReadSetting(args.Word(1), args.Word(2)) << "\n";
    return 0;
  }
  if (verb == "set" && args.words.size() == 4) return WriteSetting(args.Word(1), args.Word(2), args.Word(3)) ? 0 : 1;
  if (verb == "path" && args.words.size() == 1) {
    std::cout << ConfigFilePath() << "\n";
    return 0;
  }
  return Usage("usage: tessaron-cli config get SECTION KEY | set SECTION KEY VALUE | path");
}

}  // namespace tessaron::cli
