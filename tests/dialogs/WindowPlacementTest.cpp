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
  EXPECT_EQ(CentredPosition(1024, 768, 1024, 768, 1024, 738), std::make_pair(0, 0));
  EXPECT_EQ(CentredPosition(800, 600, 1024, 768, 1024, 768), std::make_pair(112, 84));
  EXPECT_EQ(CentredPosition(605, 455, 1280, 1024, 1280, 994), std::make_pair(338, 270));
}
