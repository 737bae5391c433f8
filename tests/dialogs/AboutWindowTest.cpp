/*
 * Tests CreditsScroller's splitting of credits text into rows, its upward scroll and restart, and
 * its grey fade by height. It also tests that AboutWindow reads credits.txt from the program home
 * into the scroller and shows the version text.
 */
#include "dialogs/AboutWindow.h"

#include <QLabel>

#include "dialogs/CreditsScroller.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::WriteFile;

TEST(CreditsScroller, SplitsAtLineBreaksKeepingEmptyRows) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } rows[] = {
      {"A\r\nB\r\nC", {"A", "B", "C"}},
      {"A\r\n\r\nC\r\n", {"A", "", "C", ""}},
      {"A\nB", {"A", "B"}},
      {"", {}},
  };
  // A trailing line break yields a final empty row, and empty text yields no rows at all.
  for (const auto& r : rows) EXPECT_EQ(CreditsScroller::SplitCredits(r.text), r.lines) << r.text;
}

TEST(CreditsScroller, LinesFollowAtOneLineHeightAndRestartAfterLeavingTheTop) {
  // The arguments are the lines, a 14-pixel line height, and a 303 by 163 area. The first line
  // starts at 164, one below the area, and each following line sits 14 lower; each Tick raises
  // them all by 1.
  CreditsScroller s({"A", "B", "C"}, 14, 303, 163);
  EXPECT_EQ(s.Positions(), (std::vector<int>{164, 178, 192}));
  s.Tick();
  EXPECT_EQ(s.Positions(), (std::vector<int>{163, 177, 191}));
  // Run until the last line's top reaches -6: the next tick starts again at the bottom.
  int ticks = 0;
  while (s.Positions().back() >= -5 && ticks < 1000) s.Tick(), ++ticks;
  ASSERT_EQ(s.Positions().back(), -6);
  // Once the last top is -6, the next Tick restarts at 163 rather than 164.
  s.Tick();
  EXPECT_EQ(s.Positions(), (std::vector<int>{163, 177, 191}));
}

TEST(CreditsScroller, LinesAreWhiteInTheMiddleAndBlackAtTheEdges) {
  const int height = 164;
  CreditsScroller s({"A"}, 14, 303, height);
  // Move the line to the middle: from 165 up by 83.
  for (int i = 0; i < 83; ++i) s.Tick();
  ASSERT_EQ(s.Positions()[0], height / 2);
  auto rows = s.VisibleRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].grey, 255);
  CreditsScroller bottom({"A"}, 14, 303, height);
  bottom.Tick();
  rows = bottom.VisibleRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(bottom.Positions()[0], height);
  EXPECT_EQ(rows[0].grey, 0);
  // One tick puts the line at 164, the area height, so it is drawn black and cut at 162.
  EXPECT_EQ(rows[0].bottom, height - 2);  // cut at the area's bottom
}

TEST(AboutWindow, ShowsTheVersionAndScrollsTheCreditsFile) {
  ProgramHome home;
  WriteFile(home / "credits.txt", "Tessaron\r\n\r\nThe Tessaron developers");
  AboutWindow w;
  EXPECT_TRUE(w.versionLabel->text().startsWith("Version "));
  EXPECT_TRUE(w.versionLabel->text().endsWith("!"));
  EXPECT_EQ(w.Scroller().Lines().size(), 3u);
  const int first = w.Scroller().Positions()[0];
  w.ScrollCredits();
  EXPECT_EQ(w.Scroller().Positions()[0], first - 1);
  // The last two numbers are joined without a dot, so 1, 4, 3 gives "1.43".
  EXPECT_EQ(AboutVersionText(1, 4, 3), "Version 1.43!");
  EXPECT_EQ(w.ScrollerSurface().size(), QSize(AboutWindow::kAreaWidth, AboutWindow::kAreaHeight));
}

TEST(AboutWindow, MissingCreditsFileGivesAnEmptyScroller) {
  ProgramHome home;
  AboutWindow w;
  EXPECT_TRUE(w.Scroller().Lines().empty());
  // With no lines, scrolling produces no visible rows.
  w.ScrollCredits();
  EXPECT_TRUE(w.Scroller().VisibleRows().empty());
}

}  // namespace
}  // namespace tessaron
