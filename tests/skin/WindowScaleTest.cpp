#include <gtest/gtest.h>

#include "shell/Config.h"
#include "skin/WindowScale.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

// The default skin's window (604 x 454) on the work areas of common screens: the first start
// takes the largest scale that fits four fifths of it, a window too large for any takes 100 %.
TEST(WindowScale, FirstStartTakesTheLargestScaleThatFitsFourFifthsOfTheWorkArea) {
  const struct {
    int areaWidth, areaHeight, want;
  } rows[] = {
      {640, 480, 100},    // nothing fits: the skin's own size
      {800, 600, 100},    {1024, 768, 125},  {1366, 728, 125},  {1280, 1024, 150},
      {1920, 1040, 150},  // 200 % is 908 high, more than 832
      {2560, 1400, 200},  {3840, 2100, 300},
      {3840, 1000, 150},  // the height decides on a wide, short area
  };
  for (const auto& r : rows)
    EXPECT_EQ(LargestFittingScale(604, 454, r.areaWidth, r.areaHeight, kFirstStartShare), r.want)
        << r.areaWidth << " x " << r.areaHeight;
  // The maximise button uses the whole area: exactly the window's size still fits.
  EXPECT_EQ(LargestFittingScale(604, 454, 1208, 908, 1.0), 200);
}

// A hand-edited value that is not one of the scales offered counts as no choice, so the first
// start's rule applies rather than an odd size.
TEST(WindowScale, OnlyOfferedScalesAreTakenFromTessaronIni) {
  ProgramHome home;
  EXPECT_EQ(ReadWindowScale(), 0);
  const struct {
    const char* stored;
    int want;
  } rows[] = {{"150", 150}, {"300", 300}, {"175", 0}, {"1000", 0}, {"big", 0}, {"", 0}};
  for (const auto& r : rows) {
    WriteSetting("Skin", "Scale", r.stored);
    EXPECT_EQ(ReadWindowScale(), r.want) << r.stored;
  }
  WriteWindowScale(125);
  EXPECT_EQ(ReadSetting("Skin", "Scale"), "125");
}
