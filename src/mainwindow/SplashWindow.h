#pragma once
// The start-up window: the skin's splash picture, a progress bar that brightens the picture as it
// fills, and a status line the catalogue builds and the start-up sequence write to.
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <cstdint>

namespace tessaron {

class SplashWindow : public QWidget {
 public:
  explicit SplashWindow(QWidget* owner = nullptr);
  ~SplashWindow() override;

  int32_t progressMin = 0;
  int32_t progressMax = 100;
  void SetProgressValue(int32_t v);
  int32_t ProgressValue() const;
  void SetStatus(const QString& text);
  QString Status() const;

  static constexpr QRect kBar{10, 156, 280, 17};

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage background_;
  QImage brightStrip_;
  double fraction_ = 0;
  QLabel* statusLabel_;
};

}  // namespace tessaron
