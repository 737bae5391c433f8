#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

#include "controls/SkinButton.h"
#include "dialogs/QtPrompts.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/NameStrip.h"
#include "mainwindow/TickerStrip.h"
#include "mainwindow/MainWindow.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "support/ReadyMainWindow.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

namespace {
const std::string kAssets = std::string(TESSARON_SOURCE_DIR) + "/assets";

// A main window over a small catalogue, skinned with the default skin, shown and ready.
struct MainRig {
  ProgramHome home;
  ScriptedPrompts scripted;
  QtPrompts prompts;
  std::unique_ptr<MainWindow> w;

  explicit MainRig(const std::string& skinIni = "") {
    std::filesystem::copy(kAssets + "/Bitmaps", home / "Bitmaps", std::filesystem::copy_options::recursive);
    if (!skinIni.empty()) WriteFile(home / "Bitmaps/original/skin.ini", skinIni);
    w = std::make_unique<MainWindow>(prompts);
    SetPrompts(&scripted);  // questions go to the script, not to real boxes
    std::vector<GameRecord> roms;
    const char* names[][2] = {{"asteroid", "Asteroids"},     {"bublbobl", "Bubble Bobble"},
                              {"galaxian", "Galaxian"},      {"pacman", "Pac-Man"},
                              {"sf2", "Street Fighter II"},  {"strider", "Strider"},
                              {"1942", "1942"},              {"zaxxon", "Zaxxon"}};
    for (auto& n : names) {
      GameRecord g;
      g.romName = n[0];
      g.description = n[1];
      roms.push_back(g);
    }
    roms[5].isClone = true;
    for (int i = 0; i < 60; ++i) {
      GameRecord g;
      g.romName = "zz" + std::to_string(i);
      g.description = "Zzz filler " + std::to_string(100 + i);
      roms.push_back(g);
    }
    w->Roms().Assign(roms);
    ShowReadyMainWindow(*w, home / "Bitmaps/original/skin.ini");
  }
  ~MainRig() { SetPrompts(&scripted); }
  void Key(Qt::Key k, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w.get(), &e);
  }
  int Current() const { return w->List()->Current(); }
};
}  // namespace

TEST(MainWindow, NavigationKeysStopAtTheEnds) {
  MainRig r;
  ASSERT_TRUE(r.w->isVisible());
  EXPECT_EQ(r.Current(), 0);
  r.Key(Qt::Key_Up);
  EXPECT_EQ(r.Current(), 0);
  r.Key(Qt::Key_Down);
  EXPECT_EQ(r.Current(), 1);
  r.Key(Qt::Key_End);
  EXPECT_EQ(r.Current(), 67);
  r.Key(Qt::Key_Down);
  EXPECT_EQ(r.Current(), 67);
  r.Key(Qt::Key_PageDown);
  EXPECT_EQ(r.Current(), 67);
  r.Key(Qt::Key_PageUp);
  EXPECT_EQ(r.Current(), 67 - r.w->List()->Model().LargeChange(360, r.w->List()->RowHeight()));
  r.Key(Qt::Key_Home);
  EXPECT_EQ(r.Current(), 0);
  r.Key(Qt::Key_PageUp);
  EXPECT_EQ(r.Current(), 0);
  EXPECT_EQ(r.w->List()->ScrollOffset(), 0);
}

TEST(MainWindow, TypeAheadFindsTheGameAndStartsAfreshAfterAPause) {
  MainRig r;
  r.Key(Qt::Key_S, "s");
  r.Key(Qt::Key_T, "t");
  r.Key(Qt::Key_R, "r");
  EXPECT_EQ(r.w->CurrentGame()->description, "Street Fighter II");
  r.Key(Qt::Key_I, "i");
  EXPECT_EQ(r.w->CurrentGame()->description, "Strider");
  QTest::qWait(600);
  EXPECT_EQ(r.w->List()->TypeAheadBuffer(), "");
  r.Key(Qt::Key_G, "g");
  EXPECT_EQ(r.w->List()->TypeAheadBuffer(), "g");
  EXPECT_EQ(r.w->CurrentGame()->romName, "galaxian");
}

TEST(MainWindow, FilterRebuildsTheRowMapAndEmptyResultsSayNothingToList) {
  MainRig r;
  r.w->MenuState().sortChecked[kSortClones] = true;
  r.w->ApplyListFilter();
  ASSERT_EQ(r.w->Visible().nIndexIndex.size(), 1u);
  EXPECT_EQ(r.w->List()->Model().rowsShown, 1);
  EXPECT_EQ(r.w->CurrentGame()->romName, "strider");
  EXPECT_EQ(r.w->Ticker()->Message(), "Sorted by: Clones roms.");

  r.w->MenuState().sortChecked[kSortOriginals] = true;
  r.w->ApplyListFilter();
  EXPECT_FALSE(r.w->List()->ListValid());
  EXPECT_EQ(r.w->Ticker()->Message(), "No roms to list!");
  EXPECT_EQ(r.w->CurrentGame(), nullptr);
}

TEST(MainWindow, DryRunSwitchOnTheHeader) {
  MainRig r;
  QWidget* header = r.w->childAt(QPoint(20, 10));
  ASSERT_NE(header, nullptr);
  QTest::mousePress(header, Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
  EXPECT_TRUE(r.w->DryRun());
  EXPECT_EQ(r.w->Ticker()->Message(), "Shelling: False");
  QTest::mousePress(header, Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
  EXPECT_EQ(r.w->Ticker()->Message(), "Shelling: True");
}

TEST(MainWindow, BrokenSkinsStillOpenTheWindow) {
  const std::string cases[] = {RandomBytes(3000, 11), "[frmMain]\r\nWidth=0\r\n", "[cCbRun]\r\nLeft=99999\r\n"};
  for (const auto& ini : cases) {
    MainRig r(ini);
    EXPECT_TRUE(r.w->isVisible());
    r.Key(Qt::Key_Down);
  }
  // A 1 x 1 background and a skin without pictures.
  MainRig tiny;
  QImage(1, 1, QImage::Format_RGB32).save(QString::fromStdString(tiny.home / "Bitmaps/original/main.jpg"));
  tiny.w->ApplySkin(tiny.home / "Bitmaps/original/skin.ini", true);
  EXPECT_EQ(tiny.w->width(), 604);
  std::filesystem::remove_all(tiny.home / "Bitmaps");
  tiny.w->ApplySkin(tiny.home / "Bitmaps/original/skin.ini", true);
  EXPECT_TRUE(tiny.w->isVisible());
}

// A change to a game's record is on disk a second later, without the window closing: a kill, a
// power cut or a logout after that loses nothing. Changes in a burst are stored together.
TEST(MainWindow, AChangedRecordReachesTheDiskWithinASecond) {
  MainRig r;
  const std::string file = DataFolder() + "settings.dat";
  MakeFolder(DataFolder());
  r.w->Settings().SetPath(file);
  GameSettings favorite;
  favorite.name = "pacman";
  favorite.favoriteSets = 1u << 3;
  r.w->Settings().Put(favorite);
  favorite.name = "sf2";
  r.w->Settings().Put(favorite);
  EXPECT_FALSE(FileExists(file));  // not yet: the burst is still going on
  QTest::qWait(1100);
  GameSettingsStore stored(file);
  ASSERT_TRUE(stored.Load());
  stored.SetPath("");
  EXPECT_EQ(stored.Count(), 2);
  EXPECT_EQ(stored.Get("sf2")->favoriteSets, 1u << 3);
  r.w->Settings().SetPath("");
}
