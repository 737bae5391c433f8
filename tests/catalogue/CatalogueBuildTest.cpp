#include "catalogue/CatalogueBuild.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/FullList.h"
#include "catalogue/MameCapture.h"
#include "catalogue/NewGamesReport.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadFile;
using test::ScriptedPrompts;
using test::WriteFile;

const std::string kClassic = std::string(TESSARON_FIXTURES) + "/fakemame-classic.sh";
const std::string kCurrent = std::string(TESSARON_FIXTURES) + "/fakemame-current.sh";

// A program folder, prompts that record, and a fake MAME whose runs are logged.
class BuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("FAKEMAME_LOG", (home_.Path() + "runs.log").c_str(), 1);
    SetDocumentOpener([](const std::string&) {});
    ForgetMameDialects();
    SetCaptureOptions({});
  }
  void TearDown() override {
    ::unsetenv("FAKEMAME_LOG");
    ::unsetenv("FAKEMAME_MODE");
    SetDocumentOpener(nullptr);
    SetCaptureOptions({});
    SetReferenceMamePath("");
  }
  std::vector<std::string> Runs() const {
    std::vector<std::string> runs;
    const std::string log = test::ReadRawFile(home_.Path() + "runs.log");
    for (auto line : SplitLines(log))
      if (!line.empty()) runs.emplace_back(line);
    return runs;
  }
  bool BuildBoth(Catalogue& catalogue, SubsetIndex& index) {
    const bool subsets = BuildSubsetIndex(index, true);
    const bool list = BuildCatalogue(catalogue, true, false, "");
    return subsets && list;
  }
  std::vector<std::string> Rows(const Catalogue& c) const {
    std::vector<std::string> rows;
    for (const auto& r : c.roms)
      rows.push_back(r.romName + "|" + r.description + "|" + (r.isClone ? "1" : "0") + "|" + r.cloneOf + "|" + r.driver);
    return rows;
  }
  std::vector<std::string> Parents(const SubsetIndex& index) const {
    std::vector<std::string> rows;
    for (const auto& r : index.Records()) rows.push_back(r.parentName + "=" + std::to_string(r.childCount) + r.children);
    return rows;
  }

  ProgramHome home_;
  ScriptedPrompts prompts_;
};

TEST_F(BuildTest, ClassicMameBuildsBothFilesFromItsListings) {
  SetReferenceMamePath(kClassic);
  Catalogue c;
  SubsetIndex index;
  ASSERT_TRUE(BuildBoth(c, index));
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_EQ(Rows(c), (std::vector<std::string>{
                         "bublbobl|Bubble Bobble|0||bublbobl",
                         "bublbob1|Bubble Bobble (older)|1|bublbobl|bublbobl",
                         "ddonpach|DoDonPachi \"Blissful\" Edition (Japan)|0||cave",
                         "samedsc|Galaxian (namco set 1)|0||galaxian",
                         "galaxian|Galaxian (Namco set 1)|0||galaxian",
                         "nodriver|Game Without Details|0||",
                         "mslug|Metal Slug - Super Vehicle-001|0||neogeo",
                         "mslug2|Metal Slug 2 - Super Vehicle-001/II|0||neogeo",
                         "neogeo|Neo-Geo|0||neogeo",
                         "pacman|Pac-Man (Midway)|1|puckman|pacman",
                         "puckman|PuckMan (Japan set 1)|0||pacman",
                         "sf2tj|Street Fighter II' Turbo: Hyper Fighting (Japan 921209)|1|sf2t|cps1",
                         "sf2t|Street Fighter II': Hyper Fighting (World 921209)|1|sf2|cps1",
                         "sf2|Street Fighter II: The World Warrior (World 910522)|0||cps1",
                     }));
  EXPECT_EQ(Parents(index), (std::vector<std::string>{"puckman=1;|1|\\pacman;", "sf2t=1;|1|\\sf2tj;",
                                                      "sf2=1;|1|\\sf2t;", "neogeo=2;|1|\\mslug;|2|\\mslug2;",
                                                      "bublbobl=1;|1|\\bublbob1;"}));
  EXPECT_EQ(ReadFile(DataFolder() + "FullList.dat"), SerializeFullList(c.roms));
  EXPECT_EQ(ReadFile(DataFolder() + "Subsets.dat"), index.Serialize());
  // The subset build ran -listinfo; the full-list build reused its file.
  EXPECT_EQ(Runs(), (std::vector<std::string>{"-listinfo", "-listfull", "-listdetails", "-listclones"}));
  EXPECT_EQ(ReadSetting("Mame Drivers", "0"), "pacman");
  EXPECT_EQ(ReadSetting("Mame Drivers", "5"), "bublbobl");
  EXPECT_EQ(ReadSetting("Mame Drivers", "6"), "");

  // Status texts in the order the splash shows them.
  const std::vector<std::string> expected = {"Shelling Mame...", "Reading text to memory...", "Parsing subsets: ",
                                             "Preparing...", "Shelling Mame...", "Loading and parsing strings...",
                                             "Scanning for clones: ", "Creating driver list: ", "Saving index..."};
  size_t at = 0;
  for (const auto& s : prompts_.statuses)
    if (at < expected.size() && s.rfind(expected[at], 0) == 0) ++at;
  EXPECT_EQ(at, expected.size());
}

TEST_F(BuildTest, CurrentMameIsAskedWithItsOwnSwitches) {
  SetReferenceMamePath(kCurrent);
  Catalogue c;
  SubsetIndex index;
  ASSERT_TRUE(BuildBoth(c, index));
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_EQ(Rows(c), (std::vector<std::string>{
                         "mslug|Metal Slug - Super Vehicle-001|0||neogeo",
                         "neogeo|Neo-Geo|0||neogeo",
                         "pacman|Pac-Man (Midway)|1|puckman|pacman",
                         "puckman|PuckMan (Japan set 1)|0||pacman",
                         "sf2ua|Street Fighter II: The World Warrior (USA 910206)|1|sf2|cps1",
                         "sf2|Street Fighter II: The World Warrior (World 910522)|0||cps1",
                         "tomjerry|Tom & Jerry|0||tomjerry",
                     }));
  EXPECT_EQ(Parents(index), (std::vector<std::string>{"puckman=1;|1|\\pacman;", "neogeo=1;|1|\\mslug;",
                                                      "sf2=1;|1|\\sf2ua;"}));
  // The classic switch is tried once; the answer is remembered for the full-list build.
  EXPECT_EQ(Runs(), (std::vector<std::string>{"-listinfo", "-listxml", "-listfull", "-listsource", "-listclones"}));
  EXPECT_EQ(ReadFile(ListingPath(Listing::Info)),
            "game (\r\n\tname pacman\r\n\tromof puckman\r\n)\r\ngame (\r\n\tname mslug\r\n\tromof neogeo\r\n)\r\n"
            "game (\r\n\tname sf2ua\r\n\tromof sf2\r\n)\r\n");
}

TEST_F(BuildTest, ExistingListingsAreUsedWithoutRunningMame) {
  SetReferenceMamePath(home_.Path() + "no-mame-here");
  const std::vector<std::pair<Listing, const char*>> files = {
      {Listing::GameList, "Name: Description:\r\npacman \"Pac-Man\"\r\n"},
      {Listing::Details, "pacman pacman.c\r\n"},
      {Listing::Clones, "Name: Clone of:\r\n\r\n"},
      {Listing::Info, "game (\r\n\tname pacman\r\n\tromof puckman\r\n)\r\n"}};
  for (const auto& [l, text] : files) WriteFile(ListingPath(l), text);
  Catalogue c;
  SubsetIndex index;
  ASSERT_TRUE(BuildBoth(c, index));
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_TRUE(Runs().empty());
  EXPECT_EQ(Rows(c), std::vector<std::string>{"pacman|Pac-Man|0||pacman"});
  for (const auto& [l, text] : files) EXPECT_EQ(ReadFile(ListingPath(l)), text);
  DeleteListingFiles();
  for (const auto& [l, text] : files) EXPECT_FALSE(FileExists(ListingPath(l)));
}

TEST_F(BuildTest, OnlyTheMissingListingsAreCapturedInTableOrder) {
  SetReferenceMamePath(kClassic);
  WriteFile(ListingPath(Listing::Info), "game (\r\n\tname pacman\r\n\tromof puckman\r\n)\r\n");
  Catalogue c;
  ASSERT_TRUE(BuildCatalogue(c, false, false, ""));
  EXPECT_EQ(Runs(), (std::vector<std::string>{"-listfull", "-listdetails", "-listclones"}));
  EXPECT_TRUE(prompts_.statuses.empty());
}

TEST_F(BuildTest, NewGamesAreThoseMissingFromThePreviousList) {
  SetReferenceMamePath(kClassic);
  Catalogue c;
  ASSERT_TRUE(BuildCatalogue(c, false, false, ""));
  // A first build: every game is new, the report holds only its heading.
  EXPECT_EQ(ReadFile(ProgramFolder() + "NewGames.Txt"),
            std::string(kNewGamesHeading) + "\r\n" + std::string(44, '_') + "\r\n\r\n\r\n");
  EXPECT_EQ(ReadFile(ProgramFolder() + "NewGames.cft").substr(256, 4), std::string("\x0D\0\0\0", 4));  // 14 games
  DeleteFileIfExists(ProgramFolder() + "NewGames.Txt");
  DeleteFileIfExists(ProgramFolder() + "NewGames.cft");
  Catalogue again;
  ASSERT_TRUE(BuildCatalogue(again, false, true, FullListFilePath()));
  EXPECT_FALSE(FileExists(ProgramFolder() + "NewGames.Txt"));
  EXPECT_FALSE(FileExists(ProgramFolder() + "NewGames.cft"));
}

struct FailureCase {
  const char* name;
  const char* mode;        // FAKEMAME_MODE, or "" for a missing executable
  bool apiErrorReported;   // the start failure is reported besides the empty listing
};

class BuildFailure : public BuildTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever goes wrong with MAME, the user is told, nothing with an upper bound of -1 is written,
// the catalogue files and the catalogue in memory stay as they were, and every listing file is a
// placeholder (so a later build with a working MAME must delete them first, as start-up does).
TEST_P(BuildFailure, LeavesTheOldCatalogueAndSaysSo) {
  const FailureCase& fc = GetParam();
  if (*fc.mode) ::setenv("FAKEMAME_MODE", fc.mode, 1);
  SetReferenceMamePath(*fc.mode ? kClassic : home_.Path() + "no-mame-here");
  SetCaptureOptions({1, nullptr});
  MakeFolder(DataFolder());
  WriteFile(FullListFilePath(), "old full list");
  WriteFile(SubsetsFilePath(), "old subsets");
  Catalogue c;
  GameRecord kept;
  kept.romName = "kept";
  c.Assign({kept});
  SubsetIndex index;
  index.Add("neogeo", "mslug");

  EXPECT_FALSE(BuildSubsetIndex(index, true));
  EXPECT_FALSE(BuildCatalogue(c, true, false, ""));

  EXPECT_EQ(ReadFile(FullListFilePath()), "old full list");
  EXPECT_EQ(ReadFile(SubsetsFilePath()), "old subsets");
  ASSERT_EQ(c.roms.size(), 1u);
  EXPECT_EQ(c.roms[0].romName, "kept");
  EXPECT_EQ(index.ChildrenOf("neogeo"), std::vector<std::string>{"mslug"});
  for (Listing l : {Listing::GameList, Listing::Details, Listing::Clones, Listing::Info})
    EXPECT_EQ(ReadFile(ListingPath(l)), "\r\n") << ListingFileName(l);
  EXPECT_FALSE(FileExists(ProgramFolder() + "NewGames.cft"));

  std::vector<std::string> texts;
  for (const auto& m : prompts_.messages) texts.push_back(m.text);
  const auto apiErrors = std::count_if(texts.begin(), texts.end(),
                                       [](const std::string& t) { return t.find("Function: modMisc.ShellAndWait") != std::string::npos; });
  EXPECT_EQ(apiErrors, fc.apiErrorReported ? 2 : 0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), kNoSubsetsListed), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), kNoGamesListed), texts.end());
}

INSTANTIATE_TEST_SUITE_P(Modes, BuildFailure,
                         ::testing::Values(FailureCase{"Fails", "fail", false}, FailureCase{"Silent", "silent", false},
                                           FailureCase{"Hangs", "hang", false}, FailureCase{"Missing", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildTest, RunAndCaptureReturnsWhatMamePrinted) {
  SetReferenceMamePath(kClassic);
  EXPECT_EQ(CaptureMameOutput({"-echoargs", "pacman", "-listroms"}), "pacman\n-listroms\n");
  EXPECT_FALSE(FileExists(ProgramFolder() + "MameOutput.txt"));
  SetReferenceMamePath(home_.Path() + "no-mame-here");
  EXPECT_EQ(CaptureMameOutput({"pacman", "-listroms"}), "");
  EXPECT_EQ(Runs().size(), 1u);
  EXPECT_TRUE(prompts_.messages.empty());
}

}  // namespace
}  // namespace tessaron

namespace tessaron {
namespace {

// The command-line program on a program folder: both builds, then the listings as text.
TEST(CatalogueCli, BuildsAndListsTheCatalogueAndSubsets) {
  test::ProgramHome home;
  auto run = [&](const std::vector<std::string>& args, const std::string& out) {
    ProcessSpec spec;
    spec.program = TESSARON_CLI;
    spec.arguments = args;
    spec.stdoutPath = home / out;
    spec.stderrPath = home / (out + ".err");
    return RunProcess(spec);
  };
  ASSERT_TRUE(run({"catalogue", "build", "--mame", kClassic}, "build.txt").ExitedWith(0));
  ASSERT_TRUE(run({"catalogue", "list"}, "list.txt").ExitedWith(0));
  ASSERT_TRUE(run({"subsets", "list"}, "subsets.txt").ExitedWith(0));
  const std::string list = test::ReadRawFile(home / "list.txt");
  EXPECT_EQ(list.substr(0, list.find('\n', list.find('\n') + 1) + 1),
            "bublbobl\tBubble Bobble\t0\t\tbublbobl\nbublbob1\tBubble Bobble (older)\t1\tbublbobl\tbublbobl\n");
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 14);
  EXPECT_EQ(test::ReadRawFile(home / "subsets.txt"),
            "puckman\t1\tpacman\nsf2t\t1\tsf2tj\nsf2\t1\tsf2t\nneogeo\t2\tmslug mslug2\nbublbobl\t1\tbublbob1\n");
  // The listing files are gone afterwards, as at the end of a start-up.
  EXPECT_FALSE(FileExists(home / "gamelist.txt"));

  ::setenv("FAKEMAME_MODE", "fail", 1);
  const auto failed = run({"catalogue", "build", "--mame", kClassic}, "failed.txt");
  ::unsetenv("FAKEMAME_MODE");
  EXPECT_TRUE(failed.ExitedWith(1));
  EXPECT_NE(test::ReadRawFile(home / "failed.txt.err").find(kNoGamesListed), std::string::npos);
  EXPECT_EQ(test::ReadRawFile(home / "list.txt"), list);
  EXPECT_TRUE(run({"catalogue", "build", "--mame", home / "nothing"}, "none.txt").ExitedWith(1));
}

}  // namespace
}  // namespace tessaron
