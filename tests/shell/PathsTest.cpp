/*
 * Checks the path and text helpers: the folder and extension parts of a name, adding a trailing
 * separator, case-insensitive search and replace, and existence tests that ignore the case of
 * every path component. It also covers the CRLF text writer and the depth-first file search with
 * its progress callback.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Paths.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

TEST(Paths, TextHelpers) {
  // FolderOf keeps the last separator, either / or \, and gives an empty string when there is
  // none. ExtensionOf keeps its case and returns the whole name when there is no dot. AddBackslash
  // appends / unless a separator already ends the text.
  EXPECT_EQ(FolderOf("/usr/games/mame"), "/usr/games/");
  EXPECT_EQ(FolderOf("C:\\Mame\\mame.exe"), "C:\\Mame\\");
  EXPECT_EQ(FolderOf("mame"), "");
  EXPECT_EQ(ExtensionOf("pacman.ZIP"), "ZIP");
  EXPECT_EQ(ExtensionOf("a.b/c.tar.gz"), "gz");
  EXPECT_EQ(ExtensionOf("noext"), "noext");
  EXPECT_EQ(AddBackslash("/"), "/");
  EXPECT_EQ(AddBackslash("C:\\"), "C:\\");
  EXPECT_EQ(AddBackslash("/roms"), "/roms/");
  EXPECT_EQ(AddBackslash(""), "/");
  EXPECT_EQ(CutAtNul(std::string("ab\0cd", 5)), "ab");
  EXPECT_EQ(CutAtNul("abc"), "abc");
  EXPECT_EQ(ShortPathOf("/a b/c"), "/a b/c");
  EXPECT_EQ(TempFolder().back(), '/');
}

TEST(Paths, ReplaceAllIgnoresCaseAndDoesNotRescanReplacements) {
  // The search ignores case and resumes after each inserted text, so a replacement that contains
  // the pattern, as in aaa, is never matched again.
  EXPECT_EQ(ReplaceAll("a\"b\"\"c", "\"", ""), "abc");
  EXPECT_EQ(ReplaceAll("Mame MAME mame", "mame", "MameMame"), "MameMame MameMame MameMame");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(ReplaceAll("none", "x", "y"), "none");
}

TEST(Paths, ExistenceIgnoresCaseOfEveryComponent) {
  TempDir t;
  WriteFile(t / "Roms/pacman.ZIP", "zip");
  WriteFile(t / "Data/FullList.dat", "x");
  WriteFile(t / "Bitmaps/Original/skin.ini", "");
  // Backslashes are accepted as separators. A folder named without a trailing slash passes both
  // checks, and an empty path passes neither.
  struct { std::string path; bool file, folder; } rows[] = {
      {t / "roms/pacman.zip", true, false},
      {t / "ROMS/PACMAN.ZIP", true, false},
      {t / "data/FULLLIST.DAT", true, false},
      {t / "bitmaps/original", true, true},  // a folder counts as an existing file without "/"
      {t / "bitmaps/original/", false, true},
      {t / "Bitmaps\\Original\\skin.ini", true, false},
      {t / "roms/galaga.zip", false, false},
      {t / "nothere/x", false, false},
      {"", false, false},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(FileExists(r.path), r.file) << r.path;
    EXPECT_EQ(FolderExists(r.path), r.folder) << r.path;
  }
  EXPECT_EQ(FileSizeOf(t / "roms/pacman.zip"), 3);
  EXPECT_EQ(ReadWholeFile(t / "ROMS/Pacman.zip"), "zip");
}

TEST(Paths, WriteTextFileAddsCrLf) {
  TempDir t;
  ASSERT_TRUE(WriteTextFile(t / "a.txt", "line"));
  EXPECT_EQ(ReadFile(t / "a.txt"), "line\r\n");
}

TEST(Paths, FindFileBelowSearchesDepthFirstAndReportsFolders) {
  TempDir t;
  WriteFile(t / "Games/a/B/c/MAME", "");
  WriteFile(t / "Games/z/other", "");
  std::vector<std::string> seen;
  // The name matches in any case. The callback gets each searched folder with a trailing slash,
  // spelt as on disk.
  const std::string found = FindFileBelow("mame", t / "Games", [&](const std::string& f) { seen.push_back(f); });
  EXPECT_EQ(found, t / "Games/a/B/c/MAME");
  // The folders searched are shown as they are spelt.
  EXPECT_EQ(seen.front(), t / "Games/");
  EXPECT_NE(std::find(seen.begin(), seen.end(), t / "Games/a/B/"), seen.end());
  EXPECT_EQ(FindFileBelow("missing", t.Path()), "");
  EXPECT_EQ(FindFileBelow("x", t / "no-such-folder"), "");
}
