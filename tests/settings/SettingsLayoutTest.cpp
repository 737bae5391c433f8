// What the settings window offers for each option table: the shipped table for current MAME gets
// MAME's groups and only controls that give switches; a DOS-era table keeps every control.
#include "settings/SettingsLayout.h"

#include <set>

#include "settings/SettingsForm.h"
#include "support/ShippedOptionTables.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

// Paths of the two option tables shipped with the program, as the support code gives them;
// SettingsLayout is built from such a path.
const std::string kCurrent = test::ShippedOptionTable();
const std::string kClassic = test::ShippedClassicOptionTable();

std::vector<std::string> Captions(const SettingsLayout& layout) {
  std::vector<std::string> out;
  for (const auto& p : layout.Pages()) out.push_back(p.caption);
  return out;
}

std::set<std::string> PlacedNames(const SettingsLayout& layout) {
  std::set<std::string> out;
  for (const auto& p : layout.Places()) out.insert(p.name);
  return out;
}

// The labels of the entries the layout offers for the named list, in their order.
std::vector<std::string> Labels(const SettingsLayout& layout, std::string_view list) {
  std::vector<std::string> out;
  for (const auto& e : layout.Entries(OptionControls()[FindOptionControl(list)])) out.push_back(e.label);
  return out;
}

TEST(SettingsLayout, CurrentTableOffersOnlyControlsThatGiveSwitchesOnMamesGroups) {
  const SettingsLayout layout(kCurrent);
  ASSERT_TRUE(layout.ForCurrentMame());
  EXPECT_EQ(Captions(layout), (std::vector<std::string>{"Video", "Screen", "Sound", "Input", "Misc"}));
  // Page 1, Screen, holds the preview.
  EXPECT_EQ(layout.PreviewPage(), 1);
  const std::set<std::string> expected = {
      "cTcbResolution", "cmbResolution", "cTcbFrameskip", "cmbFrameskip", "cTcbPixelDouble", "cTcbStretch",
      "cTcbVsync",      "cTcbAlwaysSync", "cTcbAntiAlias", "cTcbRotate",  "cmbRotate",       "cTcbInvert",
      "cmbInvert",      "cTcbBeam",       "txtBeam",       "cTcbVector",  "txtVector",       "cTcbSoundCard",
      "cmbSoundcard",   "cTcbSampleRate", "cmbSampleRate", "cTcbJoystick", "cmbJoystick",    "cTcbMouse",
      "cTcbHotRod",     "cTcbCheats"};
  EXPECT_EQ(PlacedNames(layout), expected);
}

// Every control counts as 22 pixels tall on a page 464 wide and 232 high; two controls on one page
// must not overlap at all.
TEST(SettingsLayout, CurrentControlsNeitherOverlapNorLeaveThePage) {
  const SettingsLayout layout(kCurrent);
  const auto& places = layout.Places();
  for (size_t i = 0; i < places.size(); ++i) {
    const auto& a = places[i];
    EXPECT_GE(a.x, 0) << a.name;
    EXPECT_LE(a.x + a.width, 464) << a.name;
    EXPECT_LE(a.y + 22, 232) << a.name;
    // The preview (110 pixels square at 300, 14) shares its page with the rotate and vector rows.
    if (a.page == layout.PreviewPage()) EXPECT_LE(a.x + a.width, 300) << a.name;
    for (size_t j = i + 1; j < places.size(); ++j) {
      const auto& b = places[j];
      // Two places are apart when they sit on different pages or are separated horizontally or
      // vertically.
      const bool apart = a.page != b.page || a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + 22 <= b.y ||
                         b.y + 22 <= a.y;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }
  }
}

TEST(SettingsLayout, ATableWithFewControlsOffersOnlyTheirPagesAndClosesUpTheRows) {
  test::TempDir dir;
  // 'layout=current' under [window] marks a table for current MAME; the classic table has no such
  // key.
  test::WriteFile(dir / "t.ini",
            "[window]\r\nlayout=current\r\n[controls]\r\n0=cTcbHotRod\r\n1=cmbSampleRate\r\n"
            "[cTcbHotRod]\r\n1=-ctrlr hotrod\r\n[cmbSampleRate]\r\n0=-samplerate 11025\r\n");
  const SettingsLayout layout(dir / "t.ini");
  // Only pages holding an offered control appear; with no Screen page there is no preview, so
  // PreviewPage gives -1.
  EXPECT_EQ(Captions(layout), (std::vector<std::string>{"Sound", "Input"}));
  EXPECT_EQ(layout.PreviewPage(), -1);
  // The list brings its companion box along, making three places, with cTcbHotRod last and on the
  // second page.
  ASSERT_EQ(layout.Places().size(), 3u);
  for (const auto& p : layout.Places()) EXPECT_EQ(p.y, 14) << p.name << " moves up into the first row";
  EXPECT_EQ(layout.Places()[2].name, "cTcbHotRod");
  EXPECT_EQ(layout.Places()[2].page, 1);
  // Each page carries a help key, looked up through the layout.
  EXPECT_EQ(layout.HelpText(layout.Pages()[1].helpKey), "Joystick, mouse and controller options.");
}

TEST(SettingsLayout, CurrentListsOfferOneEntryPerSwitchAndShowStoredPositionsByTheirSwitch) {
  const SettingsLayout layout(kCurrent);
  EXPECT_EQ(Labels(layout, "cmbSoundcard"), (std::vector<std::string>{"None", "Automatic"}));
  EXPECT_EQ(Labels(layout, "cmbJoystick"), (std::vector<std::string>{"None", "Enabled"}));
  EXPECT_EQ(Labels(layout, "cmbRotate"), (std::vector<std::string>{"(None)", "Right", "Left"}));
  EXPECT_EQ(Labels(layout, "cmbFrameskip").size(), 11u);  // 11 and 12 give what 10 gives
  const struct {
    const char* list;
    int position, shown;
  } rows[] = {{"cmbFrameskip", 12, 10}, {"cmbFrameskip", 3, 3},  {"cmbSoundcard", 5, 1}, {"cmbSoundcard", 0, 0},
              {"cmbJoystick", 19, 1},   {"cmbJoystick", 0, 0},   {"cmbResolution", 6, 6}, {"cmbRotate", 9, -1},
              {"cmbRotate", -1, -1}};
  // EntryShowing maps a stored position to the entry that gives its switch: frameskip 12 shows as
  // 10, any sound card or joystick position above 0 as entry 1, and a rotate position outside its
  // switches, like -1, shows no entry.
  for (const auto& r : rows)
    EXPECT_EQ(layout.EntryShowing(OptionControls()[FindOptionControl(r.list)], r.position), r.shown)
        << r.list << " " << r.position;

  const SettingsLayout classic(kClassic);
  EXPECT_EQ(Labels(classic, "cmbSoundcard").size(), 8u);
  // The classic table keeps every entry, so each position shows as itself.
  EXPECT_EQ(classic.EntryShowing(OptionControls()[FindOptionControl("cmbFrameskip")], 12), 12);
}

TEST(SettingsLayout, CurrentTableStartsTicksThatGiveNothingClearAndMameGetsTheSame) {
  const ControlStates defaults = ControlStates::Defaults();
  // The current table starts these two ticks clear, since at their default positions they give
  // MAME no switch.
  const ControlStates start = SettingsLayout(kCurrent).StartingStates();
  for (const char* cleared : {"cTcbSoundCard", "cTcbJoystick"}) {
    EXPECT_EQ(defaults.Value(cleared), 1) << cleared;
    EXPECT_EQ(start.Value(cleared), 0) << cleared;
  }
  // Ticks that give a switch stay; so do those of controls not offered, which give nothing anyway.
  for (const char* kept : {"cTcbFrameskip", "cTcbAntiAlias", "cTcbMouse", "cTcbSampleRate", "cTcbScanlines",
                           "cTcbColourDepth", "cTcbStereo"})
    EXPECT_EQ(start.Value(kept), 1) << kept;
  // Clearing those ticks leaves the switch text unchanged.
  EXPECT_EQ(OptionsFromSettings(WriteControlStateList(start), kCurrent),
            OptionsFromSettings(WriteControlStateList(defaults), kCurrent));

  // Without the layout key the window is the DOS-era one, defaults and all.
  EXPECT_FALSE(SettingsLayout(kClassic).ForCurrentMame());
  // Starting states and pages for a classic table are the DOS-era ones.
  EXPECT_EQ(SettingsLayout(kClassic).StartingStates(), defaults);
  EXPECT_EQ(Captions(SettingsLayout(kClassic)),
            (std::vector<std::string>{"Graphics", "Graphics 2", "Graphics 3", "Sound", "Misc", "Emu+"}));
}

TEST(SettingsLayout, AStoredTickThatGivesNothingStaysAsStored) {
  test::ProgramHome home;
  // Puts the current table where the form reads it, at OptionTablePath().
  test::WriteFile(OptionTablePath(), test::ReadRawFile(kCurrent));
  SettingsForm form;
  ASSERT_TRUE(form.Layout().ForCurrentMame());
  // A stored tick that gives nothing stays as stored rather than being cleared like a starting
  // tick.
  form.LoadForGame(";|cTcbSoundCard_Value|\\1;|cmbSoundcard_ListIndex|\\3;|cTcbScanlines_Value|\\1;");
  EXPECT_EQ(form.states.Value("cTcbSoundCard"), 1);
  EXPECT_EQ(form.states.Value("cmbSoundcard"), 3);
  EXPECT_EQ(form.PreviewValue("cTcbScanlines"), 0) << "the preview draws no scanlines MAME will not draw";
  // Sound card position 3 gives no '-sound' switch under the current table.
  EXPECT_EQ(OptionsFromSettings(form.ControlStateList()).find("-sound"), std::string::npos);
}

}  // namespace
}  // namespace tessaron
