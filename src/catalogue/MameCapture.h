#pragma once
// Running the reference MAME for its listings. Each listing goes into a text file in the program
// folder; a listing file that is already there is used as it is, so MAME runs only for the
// missing ones, and the files stay until DeleteListingFiles. A listing file appears only once
// MAME finished it, so one that is there is whole.
//
// MAME comes in two dialects. Classic builds know -listdetails and -listinfo; current ones
// answer "unknown option" to both, and -listsource and -listxml say the same things. The dialect
// is found by trying the classic switch once per executable (Data/MameDialects.ini keeps the
// answer with the executable's size and time); -listxml output is turned into the classic
// "game (" block shape as it streams, so the parsers see one shape.
#include <cstdint>
#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "catalogue/MachineFacts.h"

namespace tessaron {

enum class Listing { GameList, Details, Clones, Info };
enum class MameDialect { Unknown, Classic, Current };

std::string ListingFileName(Listing listing);  // "gamelist.txt", "mdetails.txt", "clist.txt", "infolist.txt"
std::string ListingPath(Listing listing);      // ProgramFolder + the file name

// No real listing comes near these sizes; a MAME that writes more is stopped and its output
// dropped, so a broken executable cannot fill the disk or the memory. The XML listing is
// converted as it streams and never kept whole, so only its converted form counts against the
// smaller limit.
inline constexpr int64_t kMaxListingBytes = int64_t{256} << 20;
inline constexpr int64_t kMaxXmlListingBytes = int64_t{4} << 30;
// What the user is told when a listing went past its limit.
std::string ListingTooLargeText(const std::string& listing);  // a switch or a listing file's name
// What the user is told when MAME did not finish a listing by itself with success.
std::string ListingUnfinishedText(const std::string& option);

// How long a listing may take and whether the user may stop it; the default waits as long as
// MAME takes.
struct CaptureOptions {
  int timeoutSeconds = 0;
  std::function<bool()> cancelRequested;
};
void SetCaptureOptions(CaptureOptions options);

// Forgets which executables spoke which dialect, so the next capture asks again.
void ForgetMameDialects();

// Whether the listing's file is there, whole: MAME need not run for it.
bool ListingOnDisk(Listing listing);
// The listings MAME is run for before a build of the subset index, the full list or both: those
// not on disk yet, in the order they are captured.
std::vector<Listing> ListingsToCapture(bool subsets, bool fullList);

// The first half of the full-list build: every missing listing of the four is captured with
// ReferenceMamePath, with events let through while MAME works. Status texts go to the splash
// when showStatus is set. Returns false, with the user told, when MAME could not be started, was
// stopped by the timeout or a cancel, crashed or failed; no file of that listing is left.
bool CaptureFullListings(bool showStatus);
// The first half of the subset build: the Info listing only, with events let through and the
// count of machines read on the splash.
bool CaptureSubsetListing(bool showStatus);
// The machine facts of the last Info listing captured since the previous call: empty for a
// classic MAME, which has none; nullopt when no Info listing was captured.
std::optional<std::vector<ListedMachine>> TakeCapturedMachineFacts();

// The whole file in one read, "" when it cannot be opened; a failed read is reported with
// "Couldn't read file!" and what was read is kept.
std::string ReadListing(const std::string& path);
// Deletes the four listing files when they exist.
void DeleteListingFiles();

// Runs the reference MAME with the arguments and returns what it printed on either output, in
// the order written; "" when the executable does not exist. Used by the query commands (-listroms, -verifyroms, ...).
std::string CaptureMameOutput(const std::vector<std::string>& arguments);

}  // namespace tessaron
