/*
 * Tests the game-info document in RTF. InfoDocumentText writes a centred title followed by facts,
 * history and notes sections, each switched by InfoSwitches. GameFacts marks labels with
 * backslashes, which ConvertLabels turns into bold runs. FindGameNotes and ReadGameNotes pull a
 * game's notes from a gamelist file. BuildInfoDocument reads the switches and MAME's files, and
 * InfoDocumentPlainText strips the RTF for terminal output.
 */
#include "mainwindow/InfoDocument.h"

#include <string>

#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::WriteFile;

// kOn opens a bold label run and kOff returns to plain text. kUnclosed is what ConvertLabels emits
// after a label whose closing backslash is missing.
const std::string kOn = "\\plain\\f2\\fs17\\cf1\\b ";
const std::string kOff = "\\plain\\f2\\fs17\\cf1 ";
const std::string kUnclosed = "\\plain\\f2\\fs17 ";
// The expected document head: font and colour tables, then the centred bold run that holds the
// title.
const std::string kTop =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss Arial;}{\\f3\\fswiss Arial;}{\\f4\\fswiss Tahoma;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green128\\blue128;}\r\n"
    "\\deflang1033\\pard\\qc\\plain\\f4\\fs17\\cf1\\b ";

std::string Section(const std::string& heading, const std::string& body) {
  // Each section is a centred rule, a blank line, a right-aligned bold heading, another blank
  // line, then the body in font 3.
  return "\\par \\pard\\qc\\plain\\f4\\fs17\\cf1 _________________________________\r\n"
         "\\par  \r\n"
         "\\par \\pard\\qr\\plain\\f4\\fs17\\cf1\\b " + heading + "\\pard\\qr\\plain\\f4\\fs17\\cf2     \r\n"
         "\\par  \r\n"
         "\\par \\pard\\plain\\f3\\fs17\\cf1 " + body + "\r\n";
}

std::string Label(const std::string& name) { return kOn + name + kOff; }

GameRecord Clone() {
  GameRecord g;
  g.romName = "pacmanf";
  // The quotes in the description are dropped from the title, which becomes "Pac-Man Plus".
  g.description = "Pac-Man \"Plus\"";
  g.isClone = true;
  g.cloneOf = "pacman";
  g.driver = "pacman";
  g.locationFolder = "/data/Roms/pacmanf.zip";
  return g;
}

TEST(InfoDocument, WholeDocumentWordForWord) {
  // The history is given as story, manufacturer and year, which is the order the expected facts
  // bear out.
  const GameHistory history{"Eat dots.\r\nTip: use \"the\" bomb\r\n\r\nMore.", "Namco\\nMidway", 1980};
  const std::string doc =
      InfoDocumentText(Clone(), 3725, InfoSwitches{}, history, "Line one\tx\r\nLine two", "/opt/mame/");
  // Worked details: the folder is padded to 12 columns ("pacmanf" plus 5 blanks), and ".c" is
  // added to the driver. 3725 s is 01:02:05. The manufacturer's literal "\n" starts a new \par
  // line. Location is listed because the zip lies outside /opt/mame/.
  const std::string facts = Label("Folder") + "\t\tpacmanf     \r\n\\par " + Label("Year") + "\t\t1980\r\n\\par " +
                            Label("Driver") + "\t\tpacman.c\r\n\\par " + Label("Clone") + "\t\tYes\r\n\\par " +
                            Label("Subset Of") + "\t(Standalone)\r\n\\par " + Label("Clone of") +
                            "\t\tpacman\r\n\\par " + Label("Time played") + "\t01:02:05\r\n\\par " +
                            Label("Manufacturer") + "\tNamco\r\n\\par Midway\r\n\\par " + Label("Location") +
                            "\t\t/data/Roms/pacmanf.zip\r\n\\par ";
  const std::string story =
      "Eat dots. \\plain\\f2\\fs17\\cf1\\b Tip: \\plain\\f2\\fs17\\cf1  use the bomb\r\n\\par \r\n\\par More.";
  const std::string expected = kTop + "Pac-Man Plus\r\n" + Section("Game Information", facts) +
                               Section("Game History", story) +
                               Section("Further notes", "Line onex\r\n\\par Line two") + "\\par  \r\n}";
  EXPECT_EQ(doc, expected);
}

TEST(InfoDocument, SwitchesLeaveOutTheirSections) {
  const GameHistory history{"Story", "", 0};
  InfoSwitches off{false, false, false};
  // With every switch off, only the head, the title and the closing brace remain.
  EXPECT_EQ(InfoDocumentText(Clone(), 0, off, history, "notes", "/opt/mame/"), kTop + "Pac-Man Plus\r\n}");

  InfoSwitches noHistory{true, false, true};
  // Although the history has a year and a maker, switching it off shows the year as unknown and
  // leaves out the Manufacturer line.
  const std::string doc = InfoDocumentText(Clone(), 0, noHistory, {"Story", "Namco", 1980}, "", "/opt/mame/");
  EXPECT_EQ(doc.find("Game History"), std::string::npos);
  EXPECT_EQ(doc.find("Further notes"), std::string::npos) << "empty notes make no section";
  // With the history switched off its year and manufacturer are not shown either.
  EXPECT_NE(doc.find("(unknown)"), std::string::npos);
  EXPECT_EQ(doc.find("Namco"), std::string::npos);
}

TEST(InfoDocument, FactsLines) {
  GameRecord g;
  g.romName = "abcdefghijklmnop";
  g.driver = "CPS1.C";
  const std::string facts = GameFacts(g, 0, {}, "/opt/mame/");
  // Before label conversion: a name longer than 12 characters is cut to 12, and "CPS1.C" gets no
  // second ".c". There is no Manufacturer, Clone of or Location line when those are empty or not a
  // clone.
  EXPECT_EQ(facts,
            "\\Folder\\\t\tabcdefghijkl\r\n\\Year\\\t\t(unknown)\r\n\\Driver\\\t\tCPS1.C\r\n\\Clone\\\t\tNo\r\n"
            "\\Subset Of\\\t(Standalone)\r\n\\Time played\\\t00:00:00\r\n");

  struct TimeCase {
    int32_t seconds;
    const char* shown;
  } times[] = {{0, "00:00:00"}, {3725, "01:02:05"}, {59, "00:00:59"}, {360000, "100:00:00"}, {-7, "00:00:00"}};
  for (const auto& t : times) EXPECT_EQ(FormatTimePlayed(t.seconds), t.shown) << t.seconds;

  struct LocationCase {
    const char* location;
    const char* mame;
    const char* line;  // "" when no Location line is expected
  } locations[] = {
      {"/opt/mame/pacman.zip", "/opt/mame/", ""},
      {"/OPT/MAME/pacman.zip", "/opt/mame/", ""},
      {"/data/Roms/pacman.zip", "/opt/mame/", "\\Location\\\t\t/data/Roms/pacman.zip\r\n"},
      {"D:\\Roms\\pacman.zip", "C:\\MAME\\", "\\Location\\\t\tD:|Roms|pacman.zip\r\n"},
      {"C:\\MAME\\pacman.zip", "C:\\MAME\\", ""},
      {"", "/opt/mame/", ""},
  };
  for (const auto& l : locations) {
    g.locationFolder = l.location;
    const std::string f = GameFacts(g, 0, {}, l.mame);
    const size_t at = f.find("\\Location\\");
    EXPECT_EQ(at == std::string::npos ? std::string() : f.substr(at), l.line) << l.location;
  }
  // Carried as "|", the backslashes come out of the label markup as escaped backslashes.
  EXPECT_EQ(ConvertLabels("D:|Roms|pacman.zip"), "D:\\\\Roms\\\\pacman.zip");
}

TEST(InfoDocument, ConvertLabels) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"\\Year\\\t1980", kOn + "Year" + kOff + "\t1980"},
      {"a\\b", "a" + kOn + "b" + kUnclosed},
      {"\\a\\ and \\b\\ and \\c", kOn + "a" + kOff + " and " + kOn + "b" + kOff + " and " + kOn + "c" + kUnclosed},
      {"\\\\", kOn + kOff},
      {"x|y", "x\\\\y"},
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertLabels(c.in), c.out) << c.in;
}

TEST(InfoDocument, OutsideTextCannotBreakTheDocument) {
  GameRecord g = Clone();
  // Braces and backslashes from the description, history, maker and notes must come out escaped.
  g.description = "Odd {title} with \\ and \\n";
  const GameHistory history{"A {brace} story", "Maker {X}\\Y", 0};
  const std::string doc = InfoDocumentText(g, 0, InfoSwitches{}, history, "note }{", "/opt/mame/");
  EXPECT_NE(doc.find("Odd \\{title\\} with \\\\ and \r\n"), std::string::npos);
  EXPECT_NE(doc.find("\tMaker \\{X\\}\\\\Y\r\n"), std::string::npos);
  EXPECT_NE(doc.find("A \\{brace\\} story"), std::string::npos);
  EXPECT_NE(doc.find("note \\}\\{"), std::string::npos);
  // Every brace left unescaped is one of the document's own, and they balance.
  int depth = 0;
  // A backslash skips the next character, so escaped braces are not counted. Depth may never drop
  // below zero and must end at zero.
  for (size_t i = 0; i < doc.size(); ++i) {
    if (doc[i] == '\\') {
      ++i;
      continue;
    }
    if (doc[i] == '{') ++depth;
    if (doc[i] == '}') --depth;
    ASSERT_GE(depth, 0) << i;
  }
  EXPECT_EQ(depth, 0);
}

TEST(InfoDocument, HistoryMarkupIgnoresCase) {
  // Markup is matched regardless of case and rewritten in title case. <CENTER> opens a centred
  // paragraph and <reset> returns to the body paragraph.
  const GameHistory history{"TIPS AND TRICKS: jump\r\n<CENTER>Title<reset>easter egg: none", "", 0};
  const std::string doc = InfoDocumentText(GameRecord{}, 0, {false, true, false}, history, "", "/m/");
  EXPECT_NE(doc.find("\\plain\\f2\\fs17\\cf1\\b Tips and Tricks: \\plain\\f2\\fs17\\cf1  jump "
                     "\\par \\pard\\qc\\plain\\f4\\fs17\\cf1Title\\par \\pard\\plain\\f3\\fs17\\cf1"
                     "\\plain\\f2\\fs17\\cf1\\b Easter Egg: \\plain\\f2\\fs17\\cf1  none"),
            std::string::npos)
      << doc;
}

TEST(InfoDocument, NotesFromGamelist) {
  // Notes start after the first line break following the ("name") marker, which must match in full
  // but ignoring case. They end at three line breaks in a row, while a double break stays inside.
  const std::string list =
      "| Pac-Man   (\"pacman\")  |\r\n"
      "next line\r\n"
      "First note line\r\n"
      "second\r\n\r\n"
      "still notes\r\n\r\n\r\n"
      "other game (\"galaga\")\r\n"
      "x\r\n"
      "Galaga notes";
  struct Case {
    const char* name;
    const char* notes;
  } cases[] = {
      {"PACMAN", "next line\r\nFirst note line\r\nsecond\r\n\r\nstill notes"},
      {"galaga", "Galaga notes"},
      {"pacma", ""},
      {"dkong", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FindGameNotes(list, c.name), c.notes) << c.name;
  // The line break right after the marker does not count; the first one after it does.
  EXPECT_EQ(FindGameNotes("(\"a\")\r\nb\r\nc", "a"), "c");
  EXPECT_EQ(FindGameNotes("(\"a\")x\r\nb", "a"), "b");
  EXPECT_EQ(FindGameNotes("(\"a\")", "a"), "");

  ProgramHome home;
  // A missing gamelist gives the Unavailable text. GameList.TXT is found under that spelling, and
  // LF-only line ends work too.
  EXPECT_EQ(ReadGameNotes(home.Path(), "pacman"), "(Unavailable! GameInfo.txt is missing!)");
  WriteFile(home / "GameList.TXT", "(\"pacman\")\nx\nnote\n\n\nrest");
  EXPECT_EQ(ReadGameNotes(home.Path(), "pacman"), "note");
  WriteFile(home / "GameList.TXT", test::RandomBytes(5000, 3));
  // A file of random bytes yields no notes rather than an error.
  EXPECT_EQ(ReadGameNotes(home.Path(), "pacman"), "");
}

TEST(InfoDocument, BuildUsesTheParentsHistoryAndTheConfiguredSwitches) {
  ProgramHome home;
  SetReferenceMamePath(home / "mame/mame");
  // historyfile in mame.cfg names history.dat. The clone's history and notes are taken from its
  // parent, pacman.
  WriteFile(home / "mame/mame.cfg", "[config]\r\nhistoryfile=history.dat\r\n");
  WriteFile(home / "mame/history.dat", "$info=pacman,\r\n$bio\r\nParent story.\r\n$end\r\n");
  WriteFile(home / "mame/gamelist.txt", "(\"pacman\")\r\n\r\nParent notes");
  std::string doc = BuildInfoDocument(Clone(), 5);
  EXPECT_NE(doc.find("Parent story."), std::string::npos);
  EXPECT_NE(doc.find("Parent notes"), std::string::npos);
  EXPECT_NE(doc.find("00:00:05"), std::string::npos);

  WriteSetting("Info Display", "Show History", "0");
  WriteSetting("Info Display", "Show Notes", "1");
  doc = BuildInfoDocument(Clone(), 5);
  EXPECT_EQ(doc.find("Parent story."), std::string::npos);
  EXPECT_NE(doc.find("Parent notes"), std::string::npos);
  EXPECT_EQ(ReadInfoSwitches().showNamesAndStats, true);
  // The switch is read as on unless its value is exactly "0".
  WriteSetting("Info Display", "Show Names and Stats", "00");
  EXPECT_EQ(ReadInfoSwitches().showNamesAndStats, true) << "only exactly \"0\" hides";
}

MachineFacts PacmanFacts() {
  // Facts as a current MAME reports them; the maker carries braces and a backslash to test their
  // handling.
  MachineFacts m;
  m.name = "pacmanf";
  m.year = "1981";
  m.manufacturer = "Namco {Midway} \\ co";
  m.sourceFile = "pacman/pacman.cpp";
  m.cloneOf = "pacman";
  m.romOf = "pacman";
  m.status = DriverStatus::kImperfect;
  m.imperfectFeatures = "sound,graphics";
  m.saveState = SaveStateSupport::kSupported;
  m.players = 2;
  m.rotation = 270;
  return m;
}

// Current MAME's facts replace the classic table; the history only fills what MAME did not say.
TEST(InfoDocument, FactsOfCurrentMame) {
  // Without MachineFacts the result equals the classic form. With them, the driver comes from
  // sourceFile and the status lists features split by ", ". Rotation 270 shows as Vertical. The
  // maker keeps its braces and carries its backslash as "|".
  const GameHistory history{"Story", "History's maker", 1999};
  EXPECT_EQ(GameFacts(Clone(), 61, history, "/opt/mame/", nullptr), GameFacts(Clone(), 61, history, "/opt/mame/"));
  MachineFacts m = PacmanFacts();
  EXPECT_EQ(GameFacts(Clone(), 61, history, "/opt/mame/", &m),
            "\\Folder\\\t\tpacmanf\r\n"
            "\\Year\\\t\t1981\r\n"
            "\\Manufacturer\\\tNamco {Midway} | co\r\n"
            "\\Driver\\\t\tpacman/pacman.cpp\r\n"
            "\\Status\\\t\tImperfect: sound, graphics\r\n"
            "\\Save states\\\tSupported\r\n"
            "\\Players\\\t\t2\r\n"
            "\\Orientation\\\tVertical\r\n"
            "\\Clone\\\t\tYes\r\n"
            "\\Clone of\\\t\tpacman\r\n"
            "\\Time played\\\t00:01:01\r\n"
            "\\Location\\\t\t/data/Roms/pacmanf.zip\r\n");

  // What MAME leaves unsaid: no year, maker, status, players or screen; a BIOS to run on.
  MachineFacts bare;
  // The year and maker come from the history. romOf with no cloneOf gives a BIOS line. Status,
  // save states, players and orientation lines are left out when unknown.
  bare.name = "mslug";
  bare.romOf = "neogeo";
  bare.isMechanical = true;
  GameRecord mslug;
  mslug.romName = "mslug";
  mslug.driver = "neogeo";
  EXPECT_EQ(GameFacts(mslug, 0, history, "/opt/mame/", &bare),
            "\\Folder\\\t\tmslug\r\n\\Year\\\t\t1999\r\n\\Manufacturer\\\tHistory's maker\r\n\\Driver\\\t\tneogeo\r\n"
            "\\Clone\\\t\tNo\r\n\\BIOS\\\t\tneogeo\r\n\\Mechanical\\\tYes\r\n\\Time played\\\t00:00:00\r\n");
  // With no history to fall back on, the year shows as unknown.
  EXPECT_NE(GameFacts(mslug, 0, {}, "/opt/mame/", &bare).find("\\Year\\\t\t(unknown)\r\n"), std::string::npos);
}

// The terminal's form of the document: its text, line by line, without RTF.
TEST(InfoDocument, PlainTextOfTheDocument) {
  // In the plain text, labels lose their markup, \par becomes "\n", no "\r" is left, and escapes
  // are undone, so the maker shows its braces and backslash again.
  MachineFacts m = PacmanFacts();
  const std::string doc =
      InfoDocumentText(Clone(), 61, InfoSwitches{}, {"A story.\r\nTips and Tricks: eat", "", 0}, "Note {1}", "/opt/mame/", &m);
  const std::string text = InfoDocumentPlainText(doc);
  EXPECT_EQ(text.substr(0, text.find("Year")),
            "Pac-Man Plus\n_________________________________\n\nGame Information\n\nFolder\t\tpacmanf\n");
  for (const char* line : {"\nManufacturer\tNamco {Midway} \\ co\n", "\nStatus\t\tImperfect: sound, graphics\n",
                           "\nGame History\n", "\nA story. Tips and Tricks:", "\nNote {1}\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("\\par"), std::string::npos);
  EXPECT_EQ(text.find("Arial"), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace tessaron
