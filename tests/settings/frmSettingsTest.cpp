/*
 * Drives the settings window through clicks, key presses and stubbed dialogs, and checks what it
 * shows and stores for a game or for the default template. Message boxes go to ScriptedPrompts,
 * which records each message and replies from its answers list. File dialogs are replaced through
 * the window's openFile and saveFile members. ExpectShows compares every control with a
 * ControlStates, and WhenShown lets a test act inside the modal window that EditGameSettings
 * opens.
 */
#include "settings/frmSettings.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "catalogue/Catalogue.h"
#include "controls/cCb.h"
#include "controls/cTcb.h"
#include "platform/Paths.h"
#include "settings/SettingsThumbnail.h"
#include "settings/Templates.h"
#include "settings/clsSettingsDatabase.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadFile;
using test::ScriptedPrompts;
using test::WriteFile;

// A click as a user makes it: buttons ignore a press within 40 ms of their last release.
void Click(QWidget* w) {
  // The 45 ms wait keeps each press more than 40 ms after the previous release, even for clicks
  // sent back to back.
  QTest::qWait(45);
  QTest::mouseMove(w, QPoint(4, w->height() / 2));
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2), 50);
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2), 60);
}

// Runs action on the modal window once its event loop runs.
template <typename Window>
void WhenShown(const std::function<void(Window&)>& action) {
  // A zero-delay timer fires only once an event loop runs, here the modal loop opened by the call
  // under test, so the window is then the active modal widget.
  QTimer::singleShot(0, [action] {
    auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    action(*w);
  });
}

// Checks each option control against the state at its index: check boxes by Value, lists by
// current index and fields by text. The control name is streamed so that a failure names it.
void ExpectShows(frmSettings& w, const ControlStates& states) {
  const auto& defs = OptionControls();
  for (size_t i = 0; i < defs.size(); ++i) {
    const std::string& name = defs[i].name;
    switch (defs[i].kind) {
      case ControlKind::CheckBox: EXPECT_EQ(w.CheckBox(name)->Value(), states.values[i]) << name; break;
      case ControlKind::List: EXPECT_EQ(w.List(name)->currentIndex(), states.values[i]) << name; break;
      case ControlKind::Text: EXPECT_EQ(w.TextField(name)->text().toStdString(), states.texts[i]) << name; break;
    }
  }
}

TEST(frmSettings, GameWithoutSettingsOrDefaultTemplateShowsEveryDefault) {
  ProgramHome home;
  ScriptedPrompts prompts;
  frmSettings w;
  w.OpenForGame("pacman", "", QImage());
  ExpectShows(w, ControlStates::Defaults());
  EXPECT_EQ(w.lblSettings->text(), "Settings for: pacman");
  // Companions of clear boxes start disabled, those of checked ones enabled.
  EXPECT_FALSE(w.List("cmbVesaMode")->isEnabled());
  EXPECT_TRUE(w.List("cmbColourDepth")->isEnabled());
  EXPECT_FALSE(w.TextField("txtBeam")->isEnabled());
  EXPECT_FALSE(w.CheckBox("cTcbEmuPVideo")->isEnabled());
  // Opening a game stores nothing: Settings stays empty until the window saves.
  EXPECT_TRUE(w.Settings.empty());
}

TEST(frmSettings, ApplyInTemplateModeCreatesTheDefaultTemplateInTheDataFolder) {
  ProgramHome home;
  ScriptedPrompts prompts;
  // Template mode is a global flag. It is set before the window opens and cleared again before the
  // checks, so later code does not run in template mode.
  SetEditingDefaultTemplate(true);
  frmSettings w;
  w.show();
  w.OpenForTemplate();
  w.ShowPage(4);
  // Load default is disabled while the default template itself is being edited.
  EXPECT_FALSE(w.cCbLoadDefault->EnabledState());
  Click(w.CheckBox("cTcbCheats"));
  w.cCbApply_Click();
  SetEditingDefaultTemplate(false);
  const std::string expected = DataFolder() + "Default Settings.cst";
  EXPECT_EQ(DefaultTemplatePath(), expected);
  // Cheats started clear, so one click makes Apply write Value=1.
  EXPECT_NE(ReadFile(expected).find("[cTcbCheats]\r\nValue=1\r\n"), std::string::npos);
  EXPECT_TRUE(w.Settings.empty());  // nothing for a game
}

TEST(frmSettings, ClearingXCentreResetsItAndAnArrowChecksItAgain) {
  ProgramHome home;
  ScriptedPrompts prompts;
  frmSettings w;
  w.show();
  w.OpenForGame("pacman", "", QImage());
  w.ShowPage(2);
  cTcb* box = w.CheckBox("cTcbXCenter");
  QComboBox* list = w.List("cmbXCenter");
  Click(box);
  ASSERT_EQ(box->Value(), 1);
  EXPECT_TRUE(list->isEnabled());
  // Each right-arrow click moves the X centre list one step, so two clicks from "0" give "2".
  Click(w.cCbArrowsX[1]);
  Click(w.cCbArrowsX[1]);
  EXPECT_EQ(list->currentText(), "2");
  Click(box);
  EXPECT_EQ(box->Value(), 0);
  EXPECT_EQ(list->currentText(), "0");
  EXPECT_FALSE(list->isEnabled());
  // A left-arrow click on the cleared box checks it again, enables the list and steps from "0" to
  // "-1".
  Click(w.cCbArrowsX[0]);
  EXPECT_EQ(box->Value(), 1);
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(list->currentText(), "-1");
}

TEST(frmSettings, OkForOneGameThenCancelForAnotherStoresNothingForTheSecond) {
  ProgramHome home;
  ScriptedPrompts prompts;
  clsSettingsDatabase db;
  db.strFilename = home / "settings.dat";
  GameRecord pacman, galaga;
  pacman.RomName = "pacman";
  pacman.Description = "Pac-Man";
  galaga.RomName = "galaga";
  galaga.Description = "Galaga";

  // Set up before the call: the action runs inside the modal loop of EditGameSettings, ticks
  // Cheats and presses OK.
  WhenShown<frmSettings>([](frmSettings& w) {
    Click(w.CheckBox("cTcbCheats"));
    Click(w.cCbOK);
  });
  // OK reports the save under the game's description. The game becomes the database's first
  // record, with cTcbCheats_Value stored as 1.
  EXPECT_EQ(EditGameSettings(nullptr, db, pacman, QImage()), "Settings for Pac-Man saved.");
  ASSERT_EQ(db.Find_SearchFolderNames("pacman"), 0);
  EXPECT_NE(db.GetSettings(0).find("|cTcbCheats_Value|\\1;"), std::string::npos);

  WhenShown<frmSettings>([](frmSettings& w) {
    // The second window starts without the first game's Settings.
    EXPECT_TRUE(w.Settings.empty());
    Click(w.CheckBox("cTcbMouse"));
    Click(w.cCbCancel);
  });
  EXPECT_EQ(EditGameSettings(nullptr, db, galaga, QImage()), "");
  // Cancel adds no record, so pacman stays the only one and LastIndex stays 0.
  EXPECT_EQ(db.Find_SearchFolderNames("galaga"), -1);
  EXPECT_EQ(db.LastIndex, 0);
}

TEST(frmSettings, CloseCrossAsksAndCancelKeepsTheWindowOpen) {
  ProgramHome home;
  ScriptedPrompts prompts;
  frmSettings w;
  w.show();
  w.OpenForGame("pacman", "", QImage());
  prompts.answers = {MsgAnswer::Cancel};
  // The close cross asks Yes/No/Cancel. Cancel keeps the window shown, while Yes hides it and
  // fills Settings.
  w.cCbClose_Click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Do you want save the settings for the current rom?");
  EXPECT_EQ(prompts.messages[0].title, "Question");
  EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_TRUE(w.isVisible());
  prompts.answers = {MsgAnswer::Yes};
  w.cCbClose_Click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.Settings.empty());
}

TEST(frmSettings, BeamFieldDiscardsLettersAndRefusesToBeLeftWithoutANumber) {
  ProgramHome home;
  ScriptedPrompts prompts;
  frmSettings w;
  w.show();
  w.OpenForGame("pacman", "", QImage());
  w.ShowPage(1);
  Click(w.CheckBox("cTcbBeam"));
  QLineEdit* beam = w.TextField("txtBeam");
  ASSERT_TRUE(beam->isEnabled());
  beam->clear();
  // Letters are dropped as they are typed, so "z2zZ.5Q" leaves "2.5".
  QTest::keyClicks(beam, "z2zZ.5Q");
  EXPECT_EQ(beam->text(), "2.5");
  // setText bypasses the key filter. Only the check on leaving the field catches the second point,
  // with an exclamation message.
  beam->setText("2.5.");
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(beam, &out);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Sorry, only numbers work in the Beam setting.");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Exclamation);
  QLineEdit* vector = w.TextField("txtVector");
  vector->setText("lots");
  // The Vector flicker field gets the same check on leaving it, with its own message.
  QApplication::sendEvent(vector, &out);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[1].text, "Sorry, only numbers work in the Vector flicker setting.");
}

TEST(frmSettings, TemplateWithOutOfRangeValuesChangesNothing) {
  ProgramHome home;
  ScriptedPrompts prompts;
  WriteFile(home / "bad.cst",
            "[cTcbScanlines]\r\nValue=5\r\n[cmbVesaMode]\r\nListIndex=99\r\n[cmbResolution]\r\nListIndex=-1\r\n"
            "[cTcbVesaMode]\r\nValue=x\r\n[txtBeam]\r\nText=1.2\r\n[txtVector]\r\nText=35\r\n");
  frmSettings w;
  w.OpenForGame("pacman", "", QImage());
  // The stub takes the open dialog's place and checks its title.
  w.openFile = [&](const QString& title, const QString&, const QString&, int) {
    EXPECT_EQ(title, "Select a template");
    return QString::fromStdString(home / "bad");  // ".cst" is added
  };
  w.cCbLoadTemplate_Click();
  ExpectShows(w, ControlStates::Defaults());
}

TEST(frmSettings, SavedTemplateLoadsBackIntoAFreshWindow) {
  ProgramHome home;
  ScriptedPrompts prompts;
  ControlStates changed = ControlStates::Defaults();
  {
    // The first window is destroyed before the second opens, so only the saved file and the
    // remembered template folder carry over.
    frmSettings w;
    w.OpenForGame("pacman", "", QImage());
    w.Form().states.SetValue("cmbJoystick", 21);
    w.Form().states.SetText("txtVector", "77");
    changed = w.Form().states;
    // The returned name has no extension, so the file written is T.cst.
    w.saveFile = [&](const QString&, const QString&, const QString&) { return QString::fromStdString(home / "T"); };
    w.cCbSaveTemplate_Click();
  }
  ASSERT_TRUE(test::ReadFile(home / "T.cst").size() > 0);
  frmSettings fresh;
  fresh.OpenForGame("galaga", "", QImage());
  fresh.openFile = [&](const QString&, const QString&, const QString& initDir, int) {
    EXPECT_EQ(initDir.toStdString(), home.path());  // the folder of the last template
    return QString::fromStdString(home / "T.cst");
  };
  fresh.cCbLoadTemplate_Click();
  ExpectShows(fresh, changed);
}

TEST(frmSettings, DefaultTemplateButtonOffersToChooseOneAndLoadsIt) {
  ProgramHome home;
  ScriptedPrompts prompts;
  ControlStates custom = ControlStates::Defaults();
  custom.SetValue("cTcbStereo", 0);
  ASSERT_TRUE(SaveTemplateFile(home / "mine.cst", custom));
  frmSettings w;
  w.OpenForGame("pacman", "", QImage());
  w.openFile = [&](const QString& title, const QString&, const QString& initDir, int) {
    EXPECT_EQ(title, "Select template file");
    EXPECT_TRUE(initDir.isEmpty());
    return QString::fromStdString(home / "mine.cst");
  };
  // Two Yes answers: one to choose a template, one to load it at once.
  prompts.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
  w.cCbLoadDefault_Click();
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[0].text,
            "Tessaron could not find a default settings template.\r\n\r\nSince you haven't chosen a default settings "
            "template yet, do you want to select one?");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(prompts.messages[1].text, "Default settings chosen!\r\n\r\nDo you want to load the default template now?");
  EXPECT_EQ(DefaultTemplatePath(), home / "mine.cst");
  EXPECT_EQ(w.CheckBox("cTcbStereo")->Value(), 0);

  // Both the box and the stored state are set back to 1, so the second load has a change to undo.
  w.CheckBox("cTcbStereo")->setValue(1);
  w.Form().states.SetValue("cTcbStereo", 1);
  w.cCbLoadDefault_Click();  // now it exists: loaded straight away
  EXPECT_EQ(prompts.messages.back().text, "Default settings loaded!");
  EXPECT_EQ(w.CheckBox("cTcbStereo")->Value(), 0);
}

TEST(frmSettings, TemplateModeCaptionIsShortenedToFitAndNamesTheTemplate) {
  ProgramHome home;
  ScriptedPrompts prompts;
  // The path is too long for the label. The caption must shorten it with "..." and end with the
  // file name in lower case, since endsWith compares case.
  const std::string path = home / "A Very Long Folder Name For Templates/And Another Quite Long One/Default.cst";
  SetDefaultTemplatePath(path);
  frmSettings w;
  w.OpenForTemplate();
  const QString caption = w.lblSettings->text();
  EXPECT_TRUE(caption.startsWith("Default settings("));
  EXPECT_TRUE(caption.endsWith("default.cst)"));
  EXPECT_TRUE(caption.contains("..."));
  EXPECT_LT(QFontMetrics(w.lblSettings->font()).horizontalAdvance(caption), w.lblSettings->width());
  EXPECT_EQ(w.cCbLoadDefault->colourTextStdColour, 8421504u);
}

TEST(frmSettings, HelpLineFollowsThePointer) {
  ProgramHome home;
  ScriptedPrompts prompts;
  frmSettings w;
  w.OpenForGame("pacman", "", QImage());
  // Emitting the signals takes the place of moving the pointer: entering sets the help line and
  // leaving clears it.
  emit w.CheckBox("cTcbVesaMode")->MouseEnter();
  EXPECT_EQ(w.lblInfo->text(), "Select which vesa standard to use in Mame.\r\n\r\nl = linear, b = banked");
  emit w.CheckBox("cTcbVesaMode")->MouseExit();
  EXPECT_EQ(w.lblInfo->text(), "");
  emit w.cCbArrowsY[1]->MouseEnter();
  EXPECT_EQ(w.lblInfo->text(), "Move the screen down one pixel.");
  emit w.cCbPanels[5]->MouseEnter();  // the Emu+ page button has no help: the line keeps its text
  emit w.cCbPanels[5]->MouseExit();
  EXPECT_EQ(w.lblInfo->text(), "Move the screen down one pixel.");
}

TEST(frmSettings, PreviewIsMadeFromTheScreenshotOnceAndFollowsScanlinesAndOffsets) {
  ProgramHome home;
  ScriptedPrompts prompts;
  QImage shot(320, 240, QImage::Format_RGB32);
  shot.fill(Qt::white);
  frmSettings w;
  w.OpenForGame("pacman", "", shot);
  // Opening with a screenshot writes a thumbnail file for the rom, and the second window below
  // reads it.
  ASSERT_TRUE(FileExists(ThumbnailPath("pacman")));
  const int n = kPreviewSize;
  // Scanlines are on by default: every second row black where the picture is.
  QImage p = w.PreviewImage();
  ASSERT_EQ(p.size(), QSize(n, n));
  // In the middle column row 54 is black and row 55 white: the scanline pattern over a white
  // picture.
  EXPECT_EQ(p.pixel(n / 2, 54), qRgb(0, 0, 0));
  EXPECT_EQ(p.pixel(n / 2, 55), qRgb(255, 255, 255));
  // The picture is 108 wide, centred: columns 1 .. 108. Three to the right leaves 0 .. 3 black.
  w.Form().states.SetValue("cTcbXCenter", 1);
  w.Form().states.SetValue("cmbXCenter", 11);
  w.UpdatePreview();
  p = w.PreviewImage();
  EXPECT_EQ(p.pixel(3, 55), qRgb(0, 0, 0));
  EXPECT_EQ(p.pixel(4, 55), qRgb(255, 255, 255));
  // Clearing scanlines redraws at once, so row 54 turns white.
  Click(w.CheckBox("cTcbScanlines"));
  EXPECT_EQ(w.PreviewImage().pixel(n / 2, 54), qRgb(255, 255, 255));

  // The cached thumbnail is used afterwards, whatever the main window shows.
  QImage black(320, 240, QImage::Format_RGB32);
  black.fill(Qt::black);
  frmSettings again;
  again.OpenForGame("pacman", "", black);
  EXPECT_EQ(again.PreviewImage().pixel(n / 2, 55), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace tessaron
