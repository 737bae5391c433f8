/*
 * Tests the set-up window and its helpers, driven as a user would drive them: typed paths, clicks,
 * key presses, and browse and open dialogs replaced by stubs. Fixture gives each test a program
 * home with two skins, original and Neon, and a small mame script, plus the Catalogue and
 * SubsetIndex the window is built with. Tests check stored settings after OK or Cancel through
 * ReadSetting and WriteSetting. Tests that run a MAME configuration probe call
 * ForgetMameConfigProbes before and after, so one test's probe results do not reach the next.
 */
#include "setup/SetupWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <filesystem>

#include "catalogue/Categories.h"
#include "controls/SkinButton.h"
#include "controls/SkinCheckBox.h"
#include "history/HistoryReader.h"
#include "launch/MameConfigProbe.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "support/QtTestSupport.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::Click;
using test::ProgramHome;
using test::ReadFile;
using test::ScriptedPrompts;
using test::WhenShown;
using test::WriteFile;

struct Fixture {
  ProgramHome home;
  ScriptedPrompts prompts;
  Catalogue roms;
  SubsetIndex subsets;
  Fixture() {
    // The original skin.ini has no Resolution, which the window shows as "(Not stated)". Neon's
    // states one.
    WriteFile(home / "Bitmaps/original/skin.ini", "[Skin Info]\r\nName=Original\r\nCreator=Us\r\n");
    WriteFile(home / "Bitmaps/Neon/skin.ini", "[Skin Info]\r\nName=Neon\r\nResolution=800 x 600\r\n");
    // Slot 0 is pointed at this file, whose ten bytes give the FileSize0 the OK test expects.
    WriteFile(home / "mame", "#!/bin/sh\n");
  }
};

// Collects each row's text in order, so a whole list can be compared at once.
std::vector<std::string> Rows(const QListWidget* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
  return rows;
}

// The window shown, mame typed into slot 0 and the Folders page opened, as a user does it.
void ShowFoldersPageFor(SetupWindow& w, const std::string& mame) {
  w.show();
  QTest::keyClicks(w.mamePathField, QString::fromStdString(mame));
  // pageButtons[4] opens the Folders page.
  Click(w.pageButtons[4]);
}

// The Folders page: the user's own folders first, then current MAME's; Add and Remove change the
// user's only, and OK keeps them in Tessaron.ini.
TEST(SetupWindow, FoldersPageShowsMamesFoldersAndKeepsTheUsersOwn) {
  Fixture f;
  test::TempHome user;
  ForgetMameConfigProbes();
  // The probe reports these paths. $HOME resolves to the TempHome, which is why the expected rows
  // are built from user.
  test::WriteShowConfigMame(f.home / "mame", "rompath            roms\nartpath            $HOME/art\n"
                                             "snapshot_directory $HOME/.mame/snap\ninipath            $HOME/.mame\n");
  WriteSetting("Snapshot Folders", "0", "snap");
  WriteSetting("Snapshot Folders", "1", "images");
  // ui.ini lies in MAME's inipath and names the history folder that the second kind shows.
  WriteFile(user / ".mame/ui.ini", "historypath        $HOME/dats\n");
  WriteFile(user / "dats/history.xml", "<history/>");
  WriteFile(user / "mine.dat", "$info=x,\n");
  std::filesystem::create_directories(user / "shots");

  SetupWindow w(f.roms, f.subsets);
  // The MAME just typed into slot 0 is asked, before anything is saved.
  ShowFoldersPageFor(w, f.home / "mame");
  ASSERT_TRUE(w.folderList->isVisible());
  // MAME's rows end in two spaces and "(MAME)". One snapshot row comes from snapshot_directory,
  // the other from artpath plus snap.
  const std::string mameSnap = user / ".mame/snap/  (MAME)", artSnap = user / "art/snap/  (MAME)";
  // The user's folders from Tessaron.ini come first, in their stored order.
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{"snap", "images", mameSnap, artSnap}));
  w.browseFolder = [&](const QString&) { return QString::fromStdString(user / "shots"); };
  Click(w.addFolderButton);
  // An added folder gets a trailing slash and goes after the user's other folders, before MAME's.
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{"snap", "images", user / "shots/", mameSnap, artSnap}));
  // MAME's rows are not the user's to remove: clicking one selects nothing.
  QTest::mouseClick(w.folderList->viewport(), Qt::LeftButton, {}, w.folderList->visualItemRect(w.folderList->item(3)).center());
  Click(w.removeFolderButton);
  // Still five rows, because Remove had nothing selected.
  EXPECT_EQ(w.folderList->count(), 5);
  // Row 0, "snap", is the user's own, so selecting and removing it works.
  QTest::mouseClick(w.folderList->viewport(), Qt::LeftButton, {}, w.folderList->visualItemRect(w.folderList->item(0)).center());
  Click(w.removeFolderButton);
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{"images", user / "shots/", mameSnap, artSnap}));

  // Two steps down the list of kinds: the history file, MAME's until the user picks one.
  w.folderKindList->setFocus();
  QTest::keyClick(w.folderKindList, Qt::Key_Down);
  // One step down is the flyers kind, which shows artpath plus flyers.
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{user / "art/flyers/  (MAME)"}));
  QTest::keyClick(w.folderKindList, Qt::Key_Down);
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{user / "dats/history.xml  (MAME)"}));
  // A file kind uses openFile, not browseFolder, and the chosen file replaces MAME's row instead
  // of joining it.
  w.openFile = [&](const QString&, const QString&, const QString&, int) { return QString::fromStdString(user / "mine.dat"); };
  Click(w.addFolderButton);
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{user / "mine.dat"}));

  Click(w.okButton);
  // The removed "snap" is gone and the keys are renumbered from 0, so key 2 is left empty.
  EXPECT_EQ(ReadSetting("Snapshot Folders", "0"), "images");
  EXPECT_EQ(ReadSetting("Snapshot Folders", "1"), user / "shots/");
  EXPECT_EQ(ReadSetting("Snapshot Folders", "2"), "");
  EXPECT_EQ(ReadSetting("Setup", kHistoryFileKey), user / "mine.dat");
  // The stored history file is the one HistoryFilePath now returns.
  EXPECT_EQ(HistoryFilePath(), user / "mine.dat");
  ForgetMameConfigProbes();
}

// Icons and the category file: current MAME's first found; the user's own kept by OK and used.
TEST(SetupWindow, FoldersPageKeepsTheUsersIconFoldersAndCategoryFile) {
  Fixture f;
  test::TempHome user;
  ForgetMameConfigProbes();
  test::WriteShowConfigMame(f.home / "mame", "rompath            roms\nartpath            $HOME/art\n"
                                             "inipath            $HOME/.mame\n");
  WriteFile(user / ".mame/ui.ini", "categorypath       $HOME/cats\n");
  WriteFile(user / "cats/catver.ini", "[Category]\r\npacman=Maze\r\n");
  WriteFile(user / "genres.ini", "[Category]\r\npacman=Maze / Collect\r\n");
  std::filesystem::create_directories(user / "my icons");

  SetupWindow w(f.roms, f.subsets);
  ShowFoldersPageFor(w, f.home / "mame");
  w.folderKindList->setFocus();
  // Three steps down from the first kind reach Icons.
  for (int n = 0; n < 3; ++n) QTest::keyClick(w.folderKindList, Qt::Key_Down);
  EXPECT_EQ(w.folderKindList->currentText(), "Icons");
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{user / "art/icons/  (MAME)"}));
  w.browseFolder = [&](const QString&) { return QString::fromStdString(user / "my icons"); };
  Click(w.addFolderButton);
  // Like snapshots, Icons keeps MAME's row under the user's folder. The category file, like
  // history, is a single file that replaces MAME's.
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{user / "my icons/", user / "art/icons/  (MAME)"}));
  QTest::keyClick(w.folderKindList, Qt::Key_Down);
  EXPECT_EQ(w.folderKindList->currentText(), "Category file");
  // MAME's category file is found through the categorypath line in ui.ini.
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{user / "cats/catver.ini  (MAME)"}));
  w.openFile = [&](const QString&, const QString&, const QString&, int) { return QString::fromStdString(user / "genres.ini"); };
  Click(w.addFolderButton);
  EXPECT_EQ(Rows(w.folderList), (std::vector<std::string>{user / "genres.ini"}));

  Click(w.okButton);
  EXPECT_EQ(ReadSetting("Icon Folders", "0"), user / "my icons/");
  EXPECT_EQ(ReadSetting("Folders", "Categories"), user / "genres.ini");
  // FindCategoryFile now returns the user's file rather than MAME's.
  EXPECT_EQ(FindCategoryFile(), user / "genres.ini");
  ForgetMameConfigProbes();
}

TEST(SetupWindow, CancelAfterEditingWritesNothing) {
  Fixture f;
  WriteSetting("Skin", "Name", "original");
  // The whole config file is compared, so any write made by Cancel would show.
  const std::string before = ReadFile(ConfigFilePath());
  {
    SetupWindow w(f.roms, f.subsets);
    w.mamePathField->setText(QString::fromStdString(f.home / "mame"));
    w.optionBoxes[0]->SetValue(0);
    w.lstSkins->setCurrentRow(0);
    w.OnCancel();
    // Cancel also leaves defMamePath and skinName empty, the values that OK fills.
    EXPECT_EQ(w.defMamePath, "");
    EXPECT_EQ(w.skinName, "");
  }
  EXPECT_EQ(ReadFile(ConfigFilePath()), before);
}

TEST(SetupWindow, OkWritesPathsSizesOptionsAndSkin) {
  Fixture f;
  // Slot 1's name comes from Mame Exe Names, while slot 0 is named by the window itself.
  WriteSetting("Mame Exe Names", "1", "Emu+");
  WriteSetting("Info Display", "Show History", "0");
  WriteSetting("Info Display", "Show Notes", "maybe");
  // The stored skin name differs in case from the folder, yet the list still selects "original".
  WriteSetting("Skin", "Name", "ORIGINAL");
  SetupWindow w(f.roms, f.subsets);
  ASSERT_EQ(w.mameSlotList->count(), 2);
  EXPECT_EQ(w.mameSlotList->itemText(0), "Mame dos (Reference)");
  EXPECT_EQ(w.mameSlotList->itemText(1), "Emu+");
  // Stored "0" unchecks, a non-number leaves the box checked.
  EXPECT_EQ(w.optionBoxes[0]->Value(), 1);
  EXPECT_EQ(w.optionBoxes[1]->Value(), 0);
  EXPECT_EQ(w.optionBoxes[2]->Value(), 1);
  ASSERT_EQ(w.lstSkins->count(), 2);
  EXPECT_EQ(w.lstSkins->item(0)->text(), "Neon");  // as the folder is spelt
  EXPECT_EQ(w.lstSkins->currentItem()->text(), "original");
  EXPECT_EQ(w.skinInfoLabel[1]->text(), "Us");
  // Creator and Resolution come from skin.ini, and a missing key shows "(Not stated)".
  EXPECT_EQ(w.skinInfoLabel[2]->text(), "(Not stated)");

  w.mamePathField->setText(QString::fromStdString(f.home / "mame"));
  w.mameSlotList->setCurrentIndex(1);
  // Changing the slot shows that slot's path, empty here, and keeps the path typed for slot 0
  // until OK.
  EXPECT_EQ(w.mamePathField->text(), "");
  w.mamePathField->setText("/nowhere/emuplus");
  w.lstSkins->setCurrentRow(0);
  EXPECT_EQ(w.skinInfoLabel[2]->text(), "800 x 600");
  w.OnOk();

  EXPECT_EQ(w.defMamePath, f.home / "mame");
  EXPECT_EQ(w.skinName, "Neon");
  EXPECT_EQ(ReadSetting("Setup", "MamePath0"), f.home / "mame");
  // FileSize0 is 10, the byte count of "#!/bin/sh\n". Slot 1's path does not exist, so no size is
  // written for it.
  EXPECT_EQ(ReadSetting("Setup", "FileSize0"), "10");
  EXPECT_EQ(ReadSetting("Setup", "MamePath1"), "/nowhere/emuplus");
  EXPECT_EQ(ReadSetting("Setup", "FileSize1"), "");
  EXPECT_EQ(ReadSetting("Info Display", "Show History"), "0");
  // "maybe" showed as checked, so OK writes 1 in its place.
  EXPECT_EQ(ReadSetting("Info Display", "Show Notes"), "1");
  EXPECT_EQ(ReadSetting("Rom Scanner", "Assume rom subsets are in archives"), "1");
  EXPECT_EQ(ReadSetting("Skin", "Name"), "Neon");
  // No scale was chosen (the first run's set-up comes before the window's first start), so none
  // is written: the window's first start still fits it to the screen.
  EXPECT_EQ(w.scaleList->currentIndex(), -1);
  // Only a chosen scale is written.
  EXPECT_EQ(ReadSetting("Skin", "Scale"), "");
}

TEST(SetupWindow, ClearThumbnailCacheDeletesOnlyBitmaps) {
  Fixture f;
  SetupWindow w(f.roms, f.subsets);
  MakeFolder(ThumbnailFolder());
  // An empty folder gives the no-files message instead of the finished one.
  emit w.flushCacheButton->Click();
  ASSERT_EQ(f.prompts.messages.size(), 1u);
  EXPECT_EQ(f.prompts.messages[0].text, "No files to delete!");
  EXPECT_EQ(f.prompts.messages[0].icon, MsgIcon::Information);

  // Only .bmp files, in either letter case, are deleted, and c.txt stays.
  for (const char* name : {"a.BMP", "b.bmp", "c.txt"}) WriteFile(ThumbnailFolder() + name, "x");
  emit w.flushCacheButton->Click();
  ASSERT_EQ(f.prompts.messages.size(), 2u);
  EXPECT_EQ(f.prompts.messages[1].text, "Finished deleting files!");
  EXPECT_FALSE(FileExists(ThumbnailFolder() + "a.BMP"));
  EXPECT_FALSE(FileExists(ThumbnailFolder() + "b.bmp"));
  EXPECT_TRUE(FileExists(ThumbnailFolder() + "c.txt"));
}

// Prompts that also keep what each input box proposed.
struct ProposalPrompts : ScriptedPrompts {
  // The initial text of each InputBox call, in order. The reply still comes from ScriptedPrompts.
  std::vector<std::string> proposals;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& initial) override {
    proposals.push_back(initial);
    return ScriptedPrompts::InputBox(prompt, title, initial);
  }
};

TEST(SetupWindow, FindProgramProposesByPositionAndShowsTheResult) {
  Fixture f;
  ProposalPrompts prompts;
  WriteFile(f.home / "emus/deep/down/NeoMame", "x");
  // Naming slots 1 to 6 gives seven slots, so index 6 exists and can be selected.
  for (int i = 1; i <= 6; ++i) WriteSetting("Mame Exe Names", std::to_string(i), "Emu " + std::to_string(i));
  SetupWindow w(f.roms, f.subsets);
  int browsed = 0;
  w.browseFolder = [&](const QString& title) {
    EXPECT_EQ(title, "Start where?");
    ++browsed;
    return QString::fromStdString(f.home / "emus");
  };
  for (int slot : {0, 2, 5, 6}) {
    w.mameSlotList->setCurrentIndex(slot);
    w.OnFindProgram();  // no answer: the command ends before the folder question
  }
  EXPECT_EQ(prompts.proposals, (std::vector<std::string>{"mame", "neomame", "pmame", ""}));
  EXPECT_EQ(prompts.messages.back().text, "What's the exe name you're looking for?");
  EXPECT_EQ(browsed, 0);

  w.mameSlotList->setCurrentIndex(2);
  prompts.inputs = {std::string("neomame")};
  w.OnFindProgram();
  // "neomame" matches NeoMame regardless of case, found three folders below the chosen start.
  EXPECT_EQ(w.mamePathField->text().toStdString(), f.home / "emus/deep/down/NeoMame");
  EXPECT_EQ(w.pathLabel->text().toStdString(), "Found program: " + (f.home / "emus/deep/down/NeoMame"));
  // The window must be enabled again once the search ends.
  EXPECT_TRUE(w.isEnabled());
  prompts.inputs = {std::string("nothing-here")};
  w.OnFindProgram();
  EXPECT_EQ(w.pathLabel->text(), "Couldn't find the program!");
  // A failed search reports it and keeps the path found before.
  EXPECT_EQ(w.mamePathField->text().toStdString(), f.home / "emus/deep/down/NeoMame");
}

TEST(SetupWindow, RecreateDatabaseUsesTheSlotZeroPathJustTyped) {
  Fixture f;
  // No reference path is stored, so the command has to use the path typed into slot 0.
  SetReferenceMamePath("");
  SetupWindow w(f.roms, f.subsets);
  w.mamePathField->setText(std::string(TESSARON_FIXTURES "/fakemame-classic.sh").c_str());
  // No, which is also the default answer, leaves FullList.dat uncreated.
  f.prompts.answers = {MsgAnswer::No};
  w.OnRecreateDatabase();
  EXPECT_FALSE(FileExists(DataFolder() + "FullList.dat"));
  EXPECT_EQ(f.prompts.messages[0].text, kRecreateQuestion);
  EXPECT_EQ(f.prompts.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(f.prompts.messages[0].defaultAnswer, MsgAnswer::No);

  f.prompts.answers = {MsgAnswer::Yes};
  w.OnRecreateDatabase();
  EXPECT_TRUE(FileExists(DataFolder() + "FullList.dat"));
  EXPECT_FALSE(f.roms.roms.empty());
  EXPECT_EQ(ReferenceMamePath(), "");  // put back afterwards
  EXPECT_EQ(f.prompts.messages.back().text, "Finished recreating databases!");
  EXPECT_EQ(w.helpLabel->text(), "Finished recreating databases!");
  EXPECT_EQ(ReadSetting("Setup", "MamePath0"), "");  // still not saved
}

TEST(SetupWindow, HelpLineFollowsThePointer) {
  Fixture f;
  SetupWindow w(f.roms, f.subsets);
  const struct {
    QWidget* control;
    const char* text;
  } rows[] = {
      {w.okButton, "Closes this window and saves your changes."},
      {w.defaultTemplateButton, "Tessaron will load this template in settings if no settings were found."},
      {w.optionBoxes[3], "Assumes that all merged romsets are in a single zip file."},
  };
  // Buttons and check boxes emit different signal types, so each row is cast to both and only the
  // matching cast emits.
  for (const auto& r : rows) {
    if (auto* b = qobject_cast<SkinButton*>(r.control)) emit b->MouseEnter();
    if (auto* box = qobject_cast<SkinCheckBox*>(r.control)) emit box->MouseEnter();
    EXPECT_EQ(w.helpLabel->text(), r.text);
    if (auto* b = qobject_cast<SkinButton*>(r.control)) emit b->MouseExit();
    if (auto* box = qobject_cast<SkinCheckBox*>(r.control)) emit box->MouseExit();
    EXPECT_EQ(w.helpLabel->text(), "");
  }
}

TEST(SetupWindow, SetupButtonAppliesANewSkinOnlyAndWarnsWithoutAReferenceMame) {
  Fixture f;
  WriteSetting("Skin", "Name", "original");
  const struct {
    const char* skin;  // chosen in the window, then OK
    std::string applied;
  } rows[] = {{"Neon", BitmapsFolder() + "Neon/skin.ini"}, {"original", ""}};
  for (const auto& r : rows) {
    // SetupButtonClick opens the window modally, and this action picks the skin and presses OK
    // inside it.
    WhenShown<SetupWindow>([&r](SetupWindow& w) {
      w.lstSkins->setCurrentItem(w.lstSkins->findItems(r.skin, Qt::MatchExactly).value(0));
      w.OnOk();
    });
    std::string applied;
    int refreshed = 0;
    f.prompts.messages.clear();
    SetupButtonClick(nullptr, f.roms, f.subsets, [&](const std::string& file) { applied = file; }, [&] { ++refreshed; });
    EXPECT_EQ(applied, r.applied) << r.skin;
    EXPECT_EQ(refreshed, 1) << "OK may have changed the folders the list and the scan use";
    ASSERT_EQ(f.prompts.messages.size(), 1u);
    // These rows store no reference MAME, so each run warns once, with a critical icon.
    EXPECT_EQ(f.prompts.messages[0].text, kReferenceMameWarning);
    EXPECT_EQ(f.prompts.messages[0].icon, MsgIcon::Critical);
    // The skin is put back so the next row starts from original again.
    WriteSetting("Skin", "Name", "original");
  }
  // With a reference MAME that exists there is no warning, and Cancel applies nothing.
  WriteSetting("Setup", "MamePath0", f.home / "mame");
  WhenShown<SetupWindow>([](SetupWindow& w) { w.OnCancel(); });
  f.prompts.messages.clear();
  bool appliedAny = false, refreshed = false;
  SetupButtonClick(nullptr, f.roms, f.subsets, [&](const std::string&) { appliedAny = true; }, [&] { refreshed = true; });
  EXPECT_FALSE(appliedAny);
  EXPECT_FALSE(refreshed);
  EXPECT_TRUE(f.prompts.messages.empty());
  EXPECT_EQ(ReferenceMamePath(), f.home / "mame");
  SetReferenceMamePath("");
}

TEST(SetupModel, ProposalsSkinChangeAndWarningText) {
  const struct {
    int slot;
    const char* name;
  } rows[] = {{0, "mame"}, {1, "emuplus"}, {2, "neomame"}, {3, "mame32"}, {4, "amame"}, {5, "pmame"}, {6, ""}, {-1, ""}};
  // Slots outside 0 to 5, such as 6 and -1, give an empty name.
  for (const auto& r : rows) EXPECT_EQ(ProposedProgramName(r.slot), r.name) << r.slot;
  ProgramHome home;
  // Skin names compare without regard to case, and an empty new name applies nothing. A different
  // skin gives the path of its skin.ini.
  EXPECT_EQ(SkinFileToApply("original", ""), "");
  EXPECT_EQ(SkinFileToApply("original", "ORIGINAL"), "");
  EXPECT_EQ(SkinFileToApply("original", "neon"), BitmapsFolder() + "neon/skin.ini");
  EXPECT_NE(std::string(kReferenceMameWarning).find("\r\n\r\nThe reference copy of Mame wasn't set up!\r\n\r\n"),
            std::string::npos);
}

TEST(SetupWindow, StartupProposesTheSystemMameOnlyWhenNothingIsConfigured) {
  Fixture f;
  {
    SetupWindow w(f.roms, f.subsets);
    // With no MamePath0 stored, the proposal fills the field but writes nothing.
    w.ProposeReferencePath(f.home / "mame");
    EXPECT_EQ(w.mamePathField->text().toStdString(), f.home / "mame");
    EXPECT_EQ(ReadSetting("Setup", "MamePath0"), "");  // nothing written before OK
  }
  WriteSetting("Setup", "MamePath0", "/opt/mame/mame");
  SetupWindow w(f.roms, f.subsets);
  // A stored path wins over the proposal.
  w.ProposeReferencePath(f.home / "mame");
  EXPECT_EQ(w.mamePathField->text(), "/opt/mame/mame");
}

// The help strip is cut from the picture as loaded: the shadow of the panel above it does not
// darken its top rows, so over a plain picture its top row is as light as its middle.
TEST(SetupWindow, HelpStripIsEvenlyLitToItsTopRow) {
  Fixture f;
  SetupWindow w(f.roms, f.subsets);
  w.show();
  QApplication::processEvents();
  // grab() renders the window as drawn, so the check sees the strip with everything painted above
  // it.
  const QImage shown = w.grab().toImage();
  for (int x : {110, 200, 300, 470}) EXPECT_EQ(shown.pixel(x, 316), shown.pixel(x, 322)) << x;
}

}  // namespace
}  // namespace tessaron
