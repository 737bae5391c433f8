/*
 * A fixed 300×200 frameless window shown during start-up. A brightened copy of the bar area is cut
 * once, and paintEvent draws its left part in proportion to fraction_. The wait cursor lives
 * exactly as long as the window. Progress is stored as a fraction and read back rounded.
 */
#include "mainwindow/frmSplash.h"

#include <QApplication>
#include <QPainter>

#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "graphics/modGfxFx.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

frmSplash::frmSplash(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
  AppLog::Log("Loading frmSplash..");
  setFixedSize(300, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
  background_ = LoadWindowPicture(SkinFolder() + kSplashPicture, width(), height());
  // With no picture, a plain fill still covers the window that is painted opaque.
  if (background_.isNull()) {
    background_ = QImage(size(), QImage::Format_RGB32);
    background_.fill(QColor(24, 32, 48));
  }
  brightStrip_ = CreateAlphaSubBitmap(background_, kBar.x(), kBar.y(), kBar.width(), kBar.height(), 1.5f, 45, -1);
  lblStatus_ = new QLabel("Loading, please wait...", this);
  lblStatus_->setGeometry(2, 178, 295, 15);
  lblStatus_->setAlignment(Qt::AlignCenter);
  lblStatus_->setStyleSheet("color: white; background: transparent;");
  CentreWindow(this);
  // Qt stacks override cursors; the destructor's restore pairs with this one.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

frmSplash::~frmSplash() {
  QApplication::restoreOverrideCursor();
  AppLog::Log("Deinited frmSplash..");
}

void frmSplash::setProgressValue(int32_t v) {
  // Values out of range are ignored; a zero ProgressMax returns before the division.
  if (v < ProgressMin || v > ProgressMax || ProgressMax == 0) return;
  // Example: with ProgressMin 0, ProgressMax 100 and v 50, this gives 0.5, and the bar fills 140
  // of its 280 pixels.
  fraction_ = static_cast<double>(v - ProgressMin) / ProgressMax;
  // repaint paints immediately, so the bar moves while start-up work holds the event loop.
  repaint();
}

int32_t frmSplash::ProgressValue() const {
  // Example: 0.5 × 100 + 0 reads back as 50.
  return static_cast<int32_t>(RoundHalfEven(fraction_ * ProgressMax + ProgressMin));
}

void frmSplash::setStatus(const QString& text) {
  lblStatus_->setText(text);
  lblStatus_->repaint();
}

QString frmSplash::Status() const { return lblStatus_->text(); }

void frmSplash::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
  const int filled = RoundToInt(kBar.width() * fraction_);
  // A zero filled width draws nothing.
  if (filled > 0 && !brightStrip_.isNull())
    p.drawImage(QPoint(kBar.x(), kBar.y()), brightStrip_, QRect(0, 0, filled, kBar.height()));
}

}  // namespace tessaron
