/*
 * Tests the drawing surface's one-at-a-time slots. A surface made with Create holds either a
 * bitmap of its own from CreateBitmap or a caller's picture from SelectPicture, and Target points
 * at whichever is in force. Font, text alignment and colour selections likewise keep the first one
 * made until released. Fill, Rectangle and TextOut draw on the target, with colours given red in
 * the low byte.
 */
#include "graphics/DrawingSurface.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "GraphicsTestSupport.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

// An empty image passes, having no pixel to differ.
bool AllPixels(const QImage& img, Rgb c) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (!(PixelAt(img, x, y) == c)) return false;
  return true;
}

TEST(DrawingSurface, CreateBitmapInBothModes) {
  struct Case {
    int depth;
    bool malloc;
    QImage::Format format;
  };
  // With malloc set, 24 and 32 bits both give RGB32; without it each depth has a format of its
  // own.
  const Case cases[] = {{32, true, QImage::Format_RGB32},  {24, true, QImage::Format_RGB32},
                        {32, false, QImage::Format_RGB32}, {24, false, QImage::Format_BGR888},
                        {16, false, QImage::Format_RGB555}, {8, false, QImage::Format_Indexed8}};
  for (const Case& c : cases) {
    DrawingSurface dc;
    dc.Create();
    dc.CreateBitmap(10, 7, c.depth, c.malloc);
    EXPECT_TRUE(dc.bitmapCreated);
    EXPECT_EQ(dc.bitmapWidth, 10);
    EXPECT_EQ(dc.bitmapHeight, 7);
    EXPECT_EQ(dc.createdBitmap.format(), c.format) << c.depth << (c.malloc ? " allocation mode" : "");
    EXPECT_TRUE(AllPixels(dc.createdBitmap, {0, 0, 0}));
    EXPECT_EQ(dc.Target(), &dc.createdBitmap);
    dc.CreateBitmap(3, 3, 32, true);  // ignored while the first is selected
    EXPECT_EQ(dc.bitmapWidth, 10);
  }
}

TEST(DrawingSurface, CreateBitmapFailuresAreShownAndLeaveAnEmptySlot) {
  ScriptedPrompts prompts;
  DrawingSurface a, b, c;
  for (DrawingSurface* dc : {&a, &b, &c}) dc->Create();
  // Zero width fails in allocation mode; depth 12 and a width of 100000 fail in the other mode.
  a.CreateBitmap(0, 10, 32, true);
  b.CreateBitmap(10, 10, 12, false);
  c.CreateBitmap(100000, 10, 24, false);
  ASSERT_EQ(prompts.messages.size(), 3u);
  EXPECT_EQ(prompts.messages[0].text, "Error! CreateDIBitmap failed!");
  EXPECT_EQ(prompts.messages[1].text, "Error! CreateDIBSection failed! 16");  // EINVAL in hexadecimal
  EXPECT_EQ(prompts.messages[2].text, "Error! CreateDIBSection failed! 16");
  EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::Ok);
  for (DrawingSurface* dc : {&a, &b, &c}) {
    // A failed creation still takes the slot: bitmapCreated stays true with a null image, zero
    // size and no target.
    EXPECT_TRUE(dc->bitmapCreated);
    EXPECT_TRUE(dc->createdBitmap.isNull());
    EXPECT_EQ(dc->bitmapWidth, 0);
    EXPECT_EQ(dc->bitmapHeight, 0);
    EXPECT_EQ(dc->Target(), nullptr);
    dc->Fill(0xFFFFFF);  // nothing to fill, nothing breaks
  }
}

TEST(DrawingSurface, FillDcFillsTheCreatedBitmapOrTheSelectedPicture) {
  DrawingSurface dc;
  dc.Create();
  dc.CreateBitmap(12, 9, 24, false);
  dc.Fill(0x00336699);
  // 0x00336699 reads as red 0x99, green 0x66, blue 0x33.
  EXPECT_TRUE(AllPixels(dc.createdBitmap, {0x99, 0x66, 0x33}));

  QImage picture = Gradient(6, 5);
  {
    DrawingSurface onPicture;
    onPicture.Create();
    onPicture.SelectPicture(&picture);
    EXPECT_EQ(onPicture.bitmapWidth, 6);
    EXPECT_EQ(onPicture.bitmapHeight, 5);
    onPicture.Fill(0x000000FF);
  }
  // Released: the picture is the caller's, still valid and showing the fill.
  EXPECT_EQ(picture.size(), QSize(6, 5));
  EXPECT_TRUE(AllPixels(picture, {255, 0, 0}));
}

TEST(DrawingSurface, OneBitmapSlotAndGuardedSelections) {
  // Only the first selection holds, and a bitmap cannot be created while a picture is selected.
  QImage first = Uniform(4, 4, {1, 1, 1}), second = Uniform(8, 8, {2, 2, 2});
  DrawingSurface dc;
  dc.Create();
  dc.SelectPicture(&first);
  dc.SelectPicture(&second);  // the first stays selected
  EXPECT_EQ(dc.Target(), &first);
  EXPECT_EQ(dc.bitmapWidth, 4);
  dc.CreateBitmap(5, 5, 32, true);  // the slot is taken
  EXPECT_FALSE(dc.bitmapCreated);
  dc.UnselectPicture();
  EXPECT_FALSE(dc.pictureSelected);
  EXPECT_EQ(dc.Target(), nullptr);
  dc.UnselectPicture();  // nothing in force: nothing happens
  dc.SelectPicture(&second);
  EXPECT_EQ(dc.Target(), &second);
  dc.UnselectPicture();
  dc.CreateBitmap(5, 5, 32, true);
  EXPECT_TRUE(dc.bitmapCreated);
  dc.DeleteBitmap();
  EXPECT_FALSE(dc.bitmapCreated);
  EXPECT_TRUE(dc.createdBitmap.isNull());
  EXPECT_EQ(dc.Target(), nullptr);
  // After Destroy, selecting a picture has no effect.
  dc.Destroy();
  EXPECT_FALSE(dc.created);
  dc.SelectPicture(&first);
  EXPECT_EQ(dc.Target(), nullptr);  // no surface, no drawing
}

TEST(DrawingSurface, TextAlignAndColourKeepTheFirstSettingAndRestoreThePrevious) {
  DrawingSurface dc;
  dc.Create();
  dc.SetTextAlign(kAlignRight);
  dc.SetTextAlign(kAlignCentre);
  // The first alignment stays until released; restoring returns to left and top, and a second
  // restore changes nothing.
  EXPECT_EQ(dc.TextAlignment(), kAlignRight);
  dc.RestoreTextAlign();
  EXPECT_FALSE(dc.textAlignSet);
  EXPECT_EQ(dc.TextAlignment(), kAlignLeft | kAlignTop);
  dc.RestoreTextAlign();
  EXPECT_EQ(dc.TextAlignment(), kAlignLeft | kAlignTop);

  dc.SelectForeColour(0x0000FF);
  dc.SelectForeColour(0x00FF00);
  // Colours work the same way: the first stays, and release leaves 0.
  EXPECT_EQ(dc.ForeColour(), 0x0000FFu);
  dc.UnselectForeColour();
  EXPECT_FALSE(dc.colourSelected);
  EXPECT_EQ(dc.ForeColour(), 0u);
}

TEST(DrawingSurface, FontsAreSizedByRoundedPointsAt96PixelsPerInch) {
  // Points are rounded to whole points, halves to the even one, then scaled by 96/72 and rounded:
  // 8.5 gives 8, then 10.67, so 11; 9.5 and 10.5 both give 10, then 13.33, so 13.
  for (const auto& [points, pixels] : {std::pair{8.25, 11}, {8.5, 11}, {9.5, 13}, {10.5, 13}, {12.0, 16}, {7.0, 9}})
    EXPECT_EQ(DrawingSurface::FontPixelHeight(points), pixels) << points;

  QFont tahoma("A very long face name that goes on past thirty-one characters");
  tahoma.setPointSizeF(8.25);
  tahoma.setBold(true);
  tahoma.setItalic(true);
  DrawingSurface dc;
  dc.Create();
  dc.ReSelectFont(&tahoma);  // nothing selected yet: does nothing
  EXPECT_FALSE(dc.fontSelected);
  dc.SelectFont(nullptr);
  EXPECT_FALSE(dc.fontSelected);
  dc.SelectFont(&tahoma);
  EXPECT_TRUE(dc.fontSelected);
  EXPECT_EQ(dc.CurrentFont().pixelSize(), 11);
  // The face name is cut to 31 characters.
  EXPECT_EQ(dc.CurrentFont().family().size(), 31);
  EXPECT_EQ(dc.CurrentFont().weight(), QFont::Bold);
  EXPECT_TRUE(dc.CurrentFont().italic());
  QFont big("Arial");
  big.setPointSize(20);
  dc.SelectFont(&big);  // ignored: one of its own is selected
  EXPECT_EQ(dc.CurrentFont().pixelSize(), 11);
  dc.ReSelectFont(&big);
  // ReSelectFont replaces the font in force: 20 points times 96/72 is 26.67, so 27 pixels.
  EXPECT_EQ(dc.CurrentFont().pixelSize(), 27);
  dc.UnselectFont();
  EXPECT_FALSE(dc.fontSelected);
  // Released, the surface falls back to the application's font.
  EXPECT_EQ(dc.CurrentFont(), QGuiApplication::font());
}

TEST(DrawingSurface, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
    QImage canvas = Uniform(8, 8, {9, 9, 9}, format);
    DrawingSurface dc;
    dc.Create();
    dc.SelectPicture(&canvas);
    // Pen 0x0000FF is red and brush 0xFF0000 blue.
    dc.CreatePen(kPenSolid, 0x0000FF);
    dc.CreateBrush(0xFF0000);
    dc.Rectangle(1, 2, 6, 7);  // pixels 1..5 by 2..6
    // Right and bottom are exclusive: a one-pixel red outline runs along the edge and blue fills
    // the inside.
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= 1 && x <= 5 && y >= 2 && y <= 6;
        const bool edge = inside && (x == 1 || x == 5 || y == 2 || y == 6);
        const Rgb expected = !inside ? Rgb{9, 9, 9} : edge ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
        ASSERT_EQ(PixelAt(canvas, x, y), expected) << x << "," << y << " format " << format;
      }
    }
    dc.DeletePen();
    dc.CreatePen(kPenNone, 0);
    // With no pen, the brush alone colours pixel 0,0 and stops short of x 2.
    dc.Rectangle(0, 0, 2, 1);
    EXPECT_EQ(PixelAt(canvas, 0, 0), (Rgb{0, 0, 255}));  // no outline: the brush alone
    EXPECT_EQ(PixelAt(canvas, 2, 0), (Rgb{9, 9, 9}));
    EXPECT_EQ(canvas.format(), format);
  }
}

TEST(DrawingSurface, TextIsDrawnWithoutABackgroundAtItsReferencePoint) {
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_BGR888}) {
    QImage canvas = Uniform(120, 40, {0, 0, 0}, format);
    QFont font("Liberation Sans");
    font.setPointSizeF(12);
    DrawingSurface dc;
    dc.Create();
    dc.SelectPicture(&canvas);
    dc.SelectFont(&font);
    dc.SelectForeColour(0xFFFFFF);
    dc.SetTextAlign(kAlignRight);
    const QString text = "Tessaron";
    dc.TextOut(100, 5, text);
    int lit = 0, minX = 1000, maxX = -1, minY = 1000;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x)
        if (PixelAt(canvas, x, y).r > 128) {
          ++lit;
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
        }
    EXPECT_GT(lit, 20) << "format " << format;
    EXPECT_LE(maxX, 100);  // right-aligned: the text ends at the reference point
    // The leftmost lit pixel lies within the measured text width of the reference point, one pixel
    // to spare.
    EXPECT_GE(minX, 100 - dc.TextExtent(text).width() - 1);
    EXPECT_GE(minY, 5);    // top-aligned: nothing above it
    EXPECT_EQ(PixelAt(canvas, 0, 0), (Rgb{0, 0, 0}));  // transparent: no box behind the text
  }
}

}  // namespace
}  // namespace tessaron::test
