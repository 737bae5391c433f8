#pragma once
// The one-line message strip at the bottom of the main window: it fades its background up, shows
// the message (scrolling it when it is too long), and fades back down.
#include <QFont>
#include <QImage>
#include <QTimer>

#include "mainwindow/TextStrip.h"
#include "skin/SkinSettings.h"

#include <string>

namespace tessaron {

class TickerStrip : public TextStrip {
 public:
  explicit TickerStrip(QWidget* parent);

  // plain: the window background under the strip; effect: the same blended by the skin.
  void ApplySkin(const QImage& plain, const QImage& effect, const QFont& font, const PanelBlend& blend);
  void SetTickInterval(int ms) { showInterval_ = ms; }
  void SetEnabledForMessages(bool on) { ready_ = on; }  // only once the main window is shown

  void ShowTicker(const QString& text);

  QString Message() const { return message_; }
  bool Running() const { return phase_ != Phase::kIdle; }
  bool Fading() const { return phase_ == Phase::kFadingUp || phase_ == Phase::kFadingDown; }
  bool ScrollMode() const { return scroll_; }
  int X() const { return x_; }
  // One timer tick, also for tests.
  void Tick();

 private:
  enum class Phase { kIdle, kFadingUp, kShowing, kFadingDown };
  static constexpr int kFadeUpMs = 3, kFadeDownMs = 5;
  bool CanFade();
  void StartFade(bool up);
  void DrawFade(int amount);
  void BeginShowing();
  void Stop();
  void ShowMessageFrame();
  void DrawMessageAt(int x);

  QImage plain_, effect_;
  QFont font_;
  PanelBlend blend_;  // the skin's ticker level and effect for the fades
  QString message_;
  int textWidth_ = 0;
  int x_ = 0;
  int ticks_ = 0;
  bool scroll_ = false;
  bool ready_ = false;
  Phase phase_ = Phase::kIdle;
  int fadeStep_ = 0;
  int showInterval_ = 55;  // a message frame, and the short rest the strip took after each
  QTimer timer_;
};

}  // namespace tessaron
