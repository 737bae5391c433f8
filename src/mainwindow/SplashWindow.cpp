/*
 * A fixed 300×200 frameless start-up window. The bright copy of the bar area is cut once, when the
 * window is built, and each paint draws its left part in proportion to fraction_. The wait cursor
 * lasts exactly as long as the window: it is set in the constructor and restored in the
 * destructor. Progress is kept as a fraction and read back rounded.
 */
#include "mainwindow/SplashWindow.h"

#include <QApplication>
#include <QPainter>

#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "graphics/PictureEffects.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

SplashWindow::SplashWindow(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
  app_log::Log("Loading frmSplash..");
  setFixedSize(300, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
  background_ = LoadWindowPicture(SkinFolder() + kSplashPicture, width(), height());
  // Without a picture, a plain fill still covers the opaque-painted window.
  if (background_.isNull()) {
    background_ = QImage(size(), QImage::Format_RGB32);
    background_.fill(QColor(24, 32, 48));
  }
  brightStrip_ = CutShaded(background_, kBar.x(), kBar.y(), kBar.width(), kBar.height(), 1.5f, 45, -1);
  statusLabel_ = new QLabel("Loading, please wait...", this);
  statusLabel_->setGeometry(2, 178, 295, 15);
  statusLabel_->setAlignment(Qt::AlignCenter);
  statusLabel_->setStyleSheet("color: white; background: transparent;");
  CentreWindow(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

SplashWindow::~SplashWindow() {
  QApplication::restoreOverrideCursor();
  app_log::Log("Deinited frmSplash..");
}

void SplashWindow::SetProgressValue(int32_t v) {
  // Values outside the range are ignored, and a zero progressMax returns before the division.
  if (v < progressMin || v > progressMax || progressMax == 0) return;
  // Example: with min 0, max 100 and v 25, this gives 0.25, and the bar fills RoundToInt(280 ×
  // 0.25) = 70 pixels.
  fraction_ = static_cast<double>(v - progressMin) / progressMax;
  // repaint draws at once, so progress shows even while start-up work holds the event loop.
  repaint();
}

int32_t SplashWindow::ProgressValue() const {
  // Example: 0.25 × 100 + 0 reads back as 25.
  return static_cast<int32_t>(RoundHalfEven(fraction_ * progressMax + progressMin));
}

void SplashWindow::SetStatus(const QString& text) {
  statusLabel_->setText(text);
  statusLabel_->repaint();
}

QString SplashWindow::Status() const { return statusLabel_->text(); }

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
  const int filled = RoundToInt(kBar.width() * fraction_);
  // With filled 0, nothing is drawn. The source rectangle limits the copy to the filled width.
  if (filled > 0 && !brightStrip_.isNull())
    p.drawImage(QPoint(kBar.x(), kBar.y()), brightStrip_, QRect(0, 0, filled, kBar.height()));
}

}  // namespace tessaron
