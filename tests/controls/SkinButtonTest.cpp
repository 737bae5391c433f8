#include <gtest/gtest.h>

#include <QTest>

#include "controls/SkinButton.h"

using namespace tessaron;

TEST(SkinButton, AccessKeyFromTheAmpersand) {
  SkinButton b;
  b.SetCaption("E&xit");
  EXPECT_EQ(b.AccessKey(), QChar('x'));
  b.SetCaption("Exit&");
  EXPECT_TRUE(b.AccessKey().isNull());
}

TEST(SkinButton, FocusDotsSitOnRows4And26AndColumns4And96) {
  QWidget host;
  host.resize(200, 100);
  SkinButton b(&host);
  b.setGeometry(0, 0, 100, 30);
  ButtonLook look;
  look.backColour = 0x000000;
  look.textColour = 0x000000;  // dots in white
  look.useBevels = false;
  b.SetLook(look);
  host.show();
  b.setFocus();
  QApplication::processEvents();
  b.ForceRedraw();
  const QImage& s = b.Surface();
  ASSERT_EQ(s.size(), QSize(100, 30));
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  EXPECT_EQ(s.pixel(4, 4), white);
  EXPECT_EQ(s.pixel(6, 4), white);
  EXPECT_EQ(s.pixel(5, 4), black);
  EXPECT_EQ(s.pixel(4, 26), white);
  EXPECT_EQ(s.pixel(96, 5), white);
  EXPECT_EQ(s.pixel(96, 25), white);
  EXPECT_EQ(s.pixel(98, 4), black);
  EXPECT_EQ(s.pixel(4, 28), black);
}

TEST(SkinButton, RealMouseClickThroughQt) {
  QWidget host;
  host.resize(200, 100);
  SkinButton b(&host);
  b.setGeometry(10, 10, 80, 24);
  b.SetCaption("Run!");
  host.show();
  int clicks = 0;
  QObject::connect(&b, &SkinButton::Click, [&] { ++clicks; });
  QTest::mouseMove(&b, QPoint(20, 10));
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(b.ButtonState(), 3);
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 10), 100);
  EXPECT_EQ(clicks, 1);
  QTest::keyClick(&b, Qt::Key_Return);
  EXPECT_EQ(clicks, 2);
}
