/*
 * Tests SettingsForm, the logic behind the settings window without any widgets: enabling each
 * companion from its check box, resetting preview lists when their box clears, the centre arrows,
 * the Emu+ group, and loading a game's states from its own list or from the default template. It
 * also covers the helpers for shortening captions, checking numeric text fields, storing a game's
 * list in the settings store and looking up help text. Changes go in through CheckBoxClicked,
 * ArrowX and ArrowY or straight into states, and ApplyAllRules derives which controls are enabled
 * from the current states.
 */
#include "settings/SettingsForm.h"

#include "settings/Templates.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;

TEST(SettingsForm, EachCompanionFollowsItsBox) {
  const char* const pairs[][2] = {
      {"cTcbVesaMode", "cmbVesaMode"},   {"cTcbResolution", "cmbResolution"}, {"cTcbColourDepth", "cmbColourDepth"},
      {"cTcbVgaFreq", "cmbVgaFreq"},     {"cTcbFrameskip", "cmbFrameskip"},   {"cTcbSoundCard", "cmbSoundcard"},
      {"cTcbSampleRate", "cmbSampleRate"}, {"cTcbSampleBits", "cmbSampleBits"}, {"cTcbJoystick", "cmbJoystick"},
      {"cTcbMonitor", "cmbMonitor"},     {"cTcbBeam", "txtBeam"},             {"cTcbVector", "txtVector"},
      {"cTcbRotate", "cmbRotate"},       {"cTcbInvert", "cmbInvert"},         {"cTcbXCenter", "cmbXCenter"},
      {"cTcbYCenter", "cmbYCenter"},
  };
  SettingsForm form;
  // Each box is clicked on and then off, and its companion must follow both ways.
  for (const auto& [box, companion] : pairs) {
    form.CheckBoxClicked(box, 1);
    EXPECT_TRUE(form.Enabled(companion)) << box;
    form.CheckBoxClicked(box, 0);
    EXPECT_FALSE(form.Enabled(companion)) << box;
  }
}

TEST(SettingsForm, ClearingPreviewBoxesResetsTheirListsAndAsksForARedraw) {
  SettingsForm form;
  const struct {
    const char *box, *list;
    // moved is some position other than the default; reset is the position the form restores when
    // the box clears, for the centre lists their '0' entries at 8 and 16.
    int moved, reset;
  } rows[] = {{"cTcbRotate", "cmbRotate", 2, 0},
              {"cTcbInvert", "cmbInvert", 1, 0},
              {"cTcbXCenter", "cmbXCenter", 11, 8},
              {"cTcbYCenter", "cmbYCenter", 3, 16}};
  for (const auto& r : rows) {
    form.CheckBoxClicked(r.box, 1);
    form.states.SetValue(r.list, r.moved);
    // The result says whether the preview needs redrawing: true for the preview boxes and
    // cTcbScanlines, false for a box such as cTcbVesaMode.
    EXPECT_TRUE(form.CheckBoxClicked(r.box, 0)) << r.box;
    EXPECT_EQ(form.states.Value(r.list), r.reset) << r.box;
  }
  EXPECT_TRUE(form.CheckBoxClicked("cTcbScanlines", 0));
  EXPECT_FALSE(form.CheckBoxClicked("cTcbVesaMode", 1));
}

TEST(SettingsForm, ArrowsCheckTheCentreBoxFirstAndStopAtTheEnds) {
  SettingsForm form;
  // Run first so that cmbXCenter starts disabled, its box being clear by default.
  form.ApplyAllRules();
  ASSERT_FALSE(form.Enabled("cmbXCenter"));
  // An arrow on a clear box checks it and enables the list before stepping, so position 8 becomes
  // 9.
  form.ArrowX(1);
  EXPECT_EQ(form.states.Value("cTcbXCenter"), 1);
  EXPECT_TRUE(form.Enabled("cmbXCenter"));
  EXPECT_EQ(form.states.Value("cmbXCenter"), 9);
  // At position 0 the left arrow, and at 16 the right arrow, leave the list where it is.
  form.states.SetValue("cmbXCenter", 0);
  form.ArrowX(0);
  EXPECT_EQ(form.states.Value("cmbXCenter"), 0);
  form.states.SetValue("cmbXCenter", 16);
  form.ArrowX(1);
  EXPECT_EQ(form.states.Value("cmbXCenter"), 16);

  form.ArrowY(0);  // up, towards -16
  EXPECT_EQ(form.states.Value("cTcbYCenter"), 1);
  EXPECT_EQ(form.states.Value("cmbYCenter"), 15);
  // 32 is the last of cmbYCenter's 33 entries, so the down arrow stops there.
  form.states.SetValue("cmbYCenter", 32);
  form.ArrowY(1);
  EXPECT_EQ(form.states.Value("cmbYCenter"), 32);
}

TEST(SettingsForm, EmuPlusGroupFollowsItsBoxAndTheVideoListItsOwn) {
  SettingsForm form;
  const struct {
    int emuPlus, video;
    bool videoBox, videoList;
  } rows[] = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}};
  for (const auto& r : rows) {
    form.states.SetValue("cTcbEmuPlus", r.emuPlus);
    form.states.SetValue("cTcbEmuPVideo", r.video);
    form.ApplyAllRules();
    EXPECT_EQ(form.Enabled("cTcbEmuPVideo"), r.videoBox) << r.emuPlus << r.video;
    EXPECT_EQ(form.Enabled("cmbEmuPVideo"), r.videoList) << r.emuPlus << r.video;
  }
}

TEST(SettingsForm, GameWithoutSettingsStartsFromTheDefaultTemplateWhenOneExists) {
  ProgramHome home;
  SettingsForm plain;
  // An empty list with no default template set gives the plain defaults.
  plain.LoadForGame("");
  EXPECT_EQ(plain.states, ControlStates::Defaults());

  ControlStates custom = ControlStates::Defaults();
  custom.SetValue("cmbResolution", 2);
  custom.SetText("txtBeam", "3.5");
  // Saving and setting the default template makes a game with no list start from its values.
  ASSERT_TRUE(SaveTemplateFile(home / "d.cst", custom));
  SetDefaultTemplatePath(home / "d.cst");
  SettingsForm fromTemplate;
  fromTemplate.LoadForGame("");
  EXPECT_EQ(fromTemplate.states, custom);

  // A game's own list wins over the template, and keys it lacks keep the defaults.
  SettingsForm own;
  // The template is still set, yet cmbResolution shows 6, the built-in default, not the template's
  // 2.
  own.LoadForGame(";|cTcbScanlines_Value|\\0;");
  EXPECT_EQ(own.states.Value("cTcbScanlines"), 0);
  EXPECT_EQ(own.states.Value("cmbResolution"), 6);
}

TEST(SettingsForm, ShortenedCaptionKeepsEqualEndsAroundOneEllipsis) {
  // Seven pixels per character, so under 200 pixels fits at most 28 characters.
  auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 7; };
  const std::string caption = "Default settings(/home/someone/tessaron/data/default settings.cst)";
  const std::string shortened = ShortenCaption(caption, width, 200);
  EXPECT_LT(width(shortened), 200);
  const size_t dots = shortened.find("...");
  ASSERT_NE(dots, std::string::npos);
  EXPECT_EQ(shortened.find("...", dots + 1), std::string::npos);
  // The ellipsis splits the kept text evenly, with as many characters before it as after.
  EXPECT_EQ(dots, shortened.size() - dots - 3);
  EXPECT_EQ(shortened.substr(0, dots), caption.substr(0, dots));
  EXPECT_EQ(shortened.substr(dots + 3), caption.substr(caption.size() - dots));
  // A caption that already fits comes back unchanged, with no ellipsis.
  EXPECT_EQ(ShortenCaption("short", width, 200), "short");
}

TEST(SettingsForm, BeamAndVectorFieldsRefuseLettersAndNonNumbers) {
  // Key presses refuse only letters; digits, '.', '-', ' ' and ',' pass, and whole-text checks are
  // left to NumericFieldProblem.
  for (char c : {'z', 'Z', 'a', 'M'}) EXPECT_TRUE(TextFieldRefusesKey(c)) << c;
  for (char c : {'1', '.', '-', ' ', ','}) EXPECT_FALSE(TextFieldRefusesKey(c)) << c;
  EXPECT_EQ(NumericFieldProblem("txtBeam", "1.5"), "");
  EXPECT_EQ(NumericFieldProblem("txtBeam", ""), "Sorry, only numbers work in the Beam setting.");
  // A second '.' or no digits at all gives the field's warning, named after its setting.
  EXPECT_EQ(NumericFieldProblem("txtBeam", "1..5"), "Sorry, only numbers work in the Beam setting.");
  EXPECT_EQ(NumericFieldProblem("txtVector", "+-"), "Sorry, only numbers work in the Vector flicker setting.");
}

TEST(SettingsForm, StoringKeepsTheRecordsOtherFieldsAndStoresNothingForAnEmptyResult) {
  ProgramHome home;
  GameSettingsStore db;
  db.SetPath(home / "settings.dat");
  {
    GameSettings record;
    record.name = "pacman";
    record.secondsPlayed = 300;
    record.favoriteSets = 4;
    db.Put(record);
  }

  // An empty list stores nothing and returns false, so the record's settings stay empty.
  EXPECT_FALSE(StoreWindowSettings(db, "pacman", ""));
  EXPECT_EQ(db.At(0).settings, "");
  // The game name matches without regard to case, and the record's play time and favourite sets
  // are kept.
  EXPECT_TRUE(StoreWindowSettings(db, "PacMan", ";|a|\\1;"));
  ASSERT_EQ(db.Count(), 1);
  EXPECT_EQ(db.At(0).settings, ";|a|\\1;");
  EXPECT_EQ(db.At(0).secondsPlayed, 300);
  EXPECT_EQ(db.At(0).favoriteSets, 4u);

  // An unknown game gets a new record after the first, with no play time.
  EXPECT_TRUE(StoreWindowSettings(db, "galaga", ";|b|\\0;"));
  ASSERT_EQ(db.Count(), 2);
  EXPECT_EQ(db.At(1).name, "galaga");
  EXPECT_EQ(db.At(1).secondsPlayed, 0);
}

TEST(SettingsForm, HelpTextsAreWordForWord) {
  EXPECT_EQ(SettingsHelpText("cTcbVesaMode"), "Select which vesa standard to use in Mame.\r\n\r\nl = linear, b = banked");
  EXPECT_EQ(SettingsHelpText("cCbArrowsX0"), "Move the screen Left one pixel.");
  // Controls and buttons without help give empty text.
  EXPECT_EQ(SettingsHelpText("cCbPanels5"), "");
  EXPECT_EQ(SettingsHelpText("cmbVesaMode"), "");
}

}  // namespace
}  // namespace tessaron
