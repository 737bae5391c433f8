// The main window on a screen of 1920 x 1080 units with two device pixels to the unit, and a
// plain screen of 1024 x 768 beside it (the test program's screens, set in its platform's
// configuration): the first start's choice, drawing at the screen's resolution, and the maximise
// button.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "controls/SkinButton.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/InfoPanel.h"
#include "mainwindow/NameStrip.h"
#include "mainwindow/ScaleRig.h"
#include "mainwindow/SearchField.h"
#include "support/QtTestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

QScreen* ScreenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == name) return screen;
  ADD_FAILURE() << "no screen " << name;
  return QGuiApplication::primaryScreen();
}

// A new window opens on the wide screen. Four fifths of 1920 x 1080 is 1536 x 864: 150 %
// (906 x 681) fits, 200 % is 908 high.
TEST(MainWindowScreen, TheFirstStartTakesTheLargestScaleThatFitsAndKeepsIt) {
  ScaleRig r(0);
  EXPECT_EQ(r.w->size(), QSize(906, 681));
  EXPECT_EQ(ReadSetting("Skin", "Scale"), "150");
}

// Every skinned control is drawn at the screen's resolution: its picture has sharp edges inside
// the two-pixel blocks a picture doubled from the window's units would be made of. The same holds
// for a window opened on the plain screen and then moved to the dense one.
void ExpectDrawnAtTwoPixelsToTheUnit(ScaleRig& r) {
  ASSERT_EQ(r.w->devicePixelRatioF(), 2.0);
  const std::pair<const char*, QWidget*> controls[] = {{"list", r.w->List()},
                                                       {"name", r.w->Name()},
                                                       {"status strip", r.w->Info()},
                                                       {"search field", r.w->Search()},
                                                       {"Run!", r.w->Button("cCbRun")}};
  for (const auto& [name, control] : controls) {
    const QImage shown = control->grab().toImage();
    ASSERT_EQ(shown.size(), control->size() * 2) << name;
    EXPECT_GT(StrongEdges(shown, true), StrongEdges(shown) / 8)
        << name << ": " << StrongEdges(shown, true) << " of " << StrongEdges(shown) << " inside blocks";
  }
}

TEST(MainWindowScreen, TheWindowIsDrawnAtTheScreensResolution) {
  ScaleRig r(100);
  ExpectDrawnAtTwoPixelsToTheUnit(r);
}

TEST(MainWindowScreen, AWindowMovedToADenserScreenIsDrawnAtItsResolution) {
  QScreen* wide = ScreenNamed("wide");
  ScaleRig r(100, ScreenNamed("plain"));
  ASSERT_EQ(r.w->devicePixelRatioF(), 1.0);
  const QPoint there = wide->geometry().topLeft() + QPoint(40, 40);
  r.w->move(there);
  QApplication::processEvents();
  ASSERT_EQ(r.w->screen(), wide);
  ExpectDrawnAtTwoPixelsToTheUnit(r);
  EXPECT_EQ(r.w->pos(), there);  // left where the user put it
}

// The maximise button switches to the largest scale the whole work area holds and back; the
// user's own choice in Tessaron.ini stays.
TEST(MainWindowScreen, TheMaximiseButtonSwitchesToTheLargestScaleThatFitsAndBack) {
  ScaleRig r(150);
  const QRect area = r.w->screen()->availableGeometry();
  ClickAt(r.w.get(), r.ScaledCentre("cCbRestore"));
  EXPECT_EQ(r.w->size(), QSize(1208, 908));
  EXPECT_TRUE(area.contains(r.w->geometry()));
  EXPECT_EQ(r.w->Button("cCbRestore")->Caption(), "2");  // the restore glyph
  EXPECT_EQ(r.w->List()->size(), r.Placed("shpList").size() * 2);
  ClickAt(r.w.get(), r.ScaledCentre("cCbRestore"));
  EXPECT_EQ(r.w->size(), QSize(906, 681));
  EXPECT_EQ(r.w->Button("cCbRestore")->Caption(), "1");
  EXPECT_EQ(ReadSetting("Skin", "Scale"), "150");
}
