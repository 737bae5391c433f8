#include "mainwindow/TickerStrip.h"

#include <QFontMetrics>
#include <QPainter>
#include <QThread>

#include "graphics/PixelEffect.h"
#include "shell/Config.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"

namespace tessaron {

TickerStrip::TickerStrip(QWidget* parent) : TextStrip(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setInterval(50);
  connect(&timer_, &QTimer::timeout, this, &TickerStrip::Tick);
}

void TickerStrip::ApplySkin(const QImage& plain, const QImage& effect, const QFont& font, const PanelBlend& blend) {
  plain_ = plain.convertToFormat(QImage::Format_BGR888);
  effect_ = effect;
  font_ = font;
  blend_ = blend;
  Present(plain_);
}

void TickerStrip::ShowTicker(const QString& text) {
  if (!ready_) return;
  textWidth_ = QFontMetrics(font_).horizontalAdvance(text);
  scroll_ = textWidth_ > width() - 10;
  x_ = width();
  message_ = text;
  ticks_ = 0;
  if (!timer_.isActive()) Fade(true);
  timer_.start();
}

void TickerStrip::Fade(bool up) {
  if (plain_.isNull()) return;
  if (plain_.format() != QImage::Format_BGR888) {
    ShowMessage(up ? "Can't fade up!" : "Can't fade off!");
    return;
  }
  const int level = blend_.level;
  const int effect = blend_.effect;
  auto draw = [&](int amount) {
    QImage work = plain_.copy();
    ApplyPixelEffect(plain_, 0, 0, work.width() * 3, work.height() - 1, work, 0, 0, effect, amount);
    Present(work);
  };
  for (int step = 0; step <= level; ++step) {
    draw(up ? step : level - step);
    QThread::msleep(up ? 3 : 5);
  }
  if (up) {
    QThread::msleep(5);
    draw(level);
  }
}

void TickerStrip::DrawMessageAt(int x) { Present(WithText(effect_.isNull() ? plain_ : effect_, font_, message_, x)); }

void TickerStrip::Tick() {
  if (scroll_) {
    x_ -= 5;
    if (x_ >= -textWidth_) {
      DrawMessageAt(x_);
      return;
    }
    timer_.stop();
    Fade(false);
    return;
  }
  if (ticks_ % 200 != 0) DrawMessageAt(10);
  QThread::msleep(5);
  ++ticks_;
  if (3 * message_.size() > ticks_) return;
  ticks_ = 0;
  timer_.stop();
  Fade(false);
}

}  // namespace tessaron
