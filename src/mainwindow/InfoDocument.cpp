/*
 * Builds the RTF document shown in the panel's text mode, and turns such RTF back into plain text.
 * BuildInfoDocument reads the display switches, the history and the gamelist.txt notes, using the
 * parent's name for a clone, and hands them to InfoDocumentText. That function writes the header,
 * the colour table and a centred title, then one section per switch, each made of a rule, a
 * heading and a body. Facts are written with labels between backslashes, which ConvertLabels turns
 * into bold runs, while "|" carries a literal backslash until that final step.
 * InfoDocumentPlainText walks RTF tokens, skips the font and colour tables, and makes each \par a
 * newline.
 */
#include "mainwindow/InfoDocument.h"

#include <cstdio>

#include "launch/GameRunner.h"
#include "launch/MameConfigProbe.h"
#include "mainwindow/RtfTokens.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"

namespace tessaron {

namespace {

// CRLF is the line break throughout: AsRtfBody turns each one into a paragraph mark, and
// FindGameNotes searches for them.
constexpr std::string_view kCrLf = "\r\n";
// The fonts are numbered f0 to f4. The strings below use f2 for labels, f3 for body text and f4
// for the title and headings.
constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss Arial;}{\\f3\\fswiss Arial;}{\\f4\\fswiss Tahoma;}}";
// cf1 is the second entry (255, 255, 255) and cf2 the third (0, 128, 128).
constexpr std::string_view kColourTable = "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green128\\blue128;}";
constexpr std::string_view kTitleStart = "\\deflang1033\\pard\\qc\\plain\\f4\\fs17\\cf1\\b ";
constexpr std::string_view kRule = "\\par \\pard\\qc\\plain\\f4\\fs17\\cf1 _________________________________";
constexpr std::string_view kSpacer = "\\par  ";
constexpr std::string_view kBodyStart = "\\par \\pard\\plain\\f3\\fs17\\cf1 ";
constexpr std::string_view kLabelOn = "\\plain\\f2\\fs17\\cf1\\b ";
constexpr std::string_view kLabelOff = "\\plain\\f2\\fs17\\cf1 ";
constexpr std::string_view kLabelUnclosed = "\\plain\\f2\\fs17 ";

std::string Heading(std::string_view name) {
  // The name is right-aligned and bold, and the colour then switches to cf2 for the trailing
  // spaces.
  return "\\par \\pard\\qr\\plain\\f4\\fs17\\cf1\\b " + std::string(name) + "\\pard\\qr\\plain\\f4\\fs17\\cf2     ";
}

std::string WithoutQuotes(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

// Descriptions and manufacturers come from MAME; a brace or backslash in them must stay text.
std::string EscapeRtf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

// Backslashes are left alone because this runs on ConvertLabels output, whose control words must
// stay intact.
std::string EscapeBraces(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "{", "\\{"), "}", "\\}");
}

// Literal "\n" pairs become line breaks; quotes go.
std::string Unquoted(std::string_view text) { return WithoutQuotes(ReplaceAll(text, "\\n", kCrLf)); }

// Labels marked, then every line continued as a new RTF paragraph.
std::string AsRtfBody(std::string_view text) {
  // For example, "\Year\<tab>1981" followed by CRLF becomes a bold "Year", a plain tab and 1981,
  // with "\par " after the CRLF.
  return ReplaceAll(EscapeBraces(ConvertLabels(text)), kCrLf, "\r\n\\par ");
}

// This runs after AsRtfBody, so the braces-free RTF it inserts is not escaped. "Tips and Tricks:"
// goes first, and its replacement contains no "Tip:" for the next entry to catch.
std::string HistoryMarkup(std::string text) {
  static const std::pair<const char*, const char*> kMarks[] = {
      {"Tips and Tricks:", "\\plain\\f2\\fs17\\cf1\\b Tips and Tricks: \\plain\\f2\\fs17\\cf1 "},
      {"Tip:", "\\plain\\f2\\fs17\\cf1\\b Tip: \\plain\\f2\\fs17\\cf1 "},
      {"Easter Egg:", "\\plain\\f2\\fs17\\cf1\\b Easter Egg: \\plain\\f2\\fs17\\cf1 "},
      {"<center>", "\\par \\pard\\qc\\plain\\f4\\fs17\\cf1"},
      {"<right>", "\\par \\pard\\qr\\plain\\f4\\fs17\\cf1"},
      {"<reset>", "\\par \\pard\\plain\\f3\\fs17\\cf1"},
  };
  for (const auto& [mark, rtf] : kMarks) text = ReplaceAll(text, mark, rtf);
  return text;
}

// For example, "galaxian" becomes "galaxian.c", while a name already ending in ".c" in either case
// is kept.
std::string DriverFile(std::string_view driver) {
  std::string d(driver);
  if (!IEndsWith(d, ".c")) d += ".c";
  return d;
}

std::string FolderColumn(std::string_view romName) {
  // Names are cut or padded to 12 characters, so "pacman" gets six trailing spaces.
  std::string folder(romName.substr(0, 12));
  folder.resize(12, ' ');
  return folder;
}

// A set found outside MAME's folder shows where it lies.
bool ShowsLocation(std::string_view location, std::string_view mameFolder) {
  // The location is shown only when its folder is not found within mameFolder by IFind.
  return !location.empty() && IFind(mameFolder, FolderOf(location)) == std::string_view::npos;
}

void AppendSection(std::string& doc, std::string_view heading, std::string_view content) {
  doc.append(kRule).append(kCrLf).append(kSpacer).append(kCrLf).append(Heading(heading)).append(kCrLf);
  doc.append(kSpacer).append(kCrLf).append(kBodyStart).append(content).append(kCrLf);
}

}  // namespace

InfoSwitches ReadInfoSwitches() {
  // Any value other than "0" turns a switch on.
  auto on = [](const char* key) { return ReadSetting("Info Display", key) != "0"; };
  return {on("Show Names and Stats"), on("Show History"), on("Show Notes")};
}

std::string FormatTimePlayed(int32_t seconds) { return FormatPlayTime(seconds); }

// The text between a backslash and the next one becomes a bold label, and what follows goes back
// to plain. A lone last backslash makes the rest of the text bold and closes it with a colourless
// plain run. Every "|" is made an escaped RTF backslash only at the end, so it can never be taken
// for a label mark.
std::string ConvertLabels(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 64);
  size_t pos = 0;
  for (;;) {
    const size_t on = text.find('\\', pos);
    if (on == std::string_view::npos) break;
    out.append(text.substr(pos, on - pos)).append(kLabelOn);
    const size_t off = text.find('\\', on + 1);
    if (off == std::string_view::npos) {
      out.append(text.substr(on + 1)).append(kLabelUnclosed);
      pos = text.size();
      break;
    }
    out.append(text.substr(on + 1, off - on - 1)).append(kLabelOff);
    pos = off + 1;
  }
  // The text after the last label is copied as it is.
  if (pos < text.size()) out.append(text.substr(pos));
  return ReplaceAll(out, "|", "\\\\");
}

namespace {

std::string Label(std::string_view label, std::string_view tabs, std::string_view value) {
  // Backslashes in the value travel as "|", so ConvertLabels cannot take them for label marks.
  return "\\" + std::string(label) + "\\" + std::string(tabs) + ReplaceAll(value, "\\", "|") + "\r\n";
}

// The table for current MAME, from what -listxml said about the machine.
std::string CurrentMameFacts(const GameRecord& game, int32_t secondsPlayed, const GameHistory& history,
                              std::string_view mameFolder, const MachineFacts& m) {
  // MAME's year comes first, then the history's year when it is not 0, then "(unknown)".
  const std::string year = !m.year.empty()   ? std::string(m.year)
                           : history.year ? std::to_string(history.year)
                                          : "(unknown)";
  const std::string maker = !m.manufacturer.empty() ? std::string(m.manufacturer) : Unquoted(history.manufacturer);
  std::string f = Label("Folder", "\t\t", game.romName);
  f += Label("Year", "\t\t", year);
  if (!maker.empty()) f += Label("Manufacturer", "\t", maker);
  // Unlike the classic table, the driver gets no ".c" added.
  f += Label("Driver", "\t\t", m.sourceFile.empty() ? std::string_view(game.driver) : m.sourceFile);
  if (const std::string status = StatusText(m); !status.empty()) f += Label("Status", "\t\t", status);
  if (m.saveState != SaveStateSupport::kUnknown)
    f += Label("Save states", "\t", m.saveState == SaveStateSupport::kSupported ? "Supported" : "Unsupported");
  if (m.players > 0) f += Label("Players", "\t\t", std::to_string(m.players));
  if (const std::string o = OrientationText(m); !o.empty()) f += Label("Orientation", "\t", o);
  f += Label("Clone", "\t\t", game.isClone ? "Yes" : "No");
  if (game.isClone) f += Label("Clone of", "\t\t", game.cloneOf);
  // A romOf equal to cloneOf names the parent, not a BIOS, so it is left out.
  if (!m.romOf.empty() && m.romOf != m.cloneOf) f += Label("BIOS", "\t\t", m.romOf);
  if (m.isBios) f += Label("BIOS set", "\t", "Yes");
  if (m.isMechanical) f += Label("Mechanical", "\t", "Yes");
  f += Label("Time played", "\t", FormatTimePlayed(secondsPlayed));
  if (ShowsLocation(game.locationFolder, mameFolder)) f += Label("Location", "\t\t", game.locationFolder);
  return f;
}

}  // namespace

std::string GameFacts(const GameRecord& game, int32_t secondsPlayed, const GameHistory& history,
                      std::string_view mameFolder, const MachineFacts* machine) {
  if (machine) return CurrentMameFacts(game, secondsPlayed, history, mameFolder, *machine);
  std::string f;
  // Unlike Label, these rows do not escape backslashes in romName, driver or cloneOf.
  f += "\\Folder\\\t\t" + FolderColumn(game.romName) + "\r\n";
  f += "\\Year\\\t\t" + (history.year == 0 ? std::string("(unknown)") : std::to_string(history.year)) + "\r\n";
  f += "\\Driver\\\t\t" + DriverFile(game.driver) + "\r\n";
  f += std::string("\\Clone\\\t\t") + (game.isClone ? "Yes" : "No") + "\r\n";
  f += "\\Subset Of\\\t(Standalone)\r\n";
  if (game.isClone) f += "\\Clone of\\\t\t" + game.cloneOf + "\r\n";
  f += "\\Time played\\\t" + FormatTimePlayed(secondsPlayed) + "\r\n";
  // A backslash in the manufacturer is carried as "|" so it is shown, not taken for a label.
  if (!history.manufacturer.empty())
    f += "\\Manufacturer\\\t" + ReplaceAll(Unquoted(history.manufacturer), "\\", "|") + "\r\n";
  if (ShowsLocation(game.locationFolder, mameFolder))
    f += "\\Location\\\t\t" + ReplaceAll(game.locationFolder, "\\", "|") + "\r\n";
  return f;
}

std::string FindGameNotes(std::string_view gamelist, std::string_view name) {
  // The search is case-sensitive with the name lowercased, so the file's marker must be lowercase
  // to match.
  const std::string marker = "(\"" + ToLowerAscii(name) + "\")";
  const size_t at = gamelist.find(marker);
  if (at == std::string_view::npos) return {};
  // The notes start on the line after the marker. The search for its CRLF begins one character
  // past the marker.
  const size_t lineBreak = gamelist.find(kCrLf, at + marker.size() + 1);
  if (lineBreak == std::string_view::npos) return {};
  const size_t start = lineBreak + kCrLf.size();
  const size_t end = gamelist.find("\r\n\r\n\r\n", start);
  // The notes run up to the first blank-line triple CRLF, or to the end of the file.
  return std::string(gamelist.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string ReadGameNotes(std::string_view mameFolder, std::string_view name) {
  const std::string path = std::string(mameFolder) + "gamelist.txt";
  // A missing file returns kNotesMissing, which stays distinct from an empty result when the file
  // has no entry for the game.
  if (!IsRegularFile(path)) return kNotesMissing;
  return FindGameNotes(WithCrLfLineEnds(ReadWholeFile(path)), name);
}

std::string InfoDocumentText(const GameRecord& game, int32_t secondsPlayed, const InfoSwitches& switches,
                             const GameHistory& history, const std::string& notes, std::string_view mameFolder,
                             const MachineFacts* machine) {
  // With history off, GameFacts also loses the history year and manufacturer.
  const GameHistory shown = switches.showHistory ? history : GameHistory{};
  std::string doc;
  doc.append(kHeader).append(kCrLf).append(kColourTable).append(kCrLf).append(kTitleStart);
  doc.append(EscapeRtf(Unquoted(game.description))).append(kCrLf);
  if (switches.showNamesAndStats)
    AppendSection(doc, "Game Information", AsRtfBody(GameFacts(game, secondsPlayed, shown, mameFolder, machine)));
  const std::string story = shown.historyText.empty() ? std::string() : CleanHistoryText(shown.historyText);
  if (switches.showHistory && !story.empty()) AppendSection(doc, "Game History", HistoryMarkup(AsRtfBody(story)));
  if (switches.showNotes && !notes.empty()) {
    // Tabs are removed from the notes, and the section ends with an extra spacer. The final brace
    // then closes the \rtf1 group.
    AppendSection(doc, "Further notes", ReplaceAll(AsRtfBody(notes), "\t", ""));
    doc.append(kSpacer).append(kCrLf);
  }
  doc += "}";
  return doc;
}

std::string BuildInfoDocument(const GameRecord& game, int32_t secondsPlayed, const MachineFacts* machine) {
  const InfoSwitches switches = ReadInfoSwitches();
  // A clone's history and notes are looked up under its parent's name.
  const std::string& name = game.isClone ? game.cloneOf : game.romName;
  const GameHistory history = switches.showHistory ? ReadGameHistory(name) : GameHistory{};
  std::string notes = switches.showNotes ? ReadGameNotes(MameFolder(), name) : std::string();
  // gamelist.txt came with DOS-era MAME only: its absence says nothing wrong with current MAME.
  if (notes == kNotesMissing && ProbeMameConfig(ReferenceMamePath()).current) notes.clear();
  return InfoDocumentText(game, secondsPlayed, switches, history, notes, MameFolder(), machine);
}

std::string InfoDocumentPlainText(std::string_view rtf) {
  using Kind = RtfToken::Kind;
  std::string out;
  // For example, in "{\rtf1{\fonttbl{\f0...}}": fonttbl at depth 2 sets skipFrom to 2. The inner
  // group returns to depth 2 and skipping goes on. The next "}" brings depth to 1, and skipping
  // ends.
  int depth = 0, skipFrom = 0;  // inside the font or colour table while skipFrom > 0
  RtfTokens tokens(rtf);
  for (RtfToken t = tokens.Next(); t.kind != Kind::kEnd; t = tokens.Next()) {
    switch (t.kind) {
      case Kind::kGroupStart:
      case Kind::kGroupEnd:
        depth += t.kind == Kind::kGroupStart ? 1 : -1;
        if (skipFrom > depth) skipFrom = 0;
        break;
      case Kind::kSymbol:
        if (!skipFrom) out += t.text;
        break;
      case Kind::kWord:
        if (t.text == "fonttbl" || t.text == "colortbl") skipFrom = depth;
        else if (t.text == "par" && !skipFrom) out += '\n';
        break;
      case Kind::kText:
        // Raw CR and LF are line breaks in the RTF source only, so only \par makes a newline.
        if (!skipFrom)
          for (char c : t.text)
            if (c != '\r' && c != '\n') out += c;
        break;
      case Kind::kEnd: break;
    }
  }
  // Lines keep their text; the blanks RTF needed before a paragraph mark go.
  std::string trimmed;
  // The bound <= also processes the text after the last newline, so a trailing newline survives
  // and an empty input gives an empty result.
  for (size_t start = 0; start <= out.size();) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    std::string_view line(out.data() + start, end - start);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    trimmed.append(line).append(end < out.size() ? "\n" : "");
    start = end + 1;
  }
  return trimmed;
}

}  // namespace tessaron
