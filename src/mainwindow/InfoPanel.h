#pragma once
// The information panel beside the list: its caption strip and, over the panel's blended
// background, the three-line status strip that fades in for every newly selected game.
#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>

namespace tessaron {

struct StatusLines {
  QString folder, game, played;  // values of "Folder:", "Game:" and "Played:"
};

// "No: 0 seconds." or "Yes: 3600 seconds."
QString PlayedText(int32_t secondsPlayed);
// The description cut to fit the space of the value column: two characters off and "...", then
// five at a time until it is narrower than the space.
QString CutStatusDescription(const QString& text, int space, const std::function<int(const QString&)>& widthOf);

class InfoPanel : public QWidget {
 public:
  explicit InfoPanel(QWidget* parent);

  // background: the panel's blended background; textArea: the status strip's rectangle inside
  // the panel; font: the caption and status font.
  void ApplySkin(const QImage& background, const QRect& textArea, const QFont& font);
  const QImage& PristineBackground() const { return pristine_; }

  // Draws the strip at once in white, or fades it in line by line with the delay the burst
  // counter allows; when that delay drops below 2 ms nothing is drawn and deferred is called.
  void DrawStatusStrip(const StatusLines& lines, bool immediate, int burst, const std::function<void()>& deferred);
  const QImage& Shown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void DrawLine(QImage& work, int k, const QString& label, const QString& value, QColor colour) const;

  QImage pristine_, shown_;
  QRect textArea_;
  QFont font_;
  StatusLines lines_;
};

}  // namespace tessaron
