/*
 * Tests the index that gathers child machines under their parent. Listinfo text is parsed into
 * records kept in order of first mention, and children are stored as a numbered-name list. The
 * tests check that list, the exact bytes of the saved file, and a save and load round trip. They
 * also check that damaged or missing files are refused and leave the loaded records untouched.
 * Block builds the listinfo input, and ThreeParents builds an index through Add whose serialized
 * bytes serve as the reference.
 */
#include "catalogue/Subsets.h"

#include <string>
#include <vector>

#include "DamagedFiles.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Builds one listinfo game block holding a name, a description, one rom line and, only when romof
// is non-empty, a romof line; eol lets a case use CR LF or bare LF.
std::string Block(const std::string& name, const std::string& romof, const std::string& eol = "\r\n") {
  std::string b = "game (" + eol + "\tname " + name + eol + "\tdescription \"" + name + " game\"" + eol;
  if (!romof.empty()) b += "\tromof " + romof + eol;
  b += "\trom ( name " + name + ".bin size 4096 crc 01234567 )" + eol + ")" + eol;
  return b;
}

// One expected record: the parent name, its child count and the children in numbered-name form.
struct Expected {
  std::string parent;
  int count;
  std::string children;
};

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<Expected> records;
};

class ListInfoParse : public ::testing::TestWithParam<ParseCase> {};

// Records are compared by position, so a parent mentioned later than expected fails even with the
// right children; i names the failing record.
TEST_P(ListInfoParse, GivesTheParentsInOrderOfFirstMention) {
  const SubsetIndex index = ParseListInfo(GetParam().text);
  ASSERT_EQ(index.Records().size(), GetParam().records.size());
  for (size_t i = 0; i < index.Records().size(); ++i) {
    EXPECT_EQ(index.Records()[i].parentName, GetParam().records[i].parent) << i;
    EXPECT_EQ(index.Records()[i].childCount, GetParam().records[i].count) << i;
    EXPECT_EQ(index.Records()[i].children, GetParam().records[i].children) << i;
  }
}

// galaxian has no romof and adds no record; sf2t and sf2 stay separate records even though one
// name is a prefix of the other; neogeo's own romof "NeoGeo" matches its name in another case and
// adds nothing; a resource block's romof, stray words and an empty paren pair are skipped; the
// trailing error text yields no records.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListInfoParse,
    ::testing::Values(
        ParseCase{"ClonesOfOneParentGather",
                  Block("pacman", "") + Block("pacmanf", "pacman") + Block("galaxian", "") + Block("puckmod", "pacman"),
                  {{"pacman", 2, ";|1|\\pacmanf;|2|\\puckmod;"}}},
        ParseCase{"ParentNameIsPrefixOfAnother",
                  Block("sf2tj", "sf2t") + Block("sf2ua", "sf2") + Block("sf2t2", "sf2t"),
                  {{"sf2t", 2, ";|1|\\sf2tj;|2|\\sf2t2;"}, {"sf2", 1, ";|1|\\sf2ua;"}}},
        ParseCase{"BiosGamesGatherUnderTheBoard",
                  Block("mslug", "neogeo") + Block("kof98", "neogeo") + Block("mslugx", "neogeo"),
                  {{"neogeo", 3, ";|1|\\mslug;|2|\\kof98;|3|\\mslugx;"}}},
        ParseCase{"SelfRomofAndMissingRomofAddNothing",
                  Block("neogeo", "NeoGeo") + Block("galaxian", "") + Block("mslug", "neogeo"),
                  {{"neogeo", 1, ";|1|\\mslug;"}}},
        ParseCase{"NamesAreLowerCased", Block("MSLUG", "NEOGEO"), {{"neogeo", 1, ";|1|\\mslug;"}}},
        ParseCase{"LineFeedsOnly", Block("pacmanf", "pacman", "\n") + Block("puckmod", "pacman", "\n"),
                  {{"pacman", 2, ";|1|\\pacmanf;|2|\\puckmod;"}}},
        ParseCase{"TruncatedLastBlockEndsTheParse",
                  Block("pacmanf", "pacman") + "game (\r\n\tname puckmod\r\n\tromof pacman\r\n)",
                  {{"pacman", 1, ";|1|\\pacmanf;"}}},
        ParseCase{"ResourceBlocksAndGarbageIgnored",
                  "resource (\r\n\tname neogeo\r\n\tromof bios\r\n)\r\nrandom words\r\n(\r\n)\r\n" +
                      Block("mslug", "neogeo"),
                  {{"neogeo", 1, ";|1|\\mslug;"}}},
        ParseCase{"NothingToIndex", Block("pacman", "") + "Error: unknown option: -listinfo\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each entry is ";|n|\\name;" appended to the list; asking for a number not present gives "", and
// an empty list gives no names.
TEST(NumberedNames, ReadBackEveryNameAndByNumber) {
  std::string list;
  AppendNumberedName(list, 1, "a");
  AppendNumberedName(list, 2, "b");
  EXPECT_EQ(list, ";|1|\\a;|2|\\b;");
  EXPECT_EQ(NumberedName(list, 2), "b");
  EXPECT_EQ(NumberedName(list, 3), "");
  EXPECT_EQ(NumberedNames(list), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(NumberedNames(""), std::vector<std::string>{});
}

// Four Adds make three records: the last one lower-cases "Neogeo" and "MSLUG2" and joins the
// neogeo record, giving it two children.
SubsetIndex ThreeParents() {
  SubsetIndex index;
  index.Add("pacman", "pacmanf");
  index.Add("neogeo", "mslug");
  index.Add("sf2", "sf2ua");
  index.Add("Neogeo", "MSLUG2");
  return index;
}

// The header is the identification text plus 0x1A, zero-padded to 80 bytes, followed by the
// four-byte value 2 before the three records. Each record holds a two-byte parent length and the
// parent, a four-byte count, then a two-byte children length and the children; rec writes each
// length as a low byte with a zero high byte.
TEST(SubsetsFile, HasTheExactLayout) {
  const std::string bytes = ThreeParents().Serialize();
  std::string expected = "Tessaron - Mame Rom Subset Index v1.0\x1A";
  expected.resize(80, '\0');
  expected += std::string("\x02\0\0\0", 4);
  auto rec = [&](const std::string& parent, int count, const std::string& children) {
    expected += std::string(1, static_cast<char>(parent.size())) + '\0' + parent;
    expected += std::string(1, static_cast<char>(count)) + std::string(3, '\0');
    expected += std::string(1, static_cast<char>(children.size())) + '\0' + children;
  };
  rec("pacman", 1, ";|1|\\pacmanf;");
  rec("neogeo", 2, ";|1|\\mslug;|2|\\mslug2;");
  rec("sf2", 1, ";|1|\\sf2ua;");
  EXPECT_EQ(bytes, expected);
}

// Find ignores letter case but needs the whole name: "neoge" gives -1, and neogeo is the second
// record, so it gives 1; a child such as mslug is not itself a parent.
TEST(SubsetsFile, SavesLoadsAndFinds) {
  TempDir dir;
  const std::string path = dir / "Subsets.dat";
  ASSERT_TRUE(ThreeParents().Save(path));
  SubsetIndex loaded;
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_EQ(loaded.Serialize(), ThreeParents().Serialize());
  EXPECT_EQ(loaded.Find("NEOGEO"), 1);
  EXPECT_EQ(loaded.Find("neoge"), -1);
  EXPECT_EQ(loaded.ChildrenOf("NeoGeo"), (std::vector<std::string>{"mslug", "mslug2"}));
  EXPECT_TRUE(loaded.ChildrenOf("mslug").empty());

  // Identification in other letter case loads; bytes after the last record are not looked at.
  std::string other = ThreeParents().Serialize();
  // The first 37 bytes are exactly the identification text, so only its letters change and the
  // 0x1A at byte 37 stays.
  for (size_t i = 0; i < 37; ++i) other[i] = static_cast<char>(std::toupper(other[i]));
  WriteFile(path, other + "leftover bytes of an older, longer file");
  SubsetIndex upper;
  EXPECT_TRUE(upper.Load(path));
  EXPECT_EQ(upper.Records().size(), 3u);
}

// Save refuses an index with no records and returns false before touching the existing file.
TEST(SubsetsFile, AnEmptyIndexIsNeverWrittenAndLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir / "Subsets.dat";
  WriteFile(path, "old contents");
  EXPECT_FALSE(SubsetIndex().Save(path));
  EXPECT_EQ(ReadFile(path), "old contents");
}

// Every damaged file is refused without reading past its end, and the index keeps its records.
TEST(SubsetsFile, DamagedFilesAreRefused) {
  TempDir dir;
  const std::string path = dir / "Subsets.dat";
  const std::string good = ThreeParents().Serialize();
  std::vector<std::string> refused = test::DamagedFormsOf(good).All();
  std::string wrongId = good;
  // Byte 10 lies inside the identification text, so no change of letter case can make it match.
  wrongId[10] = 'X';
  refused.push_back(wrongId);
  for (size_t i = 0; i < refused.size(); ++i) {
    WriteFile(path, refused[i]);
    // Each load starts from a filled index, so a refused file must leave all three records as they
    // were.
    SubsetIndex index = ThreeParents();
    EXPECT_FALSE(index.Load(path)) << i;
    EXPECT_EQ(index.Serialize(), good) << i;
  }
  // Random records behind a good header: loaded or refused, never read past the end.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    // The first 84 bytes are the 80-byte header and the four-byte value; seed*3 random bytes, from
    // 3 to 600, stand in for the records.
    WriteFile(path, good.substr(0, 84) + test::RandomBytes(seed * 3, seed));
    SubsetIndex index = ThreeParents();
    if (!index.Load(path)) EXPECT_EQ(index.Serialize(), good) << seed;
  }
  // A file that does not exist makes Load return false.
  EXPECT_FALSE(SubsetIndex().Load(dir / "missing.dat"));
}

}  // namespace
}  // namespace tessaron
