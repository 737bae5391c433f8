#pragma once
#include "app/cli/CliCommon.h"

namespace tessaron::cli {
// catalogue build [--mame PATH] [--timeout SECONDS] [--report] [--keep-listings] | catalogue list
int CatalogueCommand(const Args& args);
// subsets list
int SubsetsCommand(const Args& args);
}  // namespace tessaron::cli
