#include "catalogue/CatalogueBuild.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/FullList.h"
#include "catalogue/MachineFacts.h"
#include "catalogue/MameCapture.h"
#include "catalogue/NewGamesReport.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "shell/Startup.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

// The switches MAME was run with, from a fake MAME's log. The listings of a current MAME run side
// by side and log in any order; each such group is put in the order they are asked for.
std::vector<std::string> LoggedRuns(const std::string& logPath) {
  static const std::vector<std::string> kSideBySide = {"-listfull", "-listsource", "-listclones", "-listxml"};
  const auto rank = [](const std::string& run) { return std::find(kSideBySide.begin(), kSideBySide.end(), run) - kSideBySide.begin(); };
  const auto isShort = [&](const std::string& run) { return rank(run) < static_cast<long>(kSideBySide.size()); };
  std::vector<std::string> runs;
  const std::string log = test::ReadRawFile(logPath);
  for (auto line : SplitLines(log))
    if (!line.empty()) runs.emplace_back(line);
  for (auto group = runs.begin(); group != runs.end();) {
    const auto end = std::find_if_not(group, runs.end(), isShort);
    std::sort(group, end, [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    group = end == runs.end() ? end : end + 1;
  }
  return runs;
}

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
    ::unsetenv("FAKEMAME_FAIL_SWITCH");
    ::unsetenv("FAKEMAME_XML_MACHINES");
    ::unsetenv("FAKEMAME_XML_ENDS");
    SetDocumentOpener(nullptr);
    SetCaptureOptions({});
    SetReferenceMamePath("");
  }
  std::vector<std::string> Runs() const { return LoggedRuns(home_.Path() + "runs.log"); }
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
  // A first build lists the games first, for the count of machines to expect; the full-list build
  // reuses the files of the subset build.
  EXPECT_EQ(Runs(), (std::vector<std::string>{"-listfull", "-listinfo", "-listdetails", "-listclones"}));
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
                         "z80|Zilog Z80|0||z80",
                     }));
  // A parent's archive holds its clones; the BIOS holds no game.
  EXPECT_EQ(Parents(index), (std::vector<std::string>{"puckman=1;|1|\\pacman;", "sf2=1;|1|\\sf2ua;"}));
  // The classic switch is tried once; the answer is remembered for the full-list build. (The log
  // cannot tell -listxml, run on its own, from the short listings run after it side by side.)
  EXPECT_EQ(Runs(), (std::vector<std::string>{"-listfull", "-listinfo", "-listsource", "-listclones", "-listxml"}));
  EXPECT_EQ(ReadFile(ListingPath(Listing::Info)),
            "game (\r\n\tname pacman\r\n\tromof puckman\r\n)\r\ngame (\r\n\tname sf2ua\r\n\tromof sf2\r\n)\r\n");

  // The machine facts came with -listxml, are saved beside the catalogue and are in it.
  ASSERT_EQ(c.Facts().Count(), 8u);
  const auto pacman = c.FactsOf(static_cast<size_t>(c.FindByName("pacman")));
  ASSERT_TRUE(pacman);
  EXPECT_EQ(pacman->year, "1980");
  EXPECT_EQ(c.Facts().RomsOf(*pacman).at(0).crc, 0xc1e6ab10u);
  MachineFactsTable saved;
  ASSERT_EQ(saved.Load(MachineFactsFilePath()), MachineFactsTable::LoadResult::kLoaded);
  EXPECT_EQ(saved.Find("tomjerry")->manufacturer, "<unknown>");
  EXPECT_EQ(StatusText(*saved.Find("tomjerry")), "Preliminary");
  // Devices stay in the catalogue, as MAME lists them, but are no game of the list.
  EXPECT_FALSE(c.IsListed(static_cast<size_t>(c.FindByName("z80")), true));
  EXPECT_FALSE(c.IsListed(static_cast<size_t>(c.FindByName("neogeo")), false));
  EXPECT_TRUE(c.IsListed(static_cast<size_t>(c.FindByName("neogeo")), true));
  EXPECT_EQ(ReadSetting("Mame Drivers", "3"), "tomjerry");
  EXPECT_EQ(ReadSetting("Mame Drivers", "4"), "");  // no "z80"

  // A classic MAME afterwards has no facts, and those of the other MAME go.
  SetReferenceMamePath(kClassic);
  DeleteListingFiles();
  ASSERT_TRUE(BuildBoth(c, index));
  EXPECT_FALSE(FileExists(MachineFactsFilePath()));
  EXPECT_TRUE(c.Facts().Empty());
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
  bool apiErrorReported;   // the start failure is reported
  bool listingsFinished;   // MAME ended by itself with success, but said nothing
};

class BuildFailure : public BuildTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever goes wrong with MAME, the user is told, nothing with an upper bound of -1 is written,
// the catalogue files and the catalogue in memory stay as they were, and no listing file is left
// that a later build could take for a listing.
TEST_P(BuildFailure, LeavesTheOldCatalogueAndSaysSo) {
  const FailureCase& fc = GetParam();
  if (*fc.mode) ::setenv("FAKEMAME_MODE", fc.mode, 1);
  SetReferenceMamePath(*fc.mode ? kClassic : home_.Path() + "no-mame-here");
  SetCaptureOptions({1, nullptr});
  MakeFolder(DataFolder());
  WriteFile(FullListFilePath(), "old full list");
  WriteFile(SubsetsFilePath(), "old subsets");
  WriteFile(MachineFactsFilePath(), "old facts");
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
  EXPECT_EQ(ReadFile(MachineFactsFilePath()), "old facts");
  ASSERT_EQ(c.roms.size(), 1u);
  EXPECT_EQ(c.roms[0].romName, "kept");
  EXPECT_EQ(index.ChildrenOf("neogeo"), std::vector<std::string>{"mslug"});
  for (Listing l : {Listing::GameList, Listing::Details, Listing::Clones, Listing::Info}) {
    EXPECT_LE(FileSizeOf(ListingPath(l)), 0) << ListingFileName(l);
    EXPECT_FALSE(FileExists(ListingPath(l) + ".part")) << ListingFileName(l);
  }
  EXPECT_FALSE(FileExists(ProgramFolder() + "NewGames.cft"));

  std::vector<std::string> texts;
  for (const auto& m : prompts_.messages) texts.push_back(m.text);
  auto shown = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
  const auto apiErrors = std::count_if(texts.begin(), texts.end(),
                                       [](const std::string& t) { return t.find("Function: modMisc.ShellAndWait") != std::string::npos; });
  EXPECT_EQ(apiErrors, fc.apiErrorReported ? 2 : 0);
  EXPECT_EQ(shown(kNoSubsetsListed), fc.listingsFinished);
  EXPECT_EQ(shown(kNoGamesListed), fc.listingsFinished);
  EXPECT_EQ(shown(ListingUnfinishedText("-listfull")), !fc.listingsFinished && !fc.apiErrorReported);
}

INSTANTIATE_TEST_SUITE_P(Modes, BuildFailure,
                         ::testing::Values(FailureCase{"Fails", "fail", false, false},
                                           FailureCase{"Silent", "silent", false, true},
                                           FailureCase{"Hangs", "hang", false, false},
                                           FailureCase{"Crashes", "crash", false, false},
                                           FailureCase{"DiesHalfWay", "partial", false, false},
                                           FailureCase{"Missing", "", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OneListingCase {
  const char* name;
  const char* mame;    // fixture file name
  const char* option;  // the switch that goes wrong
  const char* mode;
};

class OneListingFails : public BuildTest, public ::testing::WithParamInterface<OneListingCase> {};

// One listing that goes wrong fails the build although the others are fine; the next build with a
// MAME that works asks for that listing again instead of taking what was left of it.
TEST_P(OneListingFails, FailsTheWholeBuildAndIsAskedForAgain) {
  const OneListingCase& lc = GetParam();
  SetReferenceMamePath(std::string(TESSARON_FIXTURES) + "/" + lc.mame);
  Catalogue c;
  SubsetIndex index;
  ASSERT_TRUE(BuildBoth(c, index));
  DeleteListingFiles();
  const std::string fullList = ReadFile(FullListFilePath());
  const std::string subsets = ReadFile(SubsetsFilePath());
  const std::string facts = test::ReadRawFile(MachineFactsFilePath());

  ::setenv("FAKEMAME_MODE", lc.mode, 1);
  ::setenv("FAKEMAME_FAIL_SWITCH", lc.option, 1);
  SetCaptureOptions({1, nullptr});
  Catalogue failed = c;
  SubsetIndex failedIndex = index;
  EXPECT_FALSE(BuildSubsetIndex(failedIndex, true) && BuildCatalogue(failed, true, false, ""));
  ::unsetenv("FAKEMAME_MODE");
  ::unsetenv("FAKEMAME_FAIL_SWITCH");
  EXPECT_EQ(ReadFile(FullListFilePath()), fullList);
  EXPECT_EQ(ReadFile(SubsetsFilePath()), subsets);
  EXPECT_EQ(test::ReadRawFile(MachineFactsFilePath()), facts);
  EXPECT_EQ(Rows(failed), Rows(c));
  ASSERT_FALSE(prompts_.messages.empty());
  EXPECT_EQ(prompts_.messages.back().text, ListingUnfinishedText(lc.option));

  // The program was ended here, say; the next build asks MAME for what is missing.
  const auto timesAsked = [&] {
    const auto runs = Runs();
    return std::count(runs.begin(), runs.end(), lc.option);
  };
  const auto askedBefore = timesAsked();
  Catalogue again;
  ASSERT_TRUE(BuildBoth(again, index));
  EXPECT_EQ(Rows(again), Rows(c));
  EXPECT_EQ(timesAsked(), askedBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, OneListingFails,
    ::testing::Values(OneListingCase{"ClassicDetailsCrash", "fakemame-classic.sh", "-listdetails", "crash"},
                      OneListingCase{"ClassicClonesHang", "fakemame-classic.sh", "-listclones", "hang"},
                      OneListingCase{"ClassicFullDiesHalfWay", "fakemame-classic.sh", "-listfull", "partial"},
                      OneListingCase{"CurrentSourceFails", "fakemame-current.sh", "-listsource", "fail"},
                      OneListingCase{"CurrentClonesCrash", "fakemame-current.sh", "-listclones", "crash"},
                      OneListingCase{"CurrentXmlDiesHalfWay", "fakemame-current.sh", "-listxml", "partial"}),
    [](const auto& info) { return std::string(info.param.name); });

// Listing files an earlier version left for a listing that failed, and the unfinished file of a
// run that was killed, are no listings.
TEST_F(BuildTest, PlaceholdersAndUnfinishedListingsAreNeverTaken) {
  SetReferenceMamePath(kClassic);
  WriteFile(ListingPath(Listing::GameList), "\r\n");
  WriteFile(ListingPath(Listing::Details), "");
  WriteFile(ListingPath(Listing::Clones) + ".part", "Name: Clone of:\r\npacman puck");
  Catalogue c;
  ASSERT_TRUE(BuildCatalogue(c, false, false, ""));
  EXPECT_EQ(Runs(), (std::vector<std::string>{"-listfull", "-listdetails", "-listclones", "-listinfo"}));
  EXPECT_EQ(c.roms.size(), 14u);
  EXPECT_FALSE(FileExists(ListingPath(Listing::Clones) + ".part"));
}

// The machine details take MAME half a minute: the splash counts them against the last build's
// count, and Escape stops them with the catalogue of the last build kept.
TEST_F(BuildTest, MachineDetailsAreCountedAndEscapeStopsThem) {
  SetReferenceMamePath(kCurrent);
  Catalogue c;
  SubsetIndex index;
  ASSERT_TRUE(BuildBoth(c, index));
  DeleteListingFiles();
  MachineFactsTable previous;
  ListedMachine machine;
  machine.name = "m";
  previous.Assign(std::vector<ListedMachine>(45294, machine));
  ASSERT_TRUE(previous.Save(MachineFactsFilePath()));
  const std::string facts = test::ReadRawFile(MachineFactsFilePath());
  const std::string subsets = ReadFile(SubsetsFilePath());

  ::setenv("FAKEMAME_XML_MACHINES", "2500", 1);
  prompts_.statuses.clear();
  // The count goes up by a thousand or a little more, as MAME's output arrives.
  auto shown = [this](const std::string& thousands) {
    return std::any_of(prompts_.statuses.begin(), prompts_.statuses.end(), [&](const std::string& s) {
      return s.rfind("Reading machine details: " + thousands + ",", 0) == 0 && s.ends_with(" of ~45,000");
    });
  };
  // Escape once two thousand machines were read.
  SetCaptureOptions({0, [&] { return shown("2"); }});
  SubsetIndex stopped = index;
  EXPECT_FALSE(BuildSubsetIndex(stopped, true));
  ::unsetenv("FAKEMAME_XML_MACHINES");
  EXPECT_TRUE(shown("1"));
  EXPECT_EQ(prompts_.messages.back().text, ListingUnfinishedText("-listxml"));
  EXPECT_EQ(test::ReadRawFile(MachineFactsFilePath()), facts);
  EXPECT_EQ(ReadFile(SubsetsFilePath()), subsets);
  EXPECT_EQ(Parents(stopped), Parents(index));
  EXPECT_LE(FileSizeOf(ListingPath(Listing::Info)), 0);
}

// The start-up sequence over the real builds, with nothing but the window left out.
struct BuildingHost : StartupHost {
  Catalogue catalogue;
  SubsetIndex subsets;
  void LoadEmulatorMenus() override {}
  std::string ShowSetupWindow() override { return {}; }
  void ApplySkin(const std::string&) override {}
  bool LoadSubsets(const std::string& path) override { return subsets.Load(path); }
  void BuildSubsets() override { BuildSubsetIndex(subsets, true); }
  void BuildFullList(bool report, const std::string& previous) override {
    BuildCatalogue(catalogue, true, report, previous);
  }
  bool LoadCatalogue(const std::string& path) override { return catalogue.Load(path); }
  void LoadSettingsDatabase(const std::string&) override {}
  void ReadRomFolders() override {}
  void ScanRomFolders() override {}
  void MeasureRowHeight() override {}
  void ResetVisibleList() override {}
  void ApplySortFilter(int) override {}
  void ReadPictureFolders() override {}
  void ReadPictureExtensions() override {}
  void Finish() override {}
};

// A start that builds the subset index and the full list shows one build on the splash bar: it
// starts empty, fills once and never goes back, and it moves while MAME lists the machines,
// which is most of the wait. The stages' own values come back after it.
TEST_F(BuildTest, TheSplashBarFillsOnceOverTheWholeBuild) {
  WriteSetting("Setup", "MamePath0", kCurrent);
  MakeFolder(DataFolder());
  ListedMachine machine;
  machine.name = "m";
  MachineFactsTable previous;  // the last build's count: 3000 machines to expect
  previous.Assign(std::vector<ListedMachine>(3000, machine));
  ASSERT_TRUE(previous.Save(MachineFactsFilePath()));
  ::setenv("FAKEMAME_XML_MACHINES", "3000", 1);
  ::setenv("FAKEMAME_XML_ENDS", "1", 1);
  BuildingHost host;
  EXPECT_EQ(RunStartupSequence(host), StartupOutcome::Ready);
  ::unsetenv("FAKEMAME_XML_ENDS");
  ASSERT_FALSE(host.catalogue.roms.empty());
  ASSERT_FALSE(host.subsets.Empty());

  const std::vector<int>& bar = prompts_.progress;
  const auto start = std::find(bar.begin() + 1, bar.end(), 0);  // the stage before the build is 20
  const auto full = std::find(start, bar.end(), 100);
  ASSERT_NE(full, bar.end());
  const std::vector<int> build(start, full + 1);
  EXPECT_TRUE(std::is_sorted(build.begin(), build.end())) << ::testing::PrintToString(build);
  // While the machines are read, the bar stands somewhere between a third and nine tenths full.
  EXPECT_TRUE(std::any_of(build.begin(), build.end(), [](int v) { return v > 30 && v < 90; }))
      << ::testing::PrintToString(build);
  EXPECT_EQ(std::vector<int>(full + 1, bar.end()), (std::vector<int>{50, 60, 62, 80, 90, 95, 100}));
}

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
  EXPECT_NE(test::ReadRawFile(home / "failed.txt.err").find(ListingUnfinishedText("-listfull")), std::string::npos);
  EXPECT_EQ(test::ReadRawFile(home / "list.txt"), list);
  EXPECT_TRUE(run({"catalogue", "build", "--mame", home / "nothing"}, "none.txt").ExitedWith(1));
}

// A later run of the program knows which dialect an executable speaks and runs MAME only for the
// listings; another executable put in its place is asked again.
TEST(CatalogueCli, TheDialectIsFoundOncePerExecutable) {
  test::ProgramHome home;
  const std::string mame = home / "Mame/mame";
  std::filesystem::create_directories(home / "Mame");
  std::filesystem::copy_file(std::string(TESSARON_FIXTURES) + "/fakemame-modes.sh", home / "Mame/fakemame-modes.sh");
  const std::string log = home / "runs.log";
  ::setenv("FAKEMAME_LOG", log.c_str(), 1);
  auto build = [&](const char* fixture) {
    if (*fixture)
      std::filesystem::copy_file(std::string(TESSARON_FIXTURES) + "/" + fixture, mame,
                                 std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(log);
    ProcessSpec spec;
    spec.program = TESSARON_CLI;
    spec.arguments = {"catalogue", "build", "--mame", mame};
    EXPECT_TRUE(RunProcess(spec).ExitedWith(0)) << fixture;
    return LoggedRuns(log);
  };
  using Runs = std::vector<std::string>;
  // A first build lists the games first, for their count; once the dialect is known, every
  // listing of a current MAME runs side by side, -listxml among them.
  const Runs firstBuild = {"-listfull", "-listdetails", "-listsource", "-listclones", "-listxml"};
  EXPECT_EQ(build("fakemame-current.sh"), firstBuild);
  EXPECT_EQ(build(""), (Runs{"-listfull", "-listsource", "-listclones", "-listxml"}));
  EXPECT_EQ(build("fakemame-classic.sh"), (Runs{"-listdetails", "-listfull", "-listclones", "-listinfo"}));
  EXPECT_EQ(build("fakemame-current.sh"), firstBuild);  // the classic MAME left no facts behind
  ::unsetenv("FAKEMAME_LOG");
}

// What the command line shows of a current MAME's catalogue: games only, BIOS sets on request,
// the facts in the info document, in plain text unless RTF is asked for.
TEST(CatalogueCli, ListsGamesOfCurrentMameWithTheirFacts) {
  test::ProgramHome home;
  auto run = [&](const std::vector<std::string>& args) {
    ProcessSpec spec;
    spec.program = TESSARON_CLI;
    spec.arguments = args;
    spec.stdoutPath = home / "out.txt";
    spec.stderrPath = home / "err.txt";
    EXPECT_TRUE(RunProcess(spec).ExitedWith(0)) << args[0] << test::ReadRawFile(home / "err.txt");
    return test::ReadRawFile(home / "out.txt");
  };
  run({"catalogue", "build", "--mame", kCurrent});
  ASSERT_TRUE(WriteSetting("Setup", "MamePath0", kCurrent));
  ini_store::FlushAll();
  auto names = [](const std::string& listing) {
    std::vector<std::string> out;
    for (auto line : SplitLines(listing))
      if (!line.empty() && line.find('\t') != std::string_view::npos) out.emplace_back(line.substr(0, line.find('\t')));
    return out;
  };
  EXPECT_EQ(names(run({"list"})), (std::vector<std::string>{"mslug", "pacman", "puckman", "sf2ua", "sf2", "tomjerry"}));
  EXPECT_NE(test::ReadRawFile(home / "err.txt").find("6 games listed"), std::string::npos);
  EXPECT_EQ(names(run({"list", "--bios"})).size(), 7u);
  EXPECT_EQ(names(run({"list", "--working"})), std::vector<std::string>{"pacman"});
  EXPECT_EQ(names(run({"list", "--order", "year"})),
            (std::vector<std::string>{"pacman", "tomjerry", "mslug", "puckman", "sf2ua", "sf2"}));

  const std::string info = run({"info", "pacman"});
  for (const char* line : {"Pac-Man (Midway)\n", "Folder\t\tpacman\n", "Year\t\t1980\n", "Manufacturer\tNamco (Midway license)\n",
                           "Driver\t\tnamco/pacman.cpp\n", "Status\t\tWorking\n", "Players\t\t2\n", "Orientation\tVertical\n",
                           "Clone of\t\tpuckman\n"})
    EXPECT_NE(info.find(line), std::string::npos) << line << info;
  EXPECT_EQ(info.find_first_of("{}\\"), std::string::npos) << info;
  EXPECT_EQ(run({"info", "pacman", "--rtf"}).rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(run({"info", "tomjerry"}).find("Status\t\tPreliminary\n"), std::string::npos);
}

}  // namespace
}  // namespace tessaron
