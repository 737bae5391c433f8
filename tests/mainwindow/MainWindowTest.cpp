#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFileDialog>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

#include <QAction>
#include <QMenu>

#include "controls/SkinButton.h"
#include "graphics/Colour.h"
#include "dialogs/QtPrompts.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/InfoController.h"
#include "mainwindow/InfoPanel.h"
#include "mainwindow/NameStrip.h"
#include "mainwindow/TickerStrip.h"
#include "mainwindow/MainWindow.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "support/QtTestSupport.h"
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

  explicit MainRig(const std::string& skinIni = "", bool noGames = false) {
    std::filesystem::copy(kAssets + "/Bitmaps", home / "Bitmaps", std::filesystem::copy_options::recursive);
    // A skin of the test's own beside the shipped one, which stays the default.
    const std::string skinFile = home / (skinIni.empty() ? "Bitmaps/original/skin.ini" : "Bitmaps/custom/skin.ini");
    if (!skinIni.empty()) WriteFile(skinFile, skinIni);
    w = std::make_unique<MainWindow>(prompts);
    SetPrompts(&scripted);  // questions go to the script, not to real boxes
    if (noGames) {
      ShowReadyMainWindow(*w, skinFile);
      return;
    }
    std::vector<GameRecord> roms;
    const char* names[][2] = {{"asteroid", "Asteroids"},     {"bublbobl", "Bubble Bobble"},
                              {"galaxian", "Galaxian"},      {"pacland", "Pac-Land (World)"},
                              {"pacman", "Pac-Man (Midway)"}, {"ppp", "PPP Speakeasy 64"},
                              {"sf2", "Street Fighter II"},  {"strider", "Strider"},
                              {"1942", "1942"},              {"zaxxon", "Zaxxon"}};
    for (auto& n : names) {
      GameRecord g;
      g.romName = n[0];
      g.description = n[1];
      roms.push_back(g);
    }
    for (auto& g : roms) g.isClone = g.romName == "strider";
    for (int i = 0; i < 60; ++i) {
      GameRecord g;
      g.romName = "zz" + std::to_string(i);
      g.description = "Zzz filler " + std::to_string(100 + i);
      roms.push_back(g);
    }
    w->Roms().Assign(roms);
    ShowReadyMainWindow(*w, skinFile);
  }
  ~MainRig() { SetPrompts(&scripted); }
  // Keys go where a user's keys go: to the focused widget, passed on to its parents from there.
  QWidget* Focused() const { return QApplication::focusWidget() ? QApplication::focusWidget() : w.get(); }
  void Key(Qt::Key k) { QTest::keyClick(Focused(), k); }
  void Type(const char* text) { QTest::keyClicks(Focused(), text); }
  int Current() const { return w->List()->Current(); }
  int Last() const { return static_cast<int>(w->Roms().roms.size()) - 1; }
  // What the window shows of its selection: the title and the name strip.
  void ExpectShown(const std::string& description) const {
    EXPECT_EQ(w->windowTitle().toStdString().rfind(description + " \u2014 Tessaron \u2014 ", 0), 0u) << w->windowTitle().toStdString();
    EXPECT_EQ(w->Name()->Text().toStdString(), description);
  }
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
  EXPECT_EQ(r.Current(), r.Last());
  r.Key(Qt::Key_Down);
  EXPECT_EQ(r.Current(), r.Last());
  r.Key(Qt::Key_PageDown);
  EXPECT_EQ(r.Current(), r.Last());
  r.Key(Qt::Key_PageUp);
  EXPECT_EQ(r.Current(), r.Last() - r.w->List()->Model().LargeChange(r.w->List()->height(), r.w->List()->RowHeight()));
  r.Key(Qt::Key_Home);
  EXPECT_EQ(r.Current(), 0);
  r.Key(Qt::Key_PageUp);
  EXPECT_EQ(r.Current(), 0);
  EXPECT_EQ(r.w->List()->ScrollOffset(), 0);
}

TEST(MainWindow, TypeAheadFindsTheGameAndStartsAfreshAfterAPause) {
  MainRig r;
  r.Type("str");
  EXPECT_EQ(r.w->CurrentGame()->description, "Street Fighter II");
  r.Type("i");
  EXPECT_EQ(r.w->CurrentGame()->description, "Strider");
  QTest::qWait(600);
  EXPECT_EQ(r.w->List()->TypeAheadBuffer(), "");
  r.Type("g");
  EXPECT_EQ(r.w->List()->TypeAheadBuffer(), "g");
  EXPECT_EQ(r.w->CurrentGame()->romName, "galaxian");
}

// Each typed character counts once, whichever control has the focus, and punctuation is part of
// the name typed.
TEST(MainWindow, TypingANameThroughTheFocusedControlSelectsIt) {
  MainRig r;
  for (const char* focus : {"", "cCbRun", "cCbSetup"}) {
    if (*focus) r.w->Button(focus)->setFocus();
    QTest::qWait(600);  // type-ahead starts afresh
    r.Type("pac-man");
    ASSERT_NE(r.w->CurrentGame(), nullptr) << focus;
    EXPECT_EQ(r.w->CurrentGame()->romName, "pacman") << focus;
    r.ExpectShown("Pac-Man (Midway)");
    QTest::qWait(600);
    r.Type("p");
    EXPECT_EQ(r.w->CurrentGame()->romName, "pacland") << focus;
  }
}

// While the list has the keys, a typed name never presses the focused button.
TEST(MainWindow, TypedLettersAndSpaceNeverPressTheFocusedButton) {
  MainRig r;
  int clicks = 0;
  for (const char* name : {"cCbRun", "cCbSetup", "cCbExit"}) {
    QObject::connect(r.w->Button(name), &SkinButton::Click, [&clicks] { ++clicks; });
    r.w->Button(name)->setFocus();
    r.Type("ms ");
    QTest::qWait(600);  // type-ahead starts afresh
  }
  r.Type("street fighter ");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(r.w->CurrentGame()->romName, "sf2");
  EXPECT_TRUE(r.w->isVisible());
}

void AddToFavorites(MainWindow& w, const std::string& name, int set) {
  GameSettings record = w.Settings().GetOrBlank(name);
  record.name = name;
  record.favoriteSets |= 1u << set;
  w.Settings().Put(record);
}

// The filter menu's actions by caption, as the user finds them.
QAction* MenuItem(MainWindow& w, const QString& caption) {
  for (QAction* a : w.ViewRomsMenu()->actions())
    if (a->menu())
      for (QAction* b : a->menu()->actions())
        if (b->text() == caption) return b;
  return nullptr;
}

// A filter that leaves the highlight on position 0 still moves the panels to the game now there.
TEST(MainWindow, AFilterThatKeepsPositionZeroShowsTheNewGame) {
  MainRig r;
  QAction* clones = MenuItem(*r.w, "&Clones");
  ASSERT_NE(clones, nullptr);
  EXPECT_EQ(r.Current(), 0);
  r.ExpectShown("Asteroids");
  clones->trigger();
  EXPECT_EQ(r.Current(), 0);
  r.ExpectShown("Strider");
  clones->trigger();
  r.ExpectShown("Asteroids");
}

// The check marks show exactly the stages in force, and a favorites view names its set.
TEST(MainWindow, FilterMenuTicksTheActiveStagesAndNamesTheFavoritesSet) {
  MainRig r;
  auto ticked = [&] {
    std::string names;
    for (const char* c : {"All games", "&Available games", "&Originals", "&Clones"})
      if (MenuItem(*r.w, c)->isChecked()) names += std::string(c) + ";";
    return names;
  };
  EXPECT_EQ(ticked(), "All games;");
  MenuItem(*r.w, "&Originals")->trigger();
  MenuItem(*r.w, "&Clones")->trigger();
  EXPECT_EQ(ticked(), "&Originals;&Clones;");
  MenuItem(*r.w, "All games")->trigger();
  EXPECT_EQ(ticked(), "All games;");
  EXPECT_EQ(r.w->Ticker()->Message(), "Listing all roms.");

  AddToFavorites(*r.w, "galaxian", 2);
  MenuItem(*r.w, "Set 2")->trigger();
  EXPECT_EQ(ticked(), "");
  EXPECT_EQ(r.w->Ticker()->Message(), "Listing favorites of Set 2.");
  r.ExpectShown("Galaxian");
}

// A right click on a row selects that row before its menu opens.
TEST(MainWindow, RightClickSelectsTheRowUnderThePointer) {
  MainRig r;
  GameListView* list = r.w->List();
  const int row = 4;
  QTest::mouseClick(list, Qt::RightButton, Qt::NoModifier, QPoint(40, row * list->RowHeight() + 3));
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  menu->close();
  EXPECT_EQ(r.Current(), row);
  r.ExpectShown(r.w->CurrentGame()->description);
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

// Pixels of a colour in a grabbed widget: how a test sees that something was drawn there.
int PixelsOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

// With no games at all the window still has its buttons, says so in the list, and points to Setup.
TEST(MainWindow, AnEmptyCatalogueStillGivesAWorkingWindow) {
  MainRig r("", true);
  for (const char* name : {"cCbSetup", "cCbExit", "cCbRun", "cCbViewRoms"}) {
    ASSERT_TRUE(r.w->Button(name)->isVisible()) << name;
    EXPECT_GT(r.w->Button(name)->width(), 10) << name;
  }
  const QColor nothingColour = TranslateColour(static_cast<uint32_t>(r.w->Skin().disabledRomTextColour));
  EXPECT_GT(PixelsOf(r.w->List()->grab().toImage(), nothingColour.rgb()), 20) << "\"Nothing to list!\" is drawn";
  EXPECT_NE(r.w->Ticker()->Message().indexOf("Setup"), -1);
  EXPECT_EQ(r.w->windowTitle(), "Tessaron \u2014 0 of 0 games");
  r.Type("pac");
  r.Key(Qt::Key_Down);
  EXPECT_EQ(r.w->CurrentGame(), nullptr);
}

// After the catalogue is built anew the window scans, filters and lists the new games, and the
// selected game stays selected by name wherever it now is.
TEST(MainWindow, ARebuiltCatalogueIsScannedListedAndKeepsTheSelection) {
  MainRig r;
  WriteFile(r.home / "roms/pacman.zip", "");
  WriteSetting("Romset Folders", "Number", "0");
  WriteSetting("Romset Folders", "0", r.home / "roms/");
  r.Type("pac-man");
  ASSERT_EQ(r.w->CurrentGame()->romName, "pacman");
  r.w->MenuState().sortChecked[kSortOriginals] = true;  // a filter in force stays in force
  r.w->ApplyListFilter();

  std::vector<GameRecord> rebuilt(40);
  for (size_t i = 0; i < rebuilt.size(); ++i) {
    rebuilt[i].romName = "new" + std::to_string(i);
    rebuilt[i].description = "New game " + std::to_string(i);
  }
  rebuilt[30].romName = "pacman", rebuilt[30].description = "Pac-Man (Midway)";
  rebuilt[31].romName = "mspacman", rebuilt[31].description = "Ms. Pac-Man", rebuilt[31].isClone = true;
  r.w->Roms().Assign(rebuilt);
  r.w->RefreshFromDisk("pacman");

  ASSERT_NE(r.w->CurrentGame(), nullptr);
  EXPECT_EQ(r.w->CurrentGame()->romName, "pacman");
  EXPECT_TRUE(r.w->CurrentGame()->available);
  EXPECT_EQ(r.w->Visible().nIndexIndex.size(), 39u) << "originals of the new catalogue";
  r.ExpectShown("Pac-Man (Midway)");
  r.Key(Qt::Key_Down);
  EXPECT_EQ(r.w->CurrentGame()->romName, "new32");
}

// The next start opens where the user left off: same filter, same favorites view, same game.
TEST(MainWindow, TheNextStartRestoresTheFilterTheFavoritesViewAndTheGame) {
  std::string saved;
  {
    MainRig r;
    for (const char* name : {"galaxian", "zaxxon", "strider"}) AddToFavorites(*r.w, name, 4);
    MenuItem(*r.w, "Set 4")->trigger();
    MenuItem(*r.w, "&Originals")->trigger();
    r.Type("z");
    ASSERT_EQ(r.w->CurrentGame()->romName, "zaxxon");
    r.w->Shutdown();
    saved = ReadFile(r.home / "Tessaron.ini");
  }
  MainRig again;
  WriteFile(again.home / "Tessaron.ini", saved);
  ini_store::FlushAll();
  for (const char* name : {"galaxian", "zaxxon", "strider"}) AddToFavorites(*again.w, name, 4);
  ShowReadyMainWindow(*again.w, again.home / "Bitmaps/original/skin.ini");
  EXPECT_EQ(again.w->CurrentGame()->romName, "zaxxon");
  again.ExpectShown("Zaxxon");
  EXPECT_TRUE(MenuItem(*again.w, "Set 4")->isChecked());
  EXPECT_TRUE(MenuItem(*again.w, "&Originals")->isChecked());
  EXPECT_FALSE(MenuItem(*again.w, "All games")->isChecked());
  EXPECT_EQ(again.w->Visible().nIndexIndex.size(), 2u);  // galaxian and zaxxon; strider is a clone
}

// The order the list is sorted by is the user's choice, kept apart from the session: restoring
// the session's filter keeps it.
TEST(MainWindow, ARestoredSessionKeepsTheChosenOrder) {
  MainRig r;
  const std::vector<int> byDescription = r.w->Visible().nIndexIndex;
  MenuItem(*r.w, "Short name")->trigger();
  const std::vector<int> byShortName = r.w->Visible().nIndexIndex;
  ASSERT_NE(byShortName, byDescription);
  WriteSetting("Last Session", "Game", "zaxxon");
  ShowReadyMainWindow(*r.w, r.home / "Bitmaps/original/skin.ini");
  EXPECT_EQ(r.w->CurrentGame()->romName, "zaxxon");
  EXPECT_EQ(r.w->Visible().nIndexIndex, byShortName);
  EXPECT_TRUE(MenuItem(*r.w, "Short name")->isChecked());
}

// What a skin leaves out, or makes too small to use, comes from the shipped default skin scaled
// to the window, and the user is told once in the ticker; a missing skin gives the default one.
TEST(MainWindow, SkinsThatLackPlacementsOrSizesFallBackToTheDefaultSkin) {
  MainRig full;
  const QRect run = full.w->Button("cCbRun")->geometry();
  const QRect list = full.w->List()->geometry();

  MainRig onlySize("[frmMain]\r\nWidth=800\r\nHeight=600\r\n");
  EXPECT_EQ(onlySize.w->size(), QSize(800, 600));
  const double sx = 800.0 / 604, sy = 600.0 / 454;
  EXPECT_NEAR(onlySize.w->Button("cCbRun")->x(), run.x() * sx, 1);
  EXPECT_NEAR(onlySize.w->Button("cCbRun")->height(), run.height() * sy, 1);
  EXPECT_NEAR(onlySize.w->List()->width(), list.width() * sx, 1);
  EXPECT_TRUE(onlySize.w->Button("cCbRun")->isVisible());
  EXPECT_TRUE(onlySize.w->Ticker()->Message().startsWith("Skin: missing or too small"));

  MainRig zeroWidth("[frmMain]\r\nWidth=0\r\nHeight=454\r\n");
  EXPECT_EQ(zeroWidth.w->width(), 604);

  full.w->ApplySkin(full.home / "Bitmaps/vanished/skin.ini", true);
  EXPECT_EQ(full.w->size(), QSize(604, 454));
  EXPECT_EQ(full.w->Button("cCbRun")->geometry(), run);
  EXPECT_EQ(full.w->Ticker()->Message(), "Skin: \"vanished\" was not found, using \"original\".");
}

// A game's icon is drawn beside its row from whichever icon folder holds it; an icon folder
// without it comes first.
TEST(MainWindow, TheListDrawsIconsFromAnyIconFolder) {
  MainRig r;
  std::filesystem::create_directories(r.home / "empty");
  QImage icon(16, 16, QImage::Format_RGB32);
  icon.fill(qRgb(255, 255, 0));
  std::filesystem::create_directories(r.home / "mine");
  ASSERT_TRUE(icon.save(QString::fromStdString(r.home / "mine/asteroid.ico"), "ICO"));
  WriteSetting("Icon Folders", "0", r.home / "empty");
  WriteSetting("Icon Folders", "1", r.home / "mine");
  r.w->Roms().roms[static_cast<size_t>(r.w->Roms().FindByName("asteroid"))].hasIcon = true;
  r.w->List()->ForgetIcons();
  ASSERT_EQ(r.w->CurrentGame()->romName, "asteroid");
  r.Key(Qt::Key_Down);
  r.Key(Qt::Key_Up);
  const QImage shown = r.w->List()->grab().toImage();
  const int rowMiddle = r.w->List()->RowHeight() / 2;
  EXPECT_EQ(QColor(shown.pixel(12, rowMiddle)), QColor(255, 255, 0));
}

// A note from start-up (which MAME a first run took) leads the ticker; what the skin lacked follows.
TEST(MainWindow, TheStartNoteLeadsTheTicker) {
  MainRig plain;
  EXPECT_EQ(plain.w->Ticker()->Message(), "Welcome to Tessaron!");
  MainRig r("[frmMain]\r\nWidth=800\r\nHeight=600\r\n");
  r.w->SetStartNote("Welcome! It uses MAME.");
  ShowReadyMainWindow(*r.w, r.home / "Bitmaps/custom/skin.ini");
  EXPECT_TRUE(r.w->Ticker()->Message().startsWith("Welcome! It uses MAME. Skin: missing or too small"))
      << r.w->Ticker()->Message().toStdString();
}

// Ctrl+Alt+R rebuilds every surface and draws the list, the name and the status strip on them at
// once, not at the next key press; twice is as good as once.
TEST(MainWindow, ReloadingTheSkinRedrawsTheListAndTheStatusStrip) {
  MainRig r;
  WriteSetting("Skin", "Name", "original");
  r.Key(Qt::Key_Down);
  const QColor selection = TranslateColour(static_cast<uint32_t>(r.w->Skin().selectionBackgroundColour));
  for (int round = 0; round < 2; ++round) {
    QTest::keyClick(r.Focused(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(r.w->Ticker()->Message(), "Skin: Loaded original!");
    EXPECT_GT(PixelsOf(r.w->List()->grab().toImage(), selection.rgb()), 500) << "the highlighted row is drawn";
    const QImage strip = r.w->Info()->grab().toImage().copy(r.w->Info()->TextArea());
    int bright = 0;  // the strip's white text, smoothed at its edges
    for (int y = 0; y < strip.height(); ++y)
      for (int x = 0; x < strip.width(); ++x) bright += qGray(strip.pixel(x, y)) > 180;
    EXPECT_GT(bright, 60) << "the strip's text is drawn";
    EXPECT_EQ(r.w->Name()->Text(), "Bubble Bobble");
  }
}

// A wheel notch over the list or its scroll bar scrolls three rows, eased, and leaves the selection.
TEST(MainWindow, TheWheelScrollsTheListThreeRowsANotch) {
  MainRig r;
  GameListView* list = r.w->List();
  auto notch = [&](QWidget* under, int delta) {
    const QPointF at(under->width() / 2.0, under->height() / 2.0);
    QWheelEvent e(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &e);
    QTRY_VERIFY(!list->Scrolling());
  };
  notch(list, -120);
  EXPECT_EQ(list->Model().rowMap.front(), 3);
  notch(list, -240);
  EXPECT_EQ(list->Model().rowMap.front(), 9);
  QWidget* bar = r.w->childAt(list->geometry().right() + 8, list->geometry().center().y());
  ASSERT_NE(bar, nullptr);
  notch(bar, 120);
  EXPECT_EQ(list->Model().rowMap.front(), 6);
  EXPECT_EQ(r.Current(), 0);
  r.ExpectShown("Asteroids");
  for (int i = 0; i < 40; ++i) notch(list, 120);
  EXPECT_EQ(list->ScrollOffset(), 0);
}

namespace {
QAction* MenuItem(QMenu* menu, const QString& caption) {
  for (QAction* a : menu->actions()) {
    if (a->text() == caption) return a;
    if (a->menu())
      if (QAction* inner = MenuItem(a->menu(), caption)) return inner;
  }
  return nullptr;
}

std::vector<std::string> ShownNames(MainWindow& w) {
  std::vector<std::string> names;
  for (int idx : w.Visible().nIndexIndex) names.push_back(w.Roms().roms[static_cast<size_t>(idx)].romName);
  return names;
}
}  // namespace

// The items current MAME's facts add to the list menu: checked when on, and the list follows.
TEST(MainWindow, FactFiltersAndOrderFromTheListMenu) {
  MainRig r;
  std::vector<ListedMachine> facts(4);
  facts[0].name = "asteroid";
  facts[0].isBios = true;
  facts[1].name = "zaxxon";
  facts[1].isDevice = true;
  facts[2].name = "pacman";
  facts[2].isMechanical = true;
  facts[3].name = "galaxian";
  facts[3].year = "1979";
  MachineFactsTable table;
  table.Assign(std::move(facts));
  r.w->Roms().SetFacts(std::move(table));
  // The menu opens from the button, as the user opens it.
  QTest::mouseClick(r.w->Button("cCbViewRoms"), Qt::LeftButton);
  QMenu* menu = r.w->ViewRomsMenu();
  if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();

  QAction* mechanical = MenuItem(menu, "Hide mechanical");
  ASSERT_NE(mechanical, nullptr);
  EXPECT_FALSE(mechanical->isChecked());
  mechanical->trigger();
  EXPECT_TRUE(mechanical->isChecked());
  const size_t all = r.w->Roms().roms.size();
  auto names = ShownNames(*r.w);
  EXPECT_EQ(names.size(), all - 3);  // no BIOS set, no device, no mechanical machine
  for (const char* gone : {"asteroid", "zaxxon", "pacman"})
    EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0) << gone;
  EXPECT_EQ(names.front(), "bublbobl");
  EXPECT_EQ(r.w->Ticker()->Message(), "Sorted by: Not mechanical roms.");
  EXPECT_EQ(r.w->List()->Model().rowsShown > 0, true);

  QAction* bios = MenuItem(menu, "BIOS sets");
  ASSERT_NE(bios, nullptr);
  bios->trigger();
  EXPECT_TRUE(bios->isChecked());
  EXPECT_EQ(ShownNames(*r.w).front(), "asteroid");
  EXPECT_EQ(ShownNames(*r.w).size(), all - 2);  // still no device and no mechanical machine

  QAction* byYear = MenuItem(menu, "Year");
  ASSERT_NE(byYear, nullptr);
  EXPECT_TRUE(MenuItem(menu, "Description")->isChecked());
  byYear->trigger();
  EXPECT_TRUE(byYear->isChecked());
  EXPECT_FALSE(MenuItem(menu, "Description")->isChecked());
  EXPECT_EQ(ShownNames(*r.w).front(), "galaxian");  // the only known year; the rest keep their order
  EXPECT_EQ(r.w->CurrentGame()->romName, "galaxian");
  EXPECT_EQ(ReadSetting("Rom List", "Order"), "Year");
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

// The columns of a grabbed widget that hold bright pixels: where a light caption was drawn.
std::pair<int, int> BrightColumns(const QImage& image) {
  int first = image.width(), last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 150) first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}

// Every caption of the default skin shows whole: its letters keep clear of the button's edges.
TEST(MainWindow, TheDefaultSkinsCaptionsShowWhole) {
  MainRig r;
  for (const char* name : {"cCbViewRoms", "cCbShowInfo", "cCbSetup", "cCbAbout", "cCbWeb", "cCbExit", "cCbRun",
                           "cCbSettings"}) {
    const QImage shown = r.w->Button(name)->grab().toImage();
    const auto [first, last] = BrightColumns(shown);
    EXPECT_GE(first, 2) << name;
    EXPECT_LE(last, shown.width() - 3) << name;
    EXPECT_GT(last - first, 12) << name << ": the caption is drawn";
  }
}

// The pointer moved as a user moves it: the cursor goes there and the widget under it hears.
void PointTo(QWidget* widget, QPoint at) {
  QCursor::setPos(widget->mapToGlobal(at));
  QTest::mouseMove(widget, at);
}

// A button's menu closed with Escape: the key's release comes to the focused button once the
// menu has gone. The button shows its normal look, unless the pointer is back over it.
TEST(MainWindow, AButtonsMenuClosedWithEscapeLeavesTheButtonLitOnlyUnderThePointer) {
  MainRig r;
  SkinButton* button = r.w->Button("cCbViewRoms");
  button->setFocus();  // a click gives the button the focus: its look with the focus is the normal one
  PointTo(r.w->List(), QPoint(20, 20));
  const QImage normal = button->grab().toImage();
  const QPoint middle(button->width() / 2, button->height() / 2);
  QMenu* menu = r.w->ViewRomsMenu();
  auto closeMenuFrom = [&](QWidget* pointerAt, QPoint at) {
    PointTo(button, middle);
    Click(button);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000));
    PointTo(menu, QPoint(menu->width() / 2, menu->height() - 4));
    PointTo(pointerAt, at);
    QTest::keyPress(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 1000));
    QTest::keyRelease(r.Focused(), Qt::Key_Escape);
  };
  closeMenuFrom(menu, QPoint(menu->width() / 2, menu->height() - 4));
  EXPECT_EQ(button->grab().toImage(), normal);
  closeMenuFrom(button, middle);
  EXPECT_NE(button->grab().toImage(), normal);
  EXPECT_EQ(button->ButtonState(), 1);
}

// A new ROM folder chosen from the list menu is scanned and named in the ticker as the user has
// it: on this system a folder's letter case is part of its name.
TEST(MainWindow, ANewRomFolderIsNamedAsItIsSpelt) {
  MainRig r;
  const std::string folder = r.home / "My Roms";
  WriteFile(folder + "/Galaxian.zip", "PK");
  WhenShown<QFileDialog>([&folder](QFileDialog& dialog) {
    dialog.selectFile(QString::fromStdString(folder));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);  // "Choose"
  });
  MenuItem(r.w->ViewRomsMenu(), "&Select a new folder...")->trigger();
  EXPECT_EQ(r.w->Ticker()->Message().toStdString(), "Changed rom folder to: " + folder);
  EXPECT_TRUE(r.w->Roms().roms[static_cast<size_t>(r.w->Roms().FindByName("galaxian"))].available);
}

// The share of a grabbed widget's pixels that are dark.
double DarkShare(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 90;
  return static_cast<double>(dark) / (image.width() * image.height());
}

// The scroll bars beside the list and the info text are drawn in the dark skin's colours, not as
// the toolkit's light ones.
TEST(MainWindow, ScrollBarsTakeTheSkinsColours) {
  MainRig r;
  QScrollBar* list = r.w->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly).value(0);
  ASSERT_NE(list, nullptr);
  EXPECT_GT(DarkShare(list->grab().toImage()), 0.7);
  r.w->InfoCtl()->InfoAction(kInfoGameInformation)->trigger();
  ASSERT_TRUE(r.w->Info()->InfoScrollBar()->isVisible());
  EXPECT_GT(DarkShare(r.w->Info()->InfoScrollBar()->grab().toImage()), 0.7);
}
