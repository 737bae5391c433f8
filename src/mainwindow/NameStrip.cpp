/*
 * Draws the current game's name on a skinned strip. A name that fits is drawn centred once. A
 * wider name starts a 50 ms timer whose Tick moves it left from x = textWidth, wrapping back there
 * each time it passes -textWidth.
 */
#include "mainwindow/NameStrip.h"

#include <QFontMetrics>

#include "shell/Numbers.h"

namespace tessaron {

NameStrip::NameStrip(QWidget* parent) : TextStrip(parent) {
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
  if (textWidth_ > SkinWidth()) {
    phase_ = 0;
    x_ = textWidth_;
    scroller_.start();
    return;
  }
  Compose(SkinWidth() / 2, true);
}

void NameStrip::Tick() {
  // Pixels moved per tick: 5 on the first pass, then 4 and 3, and 2 on every pass after that.
  const int step = phase_ == 0 ? 5 : phase_ == 1 ? 4 : phase_ == 2 ? 3 : 2;
  x_ -= step;
  if (x_ < -textWidth_) {
    x_ = textWidth_;
    ++phase_;
  }
  Compose(x_, false);
}

void NameStrip::Compose(int x, bool centred) {
  Present(WithText(background_, font_, text_, centred ? x - textWidth_ / 2 : x));
}

}  // namespace tessaron
