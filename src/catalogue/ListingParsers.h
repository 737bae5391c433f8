#pragma once
// Parsers of MAME's game listings: -listfull (names and descriptions), -listdetails or
// -listsource (each game's driver) and -listclones. Headings are recognised by their shape, line
// ends may be CR LF or LF, and a line that does not have an entry's shape is passed over.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/Catalogue.h"

namespace tessaron {

// Position of the current line and the text's length, for the percentages of the splash.
using ListingProgress = std::function<void(size_t pos, size_t len)>;

// Drivers by lower-case game name (the first line naming a game counts). A line names a driver
// when it holds ".c": classic builds give "pacman.c", current ones "namco/pacman.cpp"; either way
// the driver is the source file's base name, "pacman". Current builds name a header for some
// devices ("devices/sound/dac.h"), whose base name serves the same way.
class DriverTable {
 public:
  explicit DriverTable(std::string_view listing);
  // The driver of a game (any letter case), "" when the listing does not name one.
  std::string_view DriverOf(std::string_view name) const;
  size_t Size() const { return drivers_.size(); }

 private:
  std::string text_;  // the listing in lower case; the table's views point into it
  std::unordered_map<std::string_view, std::string_view> drivers_;
};

// The driver named by the text between a -listdetails line's first blank and its first ".c".
std::string_view DriverBaseName(std::string_view source);

// One record per -listfull game line, in listing order, with its driver filled in. A last line
// without a line end may be cut short and is not taken. progress is called every 25 lines.
std::vector<GameRecord> ParseGameListing(std::string_view listing, const DriverTable& drivers,
                                         const ListingProgress& progress = {});

// Marks the clones of a -listclones text in the catalogue (IsClone and CloneOf); names that match
// no record are passed over. progress is called every 5 lines. Returns the clones marked.
int ApplyCloneListing(std::string_view listing, Catalogue& catalogue, const ListingProgress& progress = {});

}  // namespace tessaron
