#pragma once
// The skinned check box: the standard check-box glyph and a caption drawn on a copy of the skin
// under the box, the caption glowing while the pointer is over it. Drawn off screen and copied
// to the control in one step.
#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>

#include "controls/CheckBoxStateMachine.h"

namespace tessaron {

class SkinCheckBox : public QWidget {
  Q_OBJECT
 public:
  explicit SkinCheckBox(QWidget* parent = nullptr);

  static constexpr uint32_t kDisabledCaptionColour = 0xDFDFDF;
  static constexpr int kGlyphSize = 13;
  static constexpr int kCaptionLeft = 18;


  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  void SetColourSkew(float level);
  float ColourSkew() const { return colourSkew_; }
  void SetCaptionFont(const QFont& f);
  // Colours as 0x00BBGGRR: the caption, the caption under the pointer, the plain background.
  void SetColours(uint32_t fore, uint32_t glow, uint32_t back);
  uint32_t ForeColour() const { return foreColour_; }
  uint32_t GlowColour() const { return glowColour_; }
  uint32_t BackColour() const { return backColour_; }
  // Off: the box is drawn on its plain background even where its container's picture shows.
  void SetDrawPicture(bool on) { drawPicture_ = on; }

  int Value() const { return machine_.Value(); }
  void SetValue(int value);
  bool Checked() const { return machine_.Checked(); }
  bool Pressed() const { return machine_.Pressed(); }
  bool PointerOver() const { return machine_.PointerOver(); }
  bool BackgroundAvailable() const { return backgroundAvailable_; }

  // The skin under the box: the container's picture, in the container's coordinates. The box
  // keeps the pointer and cuts its background whenever it is shown or asked to.
  void SetContainerPicture(const QImage* picture);
  bool Init(const QImage& containerPicture);
  void RecreateBitmap();

  // The glyph height S: the box's minimum height; it also centres glyph and caption.
  int GlyphHeight() const { return glyphHeight_; }
  const QImage& Surface() const { return surface_; }
  void ForceRedraw() { DrawCheckBox(); }

 signals:
  void Click();
  void MouseUp(int button, int shift, double x, double y);
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void MouseEnter();
  void MouseExit();
  void KeyPress(int keyAscii);
  void KeyDown(int keyCode, int shift);
  void KeyUp(int keyCode, int shift);
  void EnabledChanged(bool enabled);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void DrawCheckBox();
  void DrawGlyph(QImage& img, int y0) const;
  void DrawFocusFrame(QImage& img, int y0, int cx, int cy, uint32_t dotColour) const;
  static int MeasureGlyphHeight();

  QString caption_;
  QFont font_;
  float colourSkew_ = 1.0f;
  uint32_t foreColour_ = 0;
  uint32_t backColour_ = 0xC0C0C0;
  uint32_t glowColour_ = 0;
  bool drawPicture_ = true;
  bool hasFocus_ = false;
  bool backgroundAvailable_ = false;
  const QImage* containerPicture_ = nullptr;
  QImage background_, surface_;
  int glyphHeight_ = 13;
  CheckBoxStateMachine machine_;
};

}  // namespace tessaron
