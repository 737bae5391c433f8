#pragma once
// The skinned push button of every window: it draws itself entirely (picture or a see-through
// copy of the skin under it, a one-pixel bevel, the caption) in four states that follow the mouse
// and the keyboard.
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "controls/ButtonStateMachine.h"
#include "controls/ScaledWidget.h"

class QPainter;

namespace tessaron {

// How a skinned button draws itself. Colours are 0x00BBGGRR, or a system colour code (top bit set).
struct ButtonLook {
  uint32_t highlight = 0xFFFFFF;   // the bevel's lit sides
  uint32_t lowLight = 0x808080;    // the bevel's shaded sides
  uint32_t backColour = 0x8000000F;
  uint32_t textColour = 0;
  uint32_t textOverColour = 0;     // the caption under the pointer
  uint32_t ignoreColour = 0;       // picture pixels of this colour show the background
  bool useBevels = true;
  bool usePictures = true;
  bool dippedControls = false;
  bool underlineOnFocus = true;
  bool alwaysDrawBevel = false;
  bool dotSelection = true;
  int textPositionV = 1;
  int textPositionH = 1;
  uint8_t blendLevel = 0;  // how much of the back colour a see-through button mixes in
  int effect = 1;
  bool alphaBackColour = false;
};

class SkinButton : public ScaledWidget {
  Q_OBJECT
 public:
  explicit SkinButton(QWidget* parent = nullptr);
  ~SkinButton() override;

  // Pictures (none by default).
  void SetPicture(const QImage& p);
  void SetPictureOver(const QImage& p) { pictureOver_ = p; }
  void SetPictureDown(const QImage& p) { pictureDown_ = p; }

  const ButtonLook& Look() const { return look_; }
  void SetLook(const ButtonLook& look) { look_ = look; }

  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  QChar AccessKey() const { return accessKey_; }

  void SetAutoSize(bool on);
  void SetAutoDim(bool on);
  void SetCaptionFont(const QFont& f);
  void SetEnabledState(bool on);  // a disabled button ignores mouse and keys
  bool EnabledState() const { return machine_.enabled; }

  // The see-through background: the container hands the button a cut of its skin picture.
  // Called with the button's rectangle in skin pixels (one pixel taller) whenever the background
  // is rebuilt.
  using BackgroundProvider = std::function<QImage(const QRect& rect, const SkinButton& button)>;
  void SetBackgroundProvider(BackgroundProvider p) { backgroundProvider_ = std::move(p); }
  void SetGetBackground(bool on);
  bool GetBackground() const { return getBackground_; }

  void DeleteRenderedBitmaps();
  void RecreateBackground();
  void ForceRedraw();
  void SizeToPicture();

  int ButtonState() const { return machine_.State(); }
  const QImage& Surface() const { return surface_; }

 signals:
  void Click();
  void MouseUp(int button, int shift, double x, double y);
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void MouseEnter();
  void MouseExit();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void leaveEvent(QEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowPointerPastPopup();
  void DrawBevel(int state);
  const QImage* ChoosePicture(int state, bool& clear, bool& bevel, uint32_t& text, bool& sunken) const;
  void DrawBevelSide(QPainter& p, int side, int width, uint32_t colour) const;
  void DrawCaption(QPainter& p, uint32_t textColour, int state);
  void DrawFocusDots(QPainter& p) const;
  void RenderAutoPictures();
  void UpdateBackground();

  QImage picture_, pictureOver_, pictureDown_;
  QImage dimmed_, brightened_, background_, surface_;
  QString caption_;
  QChar accessKey_;
  QFont captionFont_;
  bool autoSize_ = false;
  bool autoDim_ = false;
  bool getBackground_ = false;
  bool readyToDraw_ = false;
  bool hasFocus_ = false;
  BackgroundProvider backgroundProvider_;
  QElapsedTimer clock_;
  QTimer keyFrameTimer_;  // the frames of a keyboard click
  QPointer<QWidget> watchedPopup_;  // the menu a click opened, until it closes
  ButtonStateMachine machine_;
  ButtonLook look_;
};

}  // namespace tessaron
