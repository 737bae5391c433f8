/*
 * Checks the number helpers and the settings readers: half-even rounding, which texts count as
 * numbers, thousands grouping, and how the typed readers fall back to the default. The store tests
 * run inside a ProgramHome, so every folder and the Tessaron.ini settings file are derived from a
 * temporary program folder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shell/Config.h"
#include "shell/Numbers.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

TEST(Numbers, RoundHalfEven) {
  // Exact ties go to the even neighbour in both signs, so 2.5 gives 2 and -3.5 gives -4. Values
  // off a tie round to nearest: 2.5001 gives 3 and 8.25 gives 8.
  struct { double in, out; } rows[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                                       {2.4999, 2}, {2.5001, 3}, {8.25, 8}, {11.0, 11}};
  for (auto r : rows) EXPECT_EQ(RoundHalfEven(r.in), r.out) << r.in;
}

TEST(Numbers, NumericForms) {
  // Blanks around the text, a sign even when a space follows it, exponents, and &H hex in either
  // case all parse. &HFFFFFFFF gives -1, so hex is read as a signed 32-bit pattern. Trailing
  // letters, a bare exponent or prefix, a # prefix and a second point are rejected.
  struct { const char* text; bool numeric; double value; } rows[] = {
      {"42", true, 42},       {"  -7 ", true, -7},    {"+3.25", true, 3.25}, {"1e3", true, 1000},
      {"2.5E-1", true, 0.25}, {".5", true, 0.5},      {"&HFF", true, 255},   {"&hff", true, 255},
      {"&HFFFFFFFF", true, -1}, {"- 4", true, -4},    {"", false, 0},        {"abc", false, 0},
      {"12abc", false, 0},    {"1e", false, 0},       {"&H", false, 0},      {"&HFG", false, 0},
      {"#FF", false, 0},      {".", false, 0},        {"1.2.3", false, 0},
  };
  for (auto r : rows) {
    auto v = ParseNumeric(r.text);
    EXPECT_EQ(v.has_value(), r.numeric) << r.text;
    if (v && r.numeric) {
      EXPECT_DOUBLE_EQ(*v, r.value) << r.text;
    }
  }
}

TEST(Numbers, CountsAreGroupedInThousands) {
  EXPECT_EQ(WithThousands(0), "0");
  EXPECT_EQ(WithThousands(999), "999");
  EXPECT_EQ(WithThousands(1000), "1,000");
  EXPECT_EQ(WithThousands(45294), "45,294");
  EXPECT_EQ(WithThousands(1234567), "1,234,567");
}

TEST(ConfigReaders, ReadIniLongTable) {
  // The # form is read as hex: #FF0000 gives 16711680 and bad hex gives the default. Decimal text
  // is rounded half-even before the inclusive bounds check, so 2.5 gives 2. Values out of range,
  // empty, non-numeric or wider than 32 bits give the default.
  struct { const char* value; int32_t def, min, max, want; } rows[] = {
      {"#FF0000", 7, 0, 255, 16711680},  // the "#" form is not tested against the bounds
      {"#1000000", 7, 0, 255, 16777216},
      {"#xyz", 7, 0, 255, 7},
      {"300", 5, 0, 256, 5},
      {"256", 5, 0, 256, 256},
      {"2.5", 9, 0, 10, 2},
      {"3.5", 9, 0, 10, 4},
      {"letters", 5, 0, 10, 5},
      {"", 5, 0, 10, 5},
      {"0", 5, 0, 0, 0},
      {"1", 5, 0, 0, 5},
      {"&H10", 0, 0, 100, 16},
      {"99999999999", 3, INT32_MIN, INT32_MAX, 3},  // outside 32 bits
      {" -12 ", 0, -20, 20, -12},
  };
  for (auto r : rows) EXPECT_EQ(IniLongOf(r.value, r.def, r.min, r.max), r.want) << r.value;
}

TEST(ConfigReaders, ReadIniDoubleYesNoAndEffect) {
  // A value above the maximum gives the default, so 2.5 against 2 returns 0.7. A kNoBound minimum
  // still lets 99 through against a maximum of 2.
  EXPECT_DOUBLE_EQ(IniDoubleOf("1.5", 0, 0, 2), 1.5);
  EXPECT_DOUBLE_EQ(IniDoubleOf("2.5", 0.7, 0, 2), 0.7);
  EXPECT_DOUBLE_EQ(IniDoubleOf("-12345.5", 0.7, kNoBound, kNoBound), -12345.5);
  EXPECT_DOUBLE_EQ(IniDoubleOf("99", 0.7, kNoBound, 2), 99);
  EXPECT_DOUBLE_EQ(IniDoubleOf("x", 0.7, kNoBound, kNoBound), 0.7);

  // Yes, true, 1 and -1 mean true, and 0, no and false mean false, in any case. Any other text,
  // the empty string included, returns the default.
  struct { const char* v; bool def, want; } yn[] = {{"yes", false, true}, {"YES", false, true}, {"True", false, true},
                                                   {"1", false, true},    {"-1", false, true},  {"0", true, false},
                                                   {"no", true, false},   {"FALSE", true, false}, {"maybe", true, true},
                                                   {"maybe", false, false}, {"", true, true}};
  for (auto r : yn) EXPECT_EQ(IniYesNoOf(r.v, r.def), r.want) << r.v;

  ProgramHome home;
  const std::string skin = home / "skin.ini";
  WriteFile(skin, "[Fx]\r\na=Brighten\r\nb=DARKEN\r\nc=blend\r\n");
  EXPECT_EQ(ReadIniEffect(skin, "Fx", "a", 2), 0);
  EXPECT_EQ(ReadIniEffect(skin, "Fx", "b", 2), 1);
  EXPECT_EQ(ReadIniEffect(skin, "Fx", "c", 2), 2);
  EXPECT_EQ(ReadIniEffect(skin, "Fx", "missing", 3), 3);
}

TEST(ConfigStore, FoldersFollowTheProgramFolderAndTheSkinName) {
  ProgramHome home;
  EXPECT_EQ(ProgramFolder(), home.Path());
  EXPECT_EQ(DataFolder(), home.Path() + "Data/");
  EXPECT_EQ(ThumbnailFolder(), home.Path() + "Thumbnails/");
  EXPECT_EQ(SkinFolder(), home.Path() + "Bitmaps/");

  // The skin folder follows Name only while Bitmaps/<Name> exists. A missing or empty name falls
  // back to Bitmaps/.
  WriteFile(home / "Bitmaps/Blue/skin.ini", "[Main]\r\n");
  ASSERT_TRUE(WriteSetting("Skin", "Name", "Blue"));
  EXPECT_EQ(SkinFolder(), home.Path() + "Bitmaps/Blue/");
  ASSERT_TRUE(WriteSetting("Skin", "Name", "Gone"));
  EXPECT_EQ(SkinFolder(), home.Path() + "Bitmaps/");
  ASSERT_TRUE(WriteSetting("Skin", "Name", ""));
  EXPECT_EQ(ReadSetting("Skin", "Name"), "");
  EXPECT_EQ(SkinFolder(), home.Path() + "Bitmaps/");
  // The three writes to Skin/Name leave a single rewritten line in the file, with CRLF endings.
  EXPECT_EQ(ReadFile(home / "Tessaron.ini"), "[Skin]\r\nName=\r\n");
}

TEST(ConfigStore, TypedWritersRoundTrip) {
  ProgramHome home;
  const std::string f = home / "x.ini";
  ASSERT_TRUE(WriteIniLong(f, "N", "v", -42));
  EXPECT_EQ(ReadIniLong(f, "N", "v", 0, -100, 100), -42);
  ASSERT_TRUE(WriteIniString(f, "N", "s", "text"));
  // Section and key names match without regard to case when read back.
  EXPECT_EQ(ReadIniString(f, "n", "S", "def"), "text");
  EXPECT_EQ(ReadIniString(f, "n", "missing", "def"), "def");

  SetReferenceMamePath("/usr/games/mame");
  EXPECT_EQ(MameFolder(), "/usr/games/");
}
