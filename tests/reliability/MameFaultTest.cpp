// MAME executables that misbehave: each fault is told to the user in words, the catalogue the
// user had stays usable, and MAME's configuration is put back even when Tessaron itself dies.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "catalogue/CatalogueBuild.h"
#include "catalogue/FullList.h"
#include "catalogue/MameCapture.h"
#include "catalogue/NewGamesReport.h"
#include "launch/LaunchFixture.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

using Clock = std::chrono::steady_clock;

// Builds a path under the TESSARON_FIXTURES folder.
std::string Fixture(const std::string& name) { return std::string(TESSARON_FIXTURES) + "/" + name; }

// True when any message text contains part as a substring; an empty message list gives false.
bool Contains(const std::vector<ShownMessage>& messages, const std::string& part) {
  for (const auto& m : messages)
    if (m.text.find(part) != std::string::npos) return true;
  return false;
}

// ------------------------------------------------------------------------------------------
// Listings

struct ListingFault {
  const char* name;
  const char* mode;                   // FAKEMAME_MODE
  // missing points the reference path at a file that does not exist, notExecutable clears the
  // execute bits with mode 0644, and cancel arms the Escape press.
  bool missing, notExecutable, cancel;
  std::vector<std::string> told;      // parts of the messages the user must see
};

// The user presses Escape once the listing has run for a moment.
class EscapingPrompts : public ScriptedPrompts {
 public:
  // While escapeAt is empty, cancel is never requested. Once it is set, every poll from that time
  // on reports cancel.
  std::optional<Clock::time_point> escapeAt;
  int cleared = 0;
  bool CancelRequested() override { return escapeAt && Clock::now() >= *escapeAt; }
  // Counts ClearCancel calls; a cancelled listing must make at least one.
  void ClearCancel() override { ++cleared; }
};

class ListingFaultTest : public ::testing::TestWithParam<ListingFault> {
 protected:
  // The document opener is replaced by one that does nothing. The fake MAME is installed as
  // Mame/mame, with the modes script beside it.
  void SetUp() override {
    SetDocumentOpener([](const std::string&) {});
    ForgetMameDialects();
    mame_ = home_ / "Mame/mame";
    std::filesystem::create_directories(home_ / "Mame");
    std::filesystem::copy_file(Fixture("fakemame-classic.sh"), mame_);
    std::filesystem::copy_file(Fixture("fakemame-modes.sh"), home_ / "Mame/fakemame-modes.sh");
  }
  // The environment variable and these setters are process-wide, so each parameter's changes are
  // undone before the next one runs.
  void TearDown() override {
    ::unsetenv("FAKEMAME_MODE");
    SetCaptureOptions({});
    SetDocumentOpener(nullptr);
    SetReferenceMamePath("");
  }
  ProgramHome home_;
  EscapingPrompts prompts_;
  std::string mame_;
};

// A one-game catalogue is saved first. Its bytes must survive whatever the faulty MAME does.
TEST_P(ListingFaultTest, IsToldAndThePreviousCatalogueStaysUsable) {
  const ListingFault& f = GetParam();
  // The catalogue a working MAME built before.
  MakeFolder(DataFolder());
  GameRecord pong;
  pong.romName = "pong";
  pong.description = "Pong (Rev E)";
  Catalogue previous;
  previous.Assign({pong});
  ASSERT_TRUE(SaveFullList(previous, FullListFilePath()));
  const std::string savedList = ReadRawFile(FullListFilePath());

  // An empty mode string leaves FAKEMAME_MODE unset, since *f.mode is then the terminating zero.
  if (*f.mode) ::setenv("FAKEMAME_MODE", f.mode, 1);
  if (f.notExecutable) ::chmod(mame_.c_str(), 0644);
  SetReferenceMamePath(f.missing ? home_ / "Mame/gone" : mame_);
  const auto started = Clock::now();
  SetCaptureOptions({120, nullptr});
  // Escape is pressed 500 ms after the build starts, so the hanging listing can only end by
  // cancel.
  if (f.cancel) prompts_.escapeAt = started + std::chrono::milliseconds(500);

  Catalogue inMemory = previous;
  EXPECT_FALSE(BuildCatalogue(inMemory, true, false, ""));
  // The 60-second bound fails the test if a fault were waited out instead of ended.
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(60));
  if (f.cancel) {
    EXPECT_GE(prompts_.cleared, 1);
  }

  // The user is told what went wrong with MAME, not that it listed no games.
  for (const auto& part : f.told) EXPECT_TRUE(Contains(prompts_.messages, part)) << part;
  EXPECT_FALSE(Contains(prompts_.messages, kNoGamesListed));
  // The file on disk keeps its exact bytes, the catalogue in memory keeps its one game, and the
  // file still loads.
  EXPECT_EQ(ReadRawFile(FullListFilePath()), savedList);
  ASSERT_EQ(inMemory.roms.size(), 1u);
  Catalogue reloaded;
  ASSERT_TRUE(reloaded.Load(FullListFilePath()));
  EXPECT_EQ(reloaded.roms[0].romName, "pong");
  // Nothing of a runaway listing stays on the disk.
  for (Listing l : {Listing::GameList, Listing::Details, Listing::Clones, Listing::Info})
    EXPECT_LE(FileSizeOf(ListingPath(l)), 2) << ListingFileName(l);
}

// The OS errors reach the user as their own text. A crash or a cancelled hang is told as an
// unfinished -listfull, and endless output as a -listfull too large. The lambda names each case
// after its name field.
INSTANTIATE_TEST_SUITE_P(
    Faults, ListingFaultTest,
    ::testing::Values(
        ListingFault{"Missing", "", true, false, false, {"Function: modMisc.ShellAndWait", "No such file or directory"}},
        ListingFault{"NotExecutable", "", false, true, false, {"Function: modMisc.ShellAndWait", "Permission denied"}},
        ListingFault{"CrashesAtOnce", "crash", false, false, false, {ListingUnfinishedText("-listfull")}},
        ListingFault{"HangsAndIsCancelled", "hang", false, false, true, {ListingUnfinishedText("-listfull")}},
        ListingFault{"WritesGarbageWithoutEnd", "garbage", false, false, false, {ListingTooLargeText("-listfull")}}),
    [](const auto& info) { return std::string(info.param.name); });

// A listing file left over from an earlier run that is far too big is refused, not read.
TEST(ListingFile, BeyondTheLimitIsRefusedWithAMessage) {
  ProgramHome home;
  ScriptedPrompts prompts;
  const std::string path = ListingPath(Listing::GameList);
  {
    std::ofstream out(path, std::ios::binary);
    // Seeking to kMaxListingBytes and writing one byte gives a file one byte over the limit.
    out.seekp(kMaxListingBytes);
    out.put('\n');  // a sparse file: the size without the disk space
  }
  EXPECT_EQ(ReadListing(path), "");
  ASSERT_EQ(prompts.messages.size(), 1u);
  // The message names the listing by its file name, gamelist.txt, rather than by its full path.
  EXPECT_EQ(prompts.messages[0].text, ListingTooLargeText("gamelist.txt"));
}

// The process runner stops a program at its output limit, whether the output goes to a file or
// to a reader, and says why it ended.
TEST(OutputLimit, StopsARunawayProgramAtTheLimit) {
  ProgramHome home;
  ScriptedPrompts prompts;
  // A limit of 1 MiB (1048576 bytes).
  constexpr int64_t kLimit = 1 << 20;
  ProcessSpec toFile;
  // yes writes without end, so only the output limit can stop it.
  toFile.program = "/usr/bin/yes";
  toFile.stdoutPath = home / "out.txt";
  toFile.outputLimit = kLimit;
  const ProcessResult fileResult = RunProcess(toFile);
  EXPECT_EQ(fileResult.end, ProcessEnd::OutputTooLarge);
  // The file must hold some output but never more than the limit.
  EXPECT_LE(FileSizeOf(home / "out.txt"), kLimit);
  EXPECT_GT(FileSizeOf(home / "out.txt"), 0);

  int64_t received = 0;
  ProcessSpec toReader = toFile;
  toReader.stdoutPath.clear();
  // With no stdoutPath the output goes to the reader; received sums the chunk sizes, which must
  // also stay within the limit.
  toReader.onOutput = [&](std::string_view chunk) { received += static_cast<int64_t>(chunk.size()); };
  EXPECT_EQ(RunProcess(toReader).end, ProcessEnd::OutputTooLarge);
  EXPECT_LE(received, kLimit);

  // Below the limit nothing changes.
  ProcessSpec small;
  // echo writes the 5 bytes "fits\n", far below the limit, so the run ends normally with exit code
  // 0.
  small.program = "/bin/echo";
  small.arguments = {"fits"};
  small.stdoutPath = home / "small.txt";
  small.outputLimit = kLimit;
  EXPECT_TRUE(RunProcess(small).ExitedWith(0));
  EXPECT_EQ(ReadRawFile(home / "small.txt"), "fits\n");
  EXPECT_TRUE(prompts.messages.empty());
}

// ------------------------------------------------------------------------------------------
// Games

class GameFaultTest : public LaunchFixture {
 protected:
  void SetUp() override {
    LaunchFixture::SetUp();
    // The fake is placed in a folder whose name contains a space.
    mame_ = CopyFakeMame("fakemame-game-fault.sh", home_ / "Mame Folder/mame");
    SetReferenceMamePath(mame_);
    DefaultSettingsForPong();
  }
  void TearDown() override {
    ::unsetenv("FAKEMAME_EXIT");
    ::unsetenv("FAKEMAME_SLEEP");
    LaunchFixture::TearDown();
  }
  void DefaultSettingsForPong() {
    std::string list;
    SetListValue(list, "cTcbIgnoreCfg_Value", "0");
    GiveSettings("pong", list);
  }
};

TEST_F(GameFaultTest, AnErrorEndIsToldWithMamesLastLinesAndThePlayIsStillBooked) {
  std::string last20;
  for (int i = 3; i <= 22; ++i) last20 += (i > 3 ? "\nline " : "line ") + std::to_string(i);
  struct Row {
    const char* exit;
    std::string told;  // "" = nothing
  } rows[] = {
      {"0", ""},
      {"2", "Mame ended with error code 2. Its last words:\r\n\r\n" + last20},
      {"crash", "Mame crashed (signal 11: Segmentation fault). It wrote no message saying why."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.exit);
    ::setenv("FAKEMAME_EXIT", r.exit, 1);
    prompts_.messages.clear();
    // The play count is read before each launch; it must rise by one after a clean end, an error
    // code or a crash alike.
    const int32_t before = db_.Find("pong")->timesPlayed;
    LaunchTarget t = Target();
    RunGame(t, mame_);
    std::vector<std::string> texts = MessageTexts();
    if (r.told.empty()) {
      EXPECT_EQ(texts, std::vector<std::string>{});
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], r.told);
    }
    EXPECT_EQ(db_.Find("pong")->timesPlayed, before + 1);
    // No GameOutput.txt may be left in the program folder after any of the three ends.
    EXPECT_FALSE(FileExists(ProgramFolder() + "GameOutput.txt"));
  }
}

// Tessaron killed while a game runs with a changed mame.cfg: the next start puts it back.
TEST_F(GameFaultTest, RompathIsPutBackAtTheNextStartAfterAKill) {
  struct Row {
    const char* what;
    std::optional<std::string> before;
  } rows[] = {{"mame.cfg with a rompath", "[directory]\r\nrompath=roms;/cd\r\n"},
              {"no mame.cfg", std::nullopt},
              {"no rompath line", "[directory]\r\nsnap=snap\r\n"},
              {"a rompath longer than a profile value", "[directory]\r\nrompath = \"roms" + std::string(3590, 'x') + "\"\r\n"}};
  const std::string cfg = home_ / "Mame Folder/mame.cfg";
  roms_.roms[roms_.FindByName("pong")].locationFolder = home_ / "elsewhere/pong.zip";
  WriteFile(home_ / "elsewhere/pong.zip", "PK");
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    DeleteFileIfExists(cfg);
    DeleteFileIfExists(cfgSeen_);
    ini_store::Forget(cfg);
    if (r.before) WriteFile(cfg, *r.before);
    ::setenv("FAKEMAME_SLEEP", "2", 1);
    // The forked child plays Tessaron. _exit ends it without running the parent's exit handlers or
    // static destructors.
    const pid_t tessaron = ::fork();
    if (tessaron == 0) {
      LaunchTarget t = Target();
      RunGame(t, mame_);
      ::_exit(0);
    }
    // Killed once the game is running with the changed file.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!FileExists(cfgSeen_) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(tessaron, SIGKILL);
    ::waitpid(tessaron, nullptr, 0);
    // The kill must have landed while the changed rompath was in place, and the undo file must be
    // there for the next start.
    ASSERT_NE(ReadRawFile(cfgSeen_).find(home_ / "elsewhere/"), std::string::npos) << ReadRawFile(cfgSeen_);
    ASSERT_TRUE(FileExists(RompathUndoPath()));

    ini_store::Forget(cfg);
    // The restore reports that it did something; mame.cfg is back byte for byte, or absent if
    // there was none. The undo file is then gone, so a second call finds nothing to do.
    EXPECT_TRUE(RestoreInterruptedRompath());
    if (r.before)
      EXPECT_EQ(ReadFile(cfg), *r.before);
    else
      EXPECT_FALSE(FileExists(cfg));
    EXPECT_FALSE(FileExists(RompathUndoPath()));
    EXPECT_FALSE(RestoreInterruptedRompath());  // once only
  }
}

}  // namespace
}  // namespace tessaron::test
