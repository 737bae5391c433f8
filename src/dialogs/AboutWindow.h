#pragma once
// The about window: the program's version and the credits of credits.txt rising endlessly through
// a darkened cut of the skin, each line brightest in the middle of the area.
#include <QImage>
#include <QTimer>

#include <memory>

#include "dialogs/CreditsScroller.h"
#include "dialogs/SkinnedDialog.h"

class QLabel;

namespace tessaron {

class AboutWindow : public SkinnedDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);
  ~AboutWindow() override;

  static constexpr int kAreaLeft = 84, kAreaTop = 86, kAreaWidth = 303, kAreaHeight = 163;

  QLabel* versionLabel = nullptr;
  SkinButton* okButton = nullptr;
  QTimer fastScrollTimer;

  void ScrollCredits();
  const CreditsScroller& Scroller() const { return *scroller_; }
  const QImage& ScrollerSurface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void DrawCredits();

  std::unique_ptr<CreditsScroller> scroller_;
  QImage backdrop_, surface_;
};

}  // namespace tessaron
