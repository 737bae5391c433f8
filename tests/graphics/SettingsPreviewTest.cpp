/*
 * Tests the settings preview. RotatePreview turns a picture and can draw scanlines on it,
 * UpdatePreview applies rotation, mirroring and centre offsets, FlipPreview handles a bad mirror
 * index, and DrawSettingsPanels places a raised panel on the window. Each test uses a 12 by 12
 * picture in which every pixel has a colour of its own, so a pixel in the wrong place shows up as
 * a wrong colour. Errors are caught through ScriptedPrompts, whose messages the tests read back.
 */
#include "graphics/SettingsPreview.h"

#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

// Side of the square preview. With 12, the largest channel is 10 + 11 * 20 = 230, so every red and
// green value stays within a byte and is distinct.
constexpr int kN = 12;

// Every pixel of the square preview a colour of its own.
QImage Preview() {
  QImage img(kN, kN, QImage::Format_RGB32);
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x) img.setPixel(x, y, qRgb(10 + x * 20, 10 + y * 20, 77));
  return img;
}

TEST(SettingsPreview, RotationMovesEveryPixelAsMameTurnsTheScreen) {
  const QImage src = Preview();
  const QImage none = RotatePreview(src, kRotateNone, false);
  const QImage right = RotatePreview(src, kRotateRight, false);
  const QImage left = RotatePreview(src, kRotateLeft, false);
  // Index 3 is none of the known rotations, and the expectation below for it is an all-black
  // image.
  const QImage unknown = RotatePreview(src, 3, false);
  for (int y = 0; y < kN; ++y) {
    for (int x = 0; x < kN; ++x) {
      EXPECT_EQ(PixelAt(none, x, y), PixelAt(src, x, y));
      // A right turn maps (x, y) to (kN-1-y, x). For example, source (0, 0) lands at (11, 0).
      EXPECT_EQ(PixelAt(right, kN - 1 - y, x), PixelAt(src, x, y));
      // A left turn maps (x, y) to (y, kN-1-x).
      EXPECT_EQ(PixelAt(left, y, kN - 1 - x), PixelAt(src, x, y));
      EXPECT_EQ(PixelAt(unknown, x, y), (Rgb{0, 0, 0}));
    }
  }
  // Clockwise: the top left corner goes to the top right.
  EXPECT_EQ(PixelAt(right, kN - 1, 0), PixelAt(src, 0, 0));
}

TEST(SettingsPreview, ScanlinesAreDrawnBeforeTheRotation) {
  const QImage white = Uniform(kN, kN, {255, 255, 255});
  // On an all-white picture, the scanlines show up as black rows at every even y.
  const QImage flat = RotatePreview(white, kRotateNone, true);
  const QImage turned = RotatePreview(white, kRotateRight, true);
  for (int i = 0; i < kN; ++i) {
    const Rgb line = i % 2 == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    EXPECT_EQ(PixelAt(flat, 5, i), line) << "row " << i;          // every second row, top row first
    // After a right turn, source row i becomes column kN-1-i, so the black lines must appear in
    // the turned picture's columns.
    EXPECT_EQ(PixelAt(turned, kN - 1 - i, 5), line) << "row " << i;  // now running down the columns
  }
}

TEST(SettingsPreview, MirrorsAndOffsetsLeaveABlackMargin) {
  const QImage src = Preview();
  struct Case {
    int invert, xIndex, yIndex;
  };
  // xIndex 11 is the offset 3 and yIndex 14 the offset -2; index 8 and 16 are 0.
  for (const Case& c : {Case{kInvertNone, 11, 14}, Case{kInvertHorizontal, 8, 16}, Case{kInvertVertical, 11, 14},
                        Case{kInvertHorizontal, 5, 17}}) {
    // Only the mirror and centre indexes are set. The rotation stays at its default.
    PreviewSettings s;
    s.invertIndex = c.invert;
    s.xCenterIndex = c.xIndex;
    s.yCenterIndex = c.yIndex;
    const QImage box = UpdatePreview(src, s);
    ASSERT_EQ(box.size(), QSize(kN, kN));
    const int dx = c.xIndex - 8, dy = c.yIndex - 16;
    for (int y = 0; y < kN; ++y) {
      for (int x = 0; x < kN; ++x) {
        // The expected source pixel is found by first undoing the shift and then undoing the
        // mirror.
        int sx = x - dx, sy = y - dy;
        if (c.invert == kInvertHorizontal) sx = kN - 1 - sx;
        if (c.invert == kInvertVertical) sy = kN - 1 - sy;
        // Coverage is tested on the shifted position before mirroring, because the mirror only
        // reorders pixels within the source. Anything shifted off the source stays black.
        const bool covered = x - dx >= 0 && x - dx < kN && y - dy >= 0 && y - dy < kN;
        const Rgb expected = covered ? PixelAt(src, sx, sy) : Rgb{0, 0, 0};
        ASSERT_EQ(PixelAt(box, x, y), expected) << "invert " << c.invert << " at " << x << "," << y;
      }
    }
  }
}

TEST(SettingsPreview, RightThenHorizontalTurnsClockwiseAndMirrors) {
  const QImage src = Preview();
  PreviewSettings s;
  s.rotateIndex = kRotateRight;
  s.invertIndex = kInvertHorizontal;
  // Rotation is applied first and the mirror second. The two together swap x and y.
  const QImage box = UpdatePreview(src, s);
  // Turned clockwise (x, y) -> (n-1-y, x), then mirrored left to right: (x, y) -> (y, x).
  for (int y = 0; y < kN; ++y)
    for (int x = 0; x < kN; ++x) ASSERT_EQ(PixelAt(box, y, x), PixelAt(src, x, y));
}

TEST(SettingsPreview, AnUnknownMirrorIndexCopiesNothingAndIsReported) {
  ScriptedPrompts prompts;
  // Index 7 is no known mirror. The box stays black and exactly one message is raised.
  const QImage box = FlipPreview(Preview(), 7, 0, 0);
  EXPECT_EQ(PixelAt(box, 3, 3), (Rgb{0, 0, 0}));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].text.find("Function: Not specified"), std::string::npos);
  // Rotating a null image gives a null image and raises a second message, which names the rotation
  // routine.
  EXPECT_TRUE(RotatePreview(QImage(), kRotateRight, false).isNull());
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_NE(prompts.messages[1].text.find("frmSettings.Rotate_DoRotation()"), std::string::npos);
}

TEST(SettingsPreview, ThePanelIsDrawnOnTheWindowAndSharedByThePages) {
  const QImage picture = Gradient(200, 150);
  QImage window = picture.copy();
  const PlaceholderRect placeholder{30.5f, 20, 100, 80};
  const QImage panel = DrawSettingsPanels(picture, placeholder, window);
  // The panel is 7 pixels wider and 9 taller than the 100 by 80 placeholder.
  ASSERT_EQ(panel.size(), QSize(107, 89));
  EXPECT_TRUE(SamePixels(panel, CutRaisedPanel(picture, placeholder, 0.8f, 1.4f, 1.4f, 1.4f)));
  // On the window at (round(30.5), 20) = (30, 20); outside it the window is untouched.
  EXPECT_TRUE(SamePixels(window.copy(30, 20, 107, 89), panel));
  // (29, 20) is one column left of the panel, and (137, 108) is one column right of the panel's
  // bottom row.
  EXPECT_EQ(PixelAt(window, 29, 20), PixelAt(picture, 29, 20));
  EXPECT_EQ(PixelAt(window, 137, 108), PixelAt(picture, 137, 108));
}

}  // namespace
}  // namespace tessaron::test
