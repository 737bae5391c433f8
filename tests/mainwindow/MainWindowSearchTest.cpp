// The search field as the user meets it: keys go to whatever widget has the focus, and the test
// looks at what the window then shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <filesystem>

#include "dialogs/QtPrompts.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/InfoPanel.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/NameStrip.h"
#include "mainwindow/SearchField.h"
#include "support/ReadyMainWindow.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

namespace {
const std::string kAssets = std::string(TESSARON_SOURCE_DIR) + "/assets";

struct SearchRig {
  ProgramHome home;
  HomeAt user{home / "user"};
  ScriptedPrompts scripted;
  QtPrompts prompts;
  std::unique_ptr<MainWindow> w;

  explicit SearchRig(const std::string& catver = "") {
    std::filesystem::copy(kAssets + "/Bitmaps", home / "Bitmaps", std::filesystem::copy_options::recursive);
    if (!catver.empty()) WriteFile(home / "user/.mame/catver.ini", catver);
    w = std::make_unique<MainWindow>(prompts);
    SetPrompts(&scripted);
    // Description order, as the catalogue keeps it.
    const char* games[][3] = {
        {"galaga", "Galaga (Namco rev. B)", "galaga"},  {"mspacman", "Ms. Pac-Man", "pacman"},
        {"pacland", "Pac-Land (World)", "pacland"},      {"pacman", "Pac-Man (Midway)", "pacman"},
        {"pacplus", "Pac-Man Plus", "pacman"},           {"puckman", "Puck Man (Japan set 1)", "pacman"},
        {"sf2", "Street Fighter II (World 910522)", "cps1"}, {"strider", "Strider (US set 1)", "cps1"},
        {"superpac", "Super Pac-Man", "superpac"},
    };
    std::vector<GameRecord> roms;
    for (auto& g : games) {
      GameRecord r;
      r.romName = g[0];
      r.description = g[1];
      r.driver = g[2];
      r.isClone = r.romName == "pacplus" || r.romName == "puckman";
      roms.push_back(r);
    }
    w->Roms().Assign(roms);
    ShowReadyMainWindow(*w, home / "Bitmaps/original/skin.ini");
    w->activateWindow();
    QApplication::processEvents();
  }
  ~SearchRig() {
    SetPrompts(&scripted);
  }
  QWidget* Focused() const { return QApplication::focusWidget() ? QApplication::focusWidget() : w.get(); }
  void Type(const QString& text) { QTest::keyClicks(Focused(), text); }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(Focused(), key, mods); }
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    if (!w->List()->ListValid()) return names;
    for (int idx : w->Visible().nIndexIndex) names.push_back(w->Roms().roms[static_cast<size_t>(idx)].romName);
    return names;
  }
  void ClickRow(int row) {
    const int y = row * w->List()->RowHeight() + w->List()->RowHeight() / 2;
    QTest::mouseClick(w->List(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
  }
};
}  // namespace

TEST(MainWindowSearch, TypingNarrowsTheListAndSelectingShowsTheGame) {
  SearchRig r;
  EXPECT_EQ(r.w->Search()->Count(), "9 of 9 games");
  r.Key(Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(r.w->Search()->Focused());
  r.Type("pac man");
  EXPECT_EQ(r.w->Search()->Text(), "pac man");
  const std::vector<std::string> rows = r.Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "pacman");  // the short name run together comes first
  EXPECT_EQ(rows, (std::vector<std::string>{"pacman", "pacplus", "mspacman", "puckman", "superpac"}));
  EXPECT_EQ(r.w->Search()->Count(), "5 of 9 games");
  EXPECT_EQ(r.w->windowTitle(), "Pac-Man (Midway) \u2014 Tessaron \u2014 5 of 9 games");
  // The panels follow the top row at once, and a click on a row selects it.
  EXPECT_EQ(r.w->Name()->Text(), "Pac-Man (Midway)");
  EXPECT_EQ(r.w->Info()->Lines().folder, "pacman");
  r.ClickRow(2);
  EXPECT_EQ(r.w->CurrentGame()->romName, "mspacman");
  EXPECT_EQ(r.w->Name()->Text(), "Ms. Pac-Man");

  // Arrow keys move the list while the field keeps the focus and its words.
  r.Key(Qt::Key_F, Qt::ControlModifier);
  r.Key(Qt::Key_Down);
  EXPECT_TRUE(r.w->Search()->Focused());
  EXPECT_EQ(r.w->Search()->Text(), "pac man");
  EXPECT_EQ(r.w->CurrentGame()->romName, "puckman");

  r.Type("z");
  EXPECT_TRUE(r.Rows().empty());
  EXPECT_EQ(r.w->Search()->Count(), "0 of 9 games");
  EXPECT_EQ(r.w->CurrentGame(), nullptr);
}

TEST(MainWindowSearch, EscapeEmptiesTheFieldAndTypeAheadWorksOutsideIt) {
  SearchRig r;
  // Not focused: letters are type-ahead on the list, the field stays empty.
  r.Type("st");
  EXPECT_EQ(r.w->CurrentGame()->romName, "sf2");
  EXPECT_EQ(r.w->Search()->Text(), "");
  QTest::qWait(600);  // the type-ahead buffer empties after a pause

  r.Type("/");
  ASSERT_TRUE(r.w->Search()->Focused());
  r.Type("namco");
  EXPECT_EQ(r.Rows(), (std::vector<std::string>{"galaga"}));
  r.Key(Qt::Key_Escape);
  EXPECT_FALSE(r.w->Search()->Focused());
  EXPECT_EQ(r.w->Search()->Text(), "");
  EXPECT_EQ(r.Rows().size(), 9u);
  EXPECT_EQ(r.w->windowTitle().endsWith("\u2014 Tessaron \u2014 9 of 9 games"), true) << r.w->windowTitle().toStdString();
  r.Type("su");
  EXPECT_EQ(r.w->CurrentGame()->romName, "superpac");
  EXPECT_EQ(r.w->Search()->Text(), "");
}

TEST(MainWindowSearch, NarrowsWhatTheFiltersKeep) {
  SearchRig r;
  r.w->MenuState().sortChecked[kSortClones] = true;
  r.w->ApplyListFilter();
  r.Key(Qt::Key_F, Qt::ControlModifier);
  r.Type("pac");
  EXPECT_EQ(r.Rows(), (std::vector<std::string>{"pacplus", "puckman"}));
  EXPECT_EQ(r.w->Search()->Count(), "2 of 9 games");
  // A filter change keeps the words in the field and applies them to the new list.
  r.w->MenuState().sortChecked[kSortClones] = false;
  r.w->ApplyListFilter();
  EXPECT_EQ(r.Rows(), (std::vector<std::string>{"pacland", "pacman", "pacplus", "mspacman", "puckman", "superpac"}));
}

TEST(MainWindowSearch, CategoriesFromTheFileFilterAndAreSearchable) {
  {
    SearchRig none;
    EXPECT_FALSE(none.w->CategoryMenu()->menuAction()->isVisible());
  }
  SearchRig r(
      "[Category]\n"
      "pacman=Maze / Collect\nmspacman=Maze / Collect\nsuperpac=Maze / Collect * Mature *\n"
      "sf2=Fighter / 2D\nstrider=Platform / Run Jump\ngalaga=Ball & Paddle\n");
  QMenu* menu = r.w->CategoryMenu();
  ASSERT_TRUE(menu->menuAction()->isVisible());
  QAction* maze = nullptr;
  QAction* ball = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->text() == "Maze") maze = a;
    if (a->iconText() == "Ball & Paddle") ball = a;  // shown with its "&", not as an access key
  }
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(maze, nullptr);
  ASSERT_NE(maze->menu(), nullptr);
  QAction* allMaze = maze->menu()->actions().front();
  EXPECT_EQ(allMaze->text(), "All Maze");
  allMaze->trigger();
  EXPECT_TRUE(allMaze->isChecked());
  EXPECT_EQ(r.Rows(), (std::vector<std::string>{"mspacman", "pacman", "superpac"}));
  for (QAction* a : menu->actions())
    if (a->text() == "Hide Mature") {
      a->trigger();
      EXPECT_TRUE(a->isChecked());
      break;
    }
  EXPECT_EQ(r.Rows(), (std::vector<std::string>{"mspacman", "pacman"}));
  menu->actions().front()->trigger();  // "All categories", mature games still hidden
  EXPECT_EQ(r.Rows().size(), 8u);
  r.Key(Qt::Key_F, Qt::ControlModifier);
  r.Type("fighter");
  EXPECT_EQ(r.Rows(), (std::vector<std::string>{"sf2"}));
}

// A catalogue built anew is searched by its own names, even when it holds as many games as the
// one before.
TEST(MainWindowSearch, ARebuiltCatalogueOfTheSameSizeIsSearchedByItsNewNames) {
  SearchRig r;
  std::vector<GameRecord> rebuilt = r.w->Roms().roms;
  rebuilt[0].romName = "bosco";
  rebuilt[0].description = "Bosconian (new version)";
  r.w->Roms().Assign(rebuilt);
  r.w->RefreshFromDisk("");
  r.Key(Qt::Key_F, Qt::ControlModifier);
  r.Type("bosconian");
  EXPECT_EQ(r.Rows(), (std::vector<std::string>{"bosco"}));
}
