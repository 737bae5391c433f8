/*
 * Runs RunGame and RunButtonClick against fake MAME scripts copied into a temporary home. Each
 * test first sets up the ROM list, the settings store db_, mame.cfg and the option table. It then
 * launches pong and checks the arguments the script logged (ArgsSeen), the prompts shown, the play
 * record and the state of mame.cfg afterwards. SetUp's option table maps the controls that the
 * tests' settings lists switch on. RomsetElsewhere moves pong's zip outside MAME's folders, which
 * is the case where a launch has to widen the rompath.
 */
#include "launch/RunGame.h"

#include <sys/stat.h>

#include "launch/LaunchFixture.h"
#include "launch/PasswordLock.h"
#include "settings/OptionModel.h"
#include "settings/Templates.h"

namespace tessaron {
namespace {

using test::LaunchFixture;
using test::ReadFile;
using test::ReadRawFile;
using test::WriteFile;
using Words = std::vector<std::string>;

// A settings list with only the scanlines checkbox on; the fixture's option table turns that into
// "-scanlines".
std::string ScanlinesList() {
  std::string list;
  SetListValue(list, "cTcbScanlines_Value", "1");
  return list;
}

class RunGameTest : public LaunchFixture {
 protected:
  void SetUp() override {
    LaunchFixture::SetUp();
    // Controls are listed in order under [controls]. A checkbox section maps its value 1 to a
    // flag, and txtBeam's "pre" key puts "-beam" in front of the text box's content, so a text of
    // 1.5 yields the two arguments "-beam" "1.5".
    WriteFile(OptionTablePath(),
              "[controls]\r\n0=cTcbScanlines\r\n1=txtBeam\r\n2=cTcbIgnoreCfg\r\n"
              "[cTcbScanlines]\r\n1=-scanlines\r\n[txtBeam]\r\npre=-beam\r\n[cTcbIgnoreCfg]\r\n1=-ignorecfg\r\n");
  }
  // mame.cfg in MAME's own folder, the file a classic launch edits and must leave as it found it.
  std::string Cfg() const { return home_ / "Mame Folder/mame.cfg"; }
  // A romset kept outside MAME's folders.
  std::string RomsetElsewhere(const std::string& folder = "Other Roms") {
    // A stub file starting with "PK" is enough for the launch to find pong here. The returned
    // folder ends in a slash, the form the rompath rows expect to see appended.
    const std::string zip = home_ / (folder + "/pong.zip");
    WriteFile(zip, "PK");
    roms_.roms[roms_.FindByName("pong")].locationFolder = zip;
    return home_ / (folder + "/");
  }
};

TEST_F(RunGameTest, ArgumentsComeFromOwnSettingsTheDefaultTemplateOrNothing) {
  const std::string tpl = home_ / "default.cst";
  WriteFile(tpl, "[txtBeam]\r\nText=1.5\r\n");
  // The rows show the order of precedence. Own settings win over the template. A record whose
  // settings are empty falls back to the template. With neither, only the rom name is passed, plus
  // "-quit" when the executable is named MAME32.EXE.
  struct Row {
    const char* what;
    bool record, ownSettings, defaultTemplate;
    const char* exeName;
    Words args;
  } rows[] = {
      // Without settings MAME runs with its own defaults; there is nothing to tell the user.
      {"nothing", false, false, false, "mame", {"pong"}},
      {"nothing, mame32", false, false, false, "MAME32.EXE", {"pong", "-quit"}},
      {"own settings", true, true, true, "mame", {"pong", "-scanlines"}},
      {"template", false, false, true, "mame", {"pong", "-beam", "1.5"}},
      // A record made by an earlier run carries no settings: the template still stands in.
      {"record without settings", true, false, true, "mame", {"pong", "-beam", "1.5"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh store for each row, so that one row's record cannot leak into the next.
    GameSettingsStore rowDb;
    if (r.record) {
      GameSettings record;
      record.name = "pong";
      record.settings = r.ownSettings ? ScanlinesList() : "";
      rowDb.Put(record);
    }
    // An empty path switches the default template off for this row.
    SetDefaultTemplatePath(r.defaultTemplate ? tpl : "");
    prompts_.messages.clear();
    // The script is copied under the row's executable name because RunGame chooses its arguments
    // by that name.
    const std::string exe = test::CopyFakeMame("fakemame-launch-classic.sh", home_ / (std::string("Mame Folder/") + r.exeName));
    LaunchTarget t{roms_, roms_.FindByName("pong"), rowDb};
    RunGame(t, exe);
    EXPECT_EQ(ArgsSeen(), r.args);
    EXPECT_EQ(MessageTexts(), Words{});
  }
}

TEST_F(RunGameTest, FirstRunCreatesTheRecordAndEachRunAddsOne) {
  // The expected totals, 5 seconds after one run and 10 after two, show that each run books the
  // same 5 seconds and one more play.
  LaunchTarget t = Target();
  RunGame(t, mame_);
  ASSERT_TRUE(db_.Contains("pong"));
  EXPECT_EQ(db_.Get("pong")->timesPlayed, 1);
  EXPECT_EQ(db_.Get("pong")->secondsPlayed, 5);

  // Another game's record is left alone by the booking.
  {
    GameSettings other;
    other.name = "galaxian";
    other.secondsPlayed = 999;
    db_.Put(other);
  }
  RunGame(t, mame_);
  // Loading a second store from db_'s file checks that the booking reached disk. Looking up "PONG"
  // shows that lookups ignore case while the stored name stays "pong".
  GameSettingsStore stored;
  stored.SetPath(db_.Path());
  ASSERT_TRUE(stored.Load());
  const auto pong = stored.Get("PONG");
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->name, "pong");
  EXPECT_EQ(pong->timesPlayed, 2);
  EXPECT_EQ(pong->secondsPlayed, 10);
  EXPECT_EQ(stored.Get("galaxian")->secondsPlayed, 999);
  EXPECT_EQ(stored.Count(), 2);
  stored.SetPath({});
  // The running window was opened once per run.
  EXPECT_EQ(window_.calls, 2);
}

TEST_F(RunGameTest, DryRunOnlyShowsTheCommandLine) {
  // Even with the romset outside MAME's folders, a dry run shows a command line without any
  // rompath change. It starts nothing, books nothing, leaves mame.cfg as written and never opens
  // the window.
  WriteFile(Cfg(), "[directory]\r\nrompath=roms\r\n");
  const std::string folder = RomsetElsewhere();
  LaunchTarget t = Target();
  t.dryRun = true;
  RunGame(t, mame_);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, "Command line: \r\n" + mame_ + " pong\r\n");
  EXPECT_EQ(prompts_.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(ArgsSeen(), Words{"<not run>"});
  EXPECT_FALSE(db_.Contains("pong"));
  EXPECT_EQ(ReadFile(Cfg()), "[directory]\r\nrompath=roms\r\n");
  EXPECT_EQ(window_.calls, 0);
}

TEST_F(RunGameTest, RefusesAGameWithoutItsRomset) {
  // galaxian has no romset location, so the message names its description and nothing is launched.
  LaunchTarget t = Target("galaxian");
  RunGame(t, mame_);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, "Umm, i don't think you have the romset for \"Galaxian (Namco set 1)\"...");
  EXPECT_EQ(prompts_.messages[0].icon, MsgIcon::Exclamation);

  prompts_.messages.clear();
  WriteFile(Cfg(), "[directory]\r\nrompath=roms\r\n");
  // A location that no longer exists gets a Critical error quoting the path. MAME is not run and
  // mame.cfg keeps its text.
  roms_.roms[roms_.FindByName("pong")].locationFolder = home_ / "gone/pong.zip";
  LaunchTarget p = Target();
  RunGame(p, mame_);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, "Error!\r\n\r\nvar: Roms(nIndexIndex(nCurrIndex)).LocationFolder\r\nval: " +
                                          home_ / "gone/pong.zip" + "\r\n\r\nDid not exist according to FindFirstFile API!");
  EXPECT_EQ(prompts_.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(ArgsSeen(), Words{"<not run>"});
  EXPECT_EQ(ReadFile(Cfg()), "[directory]\r\nrompath=roms\r\n");
}

// A long rompath: 450 folders, 3,599 characters, longer than a profile value is read.
std::string LongRompath() {
  // Appends ";/r/<digit>" until the string is at least 3599 characters long, then cuts it to
  // exactly 3599.
  std::string rompath = "roms";
  for (int i = 0; rompath.size() < 3599; ++i) rompath += ";/r/" + std::to_string(i % 10);
  rompath.resize(3599);
  return rompath;
}

TEST_F(RunGameTest, ClassicRompathHoldsTheFolderDuringTheRunOnly) {
  // Each row gives mame.cfg before the run and the rompath line MAME must see while running.
  // Examples: "roms;/cd" gains ";<folder>". A trailing ";" is not doubled. A folder already
  // present in upper case is not added again. A missing file or key gives "rompath=;<folder>".
  // Quotes and blanks around the value are dropped.
  struct Row {
    const char* what;
    std::optional<std::string> before;  // none: no mame.cfg
    std::string during;
  };
  const std::string folder = RomsetElsewhere();
  const std::string upper = ToUpperAscii(folder);
  const std::string longPath = LongRompath();
  const Row rows[] = {
      {"added", "[directory]\r\nrompath=roms;/cd\r\n", "rompath=roms;/cd;" + folder},
      {"after a trailing ;", "[directory]\r\nrompath=roms;\r\n", "rompath=roms;" + folder},
      {"already there", "[directory]\r\nrompath=roms;" + upper + "\r\n", "rompath=roms;" + upper},
      {"no mame.cfg", std::nullopt, "rompath=;" + folder},
      {"no rompath key", "[directory]\r\nsnap=snap\r\n", "rompath=;" + folder},
      {"longer than a profile value", "[directory]\r\nrompath=" + longPath + "\r\n", "rompath=" + longPath + ";" + folder},
      {"quoted, with blanks", "[directory]\r\nrompath = \"roms;/my roms\" \r\nsnap=snap\r\n",
       "rompath=roms;/my roms;" + folder},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    // Removing the file and forgetting what ini_store holds for it makes each row start from the
    // file written just below.
    DeleteFileIfExists(Cfg());
    ini_store::Forget(Cfg());
    if (r.before) WriteFile(Cfg(), *r.before);
    LaunchTarget t = Target();
    RunGame(t, mame_);
    // On failure, prints the first 200 characters of the config that was seen, to show what
    // rompath line MAME got.
    EXPECT_NE(ReadRawFile(cfgSeen_).find(r.during + "\r\n"), std::string::npos) << ReadRawFile(cfgSeen_).substr(0, 200);
    // Afterwards the file is byte for byte what it was, or absent again when the row had none.
    if (r.before)
      EXPECT_EQ(ReadRawFile(Cfg()), *r.before);
    else
      EXPECT_FALSE(FileExists(Cfg()));
  }
}

TEST_F(RunGameTest, RompathIsPutBackWhenMameCannotStart) {
  WriteFile(Cfg(), "[directory]\r\nrompath=roms\r\n");
  RomsetElsewhere();
  ::chmod(mame_.c_str(), 0644);
  LaunchTarget t = Target();
  RunGame(t, mame_);
  EXPECT_EQ(ini_store::Read(Cfg(), "directory", "rompath"), "roms");
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_NE(prompts_.messages[0].text.find("modMisc.ShellAndWaitStatus"), std::string::npos);
  // A MAME that never started was not played.
  EXPECT_FALSE(db_.Contains("pong"));
  EXPECT_EQ(window_.calls, 0);
}

TEST_F(RunGameTest, IgnoreCfgIsDroppedOnlyWhenMameCfgHadARompath) {
  // The rows show that -ignorecfg is removed only when the run widened an existing rompath in
  // mame.cfg. Keeping it would make MAME skip the file that holds the added folder. It stays when
  // there was no mame.cfg or the romset needed no extra folder.
  std::string list;
  SetListValue(list, "cTcbIgnoreCfg_Value", "1");
  GiveSettings("pong", list);
  struct Row {
    const char* what;
    bool elsewhere;
    const char* cfgText;
    bool kept;
  } rows[] = {
      {"rompath extended", true, "[directory]\r\nrompath=roms\r\n", false},
      {"no rompath before", true, nullptr, true},
      {"romset in MAME's folders", false, "[directory]\r\nrompath=roms\r\n", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    DeleteFileIfExists(Cfg());
    ini_store::Forget(Cfg());
    if (r.cfgText) WriteFile(Cfg(), r.cfgText);
    // Clearing the location puts pong back in MAME's folders before the row decides whether to
    // move it.
    roms_.roms[roms_.FindByName("pong")].locationFolder.clear();
    if (r.elsewhere) RomsetElsewhere();
    LaunchTarget t = Target();
    RunGame(t, mame_);
    const Words args = ArgsSeen();
    EXPECT_EQ(std::count(args.begin(), args.end(), "-ignorecfg"), r.kept ? 1 : 0);
  }
}

TEST_F(RunGameTest, OverLongArgumentsWarnAndStillRun) {
  std::string list;
  SetListValue(list, "cTcbBeam_Value", "1");
  // A 260-character text exceeds the command-line limit. A warning is shown, but MAME still
  // receives the whole argument unshortened.
  SetListValue(list, "txtBeam_Text", std::string(260, '9'));
  GiveSettings("pong", list);
  LaunchTarget t = Target();
  RunGame(t, mame_);
  EXPECT_EQ(MessageTexts(), Words{"Warning! Parameters exceeded CLI limit!"});
  EXPECT_EQ(ArgsSeen(), (Words{"pong", "-beam", std::string(260, '9')}));
}

TEST_F(RunGameTest, HostileOptionTextReachesMameAsPlainWords) {
  // Both the option table and the text box carry shell syntax. The expected arguments show
  // splitting only on blanks, with double quotes grouping "two words", and every other character
  // passed literally. The later checks confirm that no command named there created a file in the
  // home or MAME folder.
  WriteFile(OptionTablePath(), "[controls]\r\n0=cTcbScanlines\r\n1=txtBeam\r\n"
                               "[cTcbScanlines]\r\n1=-a;touch pwned1 \"two words\" `touch pwned2`\r\n"
                               "[txtBeam]\r\npre=-beam\r\n");
  // The table was rewritten on disk, so its earlier read is forgotten and the new text is used.
  ini_store::Forget(OptionTablePath());
  std::string list = ScanlinesList();
  SetListValue(list, "cTcbBeam_Value", "1");
  SetListValue(list, "txtBeam_Text", "$(touch pwned3)|tee pwned4>pwned5");
  GiveSettings("pong", list);
  LaunchTarget t = Target();
  RunGame(t, mame_);
  EXPECT_EQ(ArgsSeen(), (Words{"pong", "-a;touch", "pwned1", "two words", "`touch", "pwned2`", "-beam",
                               "$(touch pwned3)|tee pwned4>pwned5"}));
  for (const char* f : {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5"}) {
    EXPECT_FALSE(FileExists(home_ / f)) << f;
    EXPECT_FALSE(FileExists(home_ / (std::string("Mame Folder/") + f))) << f;
  }
}

TEST_F(RunGameTest, CurrentMameGetsARompathArgumentAndMameCfgStaysAlone) {
  // A current MAME receives the extra folder as a -rompath argument, ahead of the default paths
  // the fake script reports, with $HOME left unexpanded. mame.cfg is not touched. A folder name
  // containing ";" and "$(...)" is passed as one piece and runs nothing.
  mame_ = test::CopyFakeMame("fakemame-launch-current.sh", home_ / "Mame Folder/mame");
  WriteFile(Cfg(), "[directory]\r\nrompath=roms\r\n");
  const std::string folder = RomsetElsewhere("Roms; $(touch pwned)");
  LaunchTarget t = Target();
  RunGame(t, mame_);
  EXPECT_EQ(ArgsSeen(), (Words{"pong", "-rompath", folder + ";$HOME/mame/roms;/usr/share/games/mame/roms"}));
  EXPECT_EQ(ReadFile(Cfg()), "[directory]\r\nrompath=roms\r\n");
  EXPECT_FALSE(FileExists(home_ / "pwned"));
  EXPECT_FALSE(FileExists(home_ / "Mame Folder/pwned"));
}

TEST_F(RunGameTest, RunButtonRefreshesTheRecordAndChecksThePassword) {
  // Each row queues one answer to the password prompt. A wrong entry or a cancel refuses the run
  // with a message, while "sECRET" runs it, so the comparison ignores case.
  SetGamePassword(db_, "pong", "Secret");
  struct Row {
    std::optional<std::string> entry;
    bool runs;
  } rows[] = {{"wrong", false}, {std::nullopt, false}, {"sECRET", true}};
  for (const auto& r : rows) {
    prompts_.messages.clear();
    // Without the log from an earlier row, ArgsSeen reports "<not run>" unless this row actually
    // launched.
    DeleteFileIfExists(argsLog_);
    prompts_.inputs.push_back(r.entry);
    LaunchTarget t = Target();
    RunButtonClick(t);
    EXPECT_EQ(prompts_.messages.front().text, "Password please?");
    EXPECT_EQ(ArgsSeen() != Words{"<not run>"}, r.runs);
    if (!r.runs) EXPECT_EQ(prompts_.messages.back().text, "Sorry, password was incorrect, can't run!");
  }
}

}  // namespace
}  // namespace tessaron
