// The option tables shipped in assets/: well formed for the control set, and for current MAME
// made only of switches that Debian's MAME knows and accepts.
#include <set>

#include "launch/CommandLine.h"
#include "launch/LaunchFixture.h"
#include "settings/OptionModel.h"
#include "settings/Templates.h"
#include "support/ShippedOptionTables.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::WriteFile;

// Both tables are ini text taken from the shipped assets.
const std::string kCurrent = test::ShippedOptionTable();
const std::string kClassic = test::ShippedClassicOptionTable();

// Every option text a table can give: (control, key, text).
struct TableEntry {
  std::string control, key, text;
};

// The [controls] section's values name the controls. Each control then has its own section of
// state key to option text.
std::vector<TableEntry> Entries(const std::string& table) {
  std::vector<TableEntry> out;
  for (const std::string& key : ini_store::Keys(table, "controls")) {
    const std::string control = ini_store::Read(table, "controls", key);
    for (const std::string& k : ini_store::Keys(table, control)) out.push_back({control, k, ini_store::Read(table, control, k)});
  }
  return out;
}

// Rules each table must keep. Control keys run 0, 1, 2 with no gaps. Each control is known to the
// option model and listed once, and has at least one state. A Text control's only key is "pre",
// other controls' keys are numbers, and every option text is non-empty.
void ExpectWellFormed(const std::string& table) {
  const std::vector<std::string> keys = ini_store::Keys(table, "controls");
  ASSERT_FALSE(keys.empty()) << table;
  std::set<std::string> seen;
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i], std::to_string(i)) << "numbered without gaps, so no miss rule can cut the list";
    const std::string control = ini_store::Read(table, "controls", keys[i]);
    const int index = FindOptionControl(control);
    ASSERT_GE(index, 0) << control;
    EXPECT_TRUE(seen.insert(control).second) << control << " listed twice";
    const ControlDef& def = OptionControls()[index];
    const std::vector<std::string> stateKeys = ini_store::Keys(table, control);
    EXPECT_FALSE(stateKeys.empty()) << control;
    for (const std::string& k : stateKeys) {
      SCOPED_TRACE(control + " " + k);
      if (def.kind == ControlKind::Text) EXPECT_EQ(k, "pre");
      else EXPECT_EQ(ControlValueInRange(def, k), std::stoi(k));
      EXPECT_FALSE(ini_store::Read(table, control, k).empty());
    }
  }
}

TEST(OptionTables, BothTablesFitTheControlSet) {
  ExpectWellFormed(kCurrent);
  ExpectWellFormed(kClassic);
}

TEST(OptionTables, DefaultStatesGiveTheseOptionsWithTheCurrentTable) {
  ProgramHome home;
  const std::string tpl = home / "defaults.cst";
  ASSERT_TRUE(SaveTemplateFile(tpl, ControlStates::Defaults()));
  // The template path and the stored-list path give different text for the same default states.
  // Each option ends with a space.
  EXPECT_EQ(OptionsFromTemplate(tpl, kCurrent),
            "-resolution auto -autoframeskip -filter -beam_width_max 1.2 -flicker 35 -samplerate 22050 -mouse ");
  EXPECT_EQ(OptionsFromSettings(WriteControlStateList(ControlStates::Defaults()), kCurrent),
            "-autoframeskip -filter -samplerate 22050 -mouse ");
  // The classic table turns the same defaults into its own, older set of switches.
  EXPECT_EQ(OptionsFromSettings(WriteControlStateList(ControlStates::Defaults()), kClassic),
            "-scanlines -nodouble -nostretch -depth 16 -autoframeskip -novsync -antialias -translucency "
            "-soundcard 1 -sr 22050 -sb 8 -stereo -ym3812opl -joy 0 -mouse -notweak ");
}

TEST(OptionTables, CurrentTableUsesOnlySwitchesMameKnowsAndAccepts) {
  const std::string mame = "/usr/games/mame";
  // Runs only where a MAME is installed at that path.
  if (!IsRegularFile(mame)) GTEST_SKIP() << "no MAME at " << mame;
  std::string usage;
  ProcessSpec spec;
  spec.program = mame;
  spec.arguments = {"-showusage"};
  spec.onOutput = [&usage](std::string_view chunk) { usage += chunk; };
  ASSERT_TRUE(RunProcess(spec).Started());
  std::set<std::string> known;
  for (std::string_view line : SplitLines(usage))
    if (line.starts_with("-")) known.insert(std::string(line.substr(0, line.find_first_of(" \t"))));
  // This guards against usage output that was not really parsed, which would make every check
  // below fail.
  ASSERT_GT(known.size(), 100u);

  std::vector<std::string> everything;
  for (const TableEntry& e : Entries(kCurrent)) {
    std::vector<std::string> words = SplitArguments(e.text);
    if (e.key == "pre") words.push_back("1");  // a text field's typed value
    for (const std::string& w : words) {
      // A '-' followed by a digit is a negative number, not a switch, so it is not looked up.
      if (w.starts_with("-") && !std::isdigit(static_cast<unsigned char>(w[1]))) EXPECT_TRUE(known.count(w)) << w;
      everything.push_back(w);
    }
  }
  // MAME takes all of them together (later ones of a kind win) without an error.
  everything.push_back("-showconfig");
  test::TempDir dir;
  spec.arguments = everything;
  spec.onOutput = nullptr;
  // Error output goes to a file, so that a failure shows MAME's complaint.
  spec.stderrPath = dir / "err.txt";
  const ProcessResult result = RunProcess(spec);
  EXPECT_TRUE(result.ExitedWith(0)) << test::ReadRawFile(spec.stderrPath);
}

}  // namespace
}  // namespace tessaron
