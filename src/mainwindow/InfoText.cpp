/*
 * Holds the text layer's content in one QTextDocument, filled either from RTF or from plain text
 * that keeps one row a line. After the content is set, IndexInfoLines records where each block
 * starts, and the panel sizes its scroll bar from that. Draw then lays out rows only from block n
 * down as far as the rectangle reaches and paints whole rows onto the image. ContentWidth and Draw
 * each set the document's text width to what they need before using the layout.
 */
#include "mainwindow/InfoText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cmath>

#include "mainwindow/RtfReader.h"

namespace tessaron {

namespace {
constexpr double kDefaultTabPixels = 48.0;  // 720 twips, as the document sets it
}

// With no margin, the first row is drawn at the rectangle's corner with no extra inset.
InfoText::InfoText() { doc_.setDocumentMargin(0); }

void InfoText::SetRtf(std::string_view rtf, const QFont& font, const QColor& colour) {
  LoadRtfSubset(doc_, rtf, font, colour);
}

void InfoText::SetPlainText(const QString& text, const QFont& font, const QColor& colour) {
  ResetInfoDocument(doc_, font, kDefaultTabPixels);
  QTextOption option = doc_.defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  doc_.setDefaultTextOption(option);
  QTextCharFormat format;
  format.setFont(font);
  format.setForeground(colour);
  QTextCursor cursor(&doc_);
  // insertText turns each "\n" into a block break, so each printed line becomes one block and one
  // scroll step.
  cursor.insertText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), format);
}

void InfoText::Clear() { SetPlainText({}, doc_.defaultFont(), Qt::white); }

void InfoText::IndexInfoLines() {
  lineStarts_.clear();
  for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) lineStarts_.push_back(b.position());
  // Keeps LineBreaks() at 0 or above.
  if (lineStarts_.empty()) lineStarts_.push_back(0);
}

int InfoText::ContentWidth() {
  if (Wraps()) return 0;
  // A width of -1 turns wrapping off for layout, so idealWidth reports the widest row; Draw sets
  // the width again before drawing.
  doc_.setTextWidth(-1);
  return static_cast<int>(std::ceil(doc_.idealWidth()));
}

InfoText::Drawn InfoText::Draw(QImage& target, const QRect& rect, int n, int left) {
  if (rect.width() <= 0 || rect.height() <= 0 || n < 0 || n >= doc_.blockCount()) return {};
  const qreal width = Wraps() ? rect.width() : -1;
  // Only changed when it differs, because setting the width lays the document out again.
  if (doc_.textWidth() != width) doc_.setTextWidth(width);
  QAbstractTextDocumentLayout* layout = doc_.documentLayout();
  const QTextBlock first = doc_.findBlockByNumber(n);
  const qreal top = layout->blockBoundingRect(first).top();
  // Rows are laid out only as far as the rectangle reaches, so a huge document costs no more
  // than the part of it that shows.
  qreal bottom = top;
  bool overflow = false;
  for (QTextBlock b = first; b.isValid() && !overflow; b = b.next()) {
    layout->blockBoundingRect(b);  // lays the block out
    const QTextLayout* rows = b.layout();
    for (int i = 0; i < rows->lineCount(); ++i) {
      const QTextLine row = rows->lineAt(i);
      const qreal rowBottom = rows->position().y() + row.y() + row.height();
      // With a height of 100 and rows ending 90 and 110 pixels below top, the second row stops the
      // loop, and 90 pixels are clipped and drawn.
      if (rowBottom - top > rect.height()) {
        overflow = true;
        break;
      }
      bottom = rowBottom;
    }
  }
  // Not even the first row fits.
  if (bottom <= top) return {false, overflow};
  QPainter p(&target);
  p.setClipRect(QRect(rect.left(), rect.top(), rect.width(), static_cast<int>(std::ceil(bottom - top))));
  // Moves document point (left, top) onto the rectangle's corner.
  p.translate(rect.left() - left, rect.top() - top);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = QRectF(left, top, rect.width(), bottom - top);
  layout->draw(&p, context);
  return {true, overflow};
}

std::string InfoText::PlainText() const {
  return doc_.toPlainText().replace(QChar('\n'), QStringLiteral("\r\n")).toStdString();
}

}  // namespace tessaron
