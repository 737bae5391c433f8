/*
 * Checks that LoadRtfSubset turns an RTF string into a QTextDocument's paragraphs and character
 * runs, and skips what it does not know. It also checks that InfoText counts plain-text lines and
 * reports whether a drawing fits. kHeader supplies the font and colour tables the bodies refer to.
 * Read wraps a body in that header and the closing brace. FragmentsOf flattens a block into the
 * text, family, boldness and colour the expectations compare.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "mainwindow/InfoText.h"
#include "mainwindow/RtfReader.h"
#include "skin/SkinFonts.h"

#include <memory>

namespace tessaron {
namespace {

// Colour indexes used below: \cf1 is (255,255,255) and \cf2 is (0,128,128), the white and teal the
// expectations name; \f4 is Tahoma and \f2 and \f3 are Arial. The outer group is left open, so
// callers must append the closing brace.
const char* kHeader =
    "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
    "{\\f2\\fswiss Arial;}{\\f3\\fswiss Arial;}{\\f4\\fswiss Tahoma;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green128\\blue128;}\r\n";

// One run of a block as the tests compare it; QColor compares by value, so the expected colours
// are plain constructions.
struct Fragment {
  QString text;
  QString family;
  bool bold;
  QColor colour;
};

// A QTextBlock fragment is a stretch of text with one format, so the number of entries is the
// number of format changes in the paragraph.
std::vector<Fragment> FragmentsOf(const QTextBlock& block) {
  std::vector<Fragment> out;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextCharFormat f = it.fragment().charFormat();
    out.push_back({it.fragment().text(), f.font().family(), f.font().bold(), f.foreground().color()});
  }
  return out;
}

// QTextDocument is a QObject and cannot be copied, so it is returned through a unique_ptr; the
// default font is Tahoma and the default text colour white.
std::unique_ptr<QTextDocument> Read(const std::string& body) {
  auto doc = std::make_unique<QTextDocument>();
  LoadRtfSubset(*doc, kHeader + body + "}", QFont("Tahoma"), QColor(Qt::white));
  return doc;
}

TEST(RtfReader, TheDocumentsPiecesBecomeParagraphsAndRuns) {
  RegisterSkinFonts();
  QTextDocument doc;
  LoadRtfSubset(doc,
                std::string(kHeader) +
                    "\\deflang1033\\pard\\qc\\plain\\f4\\fs17\\cf1\\b Title\r\n"
                    "\\par \\pard\\qr\\plain\\f4\\fs17\\cf1\\b Heading\\pard\\qr\\plain\\f4\\fs17\\cf2     \r\n"
                    "\\par \\pard\\plain\\f3\\fs17\\cf1 \\plain\\f2\\fs17\\cf1\\b Folder\\plain\\f2\\fs17\\cf1 \t\tpac\r\n"
                    "\\par x\\\\y \\{z\\} \\'e9\\par  }",
                QFont("Tahoma"), QColor(1, 2, 3));
  // Four \par give five paragraphs; the fifth holds the single space left before the closing
  // brace.
  ASSERT_EQ(doc.blockCount(), 5);
  // The space after a control word ends it: of the heading's five spaces four are text.
  EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("Title\nHeading    \nFolder\t\tpac\nx\\y {z} \u00e9\n "));
  // \deftab720 is 720 twips, half of the 1440 twips in an inch; at 96 pixels an inch that is 48
  // pixels.
  EXPECT_EQ(doc.defaultTextOption().tabStopDistance(), 48.0);
  const QTextBlock title = doc.begin(), heading = title.next(), facts = heading.next();
  EXPECT_EQ(title.blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(heading.blockFormat().alignment(), Qt::AlignRight);
  // The third paragraph's \pard carries no \q word, so the alignment falls back to left.
  EXPECT_EQ(facts.blockFormat().alignment(), Qt::AlignLeft);
  const QColor white(255, 255, 255), teal(0, 128, 128);
  struct Row {
    QTextBlock block;
    std::vector<Fragment> expected;
  };
  // In the heading the second \plain drops bold and \cf2 turns the spaces teal, so there are two
  // runs. In the facts paragraph the first \plain\f3 run has no text, so only two runs remain.
  const Row rows[] = {
      {title, {{"Title", "Tahoma", true, white}}},
      {heading, {{"Heading", "Tahoma", true, white}, {"    ", "Tahoma", false, teal}}},
      {facts, {{"Folder", "Arial", true, white}, {"\t\tpac", "Arial", false, white}}},
  };
  for (const Row& r : rows) {
    const std::vector<Fragment> got = FragmentsOf(r.block);
    ASSERT_EQ(got.size(), r.expected.size()) << r.block.text().toStdString();
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, r.expected[i].text);
      EXPECT_EQ(got[i].family, r.expected[i].family) << got[i].text.toStdString();
      EXPECT_EQ(got[i].bold, r.expected[i].bold) << got[i].text.toStdString();
      EXPECT_EQ(got[i].colour, r.expected[i].colour) << got[i].text.toStdString();
    }
  }
  // \fs17 is 8.5 points, drawn as the skin's fonts are: 8 points at 96 pixels an inch.
  EXPECT_EQ(title.begin().fragment().charFormat().font().pixelSize(), 11);
}

// Unknown groups marked \* are dropped whole, and an unknown word is dropped with the space that
// ends it. "\'4 " has one hex digit and still yields character 4. Hex digits are case-blind, and a
// final \' with no digits adds nothing.
TEST(RtfReader, SkipsWhatItDoesNotKnow) {
  struct Row {
    std::string body;
    QString text;
  };
  const Row rows[] = {
      {"a{\\*\\unknown hidden}b\\unknownword c", "abc"},
      {"\\b bold\\b0  plain", "bold plain"},
      {"tab\\tab x\\~y", "tab\tx y"},  // the plain text shows a non-breaking space as a space
      {"no \\'4 end", "no \x04 end"},
      {"\\'e9\\'E9t\\'", QString::fromUtf8("\u00e9\u00e9t")},
  };
  for (const Row& r : rows) EXPECT_EQ(Read(r.body)->toPlainText(), r.text) << r.body;
  // Text after the document's last brace is not part of it; plain text before it neither.
  QTextDocument doc;
  // The same document is loaded again each time; every expectation sees only the latest call's
  // text, so a load replaces earlier content.
  LoadRtfSubset(doc, "before{\\rtf1 inside}after{more}", QFont(), Qt::white);
  EXPECT_EQ(doc.toPlainText(), "inside");
  // Input cut off before its closing brace keeps the text gathered so far, and a lone trailing
  // backslash adds nothing.
  LoadRtfSubset(doc, "{\\rtf1 cut short\\", QFont(), Qt::white);
  EXPECT_EQ(doc.toPlainText(), "cut short");
  LoadRtfSubset(doc, "", QFont(), Qt::white);
  // A QTextDocument always has at least one block, so empty input leaves one empty paragraph.
  EXPECT_EQ(doc.blockCount(), 1);
  EXPECT_EQ(doc.toPlainText(), "");
  // \b0 really turns bold off.
  const auto b = Read("\\b on\\b0 off");
  // The last fragment is "off", which is written after \b0.
  EXPECT_FALSE(FragmentsOf(b->begin()).back().bold);
}

TEST(InfoTextLayout, LinesArePlainTextLinesWhateverTheyWrapInto) {
  RegisterSkinFonts();
  InfoText text;
  text.SetPlainText("first\r\n" + QString(100, 'w') + "\r\n\r\nlast", QFont("Tahoma"), Qt::white);
  text.IndexInfoLines();
  EXPECT_EQ(text.LineBreaks(), 3);
  EXPECT_EQ(text.LineStart(0), 0);
  EXPECT_EQ(text.LineStart(1), 6);
  EXPECT_EQ(text.LineStart(2), 107);
  EXPECT_EQ(text.LineStart(3), 108);
  EXPECT_EQ(text.PlainText(), "first\r\n" + std::string(100, 'w') + "\r\n\r\nlast");

  QImage target(200, 600, QImage::Format_RGB32);
  target.fill(Qt::black);
  // The third argument is the first line to draw. 580 pixels holds every line, while 40 pixels
  // draws some lines and reports overflow.
  const InfoText::Drawn fits = text.Draw(target, QRect(10, 10, 100, 580), 0);
  EXPECT_TRUE(fits.drawn);
  EXPECT_FALSE(fits.overflow);
  const InfoText::Drawn cut = text.Draw(target, QRect(10, 10, 100, 40), 0);
  EXPECT_TRUE(cut.drawn);
  EXPECT_TRUE(cut.overflow);
  EXPECT_FALSE(text.Draw(target, QRect(10, 10, 100, 40), 4).drawn);
  EXPECT_FALSE(text.Draw(target, QRect(10, 10, 100, 2), 0).drawn);  // not one whole row fits
}

}  // namespace
}  // namespace tessaron
