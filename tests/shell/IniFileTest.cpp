/*
 * Drives IniFile reading and writing through thin Get and Put wrappers around MameConfigWriter,
 * which work on whole files on disk. The tests cover how lookups treat case, quotes, duplicates
 * and odd lines, and show that a write touches only its own line and keeps every other byte. They
 * also cover limits, failures and the cached parsed copy. The last tests fork child processes to
 * show that a kill during the atomic write leaves the old file, and that deferred writes are on
 * disk after a normal exit.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "shell/IniFile.h"
#include "shell/MameConfigWriter.h"
#include "support/TestSupport.h"

using namespace tessaron;
using namespace tessaron::test;

namespace {
// Each call builds a fresh writer, so no writer state carries between calls. Here header is the
// section, keyName the key, and keydata the value in and out.
std::string Get(const std::string& file, const std::string& sec, const std::string& key) {
  MameConfigWriter c;
  c.filename = file;
  c.header = sec;
  c.keyName = key;
  c.GetData();
  return c.keydata;
}
bool Put(const std::string& file, const std::string& sec, const std::string& key, const std::string& v) {
  MameConfigWriter c;
  c.filename = file;
  c.header = sec;
  c.keyName = key;
  c.keydata = v;
  return c.WriteData();
}
}  // namespace

TEST(IniFile, ReadsAsTheProfileServicesDo) {
  const std::string text =
      "top=before any section\r\n"
      "[Setup]\r\n"
      "MamePath0 = /usr/games/mame \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "Half=\"open\r\n"
      "Empty=\r\n"
      "NoEquals\r\n"
      "; comment=not a key\r\n"
      "dup=first\r\n"
      "dup=second\r\n"
      "[setup]\r\n"
      "late=second section of the same name\r\n"
      "[Other]\n"
      "lf=only\n";
  const auto doc = IniDocument::Parse(text);
  // Names match in any case, and blanks around keys and values are trimmed. One matching pair of
  // double or single quotes is stripped, but an unmatched quote stays. A line without = is a key
  // with an empty value, and ; lines are skipped. The first of duplicate keys wins, and a repeated
  // section header is never searched. Keys before any section cannot be reached, and LF-only lines
  // read normally.
  struct Row { const char* sec; const char* key; const char* want; } rows[] = {
      {"setup", "mamepath0", "/usr/games/mame"}, {"SETUP", "Quoted", "  spaced  "},
      {"Setup", "Single", "x"},                  {"Setup", "Half", "\"open"},
      {"Setup", "Empty", ""},                    {"Setup", "NoEquals", ""},
      {"Setup", "; comment", ""},                {"Setup", "dup", "first"},
      {"Setup", "late", ""},                     {"other", "LF", "only"},
      {"", "top", ""},                           {"Missing", "x", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(doc.Get(r.sec, r.key), r.want) << r.sec << "/" << r.key;
}

TEST(IniFile, WriteChangesOnlyItsLineAndKeepsEverythingElse) {
  ProgramHome home;
  const std::string file = home / "t.ini";
  const std::string original =
      "; my notes\n[A]\nx = 1\ny=2\n\n[B]\r\nz=3";  // mixed line ends, no newline at the end
  WriteFile(file, original);

  // Replacing a value rewrites only that line as key=value, so x = 1 becomes x=10. A new key goes
  // after the section's last non-blank line with CRLF, and a CRLF is added first if the file had
  // no final newline. A new section follows a blank CRLF line.
  ASSERT_TRUE(Put(file, "a", "X", "10"));
  EXPECT_EQ(ReadFile(file), "; my notes\n[A]\nx=10\ny=2\n\n[B]\r\nz=3");
  ASSERT_TRUE(Put(file, "A", "new", "v"));
  EXPECT_EQ(ReadFile(file), "; my notes\n[A]\nx=10\ny=2\nnew=v\r\n\n[B]\r\nz=3");
  ASSERT_TRUE(Put(file, "B", "w", ""));
  EXPECT_EQ(ReadFile(file), "; my notes\n[A]\nx=10\ny=2\nnew=v\r\n\n[B]\r\nz=3\r\nw=\r\n");
  ASSERT_TRUE(Put(file, "C", "k", "last"));
  EXPECT_EQ(ReadFile(file), "; my notes\n[A]\nx=10\ny=2\nnew=v\r\n\n[B]\r\nz=3\r\nw=\r\n\r\n[C]\r\nk=last\r\n");
  EXPECT_EQ(Get(file, "c", "K"), "last");
  EXPECT_EQ(Get(file, "b", "w"), "");
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnlyByAWrite) {
  ProgramHome home;
  const std::string file = home / "none.ini";
  // Reading a missing file gives an empty value and does not create the file.
  EXPECT_EQ(Get(file, "Setup", "MamePath0"), "");
  EXPECT_FALSE(FileExists(file));
  ASSERT_TRUE(Put(file, "Setup", "MamePath0", "/x/mame"));
  EXPECT_EQ(ReadFile(file), "[Setup]\r\nMamePath0=/x/mame\r\n");
}

TEST(IniFile, FileNameAndFolderMatchWithoutRegardToCase) {
  ProgramHome home;
  WriteFile(home / "Skins/Orig/SKIN.INI", "[Main]\r\nWidth=800\r\n");
  EXPECT_EQ(Get(home / "skins/orig/skin.ini", "main", "width"), "800");
  ASSERT_TRUE(Put(home / "skins/orig/skin.ini", "Main", "Height", "600"));
  EXPECT_EQ(ReadFile(home / "Skins/Orig/SKIN.INI"), "[Main]\r\nWidth=800\r\nHeight=600\r\n");
}

TEST(IniFile, ValuesAreCutAtNulAndAt2559Characters) {
  ProgramHome home;
  const std::string file = home / "long.ini";
  WriteFile(file, "[S]\r\nlong=" + std::string(3000, 'a') + "\r\nnul=ab" + std::string(1, '\0') + "cd\r\n");
  EXPECT_EQ(Get(file, "S", "long").size(), 2559u);
  EXPECT_EQ(Get(file, "S", "nul"), "ab");
}

TEST(IniFile, LongValueWarnsAbove1024AndIsStillWritten) {
  ProgramHome home;
  ScriptedPrompts prompts;
  const std::string file = home / "w.ini";
  // Exactly 1024 bytes stays silent. 1025 bytes raises one Critical prompt, yet the whole value
  // still reaches the file.
  ASSERT_TRUE(Put(file, "S", "k", std::string(1024, 'x')));
  EXPECT_TRUE(prompts.messages.empty());
  ASSERT_TRUE(Put(file, "S", "k", std::string(1025, 'y')));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].title, "Limitations");
  EXPECT_EQ(prompts.messages[0].text,
            "The length of a string that was to be written exceeded 1024 bytes, you may loose some data.");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(Get(file, "S", "k"), std::string(1025, 'y'));
}

TEST(IniFile, FailedWriteIsReportedAndChangesNothing) {
  // A folder that is really a file fails even for root, who writes through permissions.
  ProgramHome home;
  ScriptedPrompts prompts;
  WriteFile(home / "afile", "x");
  // A path below a regular file fails with ENOTDIR. WriteData reports it in a prompt and returns
  // false.
  EXPECT_FALSE(Put(home / "afile/sub.ini", "S", "k", "v"));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].text.find("Function: SaveWinINI() in clsCfgWriter\r\n"), std::string::npos);
  EXPECT_NE(prompts.messages[0].text.find("Error Number: 20\r\n"), std::string::npos);  // ENOTDIR
}

TEST(IniFile, BadInputReadsAsDefaultsAndLaterWritesKeepTheOtherLines) {
  ProgramHome home;
  const std::string junk = RandomBytes(5000, 7);
  const std::string longLine(100000, 'q');
  // In each case the old bytes must survive as a prefix, so the write appends. The header without
  // ] does not open section S, so k=hidden is not found.
  struct Case { const char* name; std::string bytes; } cases[] = {
      {"binary junk", junk},
      {"100000-character line", "[S]\r\n" + longLine + "\r\nkeep=1"},
      {"header without ]", "[S\r\nk=hidden\r\n[T]\r\nkeep=1"},
      {"no newline at end", "[T]\r\nkeep=1"},
  };
  for (const auto& c : cases) {
    const std::string file = home / (std::string(c.name) + ".ini");
    WriteFile(file, c.bytes);
    EXPECT_EQ(Get(file, "S", "k"), "") << c.name;
    ASSERT_TRUE(Put(file, "S", "k", "new")) << c.name;
    EXPECT_EQ(Get(file, "S", "k"), "new") << c.name;
    const std::string after = ReadFile(file);
    EXPECT_EQ(after.substr(0, c.bytes.size()), c.bytes) << c.name << ": the old bytes must stay in front";
  }
}

TEST(IniFile, ExternalChangesAreSeenDespiteTheParsedCopy) {
  ProgramHome home;
  const std::string file = home / "c.ini";
  ASSERT_TRUE(Put(file, "S", "k", "1"));
  EXPECT_EQ(Get(file, "S", "k"), "1");
  // A hand edit on disk, longer than before, is seen by the next read. The next write builds on
  // the edited text, not on the older parsed copy.
  WriteFile(file, "[S]\r\nk=edited by hand, longer\r\n");
  EXPECT_EQ(Get(file, "S", "k"), "edited by hand, longer");
  ASSERT_TRUE(Put(file, "S", "j", "2"));
  EXPECT_EQ(ReadFile(file), "[S]\r\nk=edited by hand, longer\r\nj=2\r\n");
}

TEST(IniFile, BatchWriteGivesTheSameFileAsSingleWrites) {
  ProgramHome home;
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 50; ++i) entries.emplace_back(std::to_string(i), "drv" + std::to_string(i));
  // Key 3 appears twice. WriteMany must update its earlier line in place, as a second Put does, to
  // give an identical file.
  entries.emplace_back("3", "again");
  WriteFile(home / "a.ini", "[Other]\r\nx=1\r\n");
  WriteFile(home / "b.ini", "[Other]\r\nx=1\r\n");
  for (const auto& [k, v] : entries) ASSERT_TRUE(Put(home / "a.ini", "Mame Drivers", k, v));
  ASSERT_TRUE(ini_store::WriteMany(home / "b.ini", "Mame Drivers", entries));
  EXPECT_EQ(ReadFile(home / "a.ini"), ReadFile(home / "b.ini"));
}

namespace {
void KillSelf(const std::string&, const std::string&) { ::kill(::getpid(), SIGKILL); }
}  // namespace

TEST(IniFile, ProcessKilledBeforeTheRenameLeavesTheOldFile) {
  ProgramHome home;
  const std::string file = home / "Tessaron.ini";
  const std::string old = "[Setup]\r\nMamePath0=/old\r\n";
  WriteFile(file, old);
  for (int i = 0; i < 5; ++i) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The hook kills the child inside the atomic write, before the 100000-character value can
      // replace the file. The parent then finds the old bytes after each of five runs.
      SetAtomicWriteHook(KillSelf);
      Put(file, "Setup", "MamePath0", std::string(100000, 'n'));
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(file), old);
  }
  EXPECT_EQ(Get(file, "Setup", "MamePath0"), "/old");
}

TEST(IniFile, ABurstOfWritesIsCompleteOnDiskAfterANormalExit) {
  ProgramHome home;
  const std::string file = home / "burst.ini";
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    for (int i = 0; i < 2000; ++i) Put(file, "Mame Drivers", std::to_string(i), "drv" + std::to_string(i));
    std::exit(0);  // exit handlers store what the burst left in memory
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // Forget drops this process's parsed copy, so the reads below see only what the child left on
  // disk.
  ini_store::Forget(file);
  for (int i : {0, 1, 999, 1999}) EXPECT_EQ(Get(file, "Mame Drivers", std::to_string(i)), "drv" + std::to_string(i));
}
