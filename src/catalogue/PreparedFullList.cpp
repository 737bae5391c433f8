/*
 * Builds the full list from the games, details and clones listings: it parses the games with the
 * driver table taken from the details, applies the clones, sorts by description and serializes the
 * result. The same work can run on a background thread from listing files, kept in one shared
 * future. Taking it waits for that thread and hands the list over only when each listing file
 * still has the size it was read at. Dropping it waits too, so no thread still reads files that a
 * later capture replaces.
 */
#include "catalogue/PreparedFullList.h"

#include <array>
#include <future>
#include <utility>

#include "catalogue/FullList.h"
#include "catalogue/MameCapture.h"
#include "platform/Paths.h"

namespace tessaron {
namespace {

struct PreparedAside {
  PreparedFullList list;
  // These sizes are compared with the files' sizes when the list is taken.
  std::array<size_t, 3> sizes {};  // of the games, details and clones listings it was made from
};

// The future is invalid when nothing was started, or once get took its result.
std::future<std::optional<PreparedAside>>& Aside() {
  static std::future<std::optional<PreparedAside>> aside;
  return aside;
}

std::optional<PreparedAside> PrepareFromFiles(const std::array<std::string, 3>& paths) {
  FullListListings listings;
  std::array<std::string*, 3> texts {&listings.games, &listings.details, &listings.clones};
  PreparedAside prepared;
  for (size_t i = 0; i < paths.size(); ++i) {
    // A listing that cannot be read, or one too large to be real, is left to the build, which
    // tells the user.
    if (!ReadWholeFile(paths[i], *texts[i], kMaxListingBytes)) return std::nullopt;
    prepared.sizes[i] = texts[i]->size();
  }
  prepared.list = PrepareFullList(listings);
  return prepared;
}

}  // namespace

PreparedFullList PrepareFullList(const FullListListings& listings, const ListingProgress& games,
                                 const ListingProgress& clones) {
  std::vector<GameRecord> roms = ParseGameListing(listings.games, DriverTable(listings.details), games);
  PreparedFullList prepared;
  // An empty game list yields an empty prepared list.
  if (roms.empty()) return prepared;
  Catalogue listed;
  listed.Assign(std::move(roms));
  ApplyCloneListing(listings.clones, listed, clones);

  const int count = listed.Count();
  // order[k] is the listing index of the k-th game by description; order {2,0,1} gives sorted =
  // [r2, r0, r1] and listingOrder [1, 2, 0].
  const std::vector<int> order = DescriptionOrder(listed.roms, 0, count);
  std::vector<GameRecord> sorted(order.size());
  prepared.listingOrder.resize(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    sorted[k] = std::move(listed.roms[static_cast<size_t>(order[k])]);
    prepared.listingOrder[static_cast<size_t>(order[k])] = static_cast<int>(k);
  }
  prepared.built.Assign(std::move(sorted));
  prepared.file = SerializeFullList(prepared.built.roms);
  return prepared;
}

void PrepareFullListAside(std::string gamesPath, std::string detailsPath, std::string clonesPath) {
  // Any earlier preparation is waited for before the future is replaced.
  DropFullListPreparedAside();
  Aside() = std::async(std::launch::async, PrepareFromFiles,
                       std::array<std::string, 3> {std::move(gamesPath), std::move(detailsPath), std::move(clonesPath)});
}

std::optional<PreparedFullList> TakeFullListPreparedAside(const std::string& gamesPath, const std::string& detailsPath,
                                                          const std::string& clonesPath) {
  if (!Aside().valid()) return std::nullopt;
  // get waits for the thread and consumes the future, so a second take returns nullopt.
  std::optional<PreparedAside> prepared = Aside().get();
  if (!prepared) return std::nullopt;
  const std::array<const std::string*, 3> paths {&gamesPath, &detailsPath, &clonesPath};
  for (size_t i = 0; i < paths.size(); ++i)
    if (FileSizeOf(*paths[i]) != static_cast<long long>(prepared->sizes[i])) return std::nullopt;
  return std::move(prepared->list);
}

void DropFullListPreparedAside() {
  // A list still being prepared is waited for: its thread reads files a capture may replace.
  if (Aside().valid()) Aside().get();
}

}  // namespace tessaron
