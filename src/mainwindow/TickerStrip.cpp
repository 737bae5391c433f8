/*
 * A state machine driven by one timer. ShowTicker measures the message, picks scrolling and starts
 * a fade-up. Tick acts by phase: a fade step, or a message frame. When a message finishes, a
 * fade-down starts, and it ends idle. Fades blend plain_ by fadeStep_ with the skin's effect.
 * Message frames draw text over effect_, or over plain_ when there is none. Fades need the BGR888
 * plain_ that ApplySkin makes.
 */
#include "mainwindow/TickerStrip.h"

#include <QFontMetrics>
#include <QPainter>

#include "graphics/PixelEffect.h"
#include "shell/Config.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"

namespace tessaron {

TickerStrip::TickerStrip(QWidget* parent) : TextStrip(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(showInterval_);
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
  // Example: with SkinWidth 300, text 295 wide scrolls. Starting at SkinWidth, the scroll enters
  // from the right.
  scroll_ = textWidth_ > SkinWidth() - 10;
  x_ = SkinWidth();
  message_ = text;
  ticks_ = 0;
  // A message arriving while the strip fades out turns the fade round from where it was.
  if (phase_ == Phase::kIdle || phase_ == Phase::kFadingDown) StartFade(true);
}

bool TickerStrip::CanFade() {
  if (plain_.isNull()) return false;
  if (plain_.format() == QImage::Format_BGR888) return true;
  // A null plain_ gives false silently.
  ShowMessage(phase_ == Phase::kFadingDown ? "Can't fade off!" : "Can't fade up!");
  return false;
}

void TickerStrip::StartFade(bool up) {
  const Phase from = phase_;
  phase_ = up ? Phase::kFadingUp : Phase::kFadingDown;
  if (!CanFade()) {
    // When no fade is possible, the strip goes straight to showing, or to idle.
    if (up) BeginShowing();
    else Stop();
    return;
  }
  // A fade reversed midway keeps its fadeStep_.
  if (from == Phase::kIdle || from == Phase::kShowing) fadeStep_ = up ? 0 : blend_.level;
  timer_.setInterval(up ? kFadeUpMs : kFadeDownMs);
  timer_.start();
  // The first frame is drawn now, not one interval later.
  Tick();
}

void TickerStrip::DrawFade(int amount) {
  QImage work = plain_.copy();
  ApplyPixelEffect(plain_, 0, 0, work.width() * 3, work.height() - 1, work, 0, 0, blend_.effect, amount);
  Present(work);
}

void TickerStrip::BeginShowing() {
  phase_ = Phase::kShowing;
  timer_.setInterval(showInterval_);
  timer_.start();
}

void TickerStrip::Stop() {
  phase_ = Phase::kIdle;
  timer_.stop();
}

void TickerStrip::DrawMessageAt(int x) { Present(WithText(effect_.isNull() ? plain_ : effect_, font_, message_, x)); }

// Every frame of the fades and the message comes from the one timer, so the window keeps
// answering while the strip moves.
void TickerStrip::Tick() {
  switch (phase_) {
    case Phase::kIdle: return;
    case Phase::kFadingUp:
      DrawFade(std::min(fadeStep_, blend_.level));
      // Example: with level 10, steps 0 to 10 draw those amounts. Step 11 draws 10 again, and then
      // showing begins.
      if (++fadeStep_ > blend_.level + 1) BeginShowing();  // the last level is held one frame more
      return;
    case Phase::kFadingDown:
      DrawFade(std::max(fadeStep_, 0));
      // The fade draws from level down to 0 and stops after 0.
      if (--fadeStep_ < 0) Stop();
      return;
    case Phase::kShowing: ShowMessageFrame(); return;
  }
}

void TickerStrip::ShowMessageFrame() {
  if (scroll_) {
    x_ -= 5;
    // The scroll moves 5 pixels a tick until the text's right edge leaves the strip. Example:
    // SkinWidth 300 and text 400 take about 140 frames.
    if (x_ >= -textWidth_) {
      DrawMessageAt(x_);
      return;
    }
    StartFade(false);
    return;
  }
  // The frames where ticks_ is a multiple of 200 are not drawn, the first one included.
  if (ticks_ % 200 != 0) DrawMessageAt(10);
  ++ticks_;
  // A still message lasts 3 ticks per character. Example: 20 characters make 60 ticks, about 3.3 s
  // at 55 ms.
  if (3 * message_.size() > ticks_) return;
  ticks_ = 0;
  StartFade(false);
}

}  // namespace tessaron
