/*
 * A skinned About dialog with a version label, an OK button that accepts the dialog, a header, and
 * an area where credits scroll. A CreditsScroller built from credits.txt holds the lines and their
 * positions. Every 50 ms tick advances it, and DrawCredits repaints the backdrop and visible rows
 * into surface_ before marking only that area for repaint. paintEvent draws the skin first and
 * then the surface at the area's position.
 */
#include "dialogs/AboutWindow.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "controls/SkinButton.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "graphics/PictureEffects.h"
#include "platform/Paths.h"
#include "shell/AppLog.h"
#include "shell/Config.h"

#ifndef TESSARON_VERSION_MAJOR
// When the build gives no version numbers, 0.0.0 is shown.
#define TESSARON_VERSION_MAJOR 0
#define TESSARON_VERSION_MINOR 0
#define TESSARON_VERSION_PATCH 0
#endif

namespace tessaron {

AboutWindow::AboutWindow(QWidget* parent) : SkinnedDialog("frmAbout", kAboutPicture, 400, 300, parent) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
  setPalette(pal);
  QFont arial("Arial");
  arial.setPixelSize(11);
  setFont(arial);
  versionLabel = AddLabel(QString::fromStdString(AboutVersionText(TESSARON_VERSION_MAJOR, TESSARON_VERSION_MINOR,
                                                            TESSARON_VERSION_PATCH)),
                    QRect(90, 267, 136, 13));
  okButton = AddButton("OK", QRect(302, 264, 85, 25));
  connect(okButton, &SkinButton::Click, this, &QDialog::accept);
  AddHeader(QRect(60, 40, 131, 29));

  surface_ = QImage(kAreaWidth, kAreaHeight, QImage::Format_RGB32);
  // The backdrop is cut once with level 0.85 and is drawn under every frame.
  backdrop_ = ToDisplayFormat(
      CutAdjusted(background_, kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight, 0.85f, 1.0f, 1.0f, 1.0f));
  const auto lines = CreditsScroller::SplitCredits(ReadWholeFile(ProgramFolder() + "credits.txt"));
  const QFontMetrics fm(font());
  // The line height is the centred bounding height of the first line plus a space. With no
  // credits, a single space is measured instead.
  const int lineHeight =
      fm.boundingRect(QRect(0, 0, kAreaWidth, kAreaHeight), Qt::AlignHCenter,
                      lines.empty() ? QString(" ") : QString::fromStdString(lines.front()).append(' ')).height();
  scroller_ = std::make_unique<CreditsScroller>(lines, lineHeight, kAreaWidth, kAreaHeight);

  // A 50 ms interval gives 20 scroll steps a second.
  fastScrollTimer.setInterval(50);
  fastScrollTimer.setTimerType(Qt::PreciseTimer);
  connect(&fastScrollTimer, &QTimer::timeout, this, &AboutWindow::ScrollCredits);
  fastScrollTimer.start();
  DrawCredits();
  CentreWindow(this);
}

AboutWindow::~AboutWindow() {
  fastScrollTimer.stop();
  app_log::Log("frmAbout Deinited..");
}

void AboutWindow::ScrollCredits() {
  scroller_->Tick();
  DrawCredits();
}

void AboutWindow::DrawCredits() {
  QPainter p(&surface_);
  p.drawImage(0, 0, backdrop_);
  p.setFont(font());
  for (const auto& row : scroller_->VisibleRows()) {
    p.setPen(QColor(row.grey, row.grey, row.grey));
    // Text outside its rectangle is cut off, so a line entering at the bottom shows only its top.
    const QRect r(0, row.top, row.right, std::max(0, row.bottom - row.top));
    p.setClipRect(r);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(*row.text));
  }
  p.setClipping(false);
  p.end();
  // Only the credits area is repainted, not the whole dialog.
  update(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight);
}

void AboutWindow::paintEvent(QPaintEvent* e) {
  SkinnedDialog::paintEvent(e);
  // The surface is drawn after the skin, so the credits cover that part of it.
  QPainter(this).drawImage(kAreaLeft, kAreaTop, surface_);
}

}  // namespace tessaron
