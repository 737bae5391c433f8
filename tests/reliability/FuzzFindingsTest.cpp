// Inputs the fuzz targets found that broke a promise, kept so the fault cannot come back.
#include "shell/IniFile.h"
#include "skin/SkinSettings.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

// "Width=#64400" passed the "#RRGGBB" colour form through the window size's bounds, asking for a
// 410624-pixel-wide window. Sizes, positions and levels keep their bounds in any form; colours
// keep the form.
TEST(FuzzFindings, SkinNumbersInColourFormKeepTheirBounds) {
  ProgramHome home;
  const std::string skin = home / "skin.ini";
  WriteFile(skin,
            "[frmMain]\r\nWidth=#64400\r\nHeight=#10\r\n"
            "[cCbRun]\r\nLeft=#FFFFFF\r\nBlend Level=#1FF\r\n"
            "[Graphics]\r\nRom List Bitmap Alpha Level=#101\r\nRom List Bitmap Blend Colour=#FF00FF\r\n"
            "[Screenshots]\r\nCycle Interval=#1\r\n"
            "[Colours]\r\nList Text Colour=#123456\r\n");
  ini_store::Forget(skin);
  const SkinSettings s = ReadSkinSettings(skin, SkinSettings{});
  EXPECT_EQ(s.width, 604);
  EXPECT_EQ(s.height, 16);  // within bounds, so taken
  EXPECT_EQ(s.placements.at("cCbRun").left, 0);
  EXPECT_EQ(s.buttons.at("cCbRun").blendLevel, 200);
  EXPECT_EQ(s.romList.level, 50);  // 0x101 is one past the largest level
  EXPECT_EQ(s.romList.blendColour, 0xFF00FF);
  EXPECT_EQ(s.cycleInterval, 2500);
  EXPECT_EQ(s.listTextColour, 0x123456);
}

}  // namespace
}  // namespace tessaron::test
