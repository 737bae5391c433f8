#pragma once
// The running window: shown while MAME runs a game, counting the time played once a second from
// the game's total so far, closing by itself when MAME ends. Cancel returns at once with what was
// counted and leaves MAME running. What to count and when to stop is PlayClock's; this only shows it.
#include <QDialog>
#include <QTimer>

#include "launch/GameRunner.h"

class QLabel;

namespace tessaron {

class SkinButton;

class RunningWindow : public QDialog {
  Q_OBJECT
 public:
  RunningWindow(ChildProcess& game, int32_t startSeconds, QWidget* parent = nullptr);
  ~RunningWindow() override;

  int32_t Seconds() const { return clock_.Seconds(); }

  QLabel* timeLabel = nullptr;
  SkinButton* cancelButton = nullptr;
  QTimer countTimer;

 public slots:
  void reject() override;  // Escape does what Cancel does

 private:
  void OnCountTick();
  void OnCancel();
  QLabel* AddLabel(const QString& text, int x, int y, int width);

  ChildProcess& game_;
  PlayClock clock_;
  QImage background_;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Installs itself as the running window for as long as it lives (the GUI program keeps one).
class WindowedGameWaiter : public GameWaiter {
 public:
  explicit WindowedGameWaiter(QWidget* owner = nullptr) : owner_(owner) { SetGameWaiter(this); }
  ~WindowedGameWaiter() override { SetGameWaiter(nullptr); }
  int32_t WaitForGame(ChildProcess& game, int32_t startSeconds) override;

 private:
  QWidget* owner_;
};

}  // namespace tessaron
