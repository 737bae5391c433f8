#pragma once
// The text layer's content, laid out invisibly and drawn onto the panel from any of its lines:
// the info document read from its RTF, wrapped to the panel's width, or a command's output as
// plain text, one row a line as the command printed it. A line is what the plain text holds
// between two line breaks (one paragraph, however many rows it wraps into).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QTextDocument>
#include <QTextOption>

#include <string_view>
#include <vector>

namespace tessaron {

class InfoText {
 public:
  InfoText();

  void SetRtf(std::string_view rtf, const QFont& font, const QColor& colour);
  // Lines are not wrapped: the text may be wider than the panel, and is scrolled sideways.
  void SetPlainText(const QString& text, const QFont& font, const QColor& colour);
  void Clear();
  // The width of the widest line of unwrapped text; 0 for wrapped text, which fits any width.
  int ContentWidth();

  // Where every line starts in the plain text; the scroll bar's maximum is LineBreaks().
  void IndexInfoLines();
  int LineBreaks() const { return static_cast<int>(lineStarts_.size()) - 1; }
  int LineStart(int k) const { return lineStarts_[static_cast<size_t>(k)]; }

  struct Drawn {
    bool drawn = false;     // something was laid out from that line
    bool overflow = false;  // a row did not fit below the rectangle
  };
  // Draws from the start of line n onto target inside rect: whole rows only, nothing outside;
  // unwrapped text from left pixels into its rows.
  Drawn Draw(QImage& target, const QRect& rect, int n, int left = 0);

  // The plain text with CR LF line ends.
  std::string PlainText() const;
  const QTextDocument& Document() const { return doc_; }

 private:
  QTextDocument doc_;
  std::vector<int> lineStarts_{0};
  // A document wraps at the panel's width; a command's output keeps one row a line.
  bool Wraps() const { return doc_.defaultTextOption().wrapMode() != QTextOption::NoWrap; }
};

}  // namespace tessaron
