#pragma once
// The strip under the list that names the current game: centred when the name fits, otherwise
// scrolling from the right, fast on the first pass and slower on later ones.
#include <QFont>
#include <QImage>
#include <QTimer>

#include "mainwindow/TextStrip.h"

namespace tessaron {

class NameStrip : public TextStrip {
 public:
  explicit NameStrip(QWidget* parent);

  void ApplySkin(const QImage& background, const QFont& font);
  void DrawGameName(const QString& description);
  void StopScroller() { scroller_.stop(); }
  bool Scrolling() const { return scroller_.isActive(); }
  void Tick();  // one step of the scroller (every 50 ms while it runs)
  int X() const { return x_; }
  QString Text() const { return text_; }
  int Phase() const { return phase_; }

 private:
  void Compose(int x, bool centred);

  QImage background_;
  QFont font_;
  QString text_;
  int textWidth_ = 0;
  int x_ = 0;
  int phase_ = 0;
  QTimer scroller_;
};

}  // namespace tessaron
