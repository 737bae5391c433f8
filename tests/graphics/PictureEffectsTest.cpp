/*
 * Checks the picture operations: cutting rectangles out of a picture with channel scaling, shading
 * or colour blending, resizing with optional smoothing, centring on a canvas, the raised panel
 * with its drop shadow, and format conversions. Each test builds small synthetic pictures with the
 * shared helpers, runs one operation and compares chosen pixels, sizes and formats against values
 * worked out by hand. ScriptedPrompts collects any message boxes, so tests can require that
 * failures are reported and successes stay silent. A final test composes a window from a generated
 * background and round-trips it through a PNG file.
 */
#include "graphics/PictureEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "GraphicsTestSupport.h"
#include "graphics/Bitmap.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

// The block of the picture at (x, y) as the operations cut it: black outside the picture.
QImage Block(const QImage& picture, int x, int y, int w, int h) {
  // QImage::copy fills pixels outside the source with 0, which in RGB32 is black, so the block
  // shows the outside as the operations are expected to.
  return picture.convertToFormat(QImage::Format_RGB32).copy(x, y, w, h);
}

TEST(SubBitmaps, LevelOneCopiesTheRectangleUnchanged) {
  ScriptedPrompts prompts;
  const QImage picture = Gradient(40, 30);
  using Op = std::function<QImage()>;
  // At level 1 the factors 0.5, 2, 3 and the shade amount 200 must change nothing: every operation
  // is expected to return exactly the block at (5, 7), 20 x 12.
  const std::pair<const char*, Op> ops[] = {
      {"scaled", [&] { return CutScaled(picture, 5, 7, 20, 12, 1, 0.5f, 2, 3); }},
      {"sub", [&] { return CutAdjusted(picture, 5, 7, 20, 12, 1, 0.5f, 2, 3); }},
      {"alpha", [&] { return CutShaded(picture, 5, 7, 20, 12, 1, 200, -1); }},
      {"blended", [&] { return CutBlended(picture, 5, 7, 20, 12, 0, 1, 200, -1); }},
  };
  for (const auto& [name, op] : ops) EXPECT_TRUE(SamePixels(op(), Block(picture, 5, 7, 20, 12))) << name;
  EXPECT_TRUE(prompts.messages.empty());
}

TEST(SubBitmaps, FormatsAndTheBlackOutsideThePicture) {
  const QImage picture = Gradient(10, 10, QImage::Format_BGR888);
  // The rectangle at (6, -2), 8 x 5, spans picture columns 6..13 and rows -2..2, so result (0, 2)
  // is picture (6, 0) and result column 4 is picture column 10.
  const QImage scaled = CutScaled(picture, 6, -2, 8, 5, 1, 1, 1, 1);
  const QImage alpha = CutShaded(picture, 6, -2, 8, 5, 1, 0, -1);
  EXPECT_EQ(scaled.format(), QImage::Format_RGB32);
  EXPECT_EQ(alpha.format(), QImage::Format_BGR888);
  for (const QImage* img : {&scaled, &alpha}) {
    EXPECT_EQ(PixelAt(*img, 0, 2), PixelAt(picture, 6, 0));
    EXPECT_EQ(PixelAt(*img, 3, 4), PixelAt(picture, 9, 2));
    EXPECT_EQ(PixelAt(*img, 4, 4), (Rgb{0, 0, 0}));  // column 10 lies outside
    EXPECT_EQ(PixelAt(*img, 0, 1), (Rgb{0, 0, 0}));  // row -1 lies outside
  }
}

TEST(SubBitmaps, ChannelScaling) {
  struct Case {
    float level, r, g, b;
    Rgb in, expected;
  };
  // A level other than 0 multiplies every channel, rounding halves to even and clamping at 255:
  // 100 x 1.5 = 150, 1 x 1.5 = 1.5 -> 2, 3 x 1.5 = 4.5 -> 4. Level 0 uses the three per-channel
  // factors instead.
  const Case cases[] = {
      {1.4f, 1, 1, 1, {255, 100, 0}, {255, 140, 0}},     // clamped at 255
      {1.5f, 1, 1, 1, {100, 1, 3}, {150, 2, 4}},         // 1.5 and 4.5 round to even
      {0.5f, 1, 1, 1, {201, 203, 1}, {100, 102, 0}},     // 100.5 -> 100, 101.5 -> 102, 0.5 -> 0
      {0, 1, 1, 1, {201, 17, 99}, {201, 17, 99}},        // level 0 with factors 1: unchanged
      {0, 0.5f, 1, 2, {201, 17, 99}, {100, 17, 198}},    // halves red, doubles blue
      {0, 0.5f, 1, 2, {100, 17, 200}, {50, 17, 255}},    // ... clamping at 255
  };
  for (const Case& c : cases) {
    // The source is uniform, so any pixel of the 2 x 2 cut from inside it shows the scaled colour.
    const QImage out = CutScaled(Uniform(4, 3, c.in), 1, 1, 2, 2, c.level, c.r, c.g, c.b);
    EXPECT_EQ(PixelAt(out, 1, 1), c.expected) << "level " << c.level << " factors " << c.r << "," << c.g << "," << c.b;
    // CutAdjusted goes the same way for level 0.
    if (c.level == 0) EXPECT_EQ(PixelAt(CutAdjusted(Uniform(4, 3, c.in), 1, 1, 2, 2, 0, c.r, c.g, c.b), 0, 0), c.expected);
  }
}

TEST(SubBitmaps, LevelsOtherThanZeroAndOneGoThroughAlpha24) {
  const QImage grey = Uniform(6, 6, {100, 100, 100});
  struct Case {
    float level;
    int amount, effect, expected;
  };
  // Effect -1 lets the level choose; 0 brightens as v + (255 - v) x amount / 255 and 1 darkens as
  // v x (255 - amount) / 255, rounded to nearest: 100 + 155 x 120 / 255 = 172.94 -> 173.
  const Case cases[] = {
      {1.5f, 0, -1, 127},   // brighten at 45: 100 + 155 * 45 / 255 = 127.35
      {0.8f, 0, -1, 80},    // darken at 50: 100 * 205 / 255 = 80.39
      {1.0f, 120, 0, 173},  // explicit brighten at 120 although the level is 1: 100 + 72.94
      {1.0f, 256, 1, 100},  // 256 reaches ApplyPixelEffect as 0
      {1.0f, 255, 1, 0},
      {0.9990f, 0, -1, 100},  // the darken formula yields -1 here: nothing changes
  };
  for (const Case& c : cases) {
    const QImage out = CutShaded(grey, 0, 0, 6, 6, c.level, c.amount, c.effect);
    EXPECT_EQ(PixelAt(out, 5, 5), (Rgb{c.expected, c.expected, c.expected})) << "level " << c.level;
  }
  // CutAdjusted at level 0.8 gives the same darkened 80 as CutShaded.
  EXPECT_EQ(PixelAt(CutAdjusted(grey, 0, 0, 2, 2, 0.8f, 1, 1, 1), 1, 1), (Rgb{80, 80, 80}));
}

TEST(SubBitmaps, BlendedMixesTheColourInHalfAndHalf) {
  const QImage grey = Uniform(8, 8, {100, 100, 100});
  // 0x0000FF is red: red 255 * 205 / 255 + 100 * 50 / 255 = 224.6, the others 19.6.
  const QImage red = CutBlended(grey, 2, 2, 4, 4, 0x0000FF, 1, 0, -1);
  // The blend yields BGR888 of the requested size, whatever the RGB32 source.
  EXPECT_EQ(red.format(), QImage::Format_BGR888);
  EXPECT_EQ(red.size(), QSize(4, 4));
  EXPECT_EQ(PixelAt(red, 3, 3), (Rgb{225, 20, 20}));
  // The effect first, then the colour: darkened to 0, then blended.
  EXPECT_EQ(PixelAt(CutBlended(grey, 0, 0, 2, 2, 0xFF0000, 0, 255, 1), 0, 0), (Rgb{0, 0, 205}));
  // Black blends nothing.
  const QImage picture = Gradient(20, 20);
  EXPECT_TRUE(SamePixels(CutBlended(picture, 3, 4, 10, 9, 0, 1.2f, 0, -1),
                         CutShaded(picture, 3, 4, 10, 9, 1.2f, 0, -1)));
}

TEST(SubBitmaps, ABitmapThatCannotBeMadeIsReported) {
  ScriptedPrompts prompts;
  const QImage picture = Gradient(10, 10);
  // Five failures for five reasons, a zero width, a negative height, a width of 100000, a zero
  // target width and a null source, each expected to leave one message in call order.
  EXPECT_TRUE(CutAdjusted(picture, 0, 0, 0, 5, 1.5f, 1, 1, 1).isNull());
  EXPECT_TRUE(CutScaled(picture, 0, 0, 5, -1, 0, 1, 1, 1).isNull());
  EXPECT_TRUE(CutBlended(picture, 0, 0, 100000, 5, 0xFF, 0, 0, 0).isNull());
  EXPECT_TRUE(ResizePicture(picture, 0, 10, 1, 1, 1, 1, false).isNull());
  EXPECT_TRUE(ResizePicture(QImage(), 10, 10, 1, 1, 1, 1, true).isNull());
  ASSERT_EQ(prompts.messages.size(), 5u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(prompts.messages[i].text, "Error creating subbitmap!");
  EXPECT_EQ(prompts.messages[3].text, "Error creating subbitmap for resize!");
  EXPECT_EQ(prompts.messages[4].text, "Error creating subbitmap for resize!");
  EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::Ok);
}

TEST(ResizedBitmap, SmoothingRoundsEachOfItsFiveSteps) {
  // Each output channel is the sum of five terms, the pixel and its four neighbours, each divided
  // by 5 and rounded on its own, so a uniform v becomes 5 x round(v / 5): 3 -> 5 x 1 = 5, 8 -> 5 x
  // 2 = 10, 2 -> 0.
  for (const auto& [in, expected] : {std::pair{3, 5}, {100, 100}, {255, 255}, {0, 0}, {1, 0}, {2, 0}, {8, 10}}) {
    // Both the same-size and the halving resize smooth; the pixels checked lie on the edges, where
    // a neighbour is missing.
    const QImage same = ResizePicture(Uniform(9, 7, {in, in, in}), 9, 7, 1, 1, 1, 1, true);
    const QImage smaller = ResizePicture(Uniform(40, 30, {in, in, in}), 20, 15, 1, 1, 1, 1, true);
    for (const QImage* img : {&same, &smaller}) {
      EXPECT_EQ(PixelAt(*img, 0, 0), (Rgb{expected, expected, expected})) << in;
      EXPECT_EQ(PixelAt(*img, img->width() / 2, img->height() - 1), (Rgb{expected, expected, expected})) << in;
    }
  }
}

TEST(ResizedBitmap, SmoothingTakesAFifthOfTheFourNeighbours) {
  QImage dot = Uniform(5, 5, {0, 0, 0});
  dot.setPixel(2, 2, qRgb(255, 10, 0));
  dot.setPixel(0, 0, qRgb(0, 0, 255));
  const QImage out = ResizePicture(dot, 5, 5, 1, 1, 1, 1, true);
  // The centre keeps only its own fifth, 255 / 5 = 51 and 10 / 5 = 2, and each direct neighbour
  // receives that same fifth.
  EXPECT_EQ(PixelAt(out, 2, 2), (Rgb{51, 2, 0}));
  for (const auto& [x, y] : {std::pair{1, 2}, {3, 2}, {2, 1}, {2, 3}}) EXPECT_EQ(PixelAt(out, x, y), (Rgb{51, 2, 0}));
  EXPECT_EQ(PixelAt(out, 1, 1), (Rgb{0, 0, 0}));  // diagonals take nothing
  // In a corner the pixel stands in for its two missing neighbours: three fifths.
  EXPECT_EQ(PixelAt(out, 0, 0).b, 153);
  EXPECT_EQ(PixelAt(out, 1, 0).b, 51);
  EXPECT_EQ(PixelAt(out, 0, 1).b, 51);
}

TEST(ResizedBitmap, SizeAndScalingAfterTheStretch) {
  const QImage picture = Gradient(640, 480, QImage::Format_BGR888);
  // Without smoothing, halving a BGR888 picture still gives RGB32.
  const QImage half = ResizePicture(picture, 320, 240, 1, 1, 1, 1, false);
  EXPECT_EQ(half.size(), QSize(320, 240));
  EXPECT_EQ(half.format(), QImage::Format_RGB32);
  // A resize to the same size without smoothing leaves every pixel as it was.
  EXPECT_TRUE(SamePixels(ResizePicture(picture, 640, 480, 1, 1, 1, 1, false), picture));
  // Level 0.5 after enlarging: 201 x 0.5 = 100.5 rounds to even 100, then 50 and 20.
  const QImage grey = ResizePicture(Uniform(64, 48, {201, 100, 40}), 800, 600, 0.5f, 1, 1, 1, false);
  EXPECT_EQ(grey.size(), QSize(800, 600));
  EXPECT_EQ(PixelAt(grey, 799, 599), (Rgb{100, 50, 20}));
  // Level 0 takes the factors 1, 2, 0: red stays 201, green 100 x 2 = 200, blue 0.
  const QImage tinted = ResizePicture(Uniform(64, 48, {201, 100, 40}), 32, 24, 0, 1, 2, 0, false);
  EXPECT_EQ(PixelAt(tinted, 5, 5), (Rgb{201, 200, 0}));
}

TEST(CenteredBitmap, CentresOnTheFillColourOrShowsTheMiddle) {
  const QImage picture = Gradient(4, 3);
  // The fill 0x00FF8040 reads back as red 0x40, green 0x80, blue 0xFF, so its low byte is red;
  // depth 24 gives BGR888.
  const QImage canvas = CentreOnCanvas(picture, 4, 3, 9, 8, 0x00FF8040, 24);
  EXPECT_EQ(canvas.format(), QImage::Format_BGR888);
  // x = round(4.5 - 2) = 2 (2.5 rounds to even), y = round(4 - 1.5) = 2 (2.5 again).
  EXPECT_EQ(PixelAt(canvas, 2, 2), PixelAt(picture, 0, 0));
  // The picture's last pixel (3, 2) lands at (2 + 3, 2 + 2).
  EXPECT_EQ(PixelAt(canvas, 5, 4), PixelAt(picture, 3, 2));
  EXPECT_EQ(PixelAt(canvas, 1, 2), (Rgb{0x40, 0x80, 0xFF}));
  EXPECT_EQ(PixelAt(canvas, 6, 4), (Rgb{0x40, 0x80, 0xFF}));
  EXPECT_EQ(PixelAt(canvas, 2, 5), (Rgb{0x40, 0x80, 0xFF}));

  const QImage big = Gradient(20, 10);
  // A picture larger than the canvas shows its middle: offsets (20 - 6) / 2 = 7 and (10 - 4) / 2 =
  // 3; depth 32 gives RGB32.
  const QImage middle = CentreOnCanvas(big, 20, 10, 6, 4, 0, 32);
  EXPECT_EQ(middle.format(), QImage::Format_RGB32);
  EXPECT_TRUE(SamePixels(middle, big.copy(7, 3, 6, 4)));
}

// The drop-shadow regions, in the result's coordinates, for a 20 x 12 placeholder: W = 20,
// H = 12, R = 27, S = 21.
constexpr PlaceholderRect kPlaceholder{5, 4, 20, 12};

// Scales as the operations do: multiply, round with nearbyint (halves to even under the default
// rounding mode) and clamp at 255.
Rgb Scaled(Rgb c, double f) {
  const auto s = [f](int v) { return std::min(255, static_cast<int>(std::nearbyint(v * f))); };
  return {s(c.r), s(c.g), s(c.b)};
}

TEST(DropShadow, UniformPathGeometry) {
  const QImage picture = Gradient(40, 40);
  // Equal factors take the uniform path; the result is W + 7 by H + 9, here 27 x 21.
  const QImage out = CutRaisedPanel(picture, kPlaceholder, 0.8f, 1.2f, 1.2f, 1.2f);
  ASSERT_EQ(out.size(), QSize(27, 21));
  const auto bg = [&](int x, int y) { return PixelAt(picture, 5 + x, 4 + y); };
  // The panel is expected lit as CutShaded at level 1.4, not by the 1.2 passed in.
  const QImage lit = CutShaded(picture, 5, 4, 27, 21, 1.4f, 0, -1);
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 27; ++x) {
      // The panel covers columns 0..19 and rows 0..11; the bottom shadow covers columns 6..19 from
      // row 11 and the right shadow columns 20..26 from row 8, so row 11 of columns 6..19 is lit
      // panel then shadowed.
      const bool panel = x < 20 && y <= 11;
      const bool shadow = (x >= 6 && x < 20 && y >= 11) || (x >= 20 && y >= 8);
      Rgb expected = panel ? PixelAt(lit, x, y) : bg(x, y);
      // The shadow factor is the float 0.8 seen in double precision, so the expected rounding
      // matches the operation's.
      if (shadow) expected = Scaled(expected, 0.800000011920929);
      ASSERT_EQ(PixelAt(out, x, y), expected) << x << "," << y;
    }
  }
  // What the eye sees: the background kept in the top eight rows of the seven right-hand columns
  // and in the first six columns of the nine bottom rows.
  EXPECT_EQ(PixelAt(out, 26, 7), bg(26, 7));
  EXPECT_EQ(PixelAt(out, 5, 20), bg(5, 20));
  EXPECT_NE(PixelAt(out, 26, 8), bg(26, 8));
}

TEST(DropShadow, EqualFactorsAlwaysUseTheFixedShadowAndLevel) {
  const QImage picture = Gradient(40, 40);
  const QImage a = CutRaisedPanel(picture, kPlaceholder, 0.9f, 1.2f, 1.2f, 1.2f);
  const QImage b = CutRaisedPanel(picture, kPlaceholder, 0.8f, 1.4f, 1.4f, 1.4f);
  const QImage c = CutRaisedPanel(picture, kPlaceholder, 0.1f, 1, 1, 1);
  EXPECT_EQ(a.format(), QImage::Format_BGR888);
  // Different shadow arguments with equal factors of 1.2, 1.4 or 1 all give one picture, so on
  // this path neither argument changes the result.
  EXPECT_TRUE(SamePixels(a, b));
  EXPECT_TRUE(SamePixels(a, c));
}

TEST(DropShadow, PerChannelPathScalesRedBlueGreenByTheFactorsInThatOrder) {
  const Rgb grey{100, 120, 140};
  const QImage out = CutRaisedPanel(Uniform(40, 40, grey), kPlaceholder, 0.5f, 1.5f, 0.5f, 2.0f);
  ASSERT_EQ(out.size(), QSize(27, 21));
  // Unequal factors take the per-channel path, whose output is RGB32 rather than the uniform
  // path's BGR888.
  EXPECT_EQ(out.format(), QImage::Format_RGB32);
  const Rgb panel{150, 240, 70};  // red * 1.5, green * 2 (third factor), blue * 0.5 (second factor)
  EXPECT_EQ(PixelAt(out, 0, 0), panel);
  EXPECT_EQ(PixelAt(out, 19, 11), (Rgb{75, 120, 35}));  // panel and shadow meet: shadowed, then scaled
  EXPECT_EQ(PixelAt(out, 20, 0), grey);                 // right of the panel, above the shadow
  EXPECT_EQ(PixelAt(out, 10, 15), (Rgb{50, 60, 70}));   // bottom shadow: columns 6..18
  EXPECT_EQ(PixelAt(out, 19, 15), (Rgb{50, 60, 70}));   // right shadow: columns 19..26, bottom 13 rows
  EXPECT_EQ(PixelAt(out, 26, 8), (Rgb{50, 60, 70}));
  EXPECT_EQ(PixelAt(out, 26, 7), grey);
  EXPECT_EQ(PixelAt(out, 5, 20), grey);
}

TEST(DropShadow, AFractionalPlaceholderRoundsHalvesToEven) {
  const QImage out = CutRaisedPanel(Gradient(60, 60), PlaceholderRect{2.5f, 3.5f, 10.5f, 6.5f}, 0.8f, 1, 1, 1);
  // R = round(17.5) = 18, S = round(15.5) = 16; the region starts at (2, 4).
  EXPECT_EQ(out.size(), QSize(18, 16));
  // Column 17 lies right of the panel and above the shadow, so it shows the background at picture
  // (2 + 17, 4 + 0).
  EXPECT_EQ(PixelAt(out, 17, 0), PixelAt(Gradient(60, 60), 19, 4));
}

TEST(PictureFromBitmap, TheDisplayFormatWithTheSamePixels) {
  const QImage dib = Gradient(7, 5, QImage::Format_BGR888);
  const QImage pic = ToDisplayFormat(dib);
  EXPECT_EQ(pic.format(), QImage::Format_RGB32);
  EXPECT_TRUE(SamePixels(pic, dib));
  EXPECT_TRUE(ToDisplayFormat(QImage()).isNull());
  // Copy24Bit turns an RGB32 picture into BGR888 with the same colours as the BGR888 gradient.
  EXPECT_EQ(Copy24Bit(Gradient(7, 5)).format(), QImage::Format_BGR888);
  EXPECT_TRUE(SamePixels(Copy24Bit(Gradient(7, 5)), dib));
  for (const auto& [depth, format] : {std::pair{32, QImage::Format_RGB32}, {24, QImage::Format_BGR888},
                                      {16, QImage::Format_RGB555}, {8, QImage::Format_Indexed8}}) {
    const QImage empty = BlankPicture(6, 4, depth);
    EXPECT_EQ(empty.format(), format);
    EXPECT_EQ(PixelAt(empty, 5, 3), (Rgb{0, 0, 0}));
  }
  // Depth 12 is not among the four mapped depths and gives a null picture.
  EXPECT_TRUE(BlankPicture(6, 4, 12).isNull());
}

}  // namespace
}  // namespace tessaron::test

namespace tessaron::test {
namespace {

// A skin-like background: a diagonal colour sweep with a checkerboard and rings, so that tinting,
// brightening and shadows are easy to judge by eye.
QImage SkinBackground(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool check = ((x / 20) + (y / 20)) % 2 == 0;
      // Rings 12 pixels wide by distance from the centre; odd rings halve green.
      const int ring = static_cast<int>(std::hypot(x - w / 2, y - h / 2)) / 12 % 2;
      // Red ramps across x and flips by XOR 40 on odd squares; blue is 120 or 180 by square. x x
      // 255 / w stays below 255 since x < w.
      img.setPixel(x, y, qRgb((x * 255 / w) ^ (check ? 0 : 40), (y * 255 / h) / (ring + 1), 120 + (check ? 60 : 0)));
    }
  return img;
}

TEST(Composition, ASkinPieceAndARaisedPanelSavedAsPng) {
  TempDir dir;
  const QImage background = SkinBackground(480, 320);
  QImage window = background.copy();
  // The list area is cut with an effect-0 amount of 60 and blended with the colour, then blitted
  // back where it was cut from.
  const QImage list = CutBlended(background, 20, 20, 200, 280, 0x00804000, 0, 60, 0);
  BitBlt(window, 20, 20, 200, 280, list, 0, 0);
  const PlaceholderRect placeholder{250, 30, 200, 240};
  // The panel is 207 x 249 and placed at the placeholder's corner, so it ends at (457, 279),
  // inside the 480 x 320 window.
  const QImage panel = CutRaisedPanel(background, placeholder, 0.8f, 1.2f, 1.2f, 1.2f);
  BitBlt(window, 250, 30, panel.width(), panel.height(), panel, 0, 0);

  const std::string file = dir / "composition.png";
  ASSERT_TRUE(window.save(QString::fromStdString(file), "PNG"));
  // PNG is lossless, so the file read back must match the window pixel for pixel.
  EXPECT_TRUE(SamePixels(QImage(QString::fromStdString(file)), window));
  // The tinted list and the lit panel differ from the background; the margins do not.
  EXPECT_NE(PixelAt(window, 100, 100), PixelAt(background, 100, 100));
  EXPECT_NE(PixelAt(window, 300, 100), PixelAt(background, 300, 100));
  EXPECT_EQ(PixelAt(window, 10, 10), PixelAt(background, 10, 10));
  // Setting this variable keeps a copy of the picture in that folder for viewing.
  if (const char* keep = std::getenv("TESSARON_KEEP_PICTURES"))
    window.save(QString::fromStdString(std::string(keep) + "/composition.png"), "PNG");
}

}  // namespace
}  // namespace tessaron::test
