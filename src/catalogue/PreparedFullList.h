#pragma once
// The full list comes from three short listings that MAME finishes within seconds, while its
// -listxml goes on for half a minute more. Made from them on a second thread meanwhile, the list
// leaves the build little to do once MAME has ended.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/ListingParsers.h"

namespace tessaron {

struct FullListListings {
  std::string games, details, clones;
};

struct PreparedFullList {
  Catalogue built;                // sorted by description, clones marked, no facts linked yet
  std::vector<int> listingOrder;  // the index in built.roms of each game, in the game listing's order
  std::string file;               // FullList.dat's bytes
};

// Parses the listings, marks the clones, sorts by description and serializes; built.roms is
// empty when the game listing names no game.
PreparedFullList PrepareFullList(const FullListListings& listings, const ListingProgress& games = {},
                                 const ListingProgress& clones = {});

// Starts preparing the list from the listing files at these paths on a second thread. A list
// prepared earlier and not taken is dropped.
void PrepareFullListAside(std::string gamesPath, std::string detailsPath, std::string clonesPath);
// Waits for the list prepared aside and gives it when it was made from the listing files now at
// these paths (files of the same sizes; a capture drops the list before it writes any); nullopt
// when none was prepared or a file could not be read.
std::optional<PreparedFullList> TakeFullListPreparedAside(const std::string& gamesPath,
                                                          const std::string& detailsPath,
                                                          const std::string& clonesPath);
void DropFullListPreparedAside();

}  // namespace tessaron
