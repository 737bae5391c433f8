#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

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

namespace {
// A "Run!" button on a window of its own.
struct RunButton {
  QWidget host;
  SkinButton& b = *new SkinButton(&host);
  RunButton() {
    host.resize(200, 100);
    b.setGeometry(10, 10, 80, 24);
    b.SetCaption("Run!");
  }
};
}  // namespace

TEST(SkinButton, RealMouseClickThroughQt) {
  RunButton r;
  SkinButton& b = r.b;
  r.host.show();
  int clicks = 0;
  QObject::connect(&b, &SkinButton::Click, [&] { ++clicks; });
  QTest::mouseMove(&b, QPoint(20, 10));
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(b.ButtonState(), 3);
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 10), 100);
  EXPECT_EQ(clicks, 1);
}

// Enter on the focused button returns at once: the window goes on taking events while the
// pressed and then the released look show, and the click comes after them.
TEST(SkinButton, KeyboardClickShowsItsLooksWithoutHoldingTheWindow) {
  RunButton r;
  SkinButton& b = r.b;
  ButtonLook look;
  look.backColour = 0x302010;
  look.lowLight = 0x808080;
  b.SetLook(look);
  r.host.show();
  b.setFocus();
  QApplication::processEvents();
  const auto corner = [&b] { return b.grab().toImage().pixelColor(0, 0); };
  const QColor normal = corner();
  ASSERT_EQ(normal, QColor(0x10, 0x20, 0x30));

  std::vector<std::string> order;
  QObject::connect(&b, &SkinButton::Click, [&] { order.push_back("click"); });
  QTimer::singleShot(5, [&] { order.push_back("timer"); });
  QTest::keyClick(&b, Qt::Key_Return);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(corner(), QColor(0x80, 0x80, 0x80));  // the sunken bevel of the pressed look
  ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, 2000));
  EXPECT_EQ(order, (std::vector<std::string>{"timer", "click"}));
  EXPECT_EQ(corner(), normal);  // the pointer is not over the button

  // A second Enter while the first is showing its looks ends the first at once.
  QTest::keyClick(&b, Qt::Key_Return);
  QTest::keyClick(&b, Qt::Key_Return);
  EXPECT_EQ(order.size(), 3u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 4; }, 2000));
}
