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

const char* kNotice = "Notice: No settings! Not processing any.";

std::string ScanlinesList() {
  std::string list;
  SetListValue(list, "cTcbScanlines_Value", "1");
  return list;
}

class RunGameTest : public LaunchFixture {
 protected:
  void SetUp() override {
    LaunchFixture::SetUp();
    WriteFile(OptionTablePath(),
              "[controls]\r\n0=cTcbScanlines\r\n1=txtBeam\r\n2=cTcbIgnoreCfg\r\n"
              "[cTcbScanlines]\r\n1=-scanlines\r\n[txtBeam]\r\npre=-beam\r\n[cTcbIgnoreCfg]\r\n1=-ignorecfg\r\n");
  }
  std::string cfg() const { return home / "Mame Folder/mame.cfg"; }
  // A romset kept outside MAME's folders.
  std::string RomsetElsewhere(const std::string& folder = "Other Roms") {
    const std::string zip = home / (folder + "/pong.zip");
    WriteFile(zip, "PK");
    roms.Roms[roms.FindByName("pong")].LocationFolder = zip;
    return home / (folder + "/");
  }
};

TEST_F(RunGameTest, ArgumentsComeFromOwnSettingsTheDefaultTemplateOrNothing) {
  const std::string tpl = home / "default.cst";
  WriteFile(tpl, "[txtBeam]\r\nText=1.5\r\n");
  struct Row {
    const char* what;
    bool record, ownSettings, defaultTemplate;
    const char* exeName;
    Words args;
    bool notice;
  } rows[] = {
      {"nothing", false, false, false, "mame", {"pong"}, true},
      {"nothing, mame32", false, false, false, "MAME32.EXE", {"pong", "-quit"}, true},
      {"own settings", true, true, true, "mame", {"pong", "-scanlines"}, false},
      {"template", false, false, true, "mame", {"pong", "-beam", "1.5"}, false},
      // A record made by an earlier run carries no settings: the template still stands in.
      {"record without settings", true, false, true, "mame", {"pong", "-beam", "1.5"}, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    GameSettingsStore rowDb;
    if (r.record) {
      rowDb.TempElement.FolderName = "pong";
      rowDb.TempElement.Settings = r.ownSettings ? ScanlinesList() : "";
      rowDb.Item_Add();
    }
    SetDefaultTemplatePath(r.defaultTemplate ? tpl : "");
    prompts.messages.clear();
    const std::string exe = test::CopyFakeMame("fakemame-launch-classic.sh", home / (std::string("Mame Folder/") + r.exeName));
    LaunchTarget t{roms, roms.FindByName("pong"), rowDb};
    RunGame(t, exe);
    EXPECT_EQ(ArgsSeen(), r.args);
    EXPECT_EQ(MessageTexts(), r.notice ? Words{kNotice} : Words{});
  }
}

TEST_F(RunGameTest, FirstRunCreatesTheRecordAndEachRunAddsOne) {
  LaunchTarget t = Target();
  RunGame(t, mame);
  int32_t index = db.IndexOf("pong");
  ASSERT_GE(index, 0);
  db.Item_Get(index);
  EXPECT_EQ(db.TempElement.TimesPlayed, 1);
  EXPECT_EQ(db.TempElement.SecondsPlayed, 5);

  // The booking reads the game's own record even when TempElement holds another game's.
  db.BlankTempElementAll();
  db.TempElement.FolderName = "galaxian";
  db.TempElement.SecondsPlayed = 999;
  RunGame(t, mame);
  GameSettingsStore stored;
  stored.filePath = db.filePath;
  ASSERT_TRUE(stored.DatabaseLoad());
  index = stored.IndexOf("PONG");
  ASSERT_GE(index, 0);
  stored.Item_Get(index);
  EXPECT_EQ(stored.TempElement.FolderName, "pong");
  EXPECT_EQ(stored.TempElement.TimesPlayed, 2);
  EXPECT_EQ(stored.TempElement.SecondsPlayed, 10);
  EXPECT_EQ(stored.LastIndex, 0);
  stored.filePath.clear();
  EXPECT_EQ(window.calls, 2);
}

TEST_F(RunGameTest, DryRunOnlyShowsTheCommandLine) {
  WriteFile(cfg(), "[directory]\r\nrompath=roms\r\n");
  const std::string folder = RomsetElsewhere();
  LaunchTarget t = Target();
  t.dryRun = true;
  RunGame(t, mame);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[1].text, "Command line: \r\n" + mame + " pong\r\n");
  EXPECT_EQ(prompts.messages[1].icon, MsgIcon::Information);
  EXPECT_EQ(ArgsSeen(), Words{"<not run>"});
  EXPECT_EQ(db.IndexOf("pong"), -1);
  EXPECT_EQ(ReadFile(cfg()), "[directory]\r\nrompath=roms\r\n");
  EXPECT_EQ(window.calls, 0);
}

TEST_F(RunGameTest, RefusesAGameWithoutItsRomset) {
  LaunchTarget t = Target("galaxian");
  RunGame(t, mame);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Umm, i don't think you have the romset for \"Galaxian (Namco set 1)\"...");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Exclamation);

  prompts.messages.clear();
  WriteFile(cfg(), "[directory]\r\nrompath=roms\r\n");
  roms.Roms[roms.FindByName("pong")].LocationFolder = home / "gone/pong.zip";
  LaunchTarget p = Target();
  RunGame(p, mame);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[1].text, "Error!\r\n\r\nvar: Roms(nIndexIndex(nCurrIndex)).LocationFolder\r\nval: " +
                                          home / "gone/pong.zip" + "\r\n\r\nDid not exist according to FindFirstFile API!");
  EXPECT_EQ(prompts.messages[1].icon, MsgIcon::Critical);
  EXPECT_EQ(ArgsSeen(), Words{"<not run>"});
  EXPECT_EQ(ReadFile(cfg()), "[directory]\r\nrompath=roms\r\n");
}

TEST_F(RunGameTest, ClassicRompathHoldsTheFolderDuringTheRunOnly) {
  struct Row {
    const char* what;
    std::optional<std::string> before;  // none: no mame.cfg
    std::string during;
  };
  const std::string folder = RomsetElsewhere();
  const std::string upper = ToUpperAscii(folder);
  const Row rows[] = {
      {"added", "[directory]\r\nrompath=roms;/cd\r\n", "rompath=roms;/cd;" + folder},
      {"after a trailing ;", "[directory]\r\nrompath=roms;\r\n", "rompath=roms;" + folder},
      {"already there", "[directory]\r\nrompath=roms;" + upper + "\r\n", "rompath=roms;" + upper},
      {"no mame.cfg", std::nullopt, "rompath=;" + folder},
      {"no rompath key", "[directory]\r\nsnap=snap\r\n", "rompath=;" + folder},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    DeleteFileIfExists(cfg());
    IniStore::Forget(cfg());
    if (r.before) WriteFile(cfg(), *r.before);
    LaunchTarget t = Target();
    RunGame(t, mame);
    EXPECT_NE(ReadRawFile(cfgSeen).find(r.during + "\r\n"), std::string::npos) << ReadRawFile(cfgSeen);
    if (r.before)
      EXPECT_EQ(IniStore::Read(cfg(), "directory", "rompath"), IniDocument::Parse(*r.before).Get("directory", "rompath"));
    else
      EXPECT_FALSE(FileExists(cfg()));
  }
}

TEST_F(RunGameTest, RompathIsPutBackWhenMameCannotStart) {
  WriteFile(cfg(), "[directory]\r\nrompath=roms\r\n");
  RomsetElsewhere();
  ::chmod(mame.c_str(), 0644);
  LaunchTarget t = Target();
  RunGame(t, mame);
  EXPECT_EQ(IniStore::Read(cfg(), "directory", "rompath"), "roms");
  ASSERT_EQ(prompts.messages.size(), 2u);  // the notice, then the failure
  EXPECT_NE(prompts.messages[1].text.find("modMisc.ShellAndWaitStatus"), std::string::npos);
  // A MAME that never started was not played.
  EXPECT_EQ(db.IndexOf("pong"), -1);
  EXPECT_EQ(window.calls, 0);
}

TEST_F(RunGameTest, IgnoreCfgIsDroppedOnlyWhenMameCfgHadARompath) {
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
    DeleteFileIfExists(cfg());
    IniStore::Forget(cfg());
    if (r.cfgText) WriteFile(cfg(), r.cfgText);
    roms.Roms[roms.FindByName("pong")].LocationFolder.clear();
    if (r.elsewhere) RomsetElsewhere();
    LaunchTarget t = Target();
    RunGame(t, mame);
    const Words args = ArgsSeen();
    EXPECT_EQ(std::count(args.begin(), args.end(), "-ignorecfg"), r.kept ? 1 : 0);
  }
}

TEST_F(RunGameTest, OverLongArgumentsWarnAndStillRun) {
  std::string list;
  SetListValue(list, "cTcbBeam_Value", "1");
  SetListValue(list, "txtBeam_Text", std::string(260, '9'));
  GiveSettings("pong", list);
  LaunchTarget t = Target();
  RunGame(t, mame);
  EXPECT_EQ(MessageTexts(), Words{"Warning! Parameters exceeded CLI limit!"});
  EXPECT_EQ(ArgsSeen(), (Words{"pong", "-beam", std::string(260, '9')}));
}

TEST_F(RunGameTest, HostileOptionTextReachesMameAsPlainWords) {
  WriteFile(OptionTablePath(), "[controls]\r\n0=cTcbScanlines\r\n1=txtBeam\r\n"
                               "[cTcbScanlines]\r\n1=-a;touch pwned1 \"two words\" `touch pwned2`\r\n"
                               "[txtBeam]\r\npre=-beam\r\n");
  IniStore::Forget(OptionTablePath());
  std::string list = ScanlinesList();
  SetListValue(list, "cTcbBeam_Value", "1");
  SetListValue(list, "txtBeam_Text", "$(touch pwned3)|tee pwned4>pwned5");
  GiveSettings("pong", list);
  LaunchTarget t = Target();
  RunGame(t, mame);
  EXPECT_EQ(ArgsSeen(), (Words{"pong", "-a;touch", "pwned1", "two words", "`touch", "pwned2`", "-beam",
                               "$(touch pwned3)|tee pwned4>pwned5"}));
  for (const char* f : {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5"}) {
    EXPECT_FALSE(FileExists(home / f)) << f;
    EXPECT_FALSE(FileExists(home / (std::string("Mame Folder/") + f))) << f;
  }
}

TEST_F(RunGameTest, CurrentMameGetsARompathArgumentAndMameCfgStaysAlone) {
  mame = test::CopyFakeMame("fakemame-launch-current.sh", home / "Mame Folder/mame");
  WriteFile(cfg(), "[directory]\r\nrompath=roms\r\n");
  const std::string folder = RomsetElsewhere("Roms; $(touch pwned)");
  LaunchTarget t = Target();
  RunGame(t, mame);
  EXPECT_EQ(ArgsSeen(), (Words{"pong", "-rompath", folder + ";$HOME/mame/roms;/usr/share/games/mame/roms"}));
  EXPECT_EQ(ReadFile(cfg()), "[directory]\r\nrompath=roms\r\n");
  EXPECT_FALSE(FileExists(home / "pwned"));
  EXPECT_FALSE(FileExists(home / "Mame Folder/pwned"));
}

TEST_F(RunGameTest, RunButtonRefreshesTheRecordAndChecksThePassword) {
  SetGamePassword(db, "pong", "Secret");
  db.BlankTempElementAll();
  db.TempElement.FolderName = "galaxian";  // the working record still holds another game
  struct Row {
    std::optional<std::string> entry;
    bool runs;
  } rows[] = {{"wrong", false}, {std::nullopt, false}, {"sECRET", true}};
  for (const auto& r : rows) {
    prompts.messages.clear();
    DeleteFileIfExists(argsLog);
    prompts.inputs.push_back(r.entry);
    LaunchTarget t = Target();
    RunButtonClick(t);
    EXPECT_EQ(prompts.messages.front().text, "Password please?");
    EXPECT_EQ(ArgsSeen() != Words{"<not run>"}, r.runs);
    if (!r.runs) EXPECT_EQ(prompts.messages.back().text, "Sorry, password was incorrect, can't run!");
  }
}

}  // namespace
}  // namespace tessaron
