#include "catalogue/PreparedFullList.h"

#include <string>
#include <vector>

#include "catalogue/FullList.h"
#include "catalogue/ListingParsers.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

// Descriptions alike but for case, and a clone named before its parent: the order among equal
// descriptions is the sort's own, and the driver list's is the listing's.
const FullListListings kListings{
    "Name:             Description:\n"
    "sf2ua             \"Street Fighter II (USA)\"\n"
    "zzz               \"Alike\"\n"
    "sf2               \"Street Fighter II (World)\"\n"
    "aaa               \"alike\"\n"
    "mmm               \"ALIKE\"\n"
    "pacman            \"Pac-Man (Midway)\"\n"
    "puckman           \"PuckMan (Japan set 1)\"\n",
    "sf2ua            capcom/cps1.cpp\nsf2              capcom/cps1.cpp\nzzz              misc/z.cpp\n"
    "pacman           namco/pacman.cpp\npuckman          namco/pacman.cpp\n",
    "Name:            Clone of:\nsf2ua            sf2\npacman           puckman\n"};

// What a build made of the listings before they were prepared aside: parsed, clones marked,
// then sorted as the file is saved.
Catalogue BuiltInSteps(const FullListListings& l) {
  Catalogue c;
  c.Assign(ParseGameListing(l.games, DriverTable(l.details)));
  ApplyCloneListing(l.clones, c);
  SortByDescription(c.roms, 0, c.Count());
  c.RebuildIndex();
  return c;
}

TEST(PreparedFullList, IsTheListABuildInStepsMakes) {
  const PreparedFullList prepared = PrepareFullList(kListings);
  const Catalogue stepwise = BuiltInSteps(kListings);
  EXPECT_EQ(prepared.file, SerializeFullList(stepwise.roms));
  ASSERT_EQ(prepared.built.Count(), 7);
  EXPECT_EQ(prepared.built.FindByName("SF2UA"), stepwise.FindByName("sf2ua"));
  EXPECT_TRUE(prepared.built.roms[static_cast<size_t>(prepared.built.FindByName("pacman"))].isClone);
  std::vector<std::string> listed;
  for (int i : prepared.listingOrder) listed.push_back(prepared.built.roms[static_cast<size_t>(i)].romName);
  EXPECT_EQ(listed, (std::vector<std::string>{"sf2ua", "zzz", "sf2", "aaa", "mmm", "pacman", "puckman"}));

  EXPECT_TRUE(PrepareFullList({"Name:             Description:\n", "", ""}).built.roms.empty());
}

TEST(PreparedFullList, MadeAsideItIsTakenOnlyForTheFilesItWasMadeFrom) {
  test::TempDir dir;
  const std::string games = dir.Path() + "gamelist.txt", details = dir.Path() + "mdetails.txt",
                    clones = dir.Path() + "clist.txt";
  test::WriteFile(games, kListings.games);
  test::WriteFile(details, kListings.details);
  test::WriteFile(clones, kListings.clones);

  PrepareFullListAside(games, details, clones);
  const auto taken = TakeFullListPreparedAside(games, details, clones);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->file, PrepareFullList(kListings).file);
  EXPECT_FALSE(TakeFullListPreparedAside(games, details, clones));  // taken once

  // Listings other than those it was made from (another MAME's, written since) are read again.
  const std::string otherClones = dir.Path() + "clist-other.txt";
  test::WriteFile(otherClones, kListings.clones + "aaa              zzz\n");
  PrepareFullListAside(games, details, clones);
  EXPECT_FALSE(TakeFullListPreparedAside(games, details, otherClones));

  PrepareFullListAside(games, details, clones);
  DropFullListPreparedAside();
  EXPECT_FALSE(TakeFullListPreparedAside(games, details, clones));

  // A listing that could not be read leaves the reading to the build, which tells why.
  PrepareFullListAside(games, dir.Path() + "missing.txt", clones);
  EXPECT_FALSE(TakeFullListPreparedAside(games, dir.Path() + "missing.txt", clones));
}

}  // namespace
}  // namespace tessaron
