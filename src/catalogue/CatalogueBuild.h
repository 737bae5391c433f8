#pragma once
// The two catalogue builds: the full game list (FullList.dat) and the subset index
// (Subsets.dat), each from MAME's listings, with progress on the splash.
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Subsets.h"

namespace tessaron {

// Captures the listings, builds the records, marks clones, writes the driver list, sorts and
// saves FullList.dat, and reports the new games against the previous list (previousListPath,
// or the catalogue in memory when that cannot be loaded). When a listing was not finished or MAME
// lists no game the user is told, the catalogue and every file stay as they were, and false is
// returned.
bool BuildCatalogue(Catalogue& catalogue, bool showStatus, bool reportNewGames, const std::string& previousListPath);

// Captures the Info listing, builds the subset index and saves Subsets.dat with the machine facts
// that came with the listing (MachineFacts.dat). When the listing was not finished or gives no
// parent the user is told, index and files stay as they were, and false is returned.
bool BuildSubsetIndex(SubsetIndex& index, bool showStatus);

// A build reads some hundred MB of listings in pieces, and a start-up frees much of what it read;
// the freed heap stays with the process unless given back, which a window that keeps running for
// hours should do after either.
void ReleaseFreedMemory();
// A build makes the full list on a second thread. With a heap of its own, that thread would keep
// some 15 MB of freed pages for the rest of the run, which ReleaseFreedMemory cannot give back;
// called first thing in main, before any thread starts, every thread shares the one heap.
void ShareOneHeapAcrossThreads();

// The messages shown when a build found nothing to keep.
inline constexpr const char* kNoGamesListed =
    "Warning! Mame didn't list any games!\r\n\r\nThe game list could not be built, so the existing one is "
    "kept. Check that the Mame path in the set-up window points to a working Mame executable.";
inline constexpr const char* kNoSubsetsListed =
    "Warning! Mame didn't list any rom subsets!\r\n\r\nThe subset index could not be built, so the existing "
    "one is kept. Check that the Mame path in the set-up window points to a working Mame executable.";

}  // namespace tessaron
