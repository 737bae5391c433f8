/*
 * Tests how a game's history is found. It covers the older text format with "$info", "$bio" and
 * "$data" sections, the XML format kept by newer emulators, where the history file's path comes
 * from, and how history text is tidied. MameWithHistory builds a program folder that holds an
 * emulator file, a mame.cfg naming the history file, and the history file itself. ReadGameHistory
 * then resolves HistoryFilePath and reads from that file. HistoryFile is also tested on its own:
 * Load followed by Lookup, including on unfinished and damaged input.
 */
#include "history/HistoryReader.h"

#include <string>

#include "launch/MameConfigProbe.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::WriteFile;

// A MAME folder in a temporary program folder, with mame.cfg naming the history file.
struct MameWithHistory {
  // Declared before mame, so it already exists when mame's default initializer reads its path.
  ProgramHome home;
  std::string mame = home / "mame/";
  explicit MameWithHistory(const std::string& history, const std::string& cfgValue = "history.dat") {
    SetReferenceMamePath(mame + "mame");
    WriteFile(mame + "mame", "");
    // An empty cfgValue writes no historyfile key at all, which the missing-key test relies on.
    if (!cfgValue.empty()) ini_store::Write(mame + "mame.cfg", "config", "historyfile", cfgValue);
    WriteFile(mame + "history.dat", history);
  }
};

// Uses CRLF line ends. The entries are arranged to exercise substring matching on "$info" lines,
// the search running past an entry that has no "$bio", and a name following "#".
const std::string kHistory =
    "## history file\r\n"
    "$info=1942,1942a,\r\n"
    "$bio\r\n"
    "First line\r\n"
    "second line\r\n"
    "$end\r\n"
    "$data\r\n"
    "Year\r\n"
    "1984\r\n"
    "-\r\n"
    "Mfg.\r\n"
    "Capcom\r\n"
    "-\r\n"
    "\r\n"
    "$info=nobio,\r\n"
    "$data\r\n"
    "Year\r\n"
    "1981\r\n"
    "-\r\n"
    "Mfg.\r\n"
    "__Namco\r\n"
    "_(licensed to Midway)\r\n"
    "-\r\n"
    "$info=galaxian,\r\n"
    "$bio\r\n"
    "Galaxian's story. Later came pacman too.\r\n"
    "$end\r\n"
    "$info=mspacman,\r\n"
    "$bio\r\n"
    "Ms. Pac-Man story.\r\n"
    "$end\r\n"
    "$info=pacman,puckman,\r\n"
    "$bio\r\n"
    "Pac-Man story.\r\n"
    "$end\r\n"
    "See #dkong for the ape.\r\n"
    "$info=dkong,\r\n"
    "$bio\r\n"
    "Donkey Kong story.\r\n"
    "$end\r\n";

TEST(HistoryReader, EntriesAreFoundOnInfoLinesOrAfterAHash) {
  for (bool lfOnly : {false, true}) {
    // Every CRLF is turned into LF for the second pass. The expected text keeps CRLF in both
    // passes, so the returned text does not depend on the file's line ends.
    MameWithHistory m(lfOnly ? ReplaceAll(kHistory, "\r\n", "\n") : kHistory);
    struct Case {
      const char* name;
      const char* text;
      int32_t year;
      const char* mfg;
    } cases[] = {
        {"1942", "First line\r\nsecond line\r\n", 1984, "Capcom"},
        {"1942A", "First line\r\nsecond line\r\n", 1984, "Capcom"},
        // The name first occurs in galaxian's story; that is no "$info" line, so it is skipped.
        // As a substring it then matches inside mspacman's "$info" line, which comes first.
        {"pacman", "Ms. Pac-Man story.\r\n", 0, ""},
        {"puckman", "Pac-Man story.\r\n", 0, ""},
        // No "$bio" of its own: the search runs on into the next entry.
        {"nobio", "Galaxian's story. Later came pacman too.\r\n", 1981, "Namco (licensed to Midway)"},
        // A name right after "#" counts wherever it stands; the next "$bio" is dkong's.
        {"dkong", "Donkey Kong story.\r\n", 0, ""},
        {"rallyx", "", 0, ""},
        {"", "", 0, ""},
    };
    for (const auto& c : cases) {
      // Names match regardless of case: "1942A" finds the entry that lists 1942a.
      GameHistory h = ReadGameHistory(c.name);
      EXPECT_EQ(h.historyText, c.text) << c.name << (lfOnly ? " (LF)" : "");
      EXPECT_EQ(h.year, c.year) << c.name;
      // For nobio, the manufacturer lines are joined into one with a space, and their leading
      // underscores do not appear.
      EXPECT_EQ(h.manufacturer, c.mfg) << c.name;
    }
  }
}

TEST(HistoryReader, ALookupNeverKeepsThePreviousGamesValues) {
  MameWithHistory m(kHistory);
  // This lookup sets year 1981. The pacman lookup right after it must come back with zero and
  // empty, so each result is built afresh.
  EXPECT_EQ(ReadGameHistory("nobio").year, 1981);
  GameHistory h = ReadGameHistory("pacman");
  EXPECT_EQ(h.year, 0);
  EXPECT_EQ(h.manufacturer, "");
}

TEST(HistoryReader, MissingFileOrKeyReportsNotAvailable) {
  MameWithHistory noKey(kHistory, "");
  // With no historyfile key, the path resolves to the emulator folder itself. The lookup then
  // gives the not-available text and year 0.
  EXPECT_EQ(HistoryFilePath(), noKey.mame);
  GameHistory h = ReadGameHistory("1942");
  EXPECT_EQ(h.historyText, "(History not available!)");
  EXPECT_EQ(h.year, 0);

  // A key that names a file which does not exist gives the same message.
  MameWithHistory elsewhere(kHistory, "missing.dat");
  EXPECT_EQ(ReadGameHistory("1942").historyText, "(History not available!)");
}

TEST(HistoryReader, PathIsTakenFromMameFolderUnlessAbsolute) {
  MameWithHistory m(kHistory, "");
  // The file on disk is HISTORY.DAT while the cfg names history.dat. Both an absolute path and a
  // backslashed relative path must still reach it.
  WriteFile(m.home / "other/HISTORY.DAT", "$info=zzz,\r\n$bio\r\nelsewhere\r\n$end\r\n");
  // The relative value is taken from the mame/ folder, so ".." leads to the program folder's
  // other/ folder.
  for (const std::string& value : {m.home / "other/history.dat", std::string("..\\other\\history.dat")}) {
    ini_store::Write(m.mame + "mame.cfg", "config", "historyfile", value);
    EXPECT_EQ(ReadGameHistory("zzz").historyText, "elsewhere\r\n") << value;
  }
}

TEST(HistoryReader, FileIsReadOnceAndKept) {
  test::TempDir dir;
  WriteFile(dir / "h.dat", kHistory);
  HistoryFile file;
  ASSERT_TRUE(file.Load(dir / "h.dat"));
  // The file changes between two Loads into the same HistoryFile. The second Load still succeeds,
  // but Lookup keeps returning the first contents.
  WriteFile(dir / "h.dat", "$info=1942,\r\n$bio\r\nchanged\r\n$end\r\n");
  ASSERT_TRUE(file.Load(dir / "h.dat"));
  EXPECT_EQ(file.Lookup("1942").historyText, "First line\r\nsecond line\r\n");
  // Load fails on a file that does not exist and on a directory.
  EXPECT_FALSE(HistoryFile().Load(dir / "nothing.dat"));
  EXPECT_FALSE(HistoryFile().Load(dir.Path()));
}

TEST(HistoryReader, UnfinishedEntriesReadToTheEnd) {
  test::TempDir dir;
  struct Case {
    const char* file;
    const char* text;
    int32_t year;
    const char* mfg;
  } cases[] = {
      {"$info=a,\r\n$bio\r\nno end", "no end", 0, ""},
      {"$info=a,\r\n$bio", "", 0, ""},
      {"$info=a,\r\n$data\r\nYear\r\n1999", "", 1999, ""},
      {"$info=a,\r\n$data\r\nMfg.\r\n-\r\nYear\r\nsoon\r\n-\r\n", "", 0, ""},
      {"a", "", 0, ""},
      {"#a", "", 0, ""},
  };
  // Each file stops mid-entry, and Lookup must read to the end of the data without any "$end".
  // "Year" followed by a non-number gives 0, "Mfg." followed directly by "-" gives an empty
  // manufacturer, and a bare name with no "$bio" gives nothing.
  for (const auto& c : cases) {
    WriteFile(dir / "h.dat", c.file);
    HistoryFile file;
    ASSERT_TRUE(file.Load(dir / "h.dat"));
    GameHistory h = file.Lookup("a");
    EXPECT_EQ(h.historyText, c.text) << c.file;
    EXPECT_EQ(h.year, c.year) << c.file;
    EXPECT_EQ(h.manufacturer, c.mfg) << c.file;
  }
}

TEST(HistoryReader, RandomBytesNeverBreakALookup) {
  test::TempDir dir;
  for (unsigned seed = 0; seed < 20; ++seed) {
    std::string bytes = test::RandomBytes(20000, seed);
    // Sprinkle markers so the entry rules are exercised on damaged text.
    for (size_t at = 100; at + 8 < bytes.size(); at += 997) bytes.replace(at, 5, seed % 2 ? "$info" : "$data");
    // Markers overwrite bytes in place, so the size stays at 20000. Each loop stops at least 8
    // bytes before the end.
    for (size_t at = 300; at + 8 < bytes.size(); at += 1499) bytes.replace(at, 4, "$bio");
    WriteFile(dir / "h.dat", bytes);
    HistoryFile file;
    ASSERT_TRUE(file.Load(dir / "h.dat"));
    for (const char* name : {"a", "$", "ab", "\xff", "=", "info"}) {
      GameHistory h = file.Lookup(name);
      // The test only bounds the size of the result. Twice the file size leaves room for text
      // whose line ends are widened to CRLF.
      EXPECT_LE(h.historyText.size(), bytes.size() * 2);
    }
  }
}

// Current MAME's data plugin reads history.xml from the historypath of its ui.ini.
TEST(HistoryReader, CurrentMamesHistoryXmlFromItsHistorypath) {
  ProgramHome home;
  test::TempHome user;
  // Clears cached probe results so that this test's fake emulator is actually asked for its
  // config. The call at the end keeps the results from leaking into later tests.
  ForgetMameConfigProbes();
  // The fake config puts inipath under $HOME, which is the TempHome, so ui.ini is read from
  // user/.mame.
  test::WriteShowConfigMame(home / "mame/mame", "rompath                   roms\ninipath                   $HOME/.mame\n");
  SetReferenceMamePath(home / "mame/mame");
  WriteFile(user / ".mame/ui.ini", "historypath               $HOME/dats\n");
  // The XML mixes both quote styles, entities and a numeric character reference. It also has an
  // entry under <software>, which is a software-list item and must not match a system name.
  WriteFile(user / "dats/history.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<history version=\"2.51\">\n"
            "\t<entry>\n\t\t<systems>\n\t\t\t<system name=\"puckman\" />\n\t\t\t<system name='pacman'/>\n"
            "\t\t</systems>\n\t\t<text>\nPac-Man &amp; friends &#169; 1980.\n\n- TECHNICAL -\n&quot;Z80&quot;\n</text>\n"
            "\t</entry>\n\t<entry>\n\t\t<software>\n\t\t\t<item list=\"nes\" name=\"galaga\" />\n\t\t</software>\n"
            "\t\t<text>The NES game.</text>\n\t</entry>\n"
            "\t<entry>\n\t\t<systems>\n\t\t\t<system name=\"pacman\" />\n\t\t\t<system name=\"galaga\" />\n"
            "\t\t</systems>\n\t\t<text>Galaga.</text>\n\t</entry>\n</history>\n");
  EXPECT_EQ(HistoryFilePath(), user / "dats/history.xml");
  // Entities are decoded, the numeric reference comes out as UTF-8, LF becomes CRLF, and the
  // text's leading line break is kept.
  const std::string pacman = "\r\nPac-Man & friends \xC2\xA9 1980.\r\n\r\n- TECHNICAL -\r\n\"Z80\"\r\n";
  struct Row {
    const char* name;
    std::string text;
  } rows[] = {
      {"puckman", pacman},
      {"PACMAN", pacman},  // the first entry naming a machine is its own
      {"galaga", "Galaga."},  // a software list's item is another thing
      {"pac", ""},
  };
  // "pac" finds nothing, so XML names must match whole, unlike the substring match of the older
  // format. XML entries carry no year, so it stays 0.
  for (const auto& r : rows) {
    const GameHistory h = ReadGameHistory(r.name);
    EXPECT_EQ(h.historyText, r.text) << r.name;
    EXPECT_EQ(h.year, 0) << r.name;
  }
  // The user's own history file comes first.
  WriteFile(user / "mine.dat", kHistory);
  // A history file set in the program's own Setup settings takes precedence over the emulator's
  // configured path.
  WriteSetting("Setup", kHistoryFileKey, user / "mine.dat");
  EXPECT_EQ(HistoryFilePath(), user / "mine.dat");
  EXPECT_EQ(ReadGameHistory("1942").year, 1984);
  ForgetMameConfigProbes();
}

TEST(HistoryReader, CleanHistoryText) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"one\r\ntwo\r\n\r\nthree", "one two\r\n\r\nthree"},
      {"one\ntwo\n\nthree", "one two\r\n\r\nthree"},
      {"a\\nb\\N\\nc", "a b\r\n\r\nc"},
      {"a\r\n\r\n\r\nb", "a\r\n\r\n b"},
      {"say \"hi\"", "say hi"},
      {"a  b   c    d", "a b  c  d"},
      {"end \r\n", "end "},
      {"", ""},
  };
  // A single line break, written as CRLF, LF or a literal backslash-n, becomes a space. A double
  // break becomes one paragraph break, and a third break becomes a space again. Quotes are
  // dropped, as is a final line break. Each pair of spaces becomes one in a single pass, so both
  // three and four spaces come out as two.
  for (const auto& c : cases) EXPECT_EQ(CleanHistoryText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tessaron
