// tessaron-cli's launch commands on a program folder made by the test: with a fake MAME, and with
// Debian's MAME when it is installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "launch/LaunchFixture.h"
#include "platform/Process.h"
#include "support/FullDisk.h"
#include "settings/KeyedList.h"
#include "settings/OptionModel.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadRawFile;
using test::WriteFile;

// rc is the CLI's exit code, or -1 if it did not exit normally. out and err are the captured
// output and error streams.
struct CliResult {
  int rc;
  std::string out, err;
};

// Runs tessaron-cli on the test's program folder with the given standard input.
CliResult Cli(const test::TempDir& home, const std::string& args, const std::string& input = "") {
  // Writes out pending settings so the child process reads the values this test just set.
  ini_store::FlushAll();
  WriteFile(home / "cli-in.txt", input);
  // Input, output and errors go through files in the test folder. Paths are single-quoted so
  // spaces survive the shell.
  const std::string command = "'" + std::string(TESSARON_CLI) + "' " + args + " < '" + home / "cli-in.txt" + "' > '" +
                              home / "cli-out.txt" + "' 2> '" + home / "cli-err.txt" + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadRawFile(home / "cli-out.txt"),
          ReadRawFile(home / "cli-err.txt")};
}

GameSettings StoredRecord(const std::string& name) {
  GameSettingsStore db;
  db.SetPath(DataFolder() + "settings.dat");
  db.Load();
  db.SetPath({});
  // A game with no stored record comes back as a default record, with zero counts.
  return db.Get(name).value_or(GameSettings{});
}

// A catalogue of the given games and a ROM folder outside MAME's folder for their sets.
void MakeCollection(const ProgramHome& home, const std::string& mame, const std::vector<std::string>& games) {
  // Slot 0 is the given program, and there is a single ROM folder outside the emulator folder.
  WriteSetting("Setup", "MamePath0", mame);
  WriteSetting("Romset Folders", "Number", "0");
  WriteSetting("Romset Folders", "0", home / "roms/");
  std::filesystem::create_directories(home / "roms");
  Catalogue roms;
  std::vector<GameRecord> records;
  for (const auto& g : games) {
    GameRecord r;
    r.romName = g;
    r.description = "Game " + g;
    records.push_back(r);
  }
  roms.Assign(records);
  MakeFolder(DataFolder());
  // An ASSERT in this void helper only leaves the helper; the calling test carries on.
  ASSERT_TRUE(SaveFullList(roms, FullListFilePath()));
}

TEST(LaunchCli, TestZipPasswordOptionsAndRunWithAFakeMame) {
  ProgramHome home;
  const std::string mame = test::CopyFakeMame("fakemame-launch-classic.sh", home / "mame/mame");
  MakeCollection(home, mame, {"good", "crc", "notzip", "locked", "pong"});
  std::filesystem::create_directories(home / "roms/pong");
  std::filesystem::copy_file(std::string(TESSARON_FIXTURES) + "/launch-locked.zip", home / "roms/locked.zip");
  std::filesystem::copy_file(std::string(TESSARON_FIXTURES) + "/launch-locked.zip", home / "roms/good.zip");
  std::string damaged = ReadRawFile(home / "roms/good.zip");
  damaged[damaged.find("plain")] = 'P';  // open.rom's stored data no longer matches its CRC
  WriteFile(home / "roms/crc.zip", damaged);
  WriteFile(home / "roms/notzip.zip", "just text");

  struct Row {
    const char* game;
    std::string input;
    int rc;
    const char* firstLine;
  } rows[] = {
      {"good", "pw\n", 0, "Archive is a zip file!"},
      {"crc", "pw\n", 1, "Archive was a zip file, but failed testing!"},
      {"notzip", "", 1, "Archive is not a zip file!"},
      {"locked", "pw\n", 0, "Archive is a zip file!"},
      {"locked", "\n", 0, "Archive is a zip file!"},  // refused: the members stay untested
  };
  // Each row checks the exit code and the first output line, which ends in CRLF.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.game);
    const CliResult result = Cli(home, std::string("testzip ") + r.game, r.input);
    EXPECT_EQ(result.rc, r.rc) << result.err;
    EXPECT_TRUE(result.out.starts_with(std::string(r.firstLine) + "\r\n")) << result.out;
    EXPECT_EQ(result.err.find("pw"), std::string::npos);  // a password is never echoed
  }
  // With the password, the locked archive's members are listed in order.
  EXPECT_NE(Cli(home, "testzip locked", "pw\n").out.find("\r\nopen.rom\r\na.rom\r\nb.rom\r\n"), std::string::npos);

  // Lock pong, then run it: a wrong password refuses, the right one in another case runs.
  EXPECT_EQ(Cli(home, "password pong set", "Sesame\nsesame\n").rc, 0);
  const GameSettings locked = StoredRecord("pong");
  EXPECT_NE(locked.passwordOn, 0);
  // The stored password does not contain the typed text, even in part.
  EXPECT_EQ(locked.password.find("esame"), std::string::npos);
  const CliResult refused = Cli(home, "run pong", "open\n");
  EXPECT_EQ(refused.rc, 1);
  EXPECT_NE(refused.err.find("Sorry, password was incorrect, can't run!"), std::string::npos);
  // The typed password matches even though its case differs from the one that was set.
  EXPECT_EQ(Cli(home, "run pong", "SESAME\n").rc, 0);
  EXPECT_EQ(StoredRecord("pong").timesPlayed, 1);
  // Run With launches without the password.
  WriteSetting("Setup", "MamePath2", mame);
  // With --slot, the game launches through Run With slot 2 without asking for the password, and
  // the play is still counted.
  EXPECT_EQ(Cli(home, "run pong --slot 2").rc, 0);
  EXPECT_EQ(StoredRecord("pong").timesPlayed, 2);
  EXPECT_EQ(Cli(home, "password pong clear").rc, 0);
  EXPECT_EQ(StoredRecord("pong").passwordOn, 0);

  // A dry run prints the command line on the error stream and counts no play.
  const CliResult dry = Cli(home, "run pong --dry-run");
  EXPECT_EQ(dry.rc, 0);
  EXPECT_NE(dry.err.find("Command line: \r\n" + mame + " pong"), std::string::npos) << dry.err;
  EXPECT_EQ(StoredRecord("pong").timesPlayed, 2);

  // The option table maps a control to an argument, and the default profile sets that control to
  // 1. The expected options line therefore carries the argument, a trailing space and LF.
  WriteFile(OptionTablePath(), "[controls]\r\n0=cTcbScanlines\r\n[cTcbScanlines]\r\n1=-scanlines \"a b\"\r\n");
  WriteFile(home / "d.cst", "[cTcbScanlines]\r\nValue=1\r\n");
  WriteSetting("Settings", "Default Settings", home / "d.cst");
  EXPECT_EQ(Cli(home, "options pong").out, "pong -scanlines \"a b\" \n");
  const CliResult query = Cli(home, "query pong verifyroms");
  // Query output uses LF line ends, not CRLF.
  EXPECT_EQ(query.out, "[Rom Verification]\nromset pong is good\n");
}

// Ctrl+C, SIGTERM or a closed terminal while a game runs: the game and what it started are
// stopped, the time played so far is booked and saved, and the shell learns of the signal.
TEST(LaunchCli, AnInterruptStopsTheGameAndSavesThePlay) {
  ProgramHome home;
  const std::string mame = test::CopyFakeMame("fakemame-launch-classic.sh", home / "mame/mame");
  MakeCollection(home, mame, {"pong"});
  std::filesystem::create_directories(home / "roms/pong");
  // These variables are passed to the fake program. The test then waits until the pid file has
  // content and signals the CLI.
  const std::string pidFile = home / "mame.pid";
  ::setenv("FAKEMAME_PID", pidFile.c_str(), 1);
  ::setenv("FAKEMAME_SLEEP", "120", 1);
  int played = 0;
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    DeleteFileIfExists(pidFile);
    ini_store::FlushAll();
    const std::string err = home / "cli-err.txt";
    // The CLI is forked and exec'd directly, so the test holds its real pid to signal. Its error
    // stream goes to a file before exec, and 127 marks a failed exec.
    const pid_t cli = ::fork();
    if (cli == 0) {
      ::freopen(err.c_str(), "w", stderr);
      ::execl(TESSARON_CLI, TESSARON_CLI, "run", "pong", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 20 ms for up to 30 s until the game's pid appears.
    while (ReadRawFile(pidFile).empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const pid_t game = std::atoi(ReadRawFile(pidFile).c_str());
    ASSERT_GT(game, 0);
    // Two and a half seconds of play before the signal, so each round books at least 2 seconds.
    // Because the totals add up over the three signals, the check below uses 2 * played.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ::kill(cli, sig);
    int status = 0;
    ::waitpid(cli, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // The exit code follows the shell's 128 + signal rule; for example, SIGINT (2) gives 130.
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    // No member of the game's process group may still be running.
    EXPECT_EQ(LiveMembersOfGroup(game), 0);
    EXPECT_NE(ReadRawFile(err).find("Interrupted: Mame was stopped; the time played is booked."), std::string::npos);
    EXPECT_EQ(ReadRawFile(err).find("crashed"), std::string::npos) << ReadRawFile(err);
    const GameSettings record = StoredRecord("pong");
    EXPECT_EQ(record.timesPlayed, ++played);
    EXPECT_GE(record.secondsPlayed, 2 * played);
  }
  ::unsetenv("FAKEMAME_PID");
  ::unsetenv("FAKEMAME_SLEEP");
}

// What tessaron-cli says when something outside it is wrong: it names the real cause and its exit
// code says whether the work was done.
TEST(CliMessages, RunWithAMissingMameSaysMameIsMissing) {
  ProgramHome home;
  const std::string gone = home / "gone/mame";
  MakeCollection(home, gone, {"pong"});
  std::filesystem::create_directories(home / "roms/pong");  // outside MAME's folder: mame.cfg would name it
  const CliResult r = Cli(home, "run pong");
  EXPECT_EQ(r.rc, 1);
  // The message names the missing path exactly, and nothing goes to standard output.
  EXPECT_EQ(r.err, "[Tessaron] Mame wasn't found at \"" + gone + "\". Set its path in Setup.\n");
  EXPECT_EQ(r.out, "");
  // The failed run creates nothing at the missing path.
  EXPECT_FALSE(std::filesystem::exists(home / "gone"));
}

TEST(CliMessages, RunOnAFullDiskSaysNothingWasSavedAndFails) {
  ProgramHome home;
  const std::string mame = test::CopyFakeMame("fakemame-launch-classic.sh", home / "mame/mame");
  std::filesystem::create_directories(DataFolder());
  test::FullDisk disk(test::Room::Tmpfs, DataFolder());
  // The test is skipped when a tmpfs cannot be mounted over the data folder.
  if (!disk.Ready()) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
  MakeCollection(home, mame, {"pong"});
  std::filesystem::create_directories(home / "roms/pong");
  // The disk is filled only after the collection exists, so only the save after the run fails.
  disk.Fill();
  const CliResult r = Cli(home, "run pong");
  disk.Release();
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Nothing was saved: " + DataFolder() + "settings.dat could not be written"), std::string::npos)
      << r.err;
  // The full disk left no play booked.
  EXPECT_EQ(StoredRecord("pong").timesPlayed, 0);
  EXPECT_EQ(Cli(home, "run pong").out, "pong\tTimesPlayed 1\tSecondsPlayed 1\n");  // room again: booked
}

TEST(CliMessages, ADamagedSubsetIndexIsReported) {
  ProgramHome home;
  MakeCollection(home, home / "mame/mame", {"pong"});
  const std::string path = SubsetsFilePath();
  // A subset index that is cut short does not fail the listing: the exit code stays 0 and a
  // warning names the file.
  WriteFile(path, "Tessaron - Mame Rom Subset Index v1.0\x1a cut short");
  const CliResult r = Cli(home, "list");
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.err.find(path + " is damaged and was not used"), std::string::npos) << r.err;
  std::filesystem::remove(path);
  EXPECT_EQ(Cli(home, "list").err.find("damaged"), std::string::npos);  // none at all is no news
}

TEST(CliMessages, ABuildInAReadOnlyFolderSaysSo) {
  ProgramHome outside;
  const std::string folder = outside / "program/";
  std::filesystem::create_directories(folder);
  test::FullDisk disk(test::Room::Tmpfs, folder);
  if (!disk.Ready() || !disk.MakeReadOnly()) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
  ::setenv("TESSARON_HOME", folder.c_str(), 1);
  const CliResult r = Cli(outside, "catalogue build --mame '" TESSARON_FIXTURES "/fakemame-classic.sh'");
  ::setenv("TESSARON_HOME", outside.Path().c_str(), 1);
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("Tessaron can't write to its folder " + folder + " (Read-only file system)"), std::string::npos)
      << r.err;
  // The error must blame the folder, not the emulator path.
  EXPECT_EQ(r.err.find("Mame path"), std::string::npos) << r.err;
}

// Debian's MAME plays pong (which needs no ROM files) for three emulated seconds.
TEST(LaunchCli, RealMameRunsPongAndBooksThePlay) {
  const std::string mame = "/usr/games/mame";
  // This test needs the system emulator and is skipped without it.
  if (!IsRegularFile(mame)) GTEST_SKIP() << "no MAME at " << mame;
  ProgramHome home;
  const test::HomeAt user(home.Path());  // MAME's cfg and nvram go to the test's folder
  MakeCollection(home, mame, {"pong"});
  std::filesystem::create_directories(home / "roms/pong");
  // Two switches add -video none and -sound none, and a text field adds -seconds_to_run followed
  // by its value. The profile's path contains a space.
  WriteFile(OptionTablePath(), "[controls]\r\n0=cTcbVsync\r\n1=cTcbNTSC\r\n2=txtBeam\r\n"
                               "[cTcbVsync]\r\n1=-video none\r\n[cTcbNTSC]\r\n1=-sound none\r\n"
                               "[txtBeam]\r\npre=-seconds_to_run\r\n");
  WriteFile(home / "test profile.cst", "[cTcbVsync]\r\nValue=1\r\n[cTcbNTSC]\r\nValue=1\r\n[txtBeam]\r\nText=3\r\n");
  WriteSetting("Settings", "Default Settings", home / "test profile.cst");
  EXPECT_EQ(Cli(home, "options pong").out, "pong -video none -sound none -seconds_to_run 3 \n");

  const CliResult first = Cli(home, "run pong");
  EXPECT_EQ(first.rc, 0) << first.err;
  const GameSettings once = StoredRecord("pong");
  EXPECT_EQ(once.timesPlayed, 1);
  EXPECT_GE(once.secondsPlayed, 2);
  // Three emulated seconds plus startup time; the wide bounds allow for a slow machine.
  EXPECT_LE(once.secondsPlayed, 60);

  EXPECT_EQ(Cli(home, "run pong").rc, 0);
  const GameSettings twice = StoredRecord("pong");
  EXPECT_EQ(twice.timesPlayed, 2);
  // The second run adds at least two more seconds to the total.
  EXPECT_GE(twice.secondsPlayed, once.secondsPlayed + 2);
  std::cout << "pong played " << once.secondsPlayed << " s, then " << twice.secondsPlayed << " s in total\n";

  const CliResult verify = Cli(home, "query pong verifyroms");
  // This only checks that verification ran and reported on pong, not its verdict.
  EXPECT_NE(verify.out.find("romset pong is"), std::string::npos) << verify.out;
}

}  // namespace
}  // namespace tessaron
