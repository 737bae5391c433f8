/*
 * Drives the favorites window as the user does. Open reads names from a full list file and shows
 * set 0's marks from the settings store; SwitchSet and OnOk write the shown marks back before
 * moving on; the template buttons go through the saveFile and openFile hooks instead of file
 * dialogs. The Fixture store starts with three records, each with 42 seconds played, so tests can
 * see that storing a set keeps a record's other fields.
 */
#include "favorites/FavoritesWindow.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>

#include "catalogue/FullList.h"
#include "controls/SkinButton.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadFile;
using test::ScriptedPrompts;
using test::WriteFile;

// Writes a catalogue of the given rom names to path and returns the path for Open.
std::string WriteFullList(const std::string& path, const std::vector<std::string>& names) {
  Catalogue c;
  std::vector<GameRecord> roms;
  for (const auto& n : names) {
    roms.emplace_back();
    roms.back().romName = n;
    roms.back().description = "Game " + n;
  }
  c.Assign(roms);
  EXPECT_TRUE(SaveFullList(c, path));
  return path;
}

struct Fixture {
  ProgramHome home;
  ScriptedPrompts prompts;
  GameSettingsStore db;
  Fixture() {
    db.SetPath(home / "settings.dat");
    // bb is in sets 0 and 3, dd in set 0 only, ee in none.
    Add("bb", FavoriteSetMask(0) | FavoriteSetMask(3));
    Add("dd", FavoriteSetMask(0));
    Add("ee", 0);
  }
  void Add(const std::string& name, uint32_t sets) {
    GameSettings record;
    record.name = name;
    record.favoriteSets = sets;
    record.secondsPlayed = 42;
    db.Put(record);
  }
  uint32_t SetsOf(const std::string& name) {
    const GameSettings* r = db.Find(name);
    // All bits set stands for a missing record, telling it apart from a record in no set.
    return r ? r->favoriteSets : 0xFFFFFFFFu;
  }
};

std::vector<bool> Marks(FavoritesWindow& w) {
  std::vector<bool> marks;
  QAbstractItemModel* m = w.lstRoms->model();
  // A row counts as marked only when its check state is exactly Qt::Checked.
  for (int r = 0; r < m->rowCount(); ++r) marks.push_back(m->data(m->index(r, 0), Qt::CheckStateRole).toInt() == Qt::Checked);
  return marks;
}

void SetMark(FavoritesWindow& w, int row, bool on) {
  QAbstractItemModel* m = w.lstRoms->model();
  m->setData(m->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

TEST(FavoritesWindow, OpensOnSetZeroInFullListOrder) {
  Fixture f;
  FavoritesWindow w(f.db);
  w.Open(WriteFullList(f.home / "FullList.dat", {"aa", "bb", "cc", "dd", "ee"}));
  QAbstractItemModel* m = w.lstRoms->model();
  ASSERT_EQ(m->rowCount(), 5);
  EXPECT_EQ(m->data(m->index(1, 0)).toString(), "bb");
  // bb and dd hold set 0, at rows 1 and 3 in the full list's order.
  EXPECT_EQ(Marks(w), (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(w.setNumberList->count(), 31);
  EXPECT_EQ(w.setNumberList->currentText(), "0");
  EXPECT_EQ(w.setNameField->text(), "Set 0");
  EXPECT_FALSE(w.cancelButton->EnabledState());
}

TEST(FavoritesWindow, SwitchingSetsStoresThePreviousSetFirst) {
  Fixture f;
  WriteSetting("Favorite Set Names", "3", "Shooters");
  FavoritesWindow w(f.db);
  w.Open(WriteFullList(f.home / "FullList.dat", {"aa", "bb", "cc", "dd", "ee"}));
  SetMark(w, 0, true);   // aa has no record: one is created
  SetMark(w, 3, false);  // dd leaves set 0
  w.SwitchSet(3);
  // Set 0's marks were written before set 3 was shown.
  EXPECT_EQ(f.SetsOf("aa"), FavoriteSetMask(0));
  EXPECT_EQ(f.SetsOf("dd"), 0u);  // the record stays, with no set left
  EXPECT_EQ(f.SetsOf("bb"), FavoriteSetMask(0) | FavoriteSetMask(3));
  EXPECT_EQ(f.db.Get("dd")->secondsPlayed, 42);
  // Only bb is in set 3.
  EXPECT_EQ(Marks(w), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(w.setNameField->text(), "Shooters");
  EXPECT_EQ(w.Editor().CurrentSet(), 3);

  // OK stores the set shown and lets the main window refresh its menus.
  SetMark(w, 4, true);
  int refreshed = 0;
  w.onCaptionsChanged = [&] { ++refreshed; };
  w.OnOk();
  // ee was marked in set 3 and OK stored it; the callback ran once.
  EXPECT_EQ(f.SetsOf("ee"), FavoriteSetMask(3));
  EXPECT_EQ(refreshed, 1);
}

TEST(FavoritesWindow, SetNameIsWrittenWhenTheBoxIsLeft) {
  Fixture f;
  FavoritesWindow w(f.db);
  w.Open(WriteFullList(f.home / "FullList.dat", {"aa"}));
  w.SwitchSet(7);
  w.setNameField->setText("Racers");
  // The name is stored when editing finishes.
  emit w.setNameField->editingFinished();
  EXPECT_EQ(ReadSetting("Favorite Set Names", "7"), "Racers");
}

TEST(FavoritesWindow, ActionsCheckUncheckAndInvertEveryMark) {
  Fixture f;
  FavoritesWindow w(f.db);
  w.Open(WriteFullList(f.home / "FullList.dat", {"aa", "bb", "cc"}));
  w.InvertAll();
  EXPECT_EQ(Marks(w), (std::vector<bool>{true, false, true}));
  w.CheckAll();
  EXPECT_EQ(Marks(w), (std::vector<bool>{true, true, true}));
  w.UncheckAll();
  EXPECT_EQ(Marks(w), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(w.actionsMenu->actions().size(), 3);
  EXPECT_EQ(w.actionsMenu->actions()[1]->text(), "&Uncheck All");
}

TEST(FavoritesWindow, TemplatesCarryMarksAndAWrongHeaderIsRefused) {
  Fixture f;
  FavoritesWindow w(f.db);
  w.Open(WriteFullList(f.home / "FullList.dat", {"aa", "bb", "cc"}));
  w.saveFile = [&](const QString& title, const QString&, const QString&) {
    EXPECT_EQ(title, "Save a favorites template");
    return QString::fromStdString(f.home / "Mine");
  };
  w.OnSaveTemplate();
  // Three two-letter names: 272 header bytes plus 22 per entry.
  ASSERT_EQ(ReadFile(f.home / "Mine.cft").size(), 272u + 3 * (2 + 2 + 2 + 16));

  w.UncheckAll();
  w.openFile = [&](const QString& title, const QString&, const QString&, int) {
    EXPECT_EQ(title, "Open a favorites template");
    return QString::fromStdString(f.home / "Mine.cft");
  };
  w.OnLoadTemplate();
  // The template brings back the marks it was saved with: bb only, from set 0.
  EXPECT_EQ(Marks(w), (std::vector<bool>{false, true, false}));

  std::string damaged = ReadFile(f.home / "mine.cft");
  // One changed letter in the title is enough for a version mismatch.
  damaged[10] = 'f';  // "Tessaron - favorites ..."
  WriteFile(f.home / "bad.cft", damaged);
  w.InvertAll();
  w.openFile = [&](const QString&, const QString&, const QString&, int) {
    return QString::fromStdString(f.home / "bad.cft");
  };
  w.OnLoadTemplate();
  ASSERT_FALSE(f.prompts.messages.empty());
  EXPECT_EQ(f.prompts.messages.back().text, "Favorites version mismatch! Not loading!");
  // The refused load leaves the inverted marks as they were.
  EXPECT_EQ(Marks(w), (std::vector<bool>{true, false, true}));
}

TEST(FavoritesWindow, UnreadableFullListLeavesAnEmptyList) {
  Fixture f;
  WriteFile(f.home / "FullList.dat", "Not a list at all");
  FavoritesWindow w(f.db);
  w.Open(f.home / "FullList.dat");
  // An unreadable full list shows no rows and one error message.
  EXPECT_EQ(w.lstRoms->model()->rowCount(), 0);
  ASSERT_EQ(f.prompts.messages.size(), 1u);
  EXPECT_EQ(f.prompts.messages[0].text, "Error! Can't read fulllist!");
}

}  // namespace
}  // namespace tessaron
