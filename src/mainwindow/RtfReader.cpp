/*
 * Converts a small subset of RTF into a QTextDocument. Reader walks the RtfTokens stream once,
 * keeping a stack of groups that each hold character state and a destination. It fills the font
 * table, the colour table and a list of paragraphs made of runs that share one format. Build then
 * resets the document and inserts the paragraphs, turning each run's state into a cached
 * QTextCharFormat. Read must run before Build, and Build only once, because it drops the last
 * paragraph.
 */
#include "mainwindow/RtfReader.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "mainwindow/RtfTokens.h"
#include "skin/SkinFonts.h"

namespace tessaron {

namespace {

constexpr double kTwipsPerPixel = 15.0;  // 1440 twips an inch at 96 pixels an inch
// The default tab stop is 720 twips, which is 48 pixels; \deftab replaces it.
constexpr double kDefaultTabPixels = 720 / kTwipsPerPixel;

// Where the current group's words and text go: Skip drops both, including those of any nested
// groups.
enum class Destination { Text, FontTable, ColourTable, Skip };

// Fields left at -1 fall back to the control's values in FormatOf. Key serves both for comparing
// runs and for the format cache.
struct CharState {
  int font = -1;        // -1: the control's font
  int halfPoints = -1;  // -1: the control's size
  bool bold = false;
  int colour = -1;      // -1: the control's colour
  auto Key() const { return std::tie(font, halfPoints, bold, colour); }
  bool operator==(const CharState& o) const { return Key() == o.Key(); }
};

// A group starts as a copy of its parent, so changes made inside it are undone when it closes.
struct Group {
  CharState chr;
  Destination dest = Destination::Text;
};

struct Run {
  CharState chr;
  std::string text;  // UTF-8
};

struct Paragraph {
  Qt::Alignment align = Qt::AlignLeft;
  std::vector<Run> runs;
};

class Reader {
 public:
  Reader(std::string_view rtf, const QFont& font, const QColor& colour) : tokens_(rtf), font_(font), colour_(colour) {}

  void Read();
  void Build(QTextDocument& doc);

 private:
  void ControlSymbol(char c);
  void Word(std::string_view word, bool hasParam, int param);
  void Text(std::string_view bytes);
  void EndParagraph();
  QTextCharFormat FormatOf(const CharState& s);

  RtfTokens tokens_;
  QFont font_;
  QColor colour_;
  // The stack always holds a base group; a closing brace never removes it.
  std::vector<Group> stack_{Group{}};
  bool started_ = false;  // inside the outermost group
  int defaultFont_ = 0;
  double tabPixels_ = kDefaultTabPixels;
  std::map<int, std::string> fonts_;
  // The font entry's number and name gather across tokens until a ';' stores them. The colour
  // components likewise reset after each ';'.
  int fontEntry_ = 0;
  std::string fontName_;
  std::vector<QColor> colours_;
  int red_ = 0, green_ = 0, blue_ = 0;
  Qt::Alignment align_ = Qt::AlignLeft;
  // The last paragraph is always the open one that text is added to.
  std::vector<Paragraph> paragraphs_{Paragraph{}};
  std::map<std::tuple<int, int, bool, int>, QTextCharFormat> formats_;
};

void Reader::Read() {
  using Kind = RtfToken::Kind;
  for (RtfToken t = tokens_.Next(); t.kind != Kind::kEnd; t = tokens_.Next()) {
    switch (t.kind) {
      case Kind::kGroupStart:
        stack_.push_back(stack_.back());
        started_ = true;
        break;
      case Kind::kGroupEnd:
        if (stack_.size() > 1) stack_.pop_back();
        // Once the outermost group closes, the base group is set to Skip, so anything after the
        // document is ignored.
        if (stack_.size() == 1) stack_.back().dest = Destination::Skip;  // the document has ended
        break;
      case Kind::kWord: Word(t.text, t.hasParam, t.param); break;
      case Kind::kSymbol: ControlSymbol(t.text.front()); break;
      case Kind::kText: Text(t.text); break;
      case Kind::kEnd: break;
    }
  }
  // Closes the final paragraph so that it gets its alignment; Build removes the empty paragraph
  // this opens.
  EndParagraph();
}

void Reader::ControlSymbol(char c) {
  switch (c) {
    // Escaped braces and backslashes are kept as literal text.
    case '\\': case '{': case '}': Text(std::string_view(&c, 1)); break;
    case '*': stack_.back().dest = Destination::Skip; break;  // no destination of ours is marked so
    // A non-breaking space, U+00A0, in UTF-8.
    case '~': Text("\xC2\xA0"); break;
    // A backslash followed by a line break acts as \par.
    case '\r': case '\n': Word("par", false, 0); break;
    case '\'': {
      const std::string hex(tokens_.TakeHexDigits());
      if (hex.empty()) break;
      // The hex value is taken as a code point, so \'e9 becomes U+00E9, which is two UTF-8 bytes.
      const QByteArray utf8 = QString(QChar(static_cast<char16_t>(std::strtol(hex.c_str(), nullptr, 16)))).toUtf8();
      Text(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
      break;
    }
    default: break;
  }
}

void Reader::Word(std::string_view w, bool hasParam, int param) {
  Group& g = stack_.back();
  if (g.dest == Destination::Skip) return;
  if (w == "fonttbl") g.dest = Destination::FontTable;
  else if (w == "colortbl") g.dest = Destination::ColourTable;
  else if (g.dest == Destination::FontTable && w == "f") fontEntry_ = param;
  else if (g.dest == Destination::ColourTable && w == "red") red_ = param;
  else if (g.dest == Destination::ColourTable && w == "green") green_ = param;
  else if (g.dest == Destination::ColourTable && w == "blue") blue_ = param;
  else if (g.dest != Destination::Text) return;
  else if (w == "deff") defaultFont_ = param;
  else if (w == "deftab" && param > 0) tabPixels_ = param / kTwipsPerPixel;
  else if (w == "plain") g.chr = CharState{defaultFont_, -1, false, -1};
  else if (w == "f") g.chr.font = param;
  else if (w == "fs" && param > 0) g.chr.halfPoints = param;
  else if (w == "cf") g.chr.colour = param;
  else if (w == "b") g.chr.bold = !hasParam || param != 0;
  else if (w == "pard") align_ = Qt::AlignLeft;
  else if (w == "qc") align_ = Qt::AlignHCenter;
  else if (w == "qr") align_ = Qt::AlignRight;
  else if (w == "ql") align_ = Qt::AlignLeft;
  else if (w == "par") EndParagraph();
  else if (w == "tab") Text("\t");
}

void Reader::Text(std::string_view bytes) {
  Group& g = stack_.back();
  // Text before the first '{' is dropped.
  if (!started_ || g.dest == Destination::Skip) return;
  if (g.dest == Destination::FontTable) {
    for (char c : bytes) {
      if (c == ';') {
        // "{\f1 Arial;}" stores fonts_[1] = "Arial".
        fonts_[fontEntry_] = fontName_;
        fontName_.clear();
      } else if (c != '\r' && c != '\n') {
        fontName_ += c;
      }
    }
    return;
  }
  if (g.dest == Destination::ColourTable) {
    for (char c : bytes)
      if (c == ';') colours_.emplace_back(red_, green_, blue_), red_ = green_ = blue_ = 0;
    return;
  }
  std::vector<Run>& runs = paragraphs_.back().runs;
  // A new run starts only when the state changes, so adjacent text in the same format is merged.
  if (runs.empty() || !(runs.back().chr == g.chr)) runs.push_back(Run{g.chr, {}});
  std::string& out = runs.back().text;
  for (char c : bytes)
    if (c != '\r' && c != '\n') out += c;
}

void Reader::EndParagraph() {
  // The alignment in force when a paragraph ends applies to the whole of it.
  paragraphs_.back().align = align_;
  paragraphs_.push_back(Paragraph{});
}

QTextCharFormat Reader::FormatOf(const CharState& s) {
  // A new key gets an empty slot here, which the format built below fills.
  auto [it, added] = formats_.try_emplace(s.Key());
  if (!added) return it->second;
  QFont f = font_;
  auto name = fonts_.find(s.font);
  // The control's font is kept unless the run names a known table font or sets a size.
  if (name != fonts_.end() || s.halfPoints > 0) {
    FontTemplate t;
    t.fontName = name != fonts_.end() ? name->second : font_.family().toStdString();
    // Without \fs the size comes from the control's pixel size: 16 pixels becomes 12 points.
    t.fontSize = s.halfPoints > 0 ? s.halfPoints / 2.0 : font_.pixelSize() * 72.0 / 96.0;
    f = FontFromTemplate(t);
  }
  f.setBold(s.bold);
  QTextCharFormat fmt;
  fmt.setFont(f);
  // A colour index of -1 or one beyond the table uses the control's colour.
  const bool known = s.colour >= 0 && s.colour < static_cast<int>(colours_.size());
  fmt.setForeground(known ? colours_[static_cast<size_t>(s.colour)] : colour_);
  it->second = fmt;
  return fmt;
}

void Reader::Build(QTextDocument& doc) {
  paragraphs_.pop_back();  // the one EndParagraph opened after the last
  ResetInfoDocument(doc, font_, tabPixels_);
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  for (size_t i = 0; i < paragraphs_.size(); ++i) {
    QTextBlockFormat block;
    block.setAlignment(paragraphs_[i].align);
    // The first paragraph uses the block that the cleared document already has; each later one
    // inserts a new block.
    if (i == 0) cursor.setBlockFormat(block);
    else cursor.insertBlock(block);
    for (const Run& run : paragraphs_[i].runs)
      if (!run.text.empty()) cursor.insertText(QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size())),
                                               FormatOf(run.chr));
  }
  cursor.endEditBlock();
}

}  // namespace

// Clears the document and sets no margin, the given font and tab width, and wrapping at word
// boundaries or anywhere when a word is too long.
void ResetInfoDocument(QTextDocument& doc, const QFont& font, double tabPixels) {
  doc.clear();
  doc.setDocumentMargin(0);
  doc.setDefaultFont(font);
  QTextOption option = doc.defaultTextOption();
  option.setTabStopDistance(tabPixels);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  doc.setDefaultTextOption(option);
}

void LoadRtfSubset(QTextDocument& doc, std::string_view rtf, const QFont& font, const QColor& colour) {
  Reader reader(rtf, font, colour);
  reader.Read();
  reader.Build(doc);
}

}  // namespace tessaron
