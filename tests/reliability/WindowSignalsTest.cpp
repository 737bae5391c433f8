// The windowed program ended by a signal, as a logout, a shutdown, Ctrl+C in the terminal that
// started it or a closed terminal end it: it ends the way closing the window does.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using namespace std::chrono_literals;
using test::ReadRawFile;

bool Contains(const std::string& file, const std::string& text) {
  return ReadRawFile(file).find(text) != std::string::npos;
}

// The window's program on the test's program folder, its log on; its output goes to a file.
pid_t StartWindow(const std::string& output) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::freopen(output.c_str(), "w", stdout);
    ::freopen(output.c_str(), "a", stderr);
    ::execl(TESSARON_GUI, TESSARON_GUI, "/log", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// The child's wait status, or -1 when it is still running at the deadline (it is then killed).
int EndOf(pid_t child, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(20ms);
  }
  return status;
}

TEST(WindowSignals, EndTheWindowAsClosingItDoes) {
  test::ProgramHome program;
  test::TempHome home;
  const std::string shipped = std::filesystem::path(TESSARON_GUI).parent_path().string() + "/Bitmaps";
  std::filesystem::create_directory_symlink(shipped, program / "Bitmaps");
  const std::string mame = std::string(TESSARON_FIXTURES) + "/fakemame-current.sh";
  const std::string build = std::string(TESSARON_CLI) + " catalogue build --mame '" + mame + "' > '" +
                            program / "build.txt" + "' 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0) << ReadRawFile(program / "build.txt");
  WriteSetting("Setup", "MamePath0", mame);
  WriteSetting("Romset Folders", "Number", "0");
  WriteSetting("Romset Folders", "0", program / "roms/");
  test::WriteFile(program / "roms/pacman.zip", "");

  const std::string log = program / "AppLog.log";
  const std::string output = program / "window.txt";
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    // A game the catalogue does not hold: the session the window saves replaces it.
    WriteSetting("Last Session", "Game", "not-a-game");
    ini_store::FlushAll();
    std::filesystem::remove(log);
    const pid_t window = StartWindow(output);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!Contains(log, "Deinited frmSplash..") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(Contains(log, "Deinited frmSplash..")) << ReadRawFile(output);
    ::kill(window, sig);
    const int status = EndOf(window, 30s);
    ASSERT_NE(status, -1) << "still running 30 s after the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The window's last line comes before the log is closed.
    const std::string logged = ReadRawFile(log);
    const size_t lastLine = logged.find("Deinited frmMain..");
    EXPECT_NE(lastLine, std::string::npos) << logged;
    EXPECT_LT(lastLine, logged.find("Log: Stop at")) << logged;
    EXPECT_NE(ReadSetting("Last Session", "Game"), "not-a-game");
    EXPECT_FALSE(ReadSetting("Last Session", "Game").empty());
  }
}

}  // namespace
}  // namespace tessaron
