#pragma once
#include "app/cli/CliCommon.h"

namespace tessaron::cli {
// scan [--forget-missing]
int ScanCommand(const Args& args);
// list [--available --originals --clones --neogeo --cps1 --played --icons --driver NAME --favorites N
//       --category NAME --hide-mature --search WORDS]
int ListCommand(const Args& args);
// search WORDS...
int SearchCommand(const Args& args);
// favorites add|remove N GAME | favorites show N
int FavoritesCommand(const Args& args);
// info GAME
int InfoCommand(const Args& args);
// history GAME
int HistoryCommand(const Args& args);
}  // namespace tessaron::cli
