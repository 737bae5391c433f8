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

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

const std::string kMame = "/usr/games/mame";

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream ss(line);
  std::string part;
  while (std::getline(ss, part, '\t')) f.push_back(part);
  if (!line.empty() && line.back() == '\t') f.emplace_back();
  return f;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (auto l : SplitLines(text))
    if (!l.empty()) lines.emplace_back(l);
  return lines;
}

bool RunTo(const std::string& program, const std::vector<std::string>& args, const std::string& out) {
  return ShellAndWait(program, args, false, out).ExitedWith(0);
}

class RealMame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!IsRegularFile(kMame)) return;
    struct stat st {};
    ::stat(kMame.c_str(), &st);
    folder_ = std::string(TESSARON_TEST_CACHE) + "/real-mame/";
    MakeFolder(folder_);
    const std::string stamp = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " 1";
    const int lock = ::open((folder_ + "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ::flock(lock, LOCK_EX);
    if (test::ReadRawFile(folder_ + "stamp") != stamp) Capture(stamp);
    ::flock(lock, LOCK_UN);
    ::close(lock);
    games_ = Lines(test::ReadRawFile(folder_ + "catalogue.txt"));
    subsets_ = Lines(test::ReadRawFile(folder_ + "subsets.txt"));
  }

  static void Capture(const std::string& stamp) {
    const std::string home = folder_ + "home/";
    std::filesystem::remove_all(home);
    MakeFolder(home);
    ::setenv("TESSARON_HOME", home.c_str(), 1);
    const bool built = RunTo(TESSARON_CLI, {"catalogue", "build", "--mame", kMame, "--keep-listings"}, folder_ + "build.txt") &&
                       RunTo(TESSARON_CLI, {"catalogue", "list"}, folder_ + "catalogue.txt") &&
                       RunTo(TESSARON_CLI, {"subsets", "list"}, folder_ + "subsets.txt") &&
                       RunTo(kMame, {"-version"}, folder_ + "version.txt");
    ::unsetenv("TESSARON_HOME");
    if (built) test::WriteFile(folder_ + "stamp", stamp);
  }

  void SetUp() override {
    if (!IsRegularFile(kMame)) GTEST_SKIP() << kMame << " is not installed";
    ASSERT_FALSE(games_.empty()) << "the build failed; see " << folder_ << "build.txt";
  }

  // MAME's own listing output, kept by the build.
  static std::string Raw(const char* name) { return test::ReadRawFile(folder_ + "home/" + name); }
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
  for (const auto& line : Lines(Raw("gamelist.txt"))) listed += line.find('"') != std::string::npos;
  EXPECT_EQ(games_.size(), listed);
  if (Is0251()) {
    EXPECT_EQ(games_.size(), 45294u);
  }
  std::string previous;
  for (const auto& row : games_) {
    const auto f = Fields(row);
    ASSERT_EQ(f.size(), 5u) << row;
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
      EXPECT_EQ(f[2] + f[3], "0") << row;
    } else {
      EXPECT_EQ(f[2] + " " + f[3], "1 " + it->second) << row;
      ++marked;
    }
  }
  EXPECT_EQ(marked, clones.size());
}

TEST_F(RealMame, DriversAreSourceBaseNames) {
  std::map<std::string, std::string> driverOf;
  for (const auto& row : games_) {
    const auto f = Fields(row);
    EXPECT_EQ(f[4].find_first_of("/."), std::string::npos) << row;
    EXPECT_FALSE(f[4].empty()) << row;
    driverOf[f[0]] = f[4];
  }
  EXPECT_EQ(driverOf["pacman"], "pacman");
  EXPECT_EQ(driverOf["mslug"], "neogeo");
  EXPECT_EQ(driverOf["sf2"], "cps1");
}

// The neogeo record holds exactly the machines that MAME says take their ROMs from neogeo.
TEST_F(RealMame, NeoGeoRecordListsEveryMachineWithRomofNeoGeo) {
  std::vector<std::string> neogeoGames;
  for (const auto& row : games_)
    if (Fields(row)[4] == "neogeo") neogeoGames.push_back(Fields(row)[0]);
  ASSERT_GT(neogeoGames.size(), 100u);
  test::TempDir dir;
  ASSERT_TRUE(RunTo(kMame, [&] {
    std::vector<std::string> args = {"-listxml"};
    args.insert(args.end(), neogeoGames.begin(), neogeoGames.end());
    return args;
  }(), dir / "neogeo.xml"));
  std::set<std::string> expected;
  for (const auto& line : Lines(test::ReadRawFile(dir / "neogeo.xml"))) {
    if (line.find("<machine ") == std::string::npos || line.find(" romof=\"neogeo\"") == std::string::npos) continue;
    const size_t at = line.find("name=\"") + 6;
    expected.insert(line.substr(at, line.find('"', at) - at));
  }
  std::set<std::string> listed;
  size_t count = 0;
  for (const auto& row : subsets_) {
    const auto f = Fields(row);
    if (f[0] != "neogeo") continue;
    count = std::stoul(f[1]);
    std::stringstream ss(f[2]);
    std::string name;
    while (ss >> name) listed.insert(name);
  }
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(count, expected.size());
  EXPECT_TRUE(listed.count("mslug"));
}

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
  EXPECT_NE(std::find(firstThree.begin(), firstThree.end(), "pacman"), firstThree.end());
  for (const auto& row : rows) EXPECT_EQ(Fields(row).size(), 4u) << row;  // name, title, year, maker
}

}  // namespace
}  // namespace tessaron
