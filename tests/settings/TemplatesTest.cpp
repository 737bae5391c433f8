/*
 * Tests template files: saving a full set of control states into an existing file, loading it
 * back, how loading treats bad or missing entries, the extension rule, and how the default
 * template path is chosen for saving. Each test builds its files under a ProgramHome and then
 * checks either the bytes written or the ControlStates read back.
 */
#include "settings/Templates.h"

#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadFile;
using test::WriteFile;

// Builds states that differ from the defaults in every check box, using 1 - default to swap 0 and
// 1. It also moves each list to its last entry and sets two texts, one holding quotes, so a save
// and load round trip must keep escaped characters.
ControlStates Changed() {
  ControlStates s = ControlStates::Defaults();
  for (size_t i = 0; i < OptionControls().size(); ++i) {
    const ControlDef& def = OptionControls()[i];
    if (def.kind == ControlKind::CheckBox) s.values[i] = 1 - def.defaultValue;
    if (def.kind == ControlKind::List) s.values[i] = static_cast<int>(def.entries.size()) - 1;
  }
  s.SetText("txtBeam", "2.25");
  s.SetText("txtVector", "a \"quoted\" text");
  return s;
}

TEST(Templates, SavedTemplateReproducesEveryStateAndKeepsOtherContent) {
  ProgramHome home;
  const std::string path = home / "mine.cst";
  // The file already holds a section no control uses and a stale control section. The save must
  // keep the first and replace the second, since the load below must read the flipped value.
  WriteFile(path, "[Notes]\r\nauthor=me\r\n[cTcbVesaMode]\r\nValue=0\r\n");
  ASSERT_TRUE(SaveTemplateFile(path, Changed()));
  const std::string bytes = ReadFile(path);
  EXPECT_NE(bytes.find("[Notes]\r\nauthor=me\r\n"), std::string::npos);
  // The last entry of cmbYCenter is at index 32, so that list has 33 entries.
  EXPECT_NE(bytes.find("[cmbYCenter]\r\nListIndex=32\r\n"), std::string::npos);
  // Sections follow the control order.
  EXPECT_LT(bytes.find("[cTcbResolution]"), bytes.find("[cmbResolution]"));
  EXPECT_LT(bytes.find("[cTcbYCenter]"), bytes.find("[cTcbHotRod]"));

  ControlStates loaded = ControlStates::Defaults();
  LoadTemplateFile(path, loaded);
  // Loading into defaults must reproduce Changed() exactly, the quoted text included.
  EXPECT_EQ(loaded, Changed());
}

TEST(Templates, LoadIgnoresOutOfRangeValuesAndEmptiesMissingTexts) {
  ProgramHome home;
  const std::string path = home / "odd.cst";
  WriteFile(path,
            "[cTcbScanlines]\r\nValue=2\r\n"    // not 0 or 1
            "[cTcbStretch]\r\nValue=1\r\n"      // taken
            "[cmbRotate]\r\nListIndex=3\r\n"    // one past the last entry
            "[cmbInvert]\r\nListIndex=-1\r\n"   // a template never chooses "no entry"
            "[cmbVgaFreq]\r\nListIndex=1.5\r\n" // rounds half to even: 2
            "[cmbMonitor]\r\nListIndex=\"3\"\r\n"
            "[txtBeam]\r\nText=1.5\r\n");
  ControlStates s = ControlStates::Defaults();
  LoadTemplateFile(path, s);
  // Value=2 is rejected, so the box keeps its default, which is checked.
  EXPECT_EQ(s.Value("cTcbScanlines"), 1);
  EXPECT_EQ(s.Value("cTcbStretch"), 1);
  EXPECT_EQ(s.Value("cmbRotate"), 0);
  EXPECT_EQ(s.Value("cmbInvert"), 0);
  EXPECT_EQ(s.Value("cmbVgaFreq"), 2);
  // A quoted number is accepted: "3" gives index 3.
  EXPECT_EQ(s.Value("cmbMonitor"), 3);
  EXPECT_EQ(s.Text("txtBeam"), "1.5");
  EXPECT_EQ(s.Text("txtVector"), "");  // its section is missing

  // A missing file leaves every box and list as it was but empties both texts, as a missing text
  // section does.
  ControlStates fromNothing = Changed();
  LoadTemplateFile(home / "absent.cst", fromNothing);
  ControlStates expected = Changed();
  expected.SetText("txtBeam", "");
  expected.SetText("txtVector", "");
  EXPECT_EQ(fromNothing, expected);
}

// .cst is appended unless the name already ends in lower-case .cst: "a.CST" becomes "a.CST.cst"
// and "a.cs" becomes "a.cs.cst".
TEST(Templates, ExtensionRuleRespectsLetterCase) {
  struct Row {
    const char* chosen;
    const char* expected;
  } rows[] = {{"/t/a", "/t/a.cst"}, {"/t/a.cst", "/t/a.cst"}, {"/t/a.CST", "/t/a.CST.cst"}, {"/t/a.cs", "/t/a.cs.cst"}};
  for (const auto& r : rows) EXPECT_EQ(WithTemplateExtension(r.chosen), r.expected);
}

TEST(Templates, DefaultTemplateForSavingRecordsTheDataFolderFileWhenNoneExists) {
  ProgramHome home;
  EXPECT_FALSE(DefaultTemplateExists());
  WriteSetting("Settings", "Default Settings", home / "gone.cst");
  EXPECT_FALSE(DefaultTemplateExists());
  // The recorded default's file is gone, so this falls back to "Default Settings.cst" in the data
  // folder and records that path as the new default.
  const std::string path = DefaultTemplateForSaving();
  EXPECT_EQ(path, DataFolder() + "Default Settings.cst");
  EXPECT_EQ(DefaultTemplatePath(), path);

  const std::string mine = home / "mine.cst";
  WriteFile(mine, "[txtBeam]\r\nText=1\r\n");
  SetDefaultTemplatePath(mine);
  EXPECT_TRUE(DefaultTemplateExists());
  // Once the recorded template exists, it is returned unchanged.
  EXPECT_EQ(DefaultTemplateForSaving(), mine);
}

}  // namespace
}  // namespace tessaron
