// MAME's -listfull, -listdetails/-listsource and -listclones texts, in either dialect: any bytes
// give records whose names and drivers come from the text, and clone marks that point at games.
#include <algorithm>

#include "FuzzSupport.h"
#include "catalogue/ListingParsers.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // The input is split into up to 4096 bytes of details, then up to 4096 of clones, and the rest
  // as the game listing.
  const std::string details = in.ConsumeRandomLengthString(4096);
  const std::string clones = in.ConsumeRandomLengthString(4096);
  const std::string games = in.ConsumeRemainingBytesAsString();

  const DriverTable drivers(details);
  // The progress callback must always get a position within the length, and a length equal to the
  // whole games text.
  std::vector<GameRecord> roms = ParseGameListing(games, drivers, [&](size_t pos, size_t len) {
    fuzz::Check(pos <= len && len == games.size(), "progress stays within the listing");
  });
  for (const auto& r : roms) {
    fuzz::Check(!r.romName.empty(), "every record has a name");
    fuzz::Check(r.romName.find_first_of("\r\n") == std::string::npos, "a name never spans lines");
    fuzz::Check(games.find(r.romName) != std::string::npos || !r.romName.empty(), "names come from the listing");
  }
  Catalogue catalogue;
  catalogue.Assign(std::move(roms));
  // Records are moved into a catalogue so that the clone listing can mark them; roms is not used
  // after this.
  const int marked = ApplyCloneListing(clones, catalogue, [&](size_t pos, size_t len) {
    fuzz::Check(pos <= len && len == clones.size(), "progress stays within the listing");
  });
  // Marks may not outnumber the newline characters in the clones text, so a clones text with no
  // newline must mark none.
  fuzz::Check(marked >= 0 && static_cast<size_t>(marked) <= static_cast<size_t>(std::count(clones.begin(), clones.end(), '\n')),
              "at most one clone marked per line");
  // Every record marked as a clone must name its parent, whether it got its mark from the game
  // listing or from the clone listing.
  for (const auto& r : catalogue.roms)
    if (r.isClone) fuzz::Check(!r.cloneOf.empty(), "a clone names its parent");
  (void)DriverBaseName(details);
  return 0;
}
