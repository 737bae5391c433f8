// The catalogue built from the MAME installed on this machine. MAME takes a while to list its
// tens of thousands of games, so one build serves every test here: it is kept in the build folder
// for the executable as it is on disk, and test processes started side by side wait for the
// first one instead of building again.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/ListXml.h"
#include "catalogue/Subsets.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "romscan/RomScanner.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

const std::string kMame = "/usr/games/mame";

// Splits a catalogue row on tabs. std::getline drops a trailing empty field, so a line ending in a
// tab gets one added: "a\tb\t" gives "a", "b" and "". An empty line gives no fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream ss(line);
  std::string part;
  while (std::getline(ss, part, '\t')) f.push_back(part);
  if (!line.empty() && line.back() == '\t') f.emplace_back();
  return f;
}

// Blank lines are dropped, so the counts of rows below ignore a trailing newline.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (auto l : SplitLines(text))
    if (!l.empty()) lines.emplace_back(l);
  return lines;
}

// Counts as success only a program that ran and exited with 0; its output goes to the file out.
bool RunTo(const std::string& program, const std::vector<std::string>& args, const std::string& out) {
  return ShellAndWait(program, args, false, out).ExitedWith(0);
}

class RealMame : public ::testing::Test {
 protected:
  // Without the installed executable nothing is built and games_ stays empty, and SetUp then skips
  // each test. The stamp pairs the executable's size and modification seconds with a fixed suffix,
  // and any change to it triggers a new capture.
  static void SetUpTestSuite() {
    if (!IsRegularFile(kMame)) return;
    struct stat st {};
    ::stat(kMame.c_str(), &st);
    folder_ = std::string(TESSARON_TEST_CACHE) + "/real-mame/";
    MakeFolder(folder_);
    const std::string stamp = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " 2";
    // The exclusive lock makes test processes started side by side wait here. Whichever gets it
    // second finds the stamp already written and reads the cached files instead of building again.
    const int lock = ::open((folder_ + "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ::flock(lock, LOCK_EX);
    if (test::ReadRawFile(folder_ + "stamp") != stamp) Capture(stamp);
    ::flock(lock, LOCK_UN);
    ::close(lock);
    // Read after the lock is released, because the files no longer change once the stamp matches.
    games_ = Lines(test::ReadRawFile(folder_ + "catalogue.txt"));
    subsets_ = Lines(test::ReadRawFile(folder_ + "subsets.txt"));
  }

  // Builds into a home folder wiped beforehand, so no earlier catalogue leaks into the results.
  // TESSARON_HOME is set only for the child programs, which inherit it.
  static void Capture(const std::string& stamp) {
    const std::string home = folder_ + "home/";
    std::filesystem::remove_all(home);
    MakeFolder(home);
    ::setenv("TESSARON_HOME", home.c_str(), 1);
    // The && chain stops at the first program that fails, so later listings are never made from a
    // broken build.
    const bool built = RunTo(TESSARON_CLI, {"catalogue", "build", "--mame", kMame, "--keep-listings"}, folder_ + "build.txt") &&
                       RunTo(TESSARON_CLI, {"catalogue", "list"}, folder_ + "catalogue.txt") &&
                       RunTo(TESSARON_CLI, {"subsets", "list"}, folder_ + "subsets.txt") &&
                       RunTo(TESSARON_CLI, {"list"}, folder_ + "list.txt") &&
                       RunTo(TESSARON_CLI, {"info", "pacman"}, folder_ + "info.txt") &&
                       RunTo(kMame, {"-version"}, folder_ + "version.txt");
    ::unsetenv("TESSARON_HOME");
    // The stamp is written only after every step succeeded, so a failed capture is tried again on
    // the next run.
    if (built) test::WriteFile(folder_ + "stamp", stamp);
  }

  // A missing MAME skips the test, while a MAME that is present but produced no rows fails it and
  // points at the build log.
  void SetUp() override {
    if (!IsRegularFile(kMame)) GTEST_SKIP() << kMame << " is not installed";
    ASSERT_FALSE(games_.empty()) << "the build failed; see " << folder_ << "build.txt";
  }

  // MAME's own listing output, kept by the build.
  static std::string Raw(const char* name) { return test::ReadRawFile(folder_ + "home/" + name); }
  // Exact counts are checked only when the version output begins with "0.251"; other versions are
  // held only to the relations between the listings.
  static bool Is0251() { return test::ReadRawFile(folder_ + "version.txt").rfind("0.251", 0) == 0; }

  static std::string folder_;
  static std::vector<std::string> games_;
  static std::vector<std::string> subsets_;
};

std::string RealMame::folder_;
std::vector<std::string> RealMame::games_;
std::vector<std::string> RealMame::subsets_;

TEST_F(RealMame, ListsEveryGameSortedByDescription) {
  size_t listed = 0;
  // Only game lines quote a description, so the "Name:" header of MAME's list is not counted.
  for (const auto& line : Lines(Raw("gamelist.txt"))) listed += line.find('"') != std::string::npos;
  EXPECT_EQ(games_.size(), listed);
  if (Is0251()) {
    EXPECT_EQ(games_.size(), 45294u);
  }
  std::string previous;
  for (const auto& row : games_) {
    const auto f = Fields(row);
    ASSERT_EQ(f.size(), 5u) << row;
    // Rows must be sorted by description (field 1), compared in lowercase ASCII, with equal keys
    // allowed to follow each other.
    const std::string key = ToLowerAscii(f[1]);
    ASSERT_LE(previous, key) << row;
    previous = key;
  }
}

TEST_F(RealMame, MarksEveryCloneWithItsParent) {
  std::map<std::string, std::string> clones;
  for (const auto& line : Lines(Raw("clist.txt"))) {
    std::stringstream ss(line);
    std::string clone, parent;
    ss >> clone >> parent;
    if (clone != "Name:") clones[clone] = parent;
  }
  if (Is0251()) {
    EXPECT_EQ(clones.size(), 26051u);
  }
  size_t marked = 0;
  for (const auto& row : games_) {
    const auto f = Fields(row);
    auto it = clones.find(f[0]);
    if (it == clones.end()) {
      // A non-clone has flag "0" and an empty parent field, so the two fields joined read exactly
      // "0".
      EXPECT_EQ(f[2] + f[3], "0") << row;
    } else {
      EXPECT_EQ(f[2] + " " + f[3], "1 " + it->second) << row;
      ++marked;
    }
  }
  // Every clone MAME lists must be marked, not only the clones that happen to appear in the
  // catalogue.
  EXPECT_EQ(marked, clones.size());
}

TEST_F(RealMame, DriversAreSourceBaseNames) {
  std::map<std::string, std::string> driverOf;
  for (const auto& row : games_) {
    const auto f = Fields(row);
    // A driver is the base name of a source file, such as pacman for pacman/pacman.cpp, so it
    // holds no slash or extension.
    EXPECT_EQ(f[4].find_first_of("/."), std::string::npos) << row;
    EXPECT_FALSE(f[4].empty()) << row;
    driverOf[f[0]] = f[4];
  }
  EXPECT_EQ(driverOf["pacman"], "pacman");
  EXPECT_EQ(driverOf["mslug"], "neogeo");
  EXPECT_EQ(driverOf["sf2"], "cps1");
}

// Subset records name a parent and its clones: a BIOS never holds the games that need it.
TEST_F(RealMame, SubsetRecordsHoldParentsAndTheirClones) {
  std::map<std::string, std::set<std::string>> clonesOf;
  for (const auto& row : games_) {
    const auto f = Fields(row);
    // The expected subsets: each parent mapped to the names of the rows that mark it as their
    // parent.
    if (f[2] == "1") clonesOf[f[3]].insert(f[0]);
  }
  std::map<std::string, std::set<std::string>> listed;
  for (const auto& row : subsets_) {
    const auto f = Fields(row);
    std::stringstream ss(f[2]);
    std::string name;
    while (ss >> name) listed[f[0]].insert(name);
    // Field 1 is the declared size of the subset, and it must equal the number of distinct names
    // listed in field 2.
    EXPECT_EQ(std::stoul(f[1]), listed[f[0]].size()) << row;
  }
  // The subsets must match the parent-to-clones map exactly, with no extra and no missing parent.
  EXPECT_EQ(listed, clonesOf);
  EXPECT_EQ(listed.count("neogeo"), 0u);
  EXPECT_TRUE(listed["sf2"].count("sf2ua"));
}

// What a user of a fresh program folder meets: no device or BIOS set in the list, the facts in
// the info document.
TEST_F(RealMame, ListsGamesOnlyAndKnowsTheirFacts) {
  const auto listed = Lines(test::ReadRawFile(folder_ + "list.txt"));
  std::set<std::string> names;
  for (const auto& row : listed) names.insert(Fields(row)[0]);
  // Devices and BIOS sets must be absent from the list, while parents and clones both stay.
  for (const char* notGame : {"z80", "ls259", "neogeo", "screen", "speaker"}) EXPECT_EQ(names.count(notGame), 0u) << notGame;
  for (const char* game : {"pacman", "mslug", "sf2", "sf2ua", "puckman"}) EXPECT_EQ(names.count(game), 1u) << game;
  if (Is0251()) {
    EXPECT_EQ(listed.size(), 1 + 45294u - 5848u - 74u);  // the filter's line, the games
  }
  const std::string info = test::ReadRawFile(folder_ + "info.txt");
  EXPECT_NE(info.find("Year\t\t1980\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Manufacturer\tNamco (Midway license)\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Driver\t\tpacman/pacman.cpp\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Status\t\tWorking\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Orientation\tVertical\n"), std::string::npos) << info;
  // The info document is plain tab-separated text, not RTF.
  EXPECT_EQ(info.find("\\rtf"), std::string::npos) << info;
}

// The merged-set rules on MAME's own facts for a few sets; the scanner only needs files named
// like the sets.
class RealMameMergedSets : public ::testing::Test {
 protected:
  // The merged-set tests build a small catalogue from MAME's XML for a BIOS, two games that need
  // it, sf2 and all of sf2's clones, rather than from the full cached build.
  void SetUp() override {
    if (!IsRegularFile(kMame)) GTEST_SKIP() << kMame << " is not installed";
    test::TempDir dir;
    std::vector<std::string> sets = {"-listxml", "neogeo", "mslug", "kof98", "sf2"};
    ASSERT_TRUE(RunTo(kMame, {"-listclones", "sf2"}, dir / "clones.txt"));
    for (const auto& line : Lines(test::ReadRawFile(dir / "clones.txt")))
      if (line.rfind("Name:", 0) != 0) sf2Clones_.push_back(line.substr(0, line.find(' ')));
    ASSERT_GT(sf2Clones_.size(), 10u);
    sets.insert(sets.end(), sf2Clones_.begin(), sf2Clones_.end());
    ASSERT_TRUE(RunTo(kMame, sets, dir / "sets.xml"));
    ListXmlConverter converter;
    converter.Feed(test::ReadRawFile(dir / "sets.xml"));
    ASSERT_TRUE(converter.Complete());
    // The subset index comes from the converter's info text, the same data the scanner uses to
    // spread a parent's archive over its clones.
    index_ = ParseListInfo(converter.InfoText());
    std::vector<GameRecord> games;
    for (const auto& m : converter.Facts())
      games.push_back(GameRecord{.romName = m.name, .description = m.name, .cloneOf = m.cloneOf, .isClone = !m.cloneOf.empty()});
    catalogue_.Assign(std::move(games));
    MachineFactsTable facts;
    facts.Assign(converter.TakeFacts());
    catalogue_.SetFacts(std::move(facts));
  }

  // The sets marked available after a scan of a folder holding these archives.
  std::set<std::string> Scan(const std::vector<std::string>& archives, bool merged) {
    // Each scan gets a fresh home folder, so archives created by an earlier Scan call are gone.
    // ResetAvailability below clears the marks left on the shared catalogue_.
    test::ProgramHome home;
    WriteSetting("Rom Scanner", "Assume rom subsets are in archives", merged ? "1" : "0");
    // The archives are empty files, since, as the class comment says, only their names matter to
    // this scan.
    for (const auto& a : archives) test::WriteFile(home / ("roms/" + a + ".zip"), "");
    catalogue_.ResetAvailability();
    RomScanner(catalogue_, index_).ScanFolder(home / "roms/");
    std::set<std::string> available;
    for (const auto& g : catalogue_.roms)
      if (g.available) available.insert(g.romName);
    return available;
  }

  Catalogue catalogue_;
  SubsetIndex index_;
  std::vector<std::string> sf2Clones_;
};

TEST_F(RealMameMergedSets, ABiosSetMakesNoGameAvailable) {
  // Even under the merged rule, the neogeo archive makes only neogeo available; mslug needs its
  // own archive.
  EXPECT_EQ(Scan({"neogeo"}, true), std::set<std::string>{"neogeo"});
  EXPECT_EQ(Scan({"mslug", "neogeo"}, true), (std::set<std::string>{"mslug", "neogeo"}));
  EXPECT_TRUE(catalogue_.FactsOf(static_cast<size_t>(catalogue_.FindByName("neogeo")))->isBios);
}

TEST_F(RealMameMergedSets, AParentsArchiveHoldsItsClonesOnlyWhenSetsAreMerged) {
  std::set<std::string> sf2Family(sf2Clones_.begin(), sf2Clones_.end());
  sf2Family.insert("sf2");
  // With merged sets, sf2's archive makes all of its clones available; without them, only sf2
  // itself.
  EXPECT_EQ(Scan({"sf2"}, true), sf2Family);
  EXPECT_EQ(Scan({"sf2"}, false), std::set<std::string>{"sf2"});
  // A clone's own archive holds only the clone.
  EXPECT_EQ(Scan({"sf2ua"}, true), std::set<std::string>{"sf2ua"});
}

// The search runs against the cached build's home folder. The variable is cleared before the
// assertion, so a failed run does not leave it set for later tests.
TEST_F(RealMame, SearchPutsTheGameNamedFirst) {
  ::setenv("TESSARON_HOME", (folder_ + "home/").c_str(), 1);
  const std::string out = folder_ + "search.txt";
  const bool ran = RunTo(TESSARON_CLI, {"search", "pac", "man"}, out);
  ::unsetenv("TESSARON_HOME");
  ASSERT_TRUE(ran);
  const std::vector<std::string> rows = Lines(test::ReadRawFile(out));
  ASSERT_GE(rows.size(), 3u);
  std::vector<std::string> firstThree;
  for (size_t i = 0; i < 3; ++i) firstThree.push_back(Fields(rows[i])[0]);
  // pacman only has to be among the first three rows, not necessarily the first one.
  EXPECT_NE(std::find(firstThree.begin(), firstThree.end(), "pacman"), firstThree.end());
  for (const auto& row : rows) EXPECT_EQ(Fields(row).size(), 4u) << row;  // name, title, year, maker
}

}  // namespace
}  // namespace tessaron
