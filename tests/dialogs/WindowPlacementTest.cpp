#include <gtest/gtest.h>

#include "dialogs/WindowPlacement.h"

using namespace tessaron;

TEST(WindowPlacement, FilterTextBecomesDescriptionPatternPairs) {
  const std::string f = "Executable Files (*.exe, *.com, *.bat)|*.exe;*.com;*.bat|All Files (*.*)|*.*";
  EXPECT_EQ(QtFilterString(f), QtFilterString(f + "|"));  // the final bar is optional
  EXPECT_EQ(QtFilterString(f), "Executable Files (*.exe, *.com, *.bat) (*.exe *.com *.bat);;All Files (*.*) (*)");
  const auto pairs = ParseFileFilter("Favorites (*.cft)|*.cft");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].patterns, std::vector<std::string>{"*.cft"});
}

TEST(WindowPlacement, Centring) {
  EXPECT_EQ(CentredPosition(1024, 768, {0, 0, 1024, 768}, {0, 0, 1024, 738}), std::make_pair(0, 0));
  EXPECT_EQ(CentredPosition(800, 600, {0, 0, 1024, 768}, {0, 0, 1024, 768}), std::make_pair(112, 84));
  EXPECT_EQ(CentredPosition(605, 455, {0, 0, 1280, 1024}, {0, 0, 1280, 994}), std::make_pair(338, 270));
  // A second screen right of the first, its work area below a panel: a window as large as the
  // screen takes the screen's corner, a smaller one is centred in the work area.
  const DesktopArea second{1024, 0, 1024, 768}, secondWork{1024, 30, 1024, 738};
  EXPECT_EQ(CentredPosition(1024, 768, second, secondWork), std::make_pair(1024, 0));
  EXPECT_EQ(CentredPosition(800, 600, second, secondWork), std::make_pair(1136, 99));
}
