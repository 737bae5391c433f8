/*
 * Tests the FullList.dat catalogue file and the catalogue held in memory. It covers the exact
 * bytes SerializeFullList writes, save and load round trips, refusal of damaged files, the
 * description quicksort, and lookup by name. The file begins with a 38-character identification, a
 * 0x1A byte and zero padding up to offset 80. A 4-byte record upper bound comes next, then the
 * records, built from 16-bit length-prefixed strings and 16-bit flags. A Load that fails must
 * leave the catalogue's records as they were.
 */
#include "catalogue/FullList.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DamagedFiles.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

GameRecord Game(const std::string& name, const std::string& description) {
  GameRecord r;
  r.romName = name;
  r.description = description;
  return r;
}

std::vector<std::string> Names(const std::vector<GameRecord>& roms) {
  std::vector<std::string> n;
  for (const auto& r : roms) n.push_back(r.romName);
  return n;
}

// Writes a 16-bit value low byte first, e.g. Le16(6) gives bytes 0x06 0x00. v must fit in 16 bits.
std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// One record gives an upper bound of 0, the record count minus one.
TEST(FullListFile, AnAllEmptyRecordTakes122BytesAfterTheHeader) {
  const std::string bytes = SerializeFullList({GameRecord{}});
  std::string expected = "Tessaron - Mame Rom Scanner Array v1.0";
  ASSERT_EQ(expected.size(), 38u);
  expected += '\x1A';
  expected.resize(80, '\0');
  expected += std::string(4, '\0');  // upper bound 0
  expected += std::string(122, '\0');
  EXPECT_EQ(bytes, expected);
}

TEST(FullListFile, FieldsStandInTheirOrderWithTrueAsAllBitsSet) {
  GameRecord r = Game("pacman", "Pac-Man");
  r.isClone = true;
  r.cloneOf = "puckman";
  r.driver = "pacman";
  r.available = r.inArchive = r.hasIcon = r.disabled = true;
  r.locationFolder = "/roms";
  const std::string bytes = SerializeFullList({r});
  const std::string rec = bytes.substr(84);
  // Each string is its 16-bit length followed by its bytes, and each true flag is 0xFFFF. Twelve
  // two-byte fields (24 bytes) plus 98 trailing zero bytes make the 122 fixed bytes.
  std::string expected = Le16(6) + "pacman" + Le16(7) + "Pac-Man" + Le16(0) + Le16(0xFFFF) + Le16(0xFFFF) +
                         Le16(0xFFFF) + Le16(7) + "puckman" + Le16(6) + "pacman" + Le16(0xFFFF) + Le16(5) +
                         "/roms" + Le16(0) + Le16(0xFFFF) + std::string(58 + 20 + 20, '\0');
  EXPECT_EQ(rec, expected);
  // The 122 fixed bytes, plus the 31 bytes of the five non-empty strings.
  EXPECT_EQ(rec.size(), 122u + 6 + 7 + 7 + 6 + 5);
}

// With n games, the bound at offset 80 is n - 1, e.g. 249 for 250 games.
TEST(FullListFile, NGamesSaveWithLastIndexNMinus1AndLoadBackInOrder) {
  TempDir dir;
  const std::string path = dir / "FullList.dat";
  for (int n : {1, 2, 3, 250}) {
    Catalogue c;
    std::vector<GameRecord> roms;
    for (int i = 0; i < n; ++i) {
      GameRecord r = Game("g" + std::to_string(i), "Game " + std::to_string((i * 7919) % 1000));
      r.isClone = i % 3 == 0;
      r.cloneOf = r.isClone ? "parent" : "";
      r.driver = "drv" + std::to_string(i % 5);
      roms.push_back(r);
    }
    c.Assign(roms);
    ASSERT_TRUE(SaveFullList(c, path));
    const std::string bytes = ReadFile(path);
    int32_t upper = 0;
    std::memcpy(&upper, bytes.data() + 80, 4);
    EXPECT_EQ(upper, n - 1);
    // Sorted by description in memory, and the file holds that order.
    EXPECT_TRUE(std::is_sorted(c.roms.begin(), c.roms.end(), [](const auto& a, const auto& b) {
      return ToLowerAscii(a.description) < ToLowerAscii(b.description);
    }));
    Catalogue loaded;
    ASSERT_TRUE(loaded.Load(path));
    // Reserializing the loaded records reproduces the saved file byte for byte.
    EXPECT_EQ(SerializeFullList(loaded.roms), bytes);
    EXPECT_EQ(Names(loaded.roms), Names(c.roms));
    EXPECT_EQ(loaded.FindByName(c.roms[0].romName), 0);
  }
}

TEST(FullListFile, IdentificationInOtherLetterCaseLoads) {
  TempDir dir;
  std::string bytes = SerializeFullList({Game("pacman", "Pac-Man")});
  // Only the 38 identification bytes are upper-cased.
  std::transform(bytes.begin(), bytes.begin() + 38, bytes.begin(), [](char ch) { return std::toupper(ch); });
  WriteFile(dir / "FullList.dat", bytes);
  Catalogue c;
  ASSERT_TRUE(c.Load(dir / "fulllist.dat"));  // the file name matches in any case too
  EXPECT_EQ(Names(c.roms), std::vector<std::string>{"pacman"});
}

TEST(FullListFile, AnEmptyCatalogueIsNeverWritten) {
  TempDir dir;
  WriteFile(dir / "FullList.dat", "previous");
  Catalogue empty;
  // Saving nothing fails, and the previous file's content stays.
  EXPECT_FALSE(SaveFullList(empty, dir / "FullList.dat"));
  EXPECT_EQ(ReadFile(dir / "FullList.dat"), "previous");
}

// Damaged files: refused without reading past the end or allocating for a count the file cannot
// hold, and the catalogue keeps what it had, so start-up can offer the rebuild.
TEST(FullListFile, DamagedFilesAreRefusedAndLeaveTheCatalogue) {
  TempDir dir;
  const std::string path = dir / "FullList.dat";
  const std::string good = SerializeFullList({Game("pacman", "Pac-Man"), Game("mslug", "Metal Slug")});
  const test::DamagedForms damaged = test::DamagedFormsOf(good);
  std::vector<std::string> refused = damaged.All();
  std::string otherKind = good;
  // An identification of the same length but of another file kind must be refused.
  otherKind.replace(0, 38, "Tessaron - Mame Rom Subset Index v1.0 ");
  refused.push_back(otherKind);

  // The streamed index shows which damaged form was wrongly accepted.
  for (size_t i = 0; i < refused.size(); ++i) EXPECT_FALSE(ParseFullList(refused[i])) << i;
  // Random bytes inside the records: parsed or refused, never read past the end.
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::string bytes = good;
    // Picks an offset inside the records (84 up to the end) and overwrites 1 to 13 bytes there,
    // capped at the bytes left. The next line also drops 0 to 2 bytes from the end. The result is
    // ignored; only the bounds matter.
    const size_t at = 84 + seed % (good.size() - 84);
    bytes.replace(at, std::min<size_t>(seed % 13 + 1, good.size() - at), test::RandomBytes(seed % 13 + 1, seed));
    ParseFullList(bytes.substr(0, good.size() - seed % 3));
  }

  Catalogue c;
  c.Assign({Game("keep", "Kept")});
  // cuts[100] is the good file cut to its first 100 bytes.
  for (const std::string& bytes : {damaged.cuts[100], damaged.hugeCount, damaged.negativeCount, otherKind}) {
    WriteFile(path, bytes);
    EXPECT_FALSE(c.Load(path));
    EXPECT_EQ(Names(c.roms), std::vector<std::string>{"keep"});
  }
  EXPECT_FALSE(c.Load(dir / "missing.dat"));
  // A directory in place of a file is refused as well.
  EXPECT_FALSE(c.Load(dir.Path()));
}

// Equal descriptions land where this quicksort puts them (worked through by hand): the middle
// of 0..3 is 1.5, rounded to 2, and of 0..1 is 0.5, rounded to 0.
TEST(FullGameListSort, EqualDescriptionsLandWhereTheQuicksortPutsThem) {
  std::vector<GameRecord> roms = {Game("g0", "b"), Game("g1", "a"), Game("g2", "A"), Game("g3", "a")};
  // The second argument is a count, so (0, 4) sorts all four records.
  SortByDescription(roms, 0, 4);
  EXPECT_EQ(Names(roms), (std::vector<std::string>{"g2", "g3", "g1", "g0"}));
}

TEST(FullGameListSort, SortsWithoutRegardToCaseAndOnlyTheGivenRange) {
  std::vector<GameRecord> roms = {Game("z", "zzz"), Game("c", "Cherry"), Game("a", "apple"), Game("b", "BANANA"),
                                  Game("y", "aaa")};
  // Start 1 and count 3 sort indices 1 to 3 only, leaving z and y where they were.
  SortByDescription(roms, 1, 3);
  EXPECT_EQ(Names(roms), (std::vector<std::string>{"z", "a", "b", "c", "y"}));

  std::vector<GameRecord> many;
  // The 5000 descriptions repeat a lot, which drives the sort through many equal keys.
  for (int i = 0; i < 5000; ++i) many.push_back(Game("n" + std::to_string(i), std::string(1, 'a' + i % 26) +
                                                                                  std::to_string(i % 97)));
  SortByDescription(many, 0, static_cast<int>(many.size()));
  EXPECT_TRUE(std::is_sorted(many.begin(), many.end(), [](const auto& a, const auto& b) {
    return ToLowerAscii(a.description) < ToLowerAscii(b.description);
  }));
  // Sorted names must still be 5000 distinct ones, so the sort lost and duplicated no record.
  std::vector<std::string> names = Names(many);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  EXPECT_EQ(names.size(), 5000u);
}

TEST(CatalogueInMemory, FindResetAndErase) {
  Catalogue c;
  EXPECT_FALSE(c.IsPresent());
  GameRecord outside = Game("sf2", "Street Fighter II");
  outside.available = outside.inArchive = outside.hasIcon = true;
  outside.locationFolder = "/other/roms/sf2.zip";
  c.Assign({Game("pacman", "Pac-Man"), outside});
  EXPECT_TRUE(c.IsPresent());
  // Lookup ignores case but needs the whole name: "pacma" and "sf" are prefixes only.
  EXPECT_EQ(c.FindByName("PACMAN"), 0);
  EXPECT_EQ(c.FindByName("pacma"), -1);
  EXPECT_EQ(c.FindByName("sf"), -1);
  // A file changed by hand may hold a name twice, in another case: the first record is found.
  Catalogue twice;
  twice.Assign({Game("zoo", "Z"), Game("MSlug", "B"), Game("mslug", "A"), Game("aero", "C"), Game("mslug2", "D")});
  for (const auto& [name, index] : std::vector<std::pair<const char*, int>>{
           {"mslug", 1}, {"MSLUG", 1}, {"mslug2", 4}, {"Zoo", 0}, {"aero", 3}, {"mslu", -1}, {"zz", -1}, {"", -1}})
    EXPECT_EQ(twice.FindByName(name), index) << name;
  // Only available and inArchive are cleared. hasIcon and locationFolder survive.
  c.ResetAvailability();
  EXPECT_FALSE(c.roms[1].available);
  EXPECT_FALSE(c.roms[1].inArchive);
  EXPECT_TRUE(c.roms[1].hasIcon);
  EXPECT_EQ(c.roms[1].locationFolder, "/other/roms/sf2.zip");
  c.Erase();
  EXPECT_FALSE(c.IsPresent());
  EXPECT_EQ(c.FindByName("pacman"), -1);
}

}  // namespace
}  // namespace tessaron
