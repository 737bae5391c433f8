#include "mainwindow/InfoPanel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>

#include "shell/Numbers.h"

namespace tessaron {

namespace {
int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }
const char* kLabels[3] = {"Folder:", "Game:", "Played:"};
}  // namespace

QString PlayedText(int32_t secondsPlayed) {
  return QStringLiteral("%1: %2 seconds.").arg(secondsPlayed == 0 ? "No" : "Yes").arg(secondsPlayed);
}

QString CutStatusDescription(const QString& text, int space, const std::function<int(const QString&)>& widthOf) {
  if (widthOf(text) <= space) return text;
  QString t = text.left(std::max<qsizetype>(0, text.size() - 2)) + "...";
  do {
    t = t.left(std::max<qsizetype>(0, t.size() - 5)) + "...";
  } while (widthOf(t) >= space && t.size() > 3);
  return t;
}

InfoPanel::InfoPanel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void InfoPanel::ApplySkin(const QImage& background, const QRect& textArea, const QFont& font) {
  pristine_ = background.convertToFormat(QImage::Format_RGB32);
  shown_ = pristine_;
  textArea_ = textArea;
  font_ = font;
  update();
}

void InfoPanel::DrawLine(QImage& work, int k, const QString& label, const QString& value, QColor colour) const {
  const QFontMetrics fm(font_);
  int widest = 0;
  for (const char* l : kLabels) widest = std::max(widest, fm.horizontalAdvance(l));
  const int valueX = Round(1.5 * widest + 16);
  const int lineHeight = Round(1.2 * fm.boundingRect("Played:").height());
  QPainter p(&work);
  p.setFont(font_);
  p.setPen(colour);
  const int y = k * lineHeight + fm.ascent();
  p.drawText(16, y, label);
  QString shown = value;
  if (k == 1)
    shown = CutStatusDescription(value, work.width() - valueX, [&](const QString& s) { return fm.horizontalAdvance(s); });
  p.drawText(valueX, y, shown);
}

void InfoPanel::DrawStatusStrip(const StatusLines& lines, bool immediate, int burst,
                                const std::function<void()>& deferred) {
  lines_ = lines;
  if (pristine_.isNull() || textArea_.isEmpty()) return;
  const QImage under = pristine_.copy(textArea_);
  const QString values[3] = {lines.folder, lines.game, lines.played};
  auto copyIn = [&](const QImage& work) {
    QPainter p(&shown_);
    p.drawImage(textArea_.topLeft(), work);
    p.setPen(Qt::white);
    p.drawLine(textArea_.left(), textArea_.top() - 8, textArea_.left() + textArea_.width() - 6, textArea_.top() - 8);
  };
  if (immediate) {
    QImage work = under.convertToFormat(QImage::Format_RGB32);
    for (int k = 0; k < 3; ++k) DrawLine(work, k, kLabels[k], values[k], Qt::white);
    copyIn(work);
    repaint();
    return;
  }
  QImage work = under.convertToFormat(QImage::Format_RGB32);
  for (int level = 0; level <= 16; ++level) {
    const int grey = std::min(255, 16 * level);
    for (int k = 0; k < 3; ++k) {
      const int delay = Round((20 - burst) / 4.0);
      if (delay < 2) {
        if (deferred) deferred();
        return;
      }
      DrawLine(work, k, kLabels[k], values[k], QColor(grey, grey, grey));
      copyIn(work);
      repaint();
      QThread::msleep(static_cast<unsigned long>(delay));
    }
  }
}

void InfoPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (shown_.isNull()) p.fillRect(rect(), Qt::black);
  else p.drawImage(0, 0, shown_);
}

}  // namespace tessaron
