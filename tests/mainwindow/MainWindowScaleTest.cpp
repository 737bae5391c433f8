// The main window at the scales a user chooses, as the user meets it: clicks land where the
// controls are shown, text is drawn at the size it is shown, and set-up's choice is kept.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QTest>

#include "controls/SkinButton.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/NameStrip.h"
#include "mainwindow/ScaleRig.h"
#include "setup/SetupWindow.h"
#include "support/QtTestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

// At 200 % the window is twice the skin's size and the pointer finds every control at twice its
// skin position: a click on a button's scaled centre presses it, one on a row selects that row.
TEST(MainWindowScale, AtTwiceTheScaleClicksLandWhereTheControlsAreShown) {
  ScaleRig r(200);
  EXPECT_EQ(r.w->size(), QSize(1208, 908));
  ClickAt(r.w.get(), r.ScaledCentre("cCbViewRoms"));
  EXPECT_TRUE(r.w->ViewRomsMenu()->isVisible());
  r.w->ViewRomsMenu()->close();
  const QRect list = r.Placed("shpList");
  ClickAt(r.w.get(), r.Scaled(QPointF(list.center().x(), list.top() + 3.5 * r.w->List()->RowHeight())));
  EXPECT_EQ(r.w->List()->Current(), 3);
  EXPECT_EQ(r.w->Name()->Text(), "Pac-Man (Midway)");
}

// Text at 200 % is drawn at the size it is shown, not enlarged from the 100 % picture: the list
// shows far more sharp edges than the 100 % list stretched to the same size.
TEST(MainWindowScale, TextAtTwiceTheScaleIsDrawnSharp) {
  QImage at100, at200;
  {
    ScaleRig r(100);
    at100 = r.w->List()->grab().toImage();
  }
  {
    ScaleRig r(200);
    at200 = r.w->List()->grab().toImage();
  }
  ASSERT_EQ(at200.size(), at100.size() * 2);
  const QImage stretched = at100.scaled(at200.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_GT(StrongEdges(at200), 2 * StrongEdges(stretched))
      << StrongEdges(at200) << " sharp edges against " << StrongEdges(stretched);
}

// The size chosen in set-up is kept in Tessaron.ini and the window takes it as set-up closes.
TEST(MainWindowScale, SetupChoosesTheScale) {
  ScaleRig r(100);
  WhenShown<SetupWindow>([](SetupWindow& s) {
    Click(s.pageButtons[3]);  // Skin
    ASSERT_EQ(s.scaleList->currentText(), "100 %");
    s.scaleList->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(s.scaleList, Qt::Key_Down);
    EXPECT_EQ(s.scaleList->currentText(), "200 %");
    Click(s.okButton);
  });
  ClickAt(r.w.get(), r.ScaledCentre("cCbSetup"));
  EXPECT_EQ(ReadSetting("Skin", "Scale"), "200");
  EXPECT_EQ(r.w->size(), QSize(1208, 908));
  EXPECT_EQ(r.w->List()->grab().size(), r.Placed("shpList").size() * 2);
}
