/*
 * Turns MAME's listing texts into catalogue data. DriverTable keeps a lower-cased copy of a
 * -listdetails or -listsource text and maps each game name to the base name of the source file or
 * header its line names. ParseGameListing builds one GameRecord per -listfull entry and takes each
 * record's driver from that table. ApplyCloneListing marks records already in a catalogue as
 * clones of their parents. All three walk their text with LineCursor, skip headings by their shape
 * and pass over any line without an entry's shape.
 */
#include "catalogue/ListingParsers.h"

#include "catalogue/ListingText.h"
#include "platform/Text.h"

namespace tessaron {

std::string_view DriverBaseName(std::string_view source) {
  source = TrimBlanks(source);
  // Cuts at the last slash of either kind, so "namco/pacman.cpp" becomes "pacman.cpp".
  const size_t slash = source.find_last_of("/\\");
  if (slash != std::string_view::npos) source.remove_prefix(slash + 1);
  // The first dot ends the name, so "pacman.cpp" and "pacman.c" both give "pacman", and "a.b.c"
  // gives "a".
  const size_t dot = source.find('.');
  return dot == std::string_view::npos ? source : source.substr(0, dot);
}

// The listing is lowered once, so every key and driver in drivers_ is a lower-case view into
// text_.
DriverTable::DriverTable(std::string_view listing) : text_(ToLowerAscii(listing)) {
  LineCursor lines(text_);
  std::string_view line;
  bool terminated = false;
  // A rough guess of one entry per 32 bytes of listing, to avoid rehashing while lines are added.
  drivers_.reserve(text_.size() / 32);
  while (lines.Next(line, terminated)) {
    const size_t blank = line.find(' ');
    // A line with no blank, or one that starts with a blank, has no game name in front and is
    // skipped.
    if (blank == std::string_view::npos || blank == 0) continue;
    // Searching from the blank finds ".c" and ".cpp" alike. For "pacman   namco/pacman.cpp" the
    // text between the blank and ".c" is "  namco/pacman", which DriverBaseName trims to "pacman".
    const size_t source = line.find(".c", blank);
    if (source != std::string_view::npos) {
      // try_emplace leaves an existing entry alone, so the first line naming a game wins.
      drivers_.try_emplace(line.substr(0, blank), DriverBaseName(line.substr(blank + 1, source - blank - 1)));
      continue;
    }
    // Current builds also name headers ("devices/sound/dac.h") for the devices they list.
    const std::string_view path = FirstWord(TrimBlanks(line.substr(blank)));
    // Only a word that holds a dot is taken as a path; other lines add nothing.
    if (path.find('.') != std::string_view::npos) drivers_.try_emplace(line.substr(0, blank), DriverBaseName(path));
  }
}

std::string_view DriverTable::DriverOf(std::string_view name) const {
  auto it = drivers_.find(name);
  // The exact spelling is tried first; a lower-case copy is made only when that lookup misses.
  if (it == drivers_.end()) it = drivers_.find(ToLowerAscii(name));
  return it == drivers_.end() ? std::string_view{} : it->second;
}

namespace {

// Name and description of a -listfull entry: the name, blanks, then the description in quotes.
// Everything after the first quote up to the line's closing quote is the description, inner
// quotes and blanks at either end included: a title is MAME's to write.
bool ParseGameLine(std::string_view line, std::string_view& name, std::string_view& description) {
  const size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank == 0 || IsHeadingLine(line)) return false;
  const size_t open = line.find('"', blank);
  if (open == std::string_view::npos) return false;
  name = line.substr(0, blank);
  description = line.substr(open + 1);
  // When the last quote is followed only by blanks, the description ends there, so `pacman
  // "Pac-Man"` gives "Pac-Man". Without a closing quote, the whole rest is trimmed and kept.
  const size_t close = description.rfind('"');
  if (close != std::string_view::npos && TrimBlanks(description.substr(close + 1)).empty())
    description = description.substr(0, close);
  else
    description = TrimBlanks(description);
  return true;
}

}  // namespace

std::vector<GameRecord> ParseGameListing(std::string_view listing, const DriverTable& drivers,
                                         const ListingProgress& progress) {
  std::vector<GameRecord> roms;
  roms.reserve(listing.size() / 48);
  LineCursor lines(listing);
  std::string_view line, name, description;
  bool terminated = false;
  size_t count = 0;
  while (lines.Next(line, terminated)) {
    // Reports the offset of the current line on every 25th line, so the callback is not run on
    // each one.
    if (progress && ++count % 25 == 0) progress(lines.LineStart(), lines.Length());
    // An unterminated line may be cut short, so it is never taken, even when it parses.
    if (!terminated || !ParseGameLine(line, name, description) || !IsPlainGameName(name)) continue;
    GameRecord r;
    r.romName = name;
    r.description = description;
    r.driver = drivers.DriverOf(name);
    roms.push_back(std::move(r));
  }
  // Gives back the room left over from the guess of one record per 48 bytes.
  roms.shrink_to_fit();
  return roms;
}

int ApplyCloneListing(std::string_view listing, Catalogue& catalogue, const ListingProgress& progress) {
  LineCursor lines(listing);
  std::string_view line;
  bool terminated = false;
  size_t count = 0;
  int marked = 0;
  while (lines.Next(line, terminated)) {
    // Clone listings are reported every 5 lines rather than every 25.
    if (progress && ++count % 5 == 0) progress(lines.LineStart(), lines.Length());
    if (!terminated || IsHeadingLine(line)) continue;
    // The clone is the first word and the parent is the trimmed rest of the line.
    const std::string_view clone = FirstWord(TrimBlanks(line));
    const std::string_view parent = AfterFirstWord(TrimBlanks(line));
    // The parent must pass IsPlainGameName, so a line whose rest is not a single game name is
    // passed over.
    if (clone.empty() || !IsPlainGameName(parent)) continue;
    // A clone with no record in the catalogue is not counted in the result.
    const int i = catalogue.FindByName(clone);
    if (i < 0) continue;
    GameRecord& r = catalogue.roms[static_cast<size_t>(i)];
    r.isClone = true;
    r.cloneOf = parent;
    ++marked;
  }
  return marked;
}

}  // namespace tessaron
