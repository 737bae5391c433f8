// Outside text that reaches a path, a command or a file: game names from MAME's listings and
// from FullList.dat, mame.cfg folders used by the Delete menu, option texts from settings and
// templates, zip member names, and passwords.
#include <zip.h>

#include <algorithm>
#include <filesystem>

#include "catalogue/Catalogue.h"
#include "catalogue/FullList.h"
#include "catalogue/ListingParsers.h"
#include "catalogue/Subsets.h"
#include "launch/CommandLine.h"
#include "launch/PasswordLock.h"
#include "mainwindow/GameFileCleanup.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Zip.h"
#include "settings/KeyedList.h"
#include "settings/OptionModel.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

// Names that would leave a folder, or pass for an option, when a path or command is made of them.
const char* const kHostileNames[] = {"../../etc/passwd", "..", ".hidden", "a/b", "a\\b", "-script", "x\ty", "a;b", "a|b"};

std::vector<std::string> Names(const std::vector<GameRecord>& roms) {
  std::vector<std::string> names;
  for (const auto& r : roms) names.push_back(r.romName);
  return names;
}

TEST(OutsideGameNames, ListingNamesThatLeaveAFolderAreNotTaken) {
  std::string listing = "Name:     Description:\r\n";
  for (const char* name : kHostileNames) listing += std::string(name) + "   \"Hostile\"\r\n";
  listing += "pacman    \"Pac-Man (Midway)\"\r\n";
  listing += "sf2_t-1   \"Street Fighter II'\"\r\n";
  const std::vector<GameRecord> roms = ParseGameListing(listing, DriverTable(""));
  EXPECT_EQ(Names(roms), (std::vector<std::string>{"pacman", "sf2_t-1"}));

  Catalogue c;
  c.Assign(roms);
  EXPECT_EQ(ApplyCloneListing("sf2_t-1   ../../evil\r\npacman    puckman\r\n", c), 1);
  EXPECT_FALSE(c.roms[c.FindByName("sf2_t-1")].isClone);
  EXPECT_EQ(c.roms[c.FindByName("pacman")].cloneOf, "puckman");
}

// Found by fuzzing: a name holding the list separators broke the subset index's numbered lists.
TEST(OutsideGameNames, SubsetBlocksWithThemAddNothing) {
  const std::string blocks =
      "game (\r\n\tname pac;|2|\\x\r\n\tromof puckman\r\n)\r\n"
      "game (\r\n\tname mslug\r\n\tromof ../neogeo\r\n)\r\n"
      "game (\r\n\tname pacman\r\n\tromof puckman\r\n)\r\n";
  const SubsetIndex index = ParseListInfo(blocks);
  ASSERT_EQ(index.Records().size(), 1u);
  EXPECT_EQ(index.ChildrenOf("puckman"), std::vector<std::string>{"pacman"});
  EXPECT_EQ(index.Records()[0].childCount, 1);
}

TEST(OutsideGameNames, AChangedFullListCannotBringThemIn) {
  ProgramHome home;
  std::vector<GameRecord> roms;
  for (const char* name : kHostileNames) roms.push_back(GameRecord{name, "Hostile"});
  GameRecord clone{"pacman", "Pac-Man"};
  clone.isClone = true;
  clone.cloneOf = "../puckman";
  roms.push_back(clone);
  WriteFile(home / "FullList.dat", SerializeFullList(roms));
  Catalogue c;
  ASSERT_TRUE(c.Load(home / "FullList.dat"));
  EXPECT_EQ(Names(c.roms), std::vector<std::string>{"pacman"});
  EXPECT_FALSE(c.roms[0].isClone);
  EXPECT_EQ(c.roms[0].cloneOf, "");
}

// The Delete menu with folders from mame.cfg: an absolute folder or one that climbs out of MAME's
// folder is refused, and the file there survives.
TEST(OutsideFolders, DeleteMenuNeverDeletesOutsideMamesFolder) {
  ProgramHome home;
  ScriptedPrompts prompts;
  const std::string mame = home / "Mame/mame";
  WriteFile(mame, "#!/bin/sh\nexit 1\n");
  std::filesystem::permissions(mame, std::filesystem::perms::owner_all);
  SetReferenceMamePath(mame);
  ForgetMameConfigProbes();
  WriteFile(home / "victim/pacman.cfg", "keep me");
  WriteFile(home / "Mame/cfg/pacman.cfg", "delete me");
  const DeleteItem& cfgItem = DeleteItemOf(0);
  ASSERT_EQ(std::string(cfgItem.extension), "cfg");

  struct Row {
    const char* what;
    std::string folder;
    std::string expectedTicker;
    std::string survivor;
  } rows[] = {
      // mame.cfg's folders are always taken from MAME's folder: nothing there to delete.
      {"absolute", home / "victim", kNoFileToDelete, home / "victim/pacman.cfg"},
      {"climbing out", "../victim", kDeleteOutsideMame, home / "victim/pacman.cfg"},
      {"climbing out and back", "cfg/../../victim", kDeleteOutsideMame, home / "victim/pacman.cfg"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    WriteFile(home / "Mame/mame.cfg", std::string("[directory]\r\n") + cfgItem.cfgKey + "=" + r.folder + "\r\n");
    ini_store::Forget(home / "Mame/mame.cfg");
    std::vector<std::string> ticker;
    DeleteGameFile(0, "pacman", [&](const std::string& t) { ticker.push_back(t); });
    EXPECT_EQ(ticker, std::vector<std::string>{r.expectedTicker});
    EXPECT_EQ(ReadRawFile(r.survivor), "keep me");
  }
  // A game name that climbs out of the configured folder is refused as well.
  WriteFile(home / "Mame/mame.cfg", std::string("[directory]\r\n") + cfgItem.cfgKey + "=cfg\r\n");
  ini_store::Forget(home / "Mame/mame.cfg");
  std::vector<std::string> ticker;
  DeleteGameFile(0, "../../victim/pacman", [&](const std::string& t) { ticker.push_back(t); });
  EXPECT_EQ(ticker, std::vector<std::string>{kDeleteOutsideMame});
  EXPECT_EQ(ReadRawFile(home / "victim/pacman.cfg"), "keep me");
  EXPECT_TRUE(prompts.messages.empty());
  SetReferenceMamePath("");
  ForgetMameConfigProbes();
}

// A typed option text from settings.dat or a template reaches MAME as one word: it cannot add
// switches of its own.
TEST(OutsideOptionTexts, StayOneWordOfTheCommand) {
  ProgramHome home;
  const std::string table = home / "options.ini";
  WriteFile(table, "[controls]\r\n0=txtBeam\r\n\r\n[txtBeam]\r\npre=-beam\r\n");
  struct Row {
    std::string text;
  } rows[] = {{"1.2"}, {"1.2 -script /tmp/evil.lua"}, {"\"quoted\" -nothrottle"}, {"back\\slash\\\" -x"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    std::string list;
    SetListValue(list, "cTcbBeam_Value", "1");
    SetListValue(list, "txtBeam_Text", r.text);
    const std::vector<std::string> words = SplitArguments("pacman " + OptionsFromSettings(list, table));
    EXPECT_EQ(words, (std::vector<std::string>{"pacman", "-beam", r.text}));
  }
}

// Zip member names are only ever listed and tested, never used to write a file.
TEST(OutsideZipMembers, AreNeverExtracted) {
  ProgramHome home;
  const std::string archive = home / "roms/pacman.zip";
  std::filesystem::create_directories(home / "roms");
  int error = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  static const char kData[] = "payload";
  for (const char* name : {"../../escaped.txt", "/tmp/tessaron-absolute-member.txt", "pacman.6e"}) {
    zip_source_t* src = zip_source_buffer(z, kData, sizeof kData - 1, 0);
    ASSERT_GE(zip_file_add(z, name, src, ZIP_FL_ENC_RAW), 0) << name;
  }
  ASSERT_EQ(zip_close(z), 0);
  const long filesBefore = std::distance(std::filesystem::recursive_directory_iterator(home.Path()), {});

  EXPECT_TRUE(TestZipArchive(archive));
  EXPECT_EQ(ListZipArchive(archive), "../../escaped.txt\r\n/tmp/tessaron-absolute-member.txt\r\npacman.6e\r\n");
  EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(home.Path()), {}), filesBefore);
  EXPECT_FALSE(FileExists(home / "escaped.txt"));
  EXPECT_FALSE(FileExists("/tmp/tessaron-absolute-member.txt"));
}

// A password is stored only as a hash and never written to the log, whatever is typed.
TEST(Passwords, AreStoredHashedAndNeverLogged) {
  ProgramHome home;
  ScriptedPrompts prompts;
  app_log::Choose(true);
  app_log::Start();
  const std::string secret = "Open Sesame 42";
  GameSettingsStore db;
  db.SetPath(home / "Data/settings.dat");
  SetGamePassword(db, "pacman", secret);
  ASSERT_TRUE(db.Save());
  EXPECT_TRUE(IsHashedPassword(db.Get("pacman")->password));

  prompts.inputs = {std::string("wrong guess"), secret};
  EXPECT_FALSE(CheckGamePassword(*db.Get("pacman")));
  EXPECT_TRUE(CheckGamePassword(*db.Get("pacman")));
  app_log::Stop();
  db.SetPath({});

  const std::string lowerSecret = ToLowerAscii(secret);
  for (const std::string& file : {home / "Data/settings.dat", app_log::LogFilePath(), home / "Tessaron.ini"}) {
    const std::string bytes = ToLowerAscii(ReadFile(file));
    EXPECT_EQ(bytes.find(lowerSecret), std::string::npos) << file;
    EXPECT_EQ(bytes.find("wrong guess"), std::string::npos) << file;
  }
  app_log::Choose(false);
}

}  // namespace
}  // namespace tessaron::test
