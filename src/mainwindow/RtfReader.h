#pragma once
// The little RTF the info document is written in, read into a QTextDocument: the header's font
// and colour tables, paragraphs (\par, \pard, \qc, \qr), character formatting (\plain, \f, \fs,
// \cf, \b), the default tab stop (\deftab), escaped "\\", "{" and "}", and \'hh characters.
// Other control words are skipped; text outside the outermost group is ignored. Literal line
// breaks in the source are not text, a literal tab is.
#include <QColor>
#include <QFont>
#include <QTextDocument>

#include <string_view>

namespace tessaron {

// Empties the document and sets what every text of the panel shares: no margin, the control's
// font, tab stops every tabPixels pixels, and lines wrapped at word boundaries (or anywhere in a
// word wider than the line).
void ResetInfoDocument(QTextDocument& doc, const QFont& font, double tabPixels);

// Replaces the document's content. font stands for the control's own font (its size is what
// \plain falls back to when no \fs follows) and colour for the text colour "auto" (\plain
// without \cf, or a colour missing from the table).
void LoadRtfSubset(QTextDocument& doc, std::string_view rtf, const QFont& font, const QColor& colour);

}  // namespace tessaron
