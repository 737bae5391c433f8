#include "mainwindow/NameStrip.h"

#include <QFontMetrics>
#include <QPainter>

#include "shell/Numbers.h"

namespace tessaron {

NameStrip::NameStrip(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  scroller_.setInterval(50);
  scroller_.setTimerType(Qt::PreciseTimer);
  connect(&scroller_, &QTimer::timeout, this, &NameStrip::Tick);
}

void NameStrip::ApplySkin(const QImage& background, const QFont& font) {
  background_ = background;
  font_ = font;
}

void NameStrip::DrawGameName(const QString& description) {
  text_ = description;
  textWidth_ = QFontMetrics(font_).horizontalAdvance(text_);
  if (textWidth_ > width()) {
    phase_ = 0;
    x_ = textWidth_;
    scroller_.start();
    return;
  }
  Compose(width() / 2, true);
}

void NameStrip::Tick() {
  const int step = phase_ == 0 ? 5 : phase_ == 1 ? 4 : phase_ == 2 ? 3 : 2;
  x_ -= step;
  if (x_ < -textWidth_) {
    x_ = textWidth_;
    ++phase_;
  }
  Compose(x_, false);
}

void NameStrip::Compose(int x, bool centred) {
  QImage work = background_.isNull() ? QImage(size(), QImage::Format_RGB32) : background_.convertToFormat(QImage::Format_RGB32);
  if (background_.isNull()) work.fill(Qt::black);
  QPainter p(&work);
  p.setFont(font_);
  p.setPen(Qt::white);
  const QFontMetrics fm(font_);
  const int y = static_cast<int>(RoundHalfEven(height() / 2.0 - fm.boundingRect("WwMm").height() / 2.0));
  p.drawText(centred ? x - textWidth_ / 2 : x, y + fm.ascent(), text_);
  p.end();
  shown_ = work;
  repaint();
}

void NameStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (shown_.isNull()) p.fillRect(rect(), Qt::black);
  else p.drawImage(0, 0, shown_);
}

}  // namespace tessaron
