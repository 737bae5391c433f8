#pragma once
#include "app/cli/CliCommon.h"

namespace tessaron::cli {
// run GAME [--dry-run] [--slot K | --exe PATH]
int RunCommand(const Args& args);
// options GAME: the argument text MAME would get
int OptionsCommand(const Args& args);
// query GAME listroms|listsamples|verifyroms|verifysamples
int QueryCommand(const Args& args);
// testzip GAME
int TestZipCommand(const Args& args);
// password GAME set|clear (the password is read twice from standard input)
int PasswordCommand(const Args& args);
}  // namespace tessaron::cli
