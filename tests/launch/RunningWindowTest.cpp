/*
 * Covers FormatPlayTime and the RunningWindow dialog, which counts seconds once a second while a
 * child process runs. /bin/sleep serves as the child. The tests pump Qt events so the window's
 * timer can fire, then check the label, the returned total, and that cancelling leaves the child
 * alive.
 */
#include "launch/RunningWindow.h"

#include <signal.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include "controls/SkinButton.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

bool StartSleep(ChildProcess& child, const char* seconds) {
  ProcessSpec spec;
  spec.program = "/bin/sleep";
  spec.arguments = {seconds};
  return child.Start(spec);
}

// Lets the window's timer run until the condition holds or ms have passed.
template <class F>
bool RunEventsUntil(F done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(PlayTime, ShownAsHoursMinutesSeconds) {
  struct Row {
    int64_t seconds;
    const char* text;
  } rows[] = {{0, "00:00:00"}, {59, "00:00:59"}, {60, "00:01:00"}, {3725, "01:02:05"}, {7201, "02:00:01"},
              {360000, "100:00:00"}, {-5, "00:00:00"}};
  for (const auto& r : rows) EXPECT_EQ(FormatPlayTime(r.seconds), r.text) << r.seconds;
}

TEST(RunningWindow, CountsOnceASecondAndCancelLeavesMameRunning) {
  test::ProgramHome home;
  ChildProcess game;
  ASSERT_TRUE(StartSleep(game, "30"));
  const pid_t pid = game.Pid();
  {
    // The window starts from 7200 seconds already played, so its first tick gives 7201, shown as
    // 02:00:01.
    RunningWindow window(game, 7200);
    window.show();
    EXPECT_EQ(window.timeLabel->text(), "00:00:00");
    EXPECT_TRUE(window.countTimer.isActive());
    EXPECT_EQ(window.countTimer.interval(), 1000);
    ASSERT_TRUE(RunEventsUntil([&] { return window.timeLabel->text() != "00:00:00"; }, 3000));
    EXPECT_EQ(window.timeLabel->text(), "02:00:01");
    // Cancel rejects and hides the dialog but leaves the child running. kill with signal 0 only
    // probes that the process exists, and the test then ends it itself.
    emit window.cancelButton->Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_EQ(window.Seconds(), 7201);
  }
  EXPECT_EQ(::kill(pid, 0), 0);  // MAME is still there
  ::kill(pid, SIGKILL);
}

TEST(RunningWindow, ClosesWhenMameEndsWithTheNewTotal) {
  test::ProgramHome home;
  ChildProcess game;
  ASSERT_TRUE(StartSleep(game, "1.5"));
  WindowedGameWaiter running;
  // Starting from 59 means a single tick already crosses into the next minute.
  const int32_t total = CurrentGameWaiter().WaitForGame(game, 59);
  // Ticks at 1 s (still running) and 2 s (ended); a slow machine may see the end at the first.
  EXPECT_GE(total, 60);
  EXPECT_LE(total, 61);
  EXPECT_FALSE(game.IsRunning());
}

}  // namespace
}  // namespace tessaron
