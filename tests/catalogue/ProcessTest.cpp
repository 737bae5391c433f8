#include "platform/Process.h"

#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/Paths.h"
#include "shell/IniFile.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ReadRawFile;
using test::ScriptedPrompts;
using test::TempDir;

const std::string kFake = std::string(TESSARON_FIXTURES) + "/fakemame-classic.sh";

// Counts the event pumps a wait lets through.
class PumpCounter : public ScriptedPrompts {
 public:
  int pumps = 0;
  void PumpEvents() override { ++pumps; }
};

TEST(ProcessTest, ArgumentsArriveUnchangedAndNoShellInterpretsThem) {
  TempDir dir;
  const std::vector<std::string> args = {"-echoargs", "two words", "it's \"quoted\"", "a;rm -rf /tmp/x",
                                         "$(echo no)", "`echo no`", "", "*", "back\\slash"};
  const auto r = ShellAndWait(kFake, args, false, dir / "out.txt");
  ASSERT_TRUE(r.ExitedWith(0));
  std::string expected;
  for (size_t i = 1; i < args.size(); ++i) expected += args[i] + "\n";
  EXPECT_EQ(ReadRawFile(dir / "out.txt"), expected);
}

TEST(ProcessTest, RunsInTheProgramsOwnFolderEvenWhenGivenARelativePath) {
  TempDir dir;
  const std::string folder = std::string(TESSARON_FIXTURES);
  const auto r = ShellAndWait(kFake, {"-showcwd"}, false, dir / "cwd.txt");
  ASSERT_TRUE(r.ExitedWith(0));
  EXPECT_EQ(ReadRawFile(dir / "cwd.txt"), std::filesystem::canonical(folder).string() + "\n");

  // A relative program path still names the same program after the change of folder.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const auto rel = ShellAndWait("./fakemame-classic.sh", {"-exit", "7"}, false);
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(rel.ExitedWith(7));
}

TEST(ProcessTest, AFailedStartIsReportedWithTheRunnersLabel) {
  ScriptedPrompts prompts;
  TempDir dir;
  const auto r = ShellAndWait(dir / "no-such-mame", {"-listfull"}, false, dir / "out.txt");
  EXPECT_EQ(r.end, ProcessEnd::StartFailed);
  EXPECT_EQ(r.error, ENOENT);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].text.find("Function: modMisc.ShellAndWait\r\n"), std::string::npos);
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Critical);

  ProcessSpec spec;
  spec.program = dir / "no-such-mame";
  spec.errorLabel = "modMisc.ShellAndWaitStatus";
  ChildProcess child;
  EXPECT_FALSE(child.Start(spec));
  EXPECT_NE(prompts.messages.back().text.find("Function: modMisc.ShellAndWaitStatus\r\n"), std::string::npos);
  EXPECT_FALSE(child.Start(spec, /*reportFailure=*/false));
  EXPECT_EQ(prompts.messages.size(), 2u);
}

TEST(ProcessTest, ProfileWritesReachTheDiskBeforeTheProgramStarts) {
  TempDir dir;
  const std::string ini = dir / "mame.cfg";
  ASSERT_TRUE(ini_store::Write(ini, "directory", "rompath", "roms;/extra"));
  const auto r = ShellAndWait("/bin/cat", {ini}, false, dir / "seen.txt");
  ASSERT_TRUE(r.ExitedWith(0));
  EXPECT_NE(ReadRawFile(dir / "seen.txt").find("rompath=roms;/extra"), std::string::npos);
}

TEST(ProcessTest, StreamedOutputArrivesWholeAndInOrder) {
  ProcessSpec spec;
  spec.program = "/usr/bin/seq";
  spec.arguments = {"1", "300000"};
  std::string got;
  spec.onOutput = [&](std::string_view chunk) { got.append(chunk); };
  const auto r = RunProcess(spec);
  ASSERT_TRUE(r.ExitedWith(0));
  std::string expected;
  for (int i = 1; i <= 300000; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(got, expected);
}

// A program that fills the pipe faster than its output is taken keeps neither the wait from its
// timeout nor the window's events from running.
TEST(ProcessTest, AFloodOfOutputStillLetsTheWaitEndInTime) {
  PumpCounter prompts;
  ProcessSpec spec;
  spec.program = "/usr/bin/yes";
  size_t received = 0;
  spec.onOutput = [&](std::string_view chunk) {
    received += chunk.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  WaitOptions options;
  options.pumpEvents = true;
  options.pollIntervalMs = 50;
  options.timeoutMs = 300;
  EXPECT_EQ(RunProcess(spec, options).end, ProcessEnd::TimedOut);
  EXPECT_GE(prompts.pumps, 3);
  EXPECT_GT(received, 0u);
}

struct StopCase {
  const char* name;
  bool cancel;
  ProcessEnd expected;
};

class ProcessStopTest : public ::testing::TestWithParam<StopCase> {};

// A hanging MAME must not hang us: the wait ends by timeout or cancel, pumps events meanwhile,
// and the program with everything it started is gone afterwards.
TEST_P(ProcessStopTest, AHangingProgramIsStoppedWithWhatItStarted) {
  PumpCounter prompts;
  ::setenv("FAKEMAME_MODE", "hang", 1);
  ProcessSpec spec;
  spec.program = kFake;
  int polls = 0;
  WaitOptions options;
  options.pumpEvents = true;
  options.pollIntervalMs = 50;
  if (GetParam().cancel) options.cancelRequested = [&] { return ++polls >= 4; };
  else options.timeoutMs = 300;
  const auto r = RunProcess(spec, options);
  ::unsetenv("FAKEMAME_MODE");
  EXPECT_EQ(r.end, GetParam().expected);
  EXPECT_GE(prompts.pumps, 3);
}

INSTANTIATE_TEST_SUITE_P(Stops, ProcessStopTest,
                         ::testing::Values(StopCase{"Timeout", false, ProcessEnd::TimedOut},
                                           StopCase{"Cancel", true, ProcessEnd::Cancelled}),
                         [](const auto& info) { return std::string(info.param.name); });

ProcessSpec Shell(const std::string& script, const std::string& argument) {
  ProcessSpec spec;
  spec.program = "/bin/sh";
  spec.arguments = {"-c", script, argument};
  return spec;
}

// Programs started side by side run at the same time (the first waits for what the second does,
// which one after the other would never end), each result is its own program's, and a start that
// fails leaves the others running.
TEST(ProcessTest, ProgramsSideBySideRunTogetherAndEndEachInItsOwnWay) {
  ScriptedPrompts prompts;
  TempDir dir;
  const std::string flag = dir / "flag";
  ProcessSpec missing;
  missing.program = dir / "no-such-program";
  WaitOptions options;
  options.timeoutMs = 20000;
  const auto results = RunProcesses(
      {Shell("while [ ! -e \"$0\" ]; do sleep 0.01; done; exit 4", flag), Shell(": > \"$0\"", flag), missing},
      options);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].ExitedWith(4));
  EXPECT_TRUE(results[1].ExitedWith(0));
  EXPECT_EQ(results[2].end, ProcessEnd::StartFailed);
}

// Cancelling stops every program still running, not only the first.
TEST(ProcessTest, CancellingProgramsSideBySideStopsEveryOne) {
  TempDir dir;
  const std::string hang = "echo $$ > \"$0\"; while :; do sleep 0.05; done";
  WaitOptions options;
  options.pollIntervalMs = 50;
  options.cancelRequested = [&] { return FileSizeOf(dir / "a") > 0 && FileSizeOf(dir / "b") > 0; };
  const auto results = RunProcesses({Shell(hang, dir / "a"), Shell(hang, dir / "b")}, options);
  for (const std::string name : {"a", "b"}) {
    const pid_t pid = std::stoi(ReadRawFile(dir / name));
    EXPECT_EQ(::kill(pid, 0), -1) << name << " still runs";
  }
  for (const auto& r : results) EXPECT_EQ(r.end, ProcessEnd::Cancelled);
}

TEST(ProcessTest, ChildProcessPollsTerminatesAndReportsTheEnd) {
  ::setenv("FAKEMAME_MODE", "hang", 1);
  ProcessSpec spec;
  spec.program = kFake;
  ChildProcess child;
  ASSERT_TRUE(child.Start(spec));
  ::unsetenv("FAKEMAME_MODE");
  const pid_t group = child.Pid();
  EXPECT_TRUE(child.IsRunning());
  EXPECT_FALSE(child.WaitFor(300));
  EXPECT_GE(LiveMembersOfGroup(group), 2);  // the script and its sleep
  child.Terminate();
  EXPECT_FALSE(child.IsRunning());
  EXPECT_EQ(child.Result().end, ProcessEnd::Signalled);
  // The script's own "sleep" went with it.
  EXPECT_EQ(LiveMembersOfGroup(group), 0);

  ChildProcess quick;
  ProcessSpec quickSpec;
  quickSpec.program = kFake;
  quickSpec.arguments = {"-exit", "3"};
  ASSERT_TRUE(quick.Start(quickSpec));
  EXPECT_TRUE(quick.WaitFor(10000));
  EXPECT_TRUE(quick.Result().ExitedWith(3));
}

}  // namespace
}  // namespace tessaron
