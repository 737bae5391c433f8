/*
 * Tests deleting a game's own MAME file by kind k: 0 cfg, 1 high score, 2 the pcx key, 3 snap.
 * GameFileFolderOf takes the folder from mame.cfg for a classic MAME or from -showconfig for a
 * current one. BuildGameFilePath joins folder and lower-cased file name and decides whether the
 * path stays inside MAME's or the home folder. DeleteGameFile confirms with the user, deletes, and
 * reports through a ticker callback.
 */
#include "mainwindow/GameFileCleanup.h"

#include <filesystem>
#include <string>
#include <vector>

#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::HomeAt;
using test::ProgramHome;
using test::ScriptedPrompts;
using test::TempDir;
using test::WriteShowConfigMame;
using test::WriteFile;

namespace fs = std::filesystem;

// A program folder, a MAME folder and a home folder of their own, with the ticker's texts kept.
class CleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(user_ / "me");
    // Forgetting the cached MAME config probes before and after each test keeps one test's fake
    // MAME from answering for another.
    ForgetMameConfigProbes();
  }
  void TearDown() override { ForgetMameConfigProbes(); }
  // A DOS-era MAME: no executable to ask, mame.cfg in its folder.
  void ClassicMame(const std::string& cfg) {
    SetReferenceMamePath(mame_ / "mame.exe");
    WriteFile(mame_ / "mame.cfg", cfg);
  }
  // Current MAME: answers -showconfig; "$HOME" is printed as it stands, as MAME does.
  void CurrentMame(const std::string& cfgDirectory, const std::string& homepath = ".") {
    // The fake prints homepath, cfg_directory and snapshot_directory as -showconfig would, with
    // $HOME left for the caller to expand.
    WriteShowConfigMame(mame_ / "mame", "homepath                  " + homepath + "\n"
                                        "cfg_directory             " + cfgDirectory + "\n"
                                        "snapshot_directory        snap\n");
    SetReferenceMamePath(mame_ / "mame");
  }
  void Delete(int k, const std::string& rom = "pacman") {
    // Every ticker line is collected so the tests can compare exactly what the user was told.
    DeleteGameFile(k, rom, [this](const std::string& t) { ticker_.push_back(t); });
  }

  ProgramHome home_;
  TempDir mame_, user_;
  // HOME points at user_/me while the fixture lives, which is what "$HOME/.mame/cfg" expands to in
  // the checks.
  HomeAt me_{user_ / "me"};
  ScriptedPrompts prompts_;
  std::vector<std::string> ticker_;
};

TEST_F(CleanupTest, FoldersFromMameCfgOrFromCurrentMame) {
  // The pcx value's backslash comes back as "/", and no value is marked as coming from MAME.
  ClassicMame("[directory]\r\ncfg=Cfg\r\nhi=hi\r\npcx=shots\\pcx\r\nsnap=snap\r\n");
  const char* classic[] = {"Cfg", "hi", "shots/pcx", "snap"};
  for (int k = 0; k < kDeleteItemCount; ++k) {
    const GameFileFolder f = GameFileFolderOf(k, MameShowConfig(), MameFolder());
    EXPECT_EQ(f.value, classic[k]) << k;
    EXPECT_FALSE(f.fromMame);
  }
  ForgetMameConfigProbes();
  // With homepath "./home;/elsewhere", the high-score folder comes from the first entry plus
  // "/hiscore". $HOME is expanded in cfg, and kinds 2 and 3 both use the snapshot folder.
  CurrentMame("$HOME/.mame/cfg", "./home;/elsewhere");
  const std::string cfg = user_ / "me/.mame/cfg";
  const std::string current[] = {cfg, "./home/hiscore", "snap", "snap"};
  for (int k = 0; k < kDeleteItemCount; ++k) {
    const GameFileFolder f = GameFileFolderOf(k, MameShowConfig(), MameFolder());
    EXPECT_EQ(f.value, current[k]) << k;
    EXPECT_TRUE(f.fromMame);
  }
}

TEST_F(CleanupTest, PathsStayInsideMamesFolders) {
  struct Row {
    int k;
    GameFileFolder folder;
    std::string shown;
    bool allowed;
  };
  // Folders as configured; the file name in lower case, as MAME writes it.
  const std::string m = mame_.Path(), h = user_ / "me";
  // mame.cfg values are always joined onto MAME's folder, so "/etc" stays inside it. Current
  // MAME's values are used as they stand and allowed only inside MAME's or the home folder. A ".."
  // that climbs out is refused, while "hi/../hi" is allowed. The shown path keeps the folder as
  // configured and lower-cases "PacMan".
  const Row rows[] = {
      {0, {"cfg", false}, m + "cfg/pacman.cfg", true},
      {3, {"Snap", false}, m + "Snap/pacman.png", true},
      {1, {"../../etc", false}, m + "../../etc/pacman.hi", false},
      {1, {"hi/../../x", false}, m + "hi/../../x/pacman.hi", false},
      {1, {"hi/../hi", false}, m + "hi/../hi/pacman.hi", true},
      // mame.cfg's values are always taken from MAME's folder, absolute or not.
      {0, {"/etc", false}, m + "/etc/pacman.cfg", true},
      {0, {user_ / "me/.mame/cfg", true}, h + "/.mame/cfg/pacman.cfg", true},
      {0, {"/etc", true}, "/etc/pacman.cfg", false},
      {0, {user_ / "me/../../x", true}, h + "/../../x/pacman.cfg", false},
      {1, {"./hiscore", true}, m + "./hiscore/pacman.hi", true},
  };
  for (const Row& r : rows) {
    const GameFilePath p = BuildGameFilePath(r.k, r.folder, "PacMan", mame_.Path(), user_ / "me");
    EXPECT_EQ(p.shown, r.shown) << r.folder.value;
    EXPECT_EQ(p.allowed, r.allowed) << r.folder.value;
  }
}

TEST_F(CleanupTest, AsksBeforeDeletingAndReportsInTheTicker) {
  ClassicMame("[directory]\r\ncfg=cfg\r\n");
  // The file is asked for under "cfg" but lies in "Cfg", and the prompt shows the name found on
  // disk.
  const std::string file = mame_ / "Cfg/pacman.cfg";  // asked for as "cfg": shown as it is on disk
  WriteFile(file, "x");
  const std::string shown = file;

  // Answering No keeps the file and puts nothing in the ticker.
  prompts_.answers = {MsgAnswer::No};
  Delete(0);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, "Are you sure you want to delete the file\r\n\r\n" + shown + "?");
  EXPECT_EQ(prompts_.messages[0].icon, MsgIcon::Question);
  EXPECT_EQ(prompts_.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(prompts_.messages[0].defaultAnswer, MsgAnswer::No);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_TRUE(ticker_.empty());

  prompts_.answers = {MsgAnswer::Yes};
  Delete(0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ticker_, (std::vector<std::string>{shown + " was deleted!"}));

  // A second delete finds no file and reports this without prompting, so only the two earlier
  // prompts were ever shown.
  Delete(0);
  EXPECT_EQ(ticker_.back(), "No file to delete!");
  Delete(1);  // no "hi" key: MAME's folder itself, where there is no pacman.hi
  EXPECT_EQ(ticker_.back(), "No file to delete!");
  EXPECT_EQ(prompts_.messages.size(), 2u);
}

TEST_F(CleanupTest, NothingOutsideIsDeleted) {
  WriteFile(user_ / "outside/pacman.cfg", "keep");
  WriteFile(mame_ / "x/y", "");
  // Two ways out: a cfg path that climbs through "x/../../" into the user folder, and a hi folder
  // that is a symlink pointing outside. Both are refused without a prompt, so links are followed
  // before the check.
  ClassicMame("[directory]\r\ncfg=x/../../" + fs::path(user_.Path()).filename().string() + "/outside\r\nhi=link\r\n");
  fs::create_directory_symlink(user_ / "outside", mame_ / "link");
  WriteFile(user_ / "outside/pacman.hi", "keep");
  Delete(0);
  Delete(1);
  EXPECT_EQ(ticker_, (std::vector<std::string>{kDeleteOutsideMame, kDeleteOutsideMame}));
  EXPECT_TRUE(prompts_.messages.empty());
  EXPECT_TRUE(fs::exists(user_ / "outside/pacman.cfg"));
  EXPECT_TRUE(fs::exists(user_ / "outside/pacman.hi"));
}

TEST_F(CleanupTest, CurrentMamesOwnFoldersUnderHome) {
  // homepath "." resolves against MAME's folder, which puts hiscore there, while cfg lies under
  // $HOME; both places are allowed.
  CurrentMame("$HOME/.mame/cfg");
  WriteFile(user_ / "me/.mame/cfg/pacman.cfg", "x");
  WriteFile(mame_ / "hiscore/pacman.hi", "x");
  prompts_.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
  Delete(0);
  Delete(1);
  EXPECT_FALSE(fs::exists(user_ / "me/.mame/cfg/pacman.cfg"));
  EXPECT_FALSE(fs::exists(mame_ / "hiscore/pacman.hi"));
  ASSERT_EQ(ticker_.size(), 2u);
  EXPECT_EQ(ticker_[0], user_ / "me/.mame/cfg/pacman.cfg was deleted!");

  ForgetMameConfigProbes();
  // A cfg_directory of /etc is neither MAME's nor the home folder, so nothing there may be
  // deleted.
  CurrentMame("/etc");
  Delete(0, "passwd");
  EXPECT_EQ(ticker_.back(), kDeleteOutsideMame);
}

}  // namespace
}  // namespace tessaron
