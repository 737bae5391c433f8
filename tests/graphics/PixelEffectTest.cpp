#include "graphics/PixelEffect.h"

#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/PictureEffects.h"

namespace tessaron::test {
namespace {

struct ByteCase {
  int effect, amount, first, second, expected;
};

TEST(ApplyPixelEffect, ArithmeticPerEffectAndAmount) {
  const ByteCase cases[] = {
      {kEffectBrighten, 0, 9, 100, 100},    // amount 0: the plain picture (fades start here)
      {kEffectBrighten, 59, 9, 100, 136},   // 100 + 155 * 59 / 255 = 135.86
      {kEffectBrighten, 255, 9, 100, 255},
      {kEffectBrighten, 45, 9, 255, 255},
      {kEffectDarken, 50, 9, 200, 161},     // 200 * 205 / 255 = 160.78
      {kEffectDarken, 255, 9, 200, 0},
      {kEffectDarken, 0, 9, 200, 200},
      {kEffectBlend, 50, 255, 0, 205},      // 255 * 205 / 255
      {kEffectBlend, 50, 0, 100, 20},       // 100 * 50 / 255 = 19.6
      {kEffectBlend, 128, 200, 100, 150},   // (200 * 127 + 100 * 128) / 255 = 149.8
      {kEffectCopy, 0, 77, 100, 77},
      {kEffectCopy, 200, 77, 100, 77},
      {4, 200, 77, 100, 100},               // unknown effects change nothing
      {-1, 200, 77, 100, 100},
      {kEffectDarken, 256, 9, 200, 200},    // only the low eight bits count: 256 acts as 0
      {kEffectDarken, 511, 9, 200, 0},      // ... and 511 as 255
      {kEffectDarken, -1, 9, 200, 200},     // a negative amount darkens by nothing
  };
  for (const ByteCase& c : cases) {
    const QImage first = Uniform(3, 2, {c.first, c.first, c.first}, QImage::Format_BGR888);
    QImage second = Uniform(3, 2, {c.second, c.second, c.second}, QImage::Format_BGR888);
    ApplyPixelEffect(first, 0, 0, 9, 2, second, 0, 0, c.effect, c.amount);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(PixelAt(second, x, y), (Rgb{c.expected, c.expected, c.expected}))
            << "effect " << c.effect << " amount " << c.amount << " at " << x << "," << y;
    EXPECT_EQ(PixelAt(first, 0, 0).r, c.first) << "the first image is never changed";
  }
}

TEST(ApplyPixelEffect, RowsCountFromTheBottomAndTheBlockIsCutToBothImages) {
  const QImage first = Gradient(4, 5, QImage::Format_BGR888);
  QImage second = Uniform(6, 4, {1, 2, 3}, QImage::Format_BGR888);
  // The bottom two rows of first, columns 1..2, go to rows 2..3 from the bottom of second (its top
  // two rows), columns 3..4.
  ApplyPixelEffect(first, 1, 0, 6, 2, second, 3, 2, kEffectCopy, 0);
  EXPECT_EQ(PixelAt(second, 3, 1), PixelAt(first, 1, 4));
  EXPECT_EQ(PixelAt(second, 4, 1), PixelAt(first, 2, 4));
  EXPECT_EQ(PixelAt(second, 3, 0), PixelAt(first, 1, 3));
  EXPECT_EQ(PixelAt(second, 5, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(PixelAt(second, 2, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(PixelAt(second, 3, 2), (Rgb{1, 2, 3}));

  // Blocks reaching past either image, and rows that do not exist, are left out.
  QImage small = Uniform(2, 2, {50, 50, 50}, QImage::Format_BGR888);
  ApplyPixelEffect(first, 3, 3, 300, 40, small, 1, 1, kEffectCopy, 0);
  EXPECT_EQ(PixelAt(small, 1, 0), PixelAt(first, 3, 1));
  EXPECT_EQ(PixelAt(small, 0, 0), (Rgb{50, 50, 50}));
  EXPECT_EQ(PixelAt(small, 1, 1), (Rgb{50, 50, 50}));
  ApplyPixelEffect(first, 0, -7, 300, 3, small, 0, 0, kEffectCopy, 0);  // no crash, rows -7..-5 don't exist
  EXPECT_EQ(PixelAt(small, 0, 1), (Rgb{50, 50, 50}));
}

TEST(ApplyPixelEffect, BrightenAndDarkenChangeTheSecondImageFromItsOwnPixels) {
  // The drop shadow passes one image with the first at row 0 and the second at row 9: the panel
  // must be lit where it is, not moved.
  QImage img = Gradient(4, 12, QImage::Format_BGR888);
  const QImage before = img.copy();
  ApplyPixelEffect(img, 0, 0, 12, 3, img, 0, 9, kEffectDarken, 255);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(PixelAt(img, x, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(img, x, 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(PixelAt(img, x, 3), PixelAt(before, x, 3));
    EXPECT_EQ(PixelAt(img, x, 11), PixelAt(before, x, 11));
  }
}

TEST(ApplyPixelEffect, WidthInBytesNeedNotCoverWholePixels) {
  QImage img = Uniform(3, 1, {200, 200, 200}, QImage::Format_BGR888);
  ApplyPixelEffect(img, 0, 0, 4, 1, img, 0, 0, kEffectDarken, 255);  // pixel 0 and the blue byte of pixel 1
  EXPECT_EQ(PixelAt(img, 0, 0), (Rgb{0, 0, 0}));
  EXPECT_EQ(PixelAt(img, 1, 0), (Rgb{200, 200, 0}));
  EXPECT_EQ(PixelAt(img, 2, 0), (Rgb{200, 200, 200}));
}

struct DeriveCase {
  float level;
  int amount, effect;
  std::optional<AlphaEffect> expected;
};

TEST(DeriveAlphaEffect, WorkedLevelsAmountsAndExplicitEffects) {
  const DeriveCase cases[] = {
      {1.5f, 0, -1, AlphaEffect{0, 45}},  {1.4f, 0, -1, AlphaEffect{0, 59}},  {1.2f, 0, -1, AlphaEffect{0, 87}},
      {1.1f, 0, -1, AlphaEffect{0, 101}}, {0.9f, 0, -1, AlphaEffect{1, 25}},  {0.85f, 0, -1, AlphaEffect{1, 37}},
      {0.8f, 0, -1, AlphaEffect{1, 50}},  {0.5f, 0, -1, AlphaEffect{1, 126}}, {0.0f, 0, -1, AlphaEffect{1, 254}},
      {3.0f, 0, -1, AlphaEffect{0, 1}},     // round(420) is past 255: 254 stands in
      {1.5f, 10, -1, AlphaEffect{0, 10}},   // a given amount wins over the level's
      {0.5f, 300, 7, AlphaEffect{1, 300}},  // effect 7 is no explicit effect
      {1.0f, 120, 0, AlphaEffect{0, 120}},  // explicit effect: used whatever the level
      {1.0f, 256, 1, AlphaEffect{1, 256}},  // ApplyPixelEffect keeps the low eight bits
      {0.5f, 0, 3, AlphaEffect{3, 0}},
      {1.0f, 0, -1, std::nullopt},          // level 1: ApplyPixelEffect is not called
      {1.0f, 50, 4, std::nullopt},
  };
  for (const DeriveCase& c : cases) {
    EXPECT_EQ(DeriveAlphaEffect(c.level, c.amount, c.effect), c.expected)
        << "level " << c.level << " amount " << c.amount << " effect " << c.effect;
  }
}

}  // namespace
}  // namespace tessaron::test
