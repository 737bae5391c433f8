/*
 * Tests the skinned check box with real Qt events. The mouse and the space bar toggle the value
 * and raise the box's signals. A drag out while the button is held cancels the press. When
 * disabled, the box greys its caption and ignores input. Further tests check drawing on the back
 * colour with focus dots, a container picture showing through, and the minimum size. Host places a
 * 150 by 20 box inside a shown window so that painting and focus work.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <QTest>

#include "controls/SkinCheckBox.h"

using namespace tessaron;

namespace {
struct Host {
  QWidget window;
  SkinCheckBox* box;
  Host() {
    window.resize(200, 60);
    box = new SkinCheckBox(&window);
    box->setGeometry(10, 10, 150, 20);
    box->SetCaption("Scanlines");
    window.show();
  }
};
}  // namespace

// The value starts at 0, and each press and release inside flips it, giving 1, 0, 1. Pressed is
// true only between press and release, and each cycle raises one MouseDown, one MouseUp and one
// Click.
TEST(SkinCheckBox, MouseClickInsideTogglesAndRaisesItsEvents) {
  Host h;
  QSignalSpy down(h.box, &SkinCheckBox::MouseDown), up(h.box, &SkinCheckBox::MouseUp), click(h.box, &SkinCheckBox::Click);
  for (int expected : {1, 0, 1}) {
    QTest::mousePress(h.box, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_TRUE(h.box->Pressed());
    QTest::mouseRelease(h.box, Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(h.box->Value(), expected);
    EXPECT_FALSE(h.box->Pressed());
  }
  EXPECT_EQ(down.count(), 3);
  EXPECT_EQ(up.count(), 3);
  EXPECT_EQ(click.count(), 3);
}

// x = 190 lies beyond the box's 150-pixel width, so the pointer is outside.
TEST(SkinCheckBox, PressInsideMoveOutReleaseLeavesTheValueAndUnpushesTheGlyph) {
  Host h;
  QSignalSpy click(h.box, &SkinCheckBox::Click), exits(h.box, &SkinCheckBox::MouseExit);
  QTest::mouseMove(h.box, QPoint(5, 10));
  QTest::mousePress(h.box, Qt::LeftButton, {}, QPoint(5, 10));
  ASSERT_TRUE(h.box->Pressed());
  // While the button is held the box keeps the pointer: moves outside still reach it.
  QMouseEvent move(QEvent::MouseMove, QPointF(190, 10), h.box->mapToGlobal(QPointF(190, 10)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  // The event is built by hand so that it carries the held left button in its button state.
  QApplication::sendEvent(h.box, &move);
  EXPECT_FALSE(h.box->Pressed());
  EXPECT_FALSE(h.box->PointerOver());
  EXPECT_EQ(exits.count(), 1);
  // A release outside the box after the press was cancelled neither toggles the value nor clicks.
  QTest::mouseRelease(h.box, Qt::LeftButton, {}, QPoint(190, 10));
  EXPECT_EQ(h.box->Value(), 0);
  EXPECT_EQ(click.count(), 0);
}

// The space bar only pushes the glyph on press, and the value flips on release; two full presses
// give two of each signal and end back at 0.
TEST(SkinCheckBox, SpaceTogglesOncePerPressAndRelease) {
  Host h;
  h.box->setFocus();
  QSignalSpy keyDown(h.box, &SkinCheckBox::KeyDown), keyUp(h.box, &SkinCheckBox::KeyUp), click(h.box, &SkinCheckBox::Click);
  QTest::keyPress(h.box, Qt::Key_Space);
  EXPECT_TRUE(h.box->Pressed());
  EXPECT_EQ(h.box->Value(), 0);
  QTest::keyRelease(h.box, Qt::Key_Space);
  EXPECT_EQ(h.box->Value(), 1);
  QTest::keyClick(h.box, Qt::Key_Space);
  EXPECT_EQ(h.box->Value(), 0);
  EXPECT_EQ(keyDown.count(), 2);
  EXPECT_EQ(keyUp.count(), 2);
  EXPECT_EQ(click.count(), 2);
  // Another key neither toggles nor clicks.
  QTest::keyClick(h.box, Qt::Key_A);
  EXPECT_EQ(h.box->Value(), 0);
  EXPECT_EQ(click.count(), 2);
}

TEST(SkinCheckBox, DisabledBoxGreysItsCaptionAndIgnoresInput) {
  Host h;
  // The first colour is the caption colour, and 0x00FF00 is pure green in either byte order; the
  // glow and back colours stay as they were.
  h.box->SetColours(0x00FF00, h.box->GlowColour(), h.box->BackColour());
  QSignalSpy changed(h.box, &SkinCheckBox::EnabledChanged);
  h.box->setEnabled(false);
  ASSERT_EQ(changed.count(), 1);
  // EnabledChanged fires once and carries the new state, false.
  EXPECT_FALSE(changed.first().first().toBool());
  // The caption's pixels are the disabled grey, none is the enabled colour.
  const QImage& s = h.box->Surface();
  bool grey = false, green = false;
  for (int y = 0; y < s.height(); ++y)
    for (int x = SkinCheckBox::kCaptionLeft; x < s.width(); ++x) {
      // 0xDF grey is the disabled caption colour; only columns from kCaptionLeft onward are
      // scanned, so the glyph is not counted.
      grey |= s.pixel(x, y) == qRgb(0xDF, 0xDF, 0xDF);
      green |= s.pixel(x, y) == qRgb(0, 0xFF, 0);
    }
  EXPECT_TRUE(grey);
  EXPECT_FALSE(green);
  h.box->SetValue(0);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 10), h.box->mapToGlobal(QPointF(5, 10)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 10), h.box->mapToGlobal(QPointF(5, 10)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  // Events go straight to the widget, yet the disabled box still leaves the value at 0.
  QApplication::sendEvent(h.box, &press);
  QApplication::sendEvent(h.box, &release);
  EXPECT_EQ(h.box->Value(), 0);
}

TEST(SkinCheckBox, WithoutPictureTheBoxIsOnBackColourAndFocusDotsUseItsInverse) {
  Host h;
  // The colour is 0x00BBGGRR, so 0x203040 is red 0x40, green 0x30 and blue 0x20; its inverse is
  // each channel taken from 255: 0xBF, 0xCF, 0xDF.
  h.box->SetColours(h.box->ForeColour(), h.box->GlowColour(), 0x203040);  // 0x00BBGGRR
  h.box->SetDrawPicture(false);
  h.box->setFocus();
  QApplication::processEvents();
  h.box->ForceRedraw();
  const QImage& s = h.box->Surface();
  const QRgb back = qRgb(0x40, 0x30, 0x20), inverse = qRgb(0xBF, 0xCF, 0xDF);
  EXPECT_EQ(s.pixel(s.width() - 2, 1), back);
  // y0 is the glyph's top, rounded from half the box height minus half the glyph height. The focus
  // dots at columns 17 and 19 and at row y0+2 fall on every other pixel.
  const int y0 = static_cast<int>(std::nearbyint(h.box->height() / 2.0 - h.box->GlyphHeight() / 2.0));
  EXPECT_EQ(s.pixel(17, y0), inverse);
  EXPECT_EQ(s.pixel(19, y0), inverse);
  EXPECT_EQ(s.pixel(17, y0 + 2), inverse);
}

// The skin is larger than the box and a single flat colour, so any copied pixel must equal it.
TEST(SkinCheckBox, CheckedGlyphDiffersFromClearAndPictureShowsThrough) {
  QWidget window;
  window.resize(200, 60);
  QImage skin(200, 60, QImage::Format_RGB32);
  skin.fill(qRgb(10, 200, 30));
  auto* box = new SkinCheckBox(&window);
  box->setGeometry(10, 10, 150, 20);
  box->SetContainerPicture(&skin);
  window.show();
  QApplication::processEvents();
  ASSERT_TRUE(box->BackgroundAvailable());
  const QImage clear = box->Surface();
  EXPECT_EQ(clear.pixel(clear.width() - 3, 2), qRgb(10, 200, 30));  // ColourSkew 1 copies the skin
  box->SetValue(1);
  EXPECT_NE(box->Surface(), clear);
  EXPECT_EQ(box->Value(), 1);
  // SetValue treats only 1 as checked.
  box->SetValue(7);  // any value other than 1 clears
  EXPECT_EQ(box->Value(), 0);
}

TEST(SkinCheckBox, TooSmallBoxIsWidenedAndHeightenedToItsMinimum) {
  QWidget window;
  auto* box = new SkinCheckBox(&window);
  box->resize(10, 2);
  // A 10 by 2 request grows to 13 wide and to the glyph's height.
  EXPECT_EQ(box->width(), 13);
  EXPECT_EQ(box->height(), box->GlyphHeight());
  EXPECT_GT(box->GlyphHeight(), 5);
}
