/*
 * Tests the option model: the fixed table of 53 controls with their list entries, defaults and
 * companion check boxes; the round trip of control states through a keyed list; and the
 * translation of a game's stored list or a template file into MAME switch text through an option
 * table. The option table is an INI file with a [controls] section of numbered control names, plus
 * one section per control that maps a box state or list position to switch text, or gives a 'pre'
 * prefix for a text field. The OptionTable fixture writes that table to OptionTablePath() inside
 * the ProgramHome it holds, and its List helper builds the keyed lists the translations read.
 */
#include "settings/OptionModel.h"

#include "settings/KeyedList.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::WriteFile;

TEST(OptionControls, FixedSetInOrderWithEntriesDefaultsAndCompanions) {
  const auto& c = OptionControls();
  // The count is fixed, and the 2 * 53 bars counted in the state list below rely on it as well.
  ASSERT_EQ(c.size(), 53u);
  EXPECT_EQ(c.front().name, "cTcbVesaMode");
  EXPECT_EQ(c[18].name, "txtBeam");
  EXPECT_EQ(c[18].defaultText, "1.2");
  EXPECT_EQ(c.back().name, "cTcbHotRod");

  struct Row {
    const char* name;
    size_t entries;
    int def;
    const char* defaultEntry;
  };
  // Each row gives the entry count, the default position and the entry text at that position; for
  // example cmbXCenter's 17 entries default to position 8, whose text is '0', the middle of the
  // range.
  for (const Row& r : {Row{"cmbResolution", 7, 6, "(Auto)"}, Row{"cmbFrameskip", 13, 0, "Auto"},
                       Row{"cmbXCenter", 17, 8, "0"}, Row{"cmbYCenter", 33, 16, "0"},
                       Row{"cmbJoystick", 22, 0, "None"}, Row{"cmbSoundcard", 8, 1, "1. Sound Blaster"},
                       Row{"cmbEmuPVideo", 8, 0, "0. (None)"}}) {
    SCOPED_TRACE(r.name);
    // FindOptionControl gives an index into OptionControls(), used here straight as a subscript.
    const ControlDef& def = c[FindOptionControl(r.name)];
    ASSERT_EQ(def.entries.size(), r.entries);
    EXPECT_EQ(def.defaultValue, r.def);
    EXPECT_EQ(def.entries[def.defaultValue], r.defaultEntry);
  }
  EXPECT_EQ(c[FindOptionControl("cmbJoystick")].entries.back(), "Emu+: Grip 4 Dir.");
  // The companion is spelt as the check box is, whatever the list's spelling.
  EXPECT_EQ(c[FindOptionControl("cmbSoundcard")].companion, "cTcbSoundCard");
  EXPECT_EQ(c[FindOptionControl("txtVector")].companion, "cTcbVector");
  EXPECT_EQ(c[FindOptionControl("cTcbVector")].companion, "");
}

TEST(ControlStateList, WrittenInControlOrderAndAppliedBack) {
  ControlStates states = ControlStates::Defaults();
  // Keys are the control name plus '_Value' for check boxes, '_ListIndex' for lists and '_Text'
  // for text fields, written in the order of OptionControls().
  const std::string list = WriteControlStateList(states);
  EXPECT_TRUE(list.starts_with(";|cTcbVesaMode_Value|\\0;|cmbVesaMode_ListIndex|\\2;|cTcbResolution_Value|\\0;"))
      << list;
  // Each entry holds two '|', so this proves exactly one entry per control.
  EXPECT_EQ(std::count(list.begin(), list.end(), '|'), 2 * 53);

  states.SetValue("cTcbResolution", 1);
  states.SetValue("cmbResolution", 3);
  // -1 stands for a list with no entry chosen and has to survive writing and applying.
  states.SetValue("cmbJoystick", -1);  // no entry chosen
  states.SetText("txtBeam", "2.5");
  ControlStates back = ControlStates::Defaults();
  // Applied onto fresh defaults, the written list must rebuild every changed value, so the whole
  // states compare equal.
  ApplyControlStateList(WriteControlStateList(states), back);
  EXPECT_EQ(back, states);
}

TEST(ControlStateList, ApplyKeepsControlsForMissingBadOrOutOfRangeValues) {
  ControlStates states = ControlStates::Defaults();
  // Moved away from its default so that keeping it can be told apart from a reset.
  states.SetValue("cTcbStereo", 0);
  std::string list;
  SetListValue(list, "cmbRotate_ListIndex", "2");        // taken
  SetListValue(list, "CTCBNTSC_VALUE", "1");             // keys compare without regard to case
  SetListValue(list, "cmbResolution_ListIndex", "7");   // beyond the last entry
  SetListValue(list, "cTcbScanlines_Value", "2");        // not a check-box state
  SetListValue(list, "cmbFrameskip_ListIndex", "two");   // not numeric
  SetListValue(list, "txtVector_Text", "");              // empty text
  // Each bad entry leaves its control as it was: cmbResolution keeps 6 because 7 is past its
  // entries 0 to 6, cTcbScanlines keeps 1 because a check box takes only 0 or 1, cmbFrameskip
  // keeps 0 because 'two' is not a number, and txtVector keeps '35' because empty text is not
  // applied.
  ApplyControlStateList(list, states);
  EXPECT_EQ(states.Value("cmbRotate"), 2);
  EXPECT_EQ(states.Value("cTcbNTSC"), 1);
  EXPECT_EQ(states.Value("cmbResolution"), 6);
  EXPECT_EQ(states.Value("cTcbScanlines"), 1);
  EXPECT_EQ(states.Value("cmbFrameskip"), 0);
  EXPECT_EQ(states.Text("txtVector"), "35");
  EXPECT_EQ(states.Value("cTcbStereo"), 0);  // absent from the list
}

// An option table for the translators: [controls] plus one section per control.
class OptionTable : public ::testing::Test {
 protected:
  ProgramHome home_;
  // The path OptionsFromSettings reads when no table is passed to it.
  std::string table_ = OptionTablePath();

  void Write(const std::string& text) { WriteFile(table_, text); }

  // Built with SetListValue, so a later pair whose key matches an earlier one in any case replaces
  // it.
  static std::string List(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::string list;
    for (const auto& [k, v] : entries) SetListValue(list, k, v);
    return list;
  }
};

TEST_F(OptionTable, ListNeedsItsCompanionCheckedInTheGamesList) {
  Write("[controls]\r\n0=cmbResolution\r\n[cmbResolution]\r\n3=-resolution 640x480\r\n6=-resolution auto\r\n");
  struct Row {
    const char* companion;
    const char* position;
    const char* expected;
  };
  // A list's switch is given only when its companion is '1' and the position is a key in the
  // list's section: companion '0' or empty, an empty position, or position 5 with no key 5 all
  // give nothing. Each switch is followed by one space.
  for (const Row& r : {Row{"0", "3", ""}, Row{"1", "3", "-resolution 640x480 "}, Row{"1", "6", "-resolution auto "},
                       Row{"", "3", ""}, Row{"1", "", ""}, Row{"1", "5", ""}}) {
    SCOPED_TRACE(std::string(r.companion) + "/" + r.position);
    EXPECT_EQ(OptionsFromSettings(List({{"cTcbResolution_Value", r.companion}, {"cmbResolution_ListIndex", r.position}})),
              r.expected);
  }
}

TEST_F(OptionTable, ControlsAreReadPastGapsUntilTheFifthOrSixthMiss) {
  // Keys 3, 6, 7, 8 and 9 are missing: the game's scan stops at the fifth miss (key 9) before
  // key 10; the template's goes on to the sixth (key 11) and so reads key 10.
  Write("[controls]\r\n0=cTcbA1\r\n1=cTcbA2\r\n2=cTcbA3\r\n4=cTcbA4\r\n5=cTcbA5\r\n10=cTcbA6\r\n"
        "[cTcbA1]\r\n1=-a1\r\n[cTcbA2]\r\n1=-a2\r\n[cTcbA3]\r\n1=-a3\r\n[cTcbA4]\r\n1=-a4\r\n[cTcbA5]\r\n1=-a5\r\n"
        "[cTcbA6]\r\n1=-a6\r\n");
  EXPECT_EQ(OptionsFromSettings(List({{"cTcbA1_Value", "1"}, {"cTcbA2_Value", "1"}, {"cTcbA3_Value", "1"},
                                       {"cTcbA4_Value", "1"}, {"cTcbA5_Value", "1"}, {"cTcbA6_Value", "1"}})),
            "-a1 -a2 -a3 -a4 -a5 ");
  // A template holds one INI section per control with a Value, ListIndex or Text key, not a keyed
  // list.
  const std::string tpl = home_ / "t.cst";
  WriteFile(tpl, "[cTcbA1]\r\nValue=1\r\n[cTcbA2]\r\nValue=1\r\n[cTcbA3]\r\nValue=1\r\n[cTcbA4]\r\nValue=1\r\n"
                 "[cTcbA5]\r\nValue=1\r\n[cTcbA6]\r\nValue=1\r\n");
  EXPECT_EQ(OptionsFromTemplate(tpl), "-a1 -a2 -a3 -a4 -a5 -a6 ");
}

TEST_F(OptionTable, GameSettingsTranslateCheckBoxesListsTextsAndEmuPlus) {
  // cmbUnknown and lblOther have sections with switch text, yet neither reaches the output in any
  // check below.
  Write("[controls]\r\n0=cTcbScanlines\r\n1=cmbSoundcard\r\n2=txtBeam\r\n3=cTcbEmuPVideo\r\n4=cmbEmuPVideo\r\n"
        "5=cmbUnknown\r\n6=lblOther\r\n"
        "[cTcbScanlines]\r\n0=-noscanlines\r\n1=-scanlines\r\n"
        "[cmbSoundcard]\r\n0=-soundcard 0\r\n1=-soundcard 1\r\n"
        "[txtBeam]\r\npre=-beam\r\n"
        "[cTcbEmuPVideo]\r\n1=-crazy\r\n[cmbEmuPVideo]\r\n2=-eagle\r\n"
        "[cmbUnknown]\r\n0=-unknown\r\n[lblOther]\r\n0=-other\r\n");
  const auto game = [](const char* emuPlus, const char* beamBox) {
    return List({{"cTcbScanlines_Value", "0"}, {"cTcbSoundCard_Value", "1"}, {"cmbSoundcard_ListIndex", "1"},
                 {"cTcbBeam_Value", beamBox}, {"txtBeam_Text", "1.5"}, {"cTcbEmuPlus_Value", emuPlus},
                 {"cTcbEmuPVideo_Value", "1"}, {"cmbEmuPVideo_ListIndex", "2"}});
  };
  // Scanlines 0 picks key 0; the sound card list gives position 1 because its companion
  // cTcbSoundCard is 1, though the table spells the list cmbSoundcard; txtBeam gives nothing while
  // cTcbBeam is 0, and the Emu+ switches need cTcbEmuPlus.
  EXPECT_EQ(OptionsFromSettings(game("0", "0")), "-noscanlines -soundcard 1 ");
  // With cTcbBeam set, txtBeam gives its 'pre' text, a space, then the typed text.
  EXPECT_EQ(OptionsFromSettings(game("0", "1")), "-noscanlines -soundcard 1 -beam 1.5 ");
  // A game's own Emu+ options follow its own "Enable Emu+ Options" box.
  EXPECT_EQ(OptionsFromSettings(game("1", "1")), "-noscanlines -soundcard 1 -beam 1.5 -crazy -eagle ");
  EXPECT_EQ(OptionsFromSettings(""), "");
}

TEST_F(OptionTable, TemplateIgnoresCompanionsAndHonoursEmuPlus) {
  Write("[controls]\r\n0=cmbResolution\r\n1=txtBeam\r\n2=cTcbEmuPVideo\r\n3=cmbEmuPVideo\r\n4=txtVector\r\n"
        "[cmbResolution]\r\n3=-resolution 640x480\r\n[txtBeam]\r\npre=-beam\r\n"
        "[cTcbEmuPVideo]\r\n1=-crazy\r\n[cmbEmuPVideo]\r\n2=-eagle\r\n");
  const std::string tpl = home_ / "t.cst";
  const auto make = [&](const char* emuPlus, const char* position) {
    WriteFile(tpl, std::string("[cTcbResolution]\r\nValue=0\r\n[cmbResolution]\r\nListIndex=") + position +
                       "\r\n[txtBeam]\r\nText=1.5\r\n[txtVector]\r\nText=20\r\n[cTcbEmuPlus]\r\nValue=" + emuPlus +
                       "\r\n[cTcbEmuPVideo]\r\nValue=1\r\n[cmbEmuPVideo]\r\nListIndex=2\r\n");
    // Dropped from ini_store after each rewrite of the same path, so the next check reads the file
    // as now written.
    ini_store::Forget(tpl);
  };
  make("1", "3");
  // txtVector has no "pre" in this table: a bare value would reach MAME as a game name.
  EXPECT_EQ(OptionsFromTemplate(tpl), "-resolution 640x480 -beam 1.5 -crazy -eagle ");
  // 'x' is no position, so no resolution switch; with Emu+ off both Emu+ switches go, while the
  // beam stays though its box is never set, because the template ignores companions.
  make("0", "x");
  EXPECT_EQ(OptionsFromTemplate(tpl), "-beam 1.5 ");
  // A template file that does not exist gives empty text.
  EXPECT_EQ(OptionsFromTemplate(home_ / "missing.cst"), "");
}

TEST_F(OptionTable, MissingOrHostileTablesYieldPlainText) {
  // The typed beam text holds shell syntax to show how typed text is passed on.
  const std::string list = List({{"cTcbScanlines_Value", "1"}, {"cTcbBeam_Value", "1"}, {"txtBeam_Text", "$(touch x)"}});
  EXPECT_EQ(OptionsFromSettings(list), "");  // no table at all
  Write("[controls]\r\n0=cTcbScanlines\r\n1=txtBeam\r\n");
  // Without sections, controls named in [controls] give nothing.
  EXPECT_EQ(OptionsFromSettings(list), "");  // no sections for the controls
  ini_store::Forget(table_);
  // The table is dropped from ini_store before the rewrite so this check reads the new sections.
  Write("[controls]\r\n0=cTcbScanlines\r\n1=txtBeam\r\n[cTcbScanlines]\r\n1=-a;b `id` \"q r\"\r\n[txtBeam]\r\npre=-beam\r\n");
  // The table's own text is MAME switch text as written; a typed text stays one word.
  EXPECT_EQ(OptionsFromSettings(list), "-a;b `id` \"q r\" -beam \"$(touch x)\" ");
}

}  // namespace
}  // namespace tessaron
