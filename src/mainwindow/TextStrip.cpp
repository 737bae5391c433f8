/*
 * The base of one-line strips. A subclass composes a whole picture with WithText and hands it to
 * Present, which keeps it and repaints at once. paintEvent only copies the kept picture to the
 * screen.
 */
#include "mainwindow/TextStrip.h"

#include <QFontMetrics>
#include <QPainter>

#include "shell/Numbers.h"

namespace tessaron {

QImage TextStrip::WithText(const QImage& background, const QFont& font, const QString& text, int x) const {
  QImage work = background.isNull() ? NewSurface() : background.convertToFormat(QImage::Format_RGB32);
  QPainter p(&work);
  p.setFont(font);
  p.setPen(Qt::white);
  const QFontMetrics fm(font);
  // Example: with SkinHeight 20 and a box height of 14, y is 3 and the baseline is 3 plus the
  // ascent.
  const int y = RoundToInt(SkinHeight() / 2.0 - fm.boundingRect("WwMm").height() / 2.0);
  p.drawText(x, y + fm.ascent(), text);
  return work;
}

void TextStrip::Present(const QImage& picture) {
  shown_ = picture;
  repaint();
}

void TextStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintSurface(p, shown_);
}

}  // namespace tessaron
