/*
 * Checks how MAME's -showconfig text is read and how its path lists are turned into folders.
 * ShowConfigValue picks out one key's value. MamePathList splits a ';' list, expands variables and
 * '~', and places relative entries under the given MAME folder. MameFoldersFrom takes a config
 * probe and the folder MAME runs in, and builds the rom, snapshot, flyer, history and category
 * folder lists from them, reading historypath and categorypath from the first ui.ini found along
 * inipath.
 */
#include "launch/MameFolders.h"

#include "launch/MameConfigProbe.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::TempDir;
using test::TempHome;
using test::WriteFile;

// The key must match a whole word, so "cfg_directoryx" is not read as cfg_directory. A key with no
// value and a key that is missing both give "", and surrounding double quotes are stripped.
TEST(MameFolders, ShowConfigValuesAndPathLists) {
  const std::string out = "#\n# CORE\nhomepath                  .;/x\ncfg_directory             $HOME/.mame/cfg\n"
                          "cfg_directoryx            no\nsnapshot_directory\nui_font   \"My Font\"\n";
  EXPECT_EQ(ShowConfigValue(out, "cfg_directory"), "$HOME/.mame/cfg");
  EXPECT_EQ(ShowConfigValue(out, "homepath"), ".;/x");
  EXPECT_EQ(ShowConfigValue(out, "snapshot_directory"), "");
  EXPECT_EQ(ShowConfigValue(out, "rompath"), "");
  EXPECT_EQ(ShowConfigValue(out, "ui_font"), "My Font");

  // HOME is pointed at the temporary home, which is why '~' and $HOME below expand into it.
  TempHome home;
  ::setenv("TESSARON_TEST_VAR", "/v", 1);
  struct Row {
    const char* value;
    std::vector<std::string> folders;
  } rows[] = {
      {"$TESSARON_TEST_VAR/cfg", {"/v/cfg/"}},
      {"${TESSARON_TEST_VAR}x;a$TESSARON_TEST_UNSET_VAR/b", {"/vx/", "/mame/a/b/"}},
      {"~/roms; ~ ;~other", {home / "roms/", home.Path(), "/mame/~other/"}},
      {"$HOME/mame/roms;;/usr/share/roms/", {home / "mame/roms/", "/usr/share/roms/"}},
      {".;snap", {"/mame/", "/mame/snap/"}},
      {"cost $ 5 and ${open", {"/mame/cost $ 5 and ${open/"}},
      {"", {}},
  };
  // Each folder comes back ending in '/'. An unset variable expands to nothing, a relative entry
  // and "." are put under "/mame/", empty entries are dropped, and spaces around an entry are
  // trimmed. "~other", a lone '$' and an unclosed "${" are kept as written.
  for (const auto& r : rows) EXPECT_EQ(MamePathList(r.value, "/mame/"), r.folders) << r.value;
}

TEST(MameFolders, CurrentMameNamesItsFoldersAndUiIni) {
  TempHome home;
  const std::string showConfig =
      "rompath                   $HOME/mame/roms;/usr/share/games/mame/roms\n"
      "artpath                   $HOME/mame/artwork;art\n"
      "inipath                   $HOME/.mame;$HOME/ini\n"
      "snapshot_directory        $HOME/.mame/snap\n";
  MameConfigProbe probe{true, "$HOME/mame/roms;/usr/share/games/mame/roms", showConfig};
  MameFolders f = MameFoldersFrom(probe, "/usr/games/");
  EXPECT_EQ(f.romFolders, (std::vector<std::string>{home / "mame/roms/", "/usr/share/games/mame/roms/"}));
  // snapshot_directory comes first. Then comes each artpath entry with "snap/" added, and the
  // relative "art" entry is resolved against "/usr/games/".
  EXPECT_EQ(f.snapshotFolders,
            (std::vector<std::string>{home / ".mame/snap/", home / "mame/artwork/snap/", "/usr/games/art/snap/"}));
  EXPECT_EQ(f.flyerFolders, (std::vector<std::string>{home / "mame/artwork/flyers/", "/usr/games/art/flyers/"}));
  // No ui.ini: MAME's default historypath, taken from the folder MAME runs in.
  EXPECT_EQ(f.uiIniPath, "");
  // With no historypath, the folders "history/" and "dats/" under the MAME folder are used, then
  // the MAME folder itself.
  EXPECT_EQ(f.historyFolders, (std::vector<std::string>{"/usr/games/history/", "/usr/games/dats/", "/usr/games/"}));
  EXPECT_EQ(f.categoryFolders, (std::vector<std::string>{"/usr/games/folders/"}));
  // The first inipath folder holding a ui.ini is MAME's; one without historypath keeps the default.
  WriteFile(home / "ini/ui.ini", "#\n# UI\n#\nhistorypath               \"$HOME/my history;dats\"\n"
                                "categorypath              $HOME/cats\n");
  // $HOME/.mame has no ui.ini yet, so the second inipath folder's file is used. Its quoted
  // historypath splits on ';', and the relative "dats" lands under "/usr/games/".
  f = MameFoldersFrom(probe, "/usr/games/");
  EXPECT_EQ(f.uiIniPath, home / "ini/ui.ini");
  EXPECT_EQ(f.historyFolders, (std::vector<std::string>{home / "my history/", "/usr/games/dats/"}));
  EXPECT_EQ(f.categoryFolders, (std::vector<std::string>{home / "cats/"}));
  WriteFile(home / ".mame/ui.ini", "skip_warnings 1\n");
  f = MameFoldersFrom(probe, "/usr/games/");
  EXPECT_EQ(f.uiIniPath, home / ".mame/ui.ini");
  // The three default history folders come back.
  EXPECT_EQ(f.historyFolders.size(), 3u);
  // A DOS-era MAME has nothing to say.
  EXPECT_FALSE(MameFoldersFrom(MameConfigProbe{}, "/dos/").current);
  // A default-made probe gives no folders at all.
  EXPECT_TRUE(MameFoldersFrom(MameConfigProbe{}, "/dos/").romFolders.empty());
}

}  // namespace
}  // namespace tessaron
