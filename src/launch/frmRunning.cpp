/*
 * Shows a frameless modal dialog while MAME runs a game. A one-second timer asks PlayClock whether
 * the child process still runs and shows its time text, and the dialog accepts itself once it has
 * ended. Cancel, Escape and window close all detach the process and reject. QtRunningWindow runs
 * the dialog with exec and returns PlayClock's seconds however it closed.
 */
#include "launch/frmRunning.h"

#include <QLabel>
#include <QPainter>

#include "controls/cCb.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "shell/AppLog.h"
#include "shell/Config.h"

namespace tessaron {

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 140;
}  // namespace

frmRunning::frmRunning(ChildProcess& game, int32_t startSeconds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool), game_(game), clock_(startSeconds) {
  AppLog::Log("Loading frmRunning..");
  setWindowTitle("Running Mame");
  setFixedSize(kWidth, kHeight);
  setModal(true);
  background_ = LoadWindowPicture(SkinFolder() + kRunningPicture, kWidth, kHeight);

  AddLabel("Running Mame", 20, 40, 280);
  AddLabel("Time playing:", 20, 72, 110);
  lblTime = AddLabel("00:00:00", 130, 72, 120);
  lblTime->setObjectName("lblTime");

  cCbCancel = new cCb(this);
  cCbCancel->setObjectName("cCbCancel");
  cCbCancel->setCaption("Cancel");
  cCbCancel->setGeometry(226, 104, 80, 24);
  connect(cCbCancel, &cCb::Click, this, &frmRunning::cCbCancel_Click);

  tmrCount.setInterval(1000);
  tmrCount.setTimerType(Qt::PreciseTimer);
  connect(&tmrCount, &QTimer::timeout, this, &frmRunning::tmrCount_Timer);
  tmrCount.start();
  CentreWindow(this);
}

frmRunning::~frmRunning() { AppLog::Log("Deinited frmRunning.."); }

QLabel* frmRunning::AddLabel(const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, this);
  label->setGeometry(x, y, width, 20);
  label->setStyleSheet("color: white; background: transparent;");
  return label;
}

// Without a loaded skin picture a plain dark fill stands in behind the white labels.
void frmRunning::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (background_.isNull())
    painter.fillRect(rect(), QColor(0x24, 0x30, 0x48));
  else
    painter.drawImage(0, 0, background_);
}

// Stopped during Tick and restarted only while the game runs, so ticks never stack up and none
// fires after accept.
void frmRunning::tmrCount_Timer() {
  tmrCount.stop();
  const bool running = clock_.Tick(game_);
  lblTime->setText(QString::fromStdString(clock_.Text()));
  if (running)
    tmrCount.start();
  else
    accept();
}

void frmRunning::cCbCancel_Click() {
  tmrCount.stop();
  // MAME goes on running; from now on its time is not counted.
  game_.Detach();
  QDialog::reject();
}

// Escape and window close go through cCbCancel_Click, so the process is always detached; that
// handler calls QDialog::reject directly, avoiding recursion here.
void frmRunning::reject() { cCbCancel_Click(); }

// exec blocks in a nested event loop until the dialog closes; the clock started at startSeconds
// gives the result.
int32_t QtRunningWindow::WaitForGame(ChildProcess& game, int32_t startSeconds) {
  frmRunning window(game, startSeconds, owner_);
  window.exec();
  return window.Seconds();
}

}  // namespace tessaron
