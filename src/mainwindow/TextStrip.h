#pragma once
// A one-line strip of the main window (the game name, the ticker): it shows one composed picture,
// copied to the screen whole, and composes white text over a background copy.
#include <QFont>
#include <QImage>

#include "controls/ScaledWidget.h"

namespace tessaron {

class TextStrip : public ScaledWidget {
 public:
  using ScaledWidget::ScaledWidget;

 protected:
  // The background (black when there is none) with text drawn in white from x, vertically centred
  // on the height of "WwMm" in font.
  QImage WithText(const QImage& background, const QFont& font, const QString& text, int x) const;
  void Present(const QImage& picture);
  void paintEvent(QPaintEvent*) override;

 private:
  QImage shown_;
};

}  // namespace tessaron
