/*
 * Drives the Qt settings window end to end: its pages and visible texts under the current option
 * table, what the user's choices send to MAME, defaults and companions, template mode and template
 * files, the close prompt, numeric text fields, the help line, the screenshot preview and how
 * disabled check boxes look. Each test holds a ProgramHome and a ScriptedPrompts, which records
 * each message box shown and answers from prompts.answers. The window is then opened with
 * OpenForGame or OpenForTemplate before clicks and events are sent. File dialogs are replaced by
 * assigning the window's openFile and saveFile members.
 */
#include "settings/SettingsWindow.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "controls/SkinButton.h"
#include "controls/SkinCheckBox.h"
#include "platform/Paths.h"
#include "settings/SettingsThumbnail.h"
#include "settings/Templates.h"
#include "settings/GameSettingsStore.h"
#include "settings/OptionModel.h"
#include "shell/Config.h"
#include "support/QtTestSupport.h"
#include "support/ShippedOptionTables.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::Click;
using test::ProgramHome;
using test::ReadFile;
using test::ScriptedPrompts;
using test::WhenShown;
using test::WriteFile;

// Each control must show the state at its own index: values for check boxes and lists, texts for
// text fields.
void ExpectShows(SettingsWindow& w, const ControlStates& states) {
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

// The window as a user of current MAME meets it: the shipped option table in the program folder.
void UseCurrentTable() { WriteFile(OptionTablePath(), test::ReadRawFile(test::ShippedOptionTable())); }

// What the page in front shows: check box captions and, for lists, all their entries.
std::vector<std::string> VisibleTexts(SettingsWindow& w) {
  // Only widgets on the page in front are visible, so the result belongs to that page.
  std::vector<std::string> out;
  for (auto* box : w.findChildren<SkinCheckBox*>())
    if (box->isVisible()) out.push_back(box->Caption().toStdString());
  for (auto* list : w.findChildren<QComboBox*>())
    if (list->isVisible())
      for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
  // Sorted, so the comparison ignores the order of widgets and entries.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SettingsWindow, WithTheCurrentTablePagesFollowMamesGroupsAndShowOnlyOptionsItHas) {
  ProgramHome home;
  ScriptedPrompts prompts;
  UseCurrentTable();
  SettingsWindow w;
  w.show();
  w.OpenForGame("pacman", "", QImage());
  using Texts = std::vector<std::string>;
  const struct {
    const char* caption;
    Texts texts;
  } pages[] = {
      {"Video",
       {"(Auto)", "1", "10", "1024x768", "2", "3", "320x240", "4", "400x300", "5", "512x384", "6", "640x480", "7",
        "8", "800x600", "9", "Auto", "Bilinear filter", "Frameskip:", "Prescale 2x", "Resolution:", "Sync to refresh",
        "Uneven stretch", "Wait for VSync"}},
      {"Screen", {"(None)", "(None)", "Beam width:", "Flip:", "Horizontal", "Left", "Right", "Rotate:", "Vector flicker:",
                  "Vertical"}},
      {"Sound", {"11025Hz", "22050Hz", "44100Hz", "Automatic", "None", "Sample rate:", "Sound output:"}},
      {"Input", {"Enabled", "HotRod controller", "Joystick:", "Mouse", "None"}},
      {"Misc", {"Cheats"}},
  };
  ASSERT_EQ(w.PageCount(), 5);
  // The current table gives five pages, so the sixth page button slot stays empty.
  EXPECT_EQ(w.pageButtons[5], nullptr);
  for (int i = 4; i >= 0; --i) {
    SCOPED_TRACE(pages[i].caption);
    EXPECT_EQ(w.pageButtons[i]->Caption().toStdString(), pages[i].caption);
    // Clicking a page button brings that page to the front.
    Click(w.pageButtons[i]);
    EXPECT_EQ(w.ActivePage(), i);
    EXPECT_EQ(VisibleTexts(w), pages[i].texts);
    EXPECT_EQ(w.screenshotLabel->isVisible(), i == 1) << "the preview is on the Screen page";
  }
  // Controls the table does not offer are not created at all.
  for (const char* gone : {"cTcbVesaMode", "cTcbTweak", "cTcbScanlines", "cTcbEmuPlus", "cTcbXCenter"})
    EXPECT_EQ(w.CheckBox(gone), nullptr) << gone;
  // Ticks that would give MAME nothing start clear; so does the list they enable.
  EXPECT_EQ(w.CheckBox("cTcbSoundCard")->Value(), 0);
  EXPECT_FALSE(w.List("cmbSoundcard")->isEnabled());
  EXPECT_EQ(w.CheckBox("cTcbFrameskip")->Value(), 1);
  // Emitting MouseEnter stands in for the pointer reaching the box.
  emit w.CheckBox("cTcbAntiAlias")->MouseEnter();
  EXPECT_EQ(w.helpLabel->text(), "Smooths the image with bilinear filtering when MAME scales it.");
}

TEST(SettingsWindow, WithTheCurrentTableWhatTheUserChoosesIsWhatMameGets) {
  ProgramHome home;
  ScriptedPrompts prompts;
  UseCurrentTable();
  QImage shot(320, 240, QImage::Format_RGB32);
  shot.fill(Qt::white);
  SettingsWindow w;
  w.show();
  // Stored by an earlier window: frameskip 12 (MAME gets 10) and a scanlines tick current MAME has no switch for.
  w.OpenForGame("pacman", ";|cTcbFrameskip_Value|\\1;|cmbFrameskip_ListIndex|\\12;|cTcbScanlines_Value|\\1;", shot);
  // Row 54 is one the scanlines would darken; white there shows the stored tick is not drawn.
  EXPECT_EQ(w.PreviewImage().pixel(kPreviewSize / 2, 54), qRgb(255, 255, 255)) << "no scanlines drawn";
  QComboBox* frameskip = w.List("cmbFrameskip");
  // Stored position 12 shows as the entry for its switch, '10'.
  EXPECT_EQ(frameskip->currentText(), "10");
  frameskip->setFocus();
  // Up from '10' moves to the entry before it, '9'.
  QTest::keyClick(frameskip, Qt::Key_Up);
  EXPECT_EQ(frameskip->currentText(), "9");

  w.ShowPage(2);
  // The sound card tick starts clear, so this click checks it and enables the list on the Sound
  // page.
  Click(w.CheckBox("cTcbSoundCard"));
  QComboBox* sound = w.List("cmbSoundcard");
  ASSERT_TRUE(sound->isEnabled());
  EXPECT_EQ(sound->currentText(), "Automatic");
  sound->setFocus();
  QTest::keyClick(sound, Qt::Key_Up);
  EXPECT_EQ(sound->currentText(), "None");
  Click(w.okButton);
  // OK writes the game's list into w.settings; '-sound none' comes from the chosen entry and the
  // other switches from the frameskip choice and default ticks.
  EXPECT_EQ(OptionsFromSettings(w.settings), "-frameskip 9 -filter -sound none -samplerate 22050 -mouse ");
}

TEST(SettingsWindow, GameWithoutSettingsOrDefaultTemplateShowsEveryDefault) {
  ProgramHome home;
  ScriptedPrompts prompts;
  SettingsWindow w;
  w.OpenForGame("pacman", "", QImage());
  ExpectShows(w, ControlStates::Defaults());
  EXPECT_EQ(w.settingsLabel->text(), "Settings for: pacman");
  // Companions of clear boxes start disabled, those of checked ones enabled.
  EXPECT_FALSE(w.List("cmbVesaMode")->isEnabled());
  EXPECT_TRUE(w.List("cmbColourDepth")->isEnabled());
  EXPECT_FALSE(w.TextField("txtBeam")->isEnabled());
  EXPECT_FALSE(w.CheckBox("cTcbEmuPVideo")->isEnabled());
  // Nothing is written into settings before OK or Apply.
  EXPECT_TRUE(w.settings.empty());
}

TEST(SettingsWindow, ApplyInTemplateModeCreatesTheDefaultTemplateInTheDataFolder) {
  ProgramHome home;
  ScriptedPrompts prompts;
  // In template mode OnApply writes the default template rather than a game's list; with no path
  // set it creates 'Default Settings.cst' in DataFolder().
  SetEditingDefaultTemplate(true);
  SettingsWindow w;
  w.show();
  w.OpenForTemplate();
  w.ShowPage(4);
  // Load Default is disabled while the default template itself is edited.
  EXPECT_FALSE(w.loadDefaultButton->EnabledState());
  Click(w.CheckBox("cTcbCheats"));
  w.OnApply();
  SetEditingDefaultTemplate(false);
  const std::string expected = DataFolder() + "Default Settings.cst";
  EXPECT_EQ(DefaultTemplatePath(), expected);
  EXPECT_NE(ReadFile(expected).find("[cTcbCheats]\r\nValue=1\r\n"), std::string::npos);
  EXPECT_TRUE(w.settings.empty());  // nothing for a game
}

TEST(SettingsWindow, ClearingXCentreResetsItAndAnArrowChecksItAgain) {
  ProgramHome home;
  ScriptedPrompts prompts;
  SettingsWindow w;
  w.show();
  w.OpenForGame("pacman", "", QImage());
  w.ShowPage(2);
  SkinCheckBox* box = w.CheckBox("cTcbXCenter");
  QComboBox* list = w.List("cmbXCenter");
  Click(box);
  ASSERT_EQ(box->Value(), 1);
  EXPECT_TRUE(list->isEnabled());
  // Two clicks on the right arrow move '0' to '2'.
  Click(w.xArrowButtons[1]);
  Click(w.xArrowButtons[1]);
  EXPECT_EQ(list->currentText(), "2");
  Click(box);
  EXPECT_EQ(box->Value(), 0);
  EXPECT_EQ(list->currentText(), "0");
  EXPECT_FALSE(list->isEnabled());
  // The left arrow checks the cleared box again and steps from the reset '0' to '-1'.
  Click(w.xArrowButtons[0]);
  EXPECT_EQ(box->Value(), 1);
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(list->currentText(), "-1");
}

TEST(SettingsWindow, OkForOneGameThenCancelForAnotherStoresNothingForTheSecond) {
  ProgramHome home;
  ScriptedPrompts prompts;
  GameSettingsStore db;
  db.SetPath(home / "settings.dat");
  GameRecord pacman, galaga;
  pacman.romName = "pacman";
  pacman.description = "Pac-Man";
  galaga.romName = "galaga";
  galaga.description = "Galaga";

  // WhenShown runs the lambda on the window EditGameSettings opens, once it is shown.
  WhenShown<SettingsWindow>([](SettingsWindow& w) {
    Click(w.CheckBox("cTcbCheats"));
    Click(w.okButton);
  });
  // The returned status names the game by its description.
  EXPECT_EQ(EditGameSettings(nullptr, db, pacman, QImage()), "Settings for Pac-Man saved.");
  ASSERT_TRUE(db.Contains("pacman"));
  EXPECT_NE(db.Get("pacman")->settings.find("|cTcbCheats_Value|\\1;"), std::string::npos);

  WhenShown<SettingsWindow>([](SettingsWindow& w) {
    // The window for galaga starts with no settings carried over from pacman.
    EXPECT_TRUE(w.settings.empty());
    Click(w.CheckBox("cTcbMouse"));
    Click(w.cancelButton);
  });
  // Cancel gives empty text and writes no record.
  EXPECT_EQ(EditGameSettings(nullptr, db, galaga, QImage()), "");
  EXPECT_FALSE(db.Contains("galaga"));
  EXPECT_EQ(db.Count(), 1);
}

TEST(SettingsWindow, CloseCrossAsksAndCancelKeepsTheWindowOpen) {
  ProgramHome home;
  ScriptedPrompts prompts;
  SettingsWindow w;
  w.show();
  w.OpenForGame("pacman", "", QImage());
  // Cancel to the save question leaves the window open.
  prompts.answers = {MsgAnswer::Cancel};
  w.OnClose();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Do you want save the settings for the current rom?");
  EXPECT_EQ(prompts.messages[0].title, "Question");
  EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_TRUE(w.isVisible());
  // Yes saves the list and hides the window.
  prompts.answers = {MsgAnswer::Yes};
  w.OnClose();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(w.settings.empty());
}

TEST(SettingsWindow, BeamFieldDiscardsLettersAndRefusesToBeLeftWithoutANumber) {
  ProgramHome home;
  ScriptedPrompts prompts;
  SettingsWindow w;
  w.show();
  w.OpenForGame("pacman", "", QImage());
  w.ShowPage(1);
  Click(w.CheckBox("cTcbBeam"));
  QLineEdit* beam = w.TextField("txtBeam");
  ASSERT_TRUE(beam->isEnabled());
  beam->clear();
  // Letters are dropped as they are typed, leaving only digits and '.'.
  QTest::keyClicks(beam, "z2zZ.5Q");
  EXPECT_EQ(beam->text(), "2.5");
  beam->setText("2.5.");
  // Focus leaving a field whose text is not a number brings up the warning.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(beam, &out);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Sorry, only numbers work in the Beam setting.");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Exclamation);
  QLineEdit* vector = w.TextField("txtVector");
  vector->setText("lots");
  QApplication::sendEvent(vector, &out);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[1].text, "Sorry, only numbers work in the Vector flicker setting.");
}

TEST(SettingsWindow, TemplateWithOutOfRangeValuesChangesNothing) {
  ProgramHome home;
  ScriptedPrompts prompts;
  // Each value is out of range or not numeric, and the two texts equal their defaults, so loading
  // this template changes nothing.
  WriteFile(home / "bad.cst",
            "[cTcbScanlines]\r\nValue=5\r\n[cmbVesaMode]\r\nListIndex=99\r\n[cmbResolution]\r\nListIndex=-1\r\n"
            "[cTcbVesaMode]\r\nValue=x\r\n[txtBeam]\r\nText=1.2\r\n[txtVector]\r\nText=35\r\n");
  SettingsWindow w;
  w.OpenForGame("pacman", "", QImage());
  // Replaces the open dialog, so the test chooses the file.
  w.openFile = [&](const QString& title, const QString&, const QString&, int) {
    EXPECT_EQ(title, "Select a template");
    return QString::fromStdString(home / "bad");  // ".cst" is added
  };
  w.OnLoadTemplate();
  ExpectShows(w, ControlStates::Defaults());
}

TEST(SettingsWindow, SavedTemplateLoadsBackIntoAFreshWindow) {
  ProgramHome home;
  ScriptedPrompts prompts;
  ControlStates changed = ControlStates::Defaults();
  {
    SettingsWindow w;
    w.OpenForGame("pacman", "", QImage());
    w.Form().states.SetValue("cmbJoystick", 21);
    w.Form().states.SetText("txtVector", "77");
    changed = w.Form().states;
    // The chosen name has no extension; saving adds '.cst', as the read of T.cst shows.
    w.saveFile = [&](const QString&, const QString&, const QString&) { return QString::fromStdString(home / "T"); };
    w.OnSaveTemplate();
  }
  ASSERT_TRUE(test::ReadFile(home / "T.cst").size() > 0);
  SettingsWindow fresh;
  fresh.OpenForGame("galaga", "", QImage());
  fresh.openFile = [&](const QString&, const QString&, const QString& initDir, int) {
    EXPECT_EQ(initDir.toStdString(), home.Path());  // the folder of the last template
    return QString::fromStdString(home / "T.cst");
  };
  fresh.OnLoadTemplate();
  ExpectShows(fresh, changed);
}

TEST(SettingsWindow, DefaultTemplateButtonOffersToChooseOneAndLoadsIt) {
  ProgramHome home;
  ScriptedPrompts prompts;
  ControlStates custom = ControlStates::Defaults();
  custom.SetValue("cTcbStereo", 0);
  ASSERT_TRUE(SaveTemplateFile(home / "mine.cst", custom));
  SettingsWindow w;
  w.OpenForGame("pacman", "", QImage());
  w.openFile = [&](const QString& title, const QString&, const QString& initDir, int) {
    EXPECT_EQ(title, "Select template file");
    EXPECT_TRUE(initDir.isEmpty());
    return QString::fromStdString(home / "mine.cst");
  };
  // Yes to choosing a template, then Yes to loading it.
  prompts.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
  w.OnLoadDefault();
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[0].text,
            "Tessaron could not find a default settings template.\r\n\r\nSince you haven't chosen a default settings "
            "template yet, do you want to select one?");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(prompts.messages[1].text, "Default settings chosen!\r\n\r\nDo you want to load the default template now?");
  EXPECT_EQ(DefaultTemplatePath(), home / "mine.cst");
  EXPECT_EQ(w.CheckBox("cTcbStereo")->Value(), 0);

  // Both the widget and the states are set back to 1 so the second load can be seen to change the
  // box.
  w.CheckBox("cTcbStereo")->SetValue(1);
  w.Form().states.SetValue("cTcbStereo", 1);
  // With a default template set, it loads without asking first.
  w.OnLoadDefault();  // now it exists: loaded straight away
  EXPECT_EQ(prompts.messages.back().text, "Default settings loaded!");
  EXPECT_EQ(w.CheckBox("cTcbStereo")->Value(), 0);
}

TEST(SettingsWindow, TemplateModeCaptionIsShortenedToFitAndNamesTheTemplate) {
  ProgramHome home;
  ScriptedPrompts prompts;
  // A path long enough that the caption must be shortened to fit its label.
  const std::string path = home / "A Very Long Folder Name For Templates/And Another Quite Long One/Default.cst";
  SetDefaultTemplatePath(path);
  SettingsWindow w;
  w.OpenForTemplate();
  const QString caption = w.settingsLabel->text();
  EXPECT_TRUE(caption.startsWith("Default settings("));
  EXPECT_TRUE(caption.endsWith("Default.cst)"));  // the template named as it is spelt
  EXPECT_TRUE(caption.contains("..."));
  // Measured in the label's own font, so the shortened caption fits its width.
  EXPECT_LT(QFontMetrics(w.settingsLabel->font()).horizontalAdvance(caption), w.settingsLabel->width());
  EXPECT_EQ(w.loadDefaultButton->Look().textColour, 8421504u);
}

TEST(SettingsWindow, HelpLineFollowsThePointer) {
  ProgramHome home;
  ScriptedPrompts prompts;
  SettingsWindow w;
  w.OpenForGame("pacman", "", QImage());
  emit w.CheckBox("cTcbVesaMode")->MouseEnter();
  EXPECT_EQ(w.helpLabel->text(), "Select which vesa standard to use in Mame.\r\n\r\nl = linear, b = banked");
  emit w.CheckBox("cTcbVesaMode")->MouseExit();
  EXPECT_EQ(w.helpLabel->text(), "");
  emit w.yArrowButtons[1]->MouseEnter();
  EXPECT_EQ(w.helpLabel->text(), "Move the screen down one pixel.");
  emit w.pageButtons[5]->MouseEnter();  // the Emu+ page button has no help: the line keeps its text
  emit w.pageButtons[5]->MouseExit();
  EXPECT_EQ(w.helpLabel->text(), "Move the screen down one pixel.");
}

TEST(SettingsWindow, PreviewIsMadeFromTheScreenshotOnceAndFollowsScanlinesAndOffsets) {
  ProgramHome home;
  ScriptedPrompts prompts;
  QImage shot(320, 240, QImage::Format_RGB32);
  shot.fill(Qt::white);
  SettingsWindow w;
  w.OpenForGame("pacman", "", shot);
  // The first open writes a thumbnail file for the game.
  ASSERT_TRUE(FileExists(ThumbnailPath("pacman")));
  const int n = kPreviewSize;
  // Scanlines are on by default: every second row black where the picture is.
  QImage p = w.PreviewImage();
  ASSERT_EQ(p.size(), QSize(n, n));
  // Row 54 is darkened by the scanlines, row 55 left alone.
  EXPECT_EQ(p.pixel(n / 2, 54), qRgb(0, 0, 0));
  EXPECT_EQ(p.pixel(n / 2, 55), qRgb(255, 255, 255));
  // The picture is 108 wide, centred: columns 1 .. 108. Three to the right leaves 0 .. 3 black.
  w.Form().states.SetValue("cTcbXCenter", 1);
  w.Form().states.SetValue("cmbXCenter", 11);
  w.UpdatePreview();
  p = w.PreviewImage();
  EXPECT_EQ(p.pixel(3, 55), qRgb(0, 0, 0));
  EXPECT_EQ(p.pixel(4, 55), qRgb(255, 255, 255));
  // Clearing the default-on scanlines box redraws the preview without them.
  Click(w.CheckBox("cTcbScanlines"));
  EXPECT_EQ(w.PreviewImage().pixel(n / 2, 54), qRgb(255, 255, 255));

  // The cached thumbnail is used afterwards, whatever the main window shows.
  QImage black(320, 240, QImage::Format_RGB32);
  black.fill(Qt::black);
  SettingsWindow again;
  // The screenshot is black, yet the preview stays white because the thumbnail written earlier is
  // used.
  again.OpenForGame("pacman", "", black);
  EXPECT_EQ(again.PreviewImage().pixel(n / 2, 55), qRgb(255, 255, 255));
}

// The preview is made softened: a lone white pixel of the screenshot spreads a fifth of itself
// to its four neighbours, and keeps only that fifth.
TEST(SettingsWindow, ThePreviewIsMadeFromASoftenedScreenshot) {
  ProgramHome home;
  ScriptedPrompts prompts;
  // As wide as the picture in the preview, so only the softening changes pixels; it lies at
  // (1, 14) there, and row 55 is one the scanlines leave alone.
  QImage shot(kPreviewSize - 2, 81, QImage::Format_RGB32);
  shot.fill(Qt::black);
  shot.setPixel(50, 41, qRgb(255, 255, 255));
  SettingsWindow w;
  w.OpenForGame("pacman", "", shot);
  const QImage p = w.PreviewImage();
  // 51 is a fifth of 255.
  const QRgb fifth = qRgb(51, 51, 51);
  EXPECT_EQ(p.pixel(51, 55), fifth);
  EXPECT_EQ(p.pixel(50, 55), fifth);
  EXPECT_EQ(p.pixel(52, 55), fifth);
  // The pixel two columns from the white one gets none of it.
  EXPECT_EQ(p.pixel(53, 55), qRgb(0, 0, 0));
}

// Pixels of a grabbed box: light caption ink (the disabled grey), dark caption ink, and the well.
struct BoxLook {
  int lightCaption = 0, darkCaption = 0;
  QRgb well = 0;
};
// Renders the box to an image to read how it is drawn.
BoxLook LookOf(SkinCheckBox* box) {
  const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  BoxLook look;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = SkinCheckBox::kCaptionLeft; x < shown.width(); ++x) {
      look.lightCaption += qGray(shown.pixel(x, y)) > 180;
      look.darkCaption += qGray(shown.pixel(x, y)) < 40;
    }
  // The well is read at the glyph's centre, with the alpha byte masked off.
  look.well = shown.pixel(SkinCheckBox::kGlyphSize / 2, shown.height() / 2) & 0xFFFFFF;
  return look;
}

// A box the window disables looks disabled: its caption in light grey and its well in button
// face; enabled by a click on the box it depends on, it has its dark caption and white well.
TEST(SettingsWindow, DisabledCheckBoxesLookDisabled) {
  ProgramHome home;
  ScriptedPrompts prompts;
  SettingsWindow w;
  w.show();
  w.OpenForGame("pacman", "", QImage());
  SkinCheckBox* video = w.CheckBox("cTcbEmuPVideo");
  // Clicks through the pages until the one holding the box is in front.
  for (int page = 0; !video->isVisible() && page < w.PageCount(); ++page) Click(w.pageButtons[static_cast<size_t>(page)]);
  ASSERT_TRUE(video->isVisible());
  ASSERT_FALSE(video->isEnabled());
  const BoxLook disabled = LookOf(video);
  EXPECT_GT(disabled.lightCaption, 10);
  EXPECT_EQ(disabled.darkCaption, 0);
  EXPECT_EQ(disabled.well, 0xD4D0C8u);

  // Checking Emu+ enables the video box, which must then repaint as enabled.
  Click(w.CheckBox("cTcbEmuPlus"));
  ASSERT_TRUE(video->isEnabled());
  const BoxLook enabled = LookOf(video);
  EXPECT_EQ(enabled.lightCaption, 0);
  EXPECT_GT(enabled.darkCaption, 10);
  EXPECT_EQ(enabled.well, 0xFFFFFFu);
}

}  // namespace
}  // namespace tessaron
