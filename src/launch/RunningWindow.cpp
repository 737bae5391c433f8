/*
 * Shows a frameless modal dialog while MAME runs a game. A one-second timer asks PlayClock whether
 * the child process still runs and shows its time text, and the dialog accepts itself once it has
 * ended. Cancel, Escape and window close all detach the process and reject. WindowedGameWaiter
 * runs the dialog with exec and returns PlayClock's seconds whichever way the dialog closed.
 */
#include "launch/RunningWindow.h"

#include <QLabel>
#include <QPainter>

#include "controls/SkinButton.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "shell/AppLog.h"
#include "shell/Config.h"

namespace tessaron {

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 140;
}  // namespace

RunningWindow::RunningWindow(ChildProcess& game, int32_t startSeconds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool), game_(game), clock_(startSeconds) {
  app_log::Log("Loading frmRunning..");
  setWindowTitle("Running Mame");
  setFixedSize(kWidth, kHeight);
  setModal(true);
  background_ = LoadWindowPicture(SkinFolder() + kRunningPicture, kWidth, kHeight);

  AddLabel("Running Mame", 20, 40, 280);
  AddLabel("Time playing:", 20, 72, 110);
  timeLabel = AddLabel("00:00:00", 130, 72, 120);
  timeLabel->setObjectName("lblTime");

  cancelButton = new SkinButton(this);
  cancelButton->setObjectName("cCbCancel");
  cancelButton->SetCaption("Cancel");
  cancelButton->setGeometry(226, 104, 80, 24);
  connect(cancelButton, &SkinButton::Click, this, &RunningWindow::OnCancel);

  countTimer.setInterval(1000);
  countTimer.setTimerType(Qt::PreciseTimer);
  connect(&countTimer, &QTimer::timeout, this, &RunningWindow::OnCountTick);
  countTimer.start();
  CentreWindow(this);
}

RunningWindow::~RunningWindow() { app_log::Log("Deinited frmRunning.."); }

QLabel* RunningWindow::AddLabel(const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, this);
  label->setGeometry(x, y, width, 20);
  label->setStyleSheet("color: white; background: transparent;");
  return label;
}

// With no skin picture loaded, a plain dark fill stands in, so the white labels stay readable.
void RunningWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (background_.isNull())
    painter.fillRect(rect(), QColor(0x24, 0x30, 0x48));
  else
    painter.drawImage(0, 0, background_);
}

// The timer is stopped while Tick runs and restarted only when the game still runs, so the next
// tick comes a full second after this one and none fires after accept.
void RunningWindow::OnCountTick() {
  countTimer.stop();
  const bool running = clock_.Tick(game_);
  timeLabel->setText(QString::fromStdString(clock_.Text()));
  if (running)
    countTimer.start();
  else
    accept();
}

void RunningWindow::OnCancel() {
  countTimer.stop();
  // MAME goes on running; from now on its time is not counted.
  game_.Detach();
  QDialog::reject();
}

// Routing Escape and window close through OnCancel means the process is detached on every way out;
// OnCancel calls QDialog::reject directly, so this override is not re-entered.
void RunningWindow::reject() { OnCancel(); }

// exec blocks in a nested event loop until accept or reject; Seconds is then read from the clock,
// which began at startSeconds.
int32_t WindowedGameWaiter::WaitForGame(ChildProcess& game, int32_t startSeconds) {
  RunningWindow window(game, startSeconds, owner_);
  window.exec();
  return window.Seconds();
}

}  // namespace tessaron
