/*
 * Checks that ReadSkinSettings turns a skin.ini of CRLF-separated sections into SkinSettings. Keys
 * that are absent, out of bounds or unreadable keep their default, or for placements the previous
 * skin's value. It also checks how PlacementsWithSearchField makes room for the search field. Each
 * test writes its ini into a temporary program folder and reads it back.
 */
#include <gtest/gtest.h>

#include "skin/SkinSettings.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

TEST(SkinSettings, OnlyTheWindowSizeGivenLeavesEverythingElseAtItsDefault) {
  ProgramHome home;
  WriteFile(home / "skin.ini", "[frmMain]\r\nWidth=800\r\nHeight=600\r\n");
  // An empty SkinSettings as the previous skin, so every absent key shows its plain default.
  const SkinSettings s = ReadSkinSettings(home / "skin.ini", SkinSettings{});
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.romList, (PanelBlend{0, 50, 1}));  // darkened at 50, no colour
  EXPECT_EQ(s.ticker, (PanelBlend{0, 50, 0}));
  EXPECT_EQ(s.listTextColour, 0xFFFFFF);
  EXPECT_EQ(s.cycleInterval, 2500);
  EXPECT_EQ(s.buttons.at("cCbRun"), ButtonSkin{});
  EXPECT_EQ(s.fonts[3].fontName, "Arial");
  EXPECT_EQ(s.info.creator, "(Not stated)");
}

TEST(SkinSettings, ValuesBoundsAndTheHashForm) {
  ProgramHome home;
  // A pointer to member lets one loop check a different int field per row.
  struct { const char* ini; int32_t SkinSettings::*field; int32_t want; } rows[] = {
      {"[Colours]\r\nList Text Colour=#00FF00\r\n", &SkinSettings::listTextColour, 0x00FF00},
      {"[Colours]\r\nList Text Colour=16777216\r\n", &SkinSettings::listTextColour, 0xFFFFFF},
      {"[Colours]\r\nList Text Colour=#1000000\r\n", &SkinSettings::listTextColour, 0x1000000},
      {"[Screenshots]\r\nCycle Interval=100\r\n", &SkinSettings::cycleInterval, 2500},
      {"[Screenshots]\r\nCycle Interval=99999\r\n", &SkinSettings::cycleInterval, 99999},
      {"[frmMain]\r\nWidth=0\r\n", &SkinSettings::width, 0},
      {"[frmMain]\r\nWidth=40000\r\n", &SkinSettings::width, 604},
      {"[Alpha blending]\r\nScreenshot level=256\r\n", &SkinSettings::screenshotLevel, 256},
      {"[Graphics]\r\nInfo Panel Bitmap Alpha Blend=120\r\n", &SkinSettings::infoPanelAlphaBlend, 120},
  };
  for (const auto& r : rows) {
    WriteFile(home / "skin.ini", r.ini);
    EXPECT_EQ(ReadSkinSettings(home / "skin.ini", SkinSettings{}).*r.field, r.want) << r.ini;
  }
}

TEST(SkinSettings, ButtonKeysEffectsAndFonts) {
  ProgramHome home;
  WriteFile(home / "skin.ini",
            "[cCbRun]\r\nTransparent=yes\r\nBlend BackColour=YES\r\nBlend Level=256\r\nEffect=Brighten\r\n"
            "[cCbExit]\r\nTransparent=1\r\nEffect=lighten\r\n"
            "[Graphics]\r\nRom List Bitmap Effect=Darken\r\nTicker Bitmap Alpha Level=256\r\n"
            "[Font3]\r\nFontName=Liberation Sans\r\nFontSize=9.5\r\nFontBold=True\r\n");
  const SkinSettings s = ReadSkinSettings(home / "skin.ini", SkinSettings{});
  EXPECT_EQ(s.buttons.at("cCbRun"), (ButtonSkin{true, true, 256, 0}));
  // Textual yes in any case switches a flag on, but "1" does not; an absent blend level reads as
  // 200.
  EXPECT_EQ(s.buttons.at("cCbExit"), (ButtonSkin{false, false, 200, 1}));  // only "Yes" switches it on
  EXPECT_EQ(s.romList.effect, 1);
  EXPECT_EQ(s.ticker.level, 50);  // 256 is above the ticker's bound
  EXPECT_EQ(s.fonts[3].fontName, "Liberation Sans");
  EXPECT_DOUBLE_EQ(s.fonts[3].fontSize, 9.5);
  EXPECT_TRUE(s.fonts[3].fontBold);
  EXPECT_EQ(s.fonts[0].fontName, "Tahoma");
}

TEST(SkinSettings, OmittedPlacementsKeepThePreviousSkinsValues) {
  ProgramHome home;
  SkinSettings previous;
  previous.placements["cCbRun"] = {10, 20, 30, 40};
  previous.placements["shpList"] = {1, 2, 3, 4};
  // Width=abc cannot be read, so the list keeps the previous width of 4 while Left takes 100.
  WriteFile(home / "skin.ini", "[shpList]\r\nLeft=100\r\nWidth=abc\r\n");
  const SkinSettings s = ReadSkinSettings(home / "skin.ini", previous);
  EXPECT_EQ(s.placements.at("cCbRun"), (Placement{10, 20, 30, 40}));
  EXPECT_EQ(s.placements.at("shpList"), (Placement{100, 2, 3, 4}));
  // Every control in SkinControlOrder gets a placement, whether or not the file names it.
  EXPECT_EQ(s.placements.size(), SkinControlOrder().size());
}

TEST(SkinSettings, RandomBytesAndMissingFilesGiveDefaults) {
  ProgramHome home;
  // Twenty fixed seeds, so a failing input can be reproduced.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    WriteFile(home / "skin.ini", RandomBytes(4000, seed));
    const SkinSettings s = ReadSkinSettings(home / "skin.ini", SkinSettings{});
    EXPECT_EQ(s.width, 604);
    EXPECT_EQ(s.cycleInterval, 2500);
  }
  // A path with no file behind it gives the default window, 454 high.
  const SkinSettings none = ReadSkinSettings("original", SkinSettings{});
  EXPECT_EQ(none.height, 454);
}

TEST(SkinSettings, SearchFieldTakesTheListsTopWhenTheSkinDoesNotPlaceIt) {
  ProgramHome home;
  const std::string list = "[shpList]\r\nLeft=10\r\nTop=38\r\nHeight=360\r\nWidth=300\r\n"
                           "[vscList]\r\nLeft=312\r\nTop=38\r\nHeight=360\r\nWidth=16\r\n";
  WriteFile(home / "old.ini", list);
  const auto old = PlacementsWithSearchField(ReadSkinSettings(home / "old.ini", SkinSettings{}));
  // Without a txtSearch section the field takes the list's top row and spans from the list's left
  // edge to the scrollbar's right: 312 + 16 - 10 = 318.
  EXPECT_EQ(old.at("txtSearch"), (Placement{10, 38, kSearchFieldHeight, 318}));
  // List and scrollbar move down by the field's height plus a 2-pixel gap and shrink by the same
  // amount.
  EXPECT_EQ(old.at("shpList"), (Placement{10, 38 + kSearchFieldHeight + 2, 360 - kSearchFieldHeight - 2, 300}));
  EXPECT_EQ(old.at("vscList"), (Placement{312, 38 + kSearchFieldHeight + 2, 360 - kSearchFieldHeight - 2, 16}));

  WriteFile(home / "new.ini", list + "[txtSearch]\r\nLeft=400\r\nTop=5\r\nHeight=18\r\nWidth=120\r\nFont=9\r\n");
  const SkinSettings placed = ReadSkinSettings(home / "new.ini", SkinSettings{});
  const auto both = PlacementsWithSearchField(placed);
  EXPECT_EQ(both.at("txtSearch"), (Placement{400, 5, 18, 120}));
  // A skin that places the field itself leaves the list exactly as written.
  EXPECT_EQ(both.at("shpList"), (Placement{10, 38, 360, 300}));
  // Font 9 lies outside the range accepted, so the list's font 3 is used.
  EXPECT_EQ(placed.searchField.font, 3);  // out of range: the list's font
}
