#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"
#include "mainwindow/ListViewModel.h"
#include "skin/SkinSettings.h"

using namespace tessaron;

TEST(ListViewModel, RowHeightIsAtLeast18) {
  EXPECT_EQ(ListViewModel::RowHeightFor(12), 18);
  EXPECT_EQ(ListViewModel::RowHeightFor(21), 21);
}

TEST(ListViewModel, RowsAndRowMap) {
  ListViewModel m;
  auto rows = m.LayoutRows(18 * 10 + 5, 360, 45293, 45293);  // 20 rows from position 10
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front().position, 10);
  EXPECT_EQ(rows.back().position, 29);
  EXPECT_EQ(rows.back().y, 19 * 18);
  EXPECT_EQ(m.PositionAt(0), 10);
  EXPECT_EQ(m.PositionAt(18 * 3 + 17), 13);
  EXPECT_EQ(m.PositionAt(5000), 29);  // clamped to the last row

  // A short filtered list: rows past its end show nothing and keep 0 in the map.
  rows = m.LayoutRows(0, 360, 45293, 4);
  EXPECT_EQ(rows.size(), 5u);
  EXPECT_EQ(m.rowMap.size(), 20u);
  EXPECT_EQ(m.rowsShown, 5);
  EXPECT_EQ(m.rowMap[10], 0);
}

TEST(ListViewModel, ScrollIntoViewOnlyWhenOutside) {
  ListViewModel m;
  m.LayoutRows(0, 360, 1000, 1000);
  EXPECT_EQ(m.TargetOffset(5, 1000), 0);
  EXPECT_EQ(m.TargetOffset(20, 1000), 18);       // one row further: the view moves one row
  EXPECT_EQ(m.TargetOffset(1000, 1000), 981 * 18);
  m.LayoutRows(0, 360, 1000, 4);
  EXPECT_EQ(m.TargetOffset(4, 4), 0);            // a short list never scrolls to its own end
}

TEST(ListViewModel, LongMovesAreEasedOneRowMovesAreImmediate) {
  ListViewModel m;
  m.offset = 0;
  EXPECT_TRUE(m.ScrollSteps(18).empty());
  const int target = 45000 * 18;
  const auto steps = m.ScrollSteps(target);
  // The curve's first and last weights are zero: 18 moving steps, then the exact target.
  ASSERT_EQ(steps.size(), 19u);
  EXPECT_EQ(steps.back(), target);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i], steps[i - 1]);
  // Fastest in the middle of the curve.
  EXPECT_GT(steps[9] - steps[8], steps[1] - steps[0]);
  EXPECT_GT(steps[9] - steps[8], steps[17] - steps[16]);
}

TEST(ListViewModel, PagingKeys) {
  EXPECT_EQ(ListViewModel::PageUp(0, 19), -1);
  EXPECT_EQ(ListViewModel::PageUp(10, 19), 0);
  EXPECT_EQ(ListViewModel::PageUp(40, 19), 21);
  EXPECT_EQ(ListViewModel::PageDown(100, 19, 100), -1);
  EXPECT_EQ(ListViewModel::PageDown(90, 19, 100), 100);
  EXPECT_EQ(ListViewModel::PageDown(10, 19, 100), 29);
  EXPECT_EQ(ListViewModel::LargeChange(360, 18), 19);
}

TEST(ListViewModel, CuttingLongDescriptions) {
  auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
  const std::string forty = "Street Fighter II': Champion Edition (wo";
  ASSERT_EQ(forty.size(), 40u);
  EXPECT_EQ(ListViewModel::CutToWidth(forty, 280, width), forty);
  // 40 chars = 280 px; 270 px allow 38: one pass leaves 34 + "...".
  EXPECT_EQ(ListViewModel::CutToWidth(forty, 270, width), forty.substr(0, 34) + "...");
  // Each pass also removes the previous "...": 37, then 34, then 31 characters.
  EXPECT_EQ(ListViewModel::CutToWidth(forty, 230, width), forty.substr(0, 28) + "...");
}

// The cut is the one the six-off loop reaches, for every width down to none at all (where that
// loop never ended), while a 65,000-character description is measured only a few times on short text.
TEST(ListViewModel, CuttingFindsTheSameCutInAFewMeasurements) {
  auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
  auto sixOff = [&](std::string t, int maxWidth) {
    while (width(t) > maxWidth && t != "...") t = t.substr(0, t.size() > 6 ? t.size() - 6 : 0) + "...";
    return t;
  };
  for (const std::string text : {std::string(""), std::string("Pac"), std::string("Pac-Man (Midway)"),
                                 std::string(101, 'x')})
    for (int maxWidth = -5; maxWidth <= 720; ++maxWidth)
      ASSERT_EQ(ListViewModel::CutToWidth(text, maxWidth, width), sixOff(text, maxWidth)) << text << " " << maxWidth;

  const std::string huge(65000, 'w');
  int calls = 0;
  size_t longest = 0;
  auto counted = [&](const std::string& s) {
    ++calls;
    longest = std::max(longest, s.size());
    return width(s);
  };
  EXPECT_EQ(ListViewModel::CutToWidth(huge, 400, counted), std::string(53, 'w') + "...");  // 56 x 7 px <= 400
  EXPECT_LT(calls, 20);
  EXPECT_LT(longest, 2000u);
}

TEST(ListViewModel, RowColours) {
  SkinSettings skin;
  skin.listTextColour = 1;
  skin.selectedListTextColour = 2;
  skin.availableRomTextColour = 3;
  skin.disabledRomTextColour = 4;
  struct { bool available, disabled, current; int32_t want; } rows[] = {
      {false, false, false, 1}, {true, false, false, 3}, {true, true, false, 4}, {false, true, false, 1},
      {false, false, true, 2},  {true, false, true, 3},  {false, true, true, 4}, {true, true, true, 3},
  };
  for (auto r : rows) {
    GameRecord g;
    g.available = r.available;
    g.disabled = r.disabled;
    EXPECT_EQ(ListViewModel::RowTextColour(g, r.current, skin), r.want) << r.available << r.disabled << r.current;
  }
}

TEST(ListViewModel, TypeAheadFindsTheFirstMatchingDescription) {
  std::vector<GameRecord> roms(4);
  roms[0].description = "Pac-Man";
  roms[1].description = "Street Fighter II";
  roms[2].description = "STRider";
  roms[3].description = "Asteroids";
  const std::vector<int> visible = {3, 0, 2, 1};
  EXPECT_EQ(FindByDescriptionPrefix(visible, roms, "str"), 2);  // Strider comes first in this list
  EXPECT_EQ(FindByDescriptionPrefix(visible, roms, "a"), 0);
  EXPECT_EQ(FindByDescriptionPrefix(visible, roms, "zz"), -1);
}
