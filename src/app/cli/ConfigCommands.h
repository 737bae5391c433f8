#pragma once
#include "app/cli/CliCommon.h"

namespace tessaron::cli {
// config get SECTION KEY | config set SECTION KEY VALUE   (Tessaron.ini in the program folder)
int ConfigCommand(const Args& args);
}  // namespace tessaron::cli
