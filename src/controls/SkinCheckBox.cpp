/*
 * A check box drawn into the surface_ image, which paintEvent copies to the screen. A
 * CheckBoxStateMachine receives the mouse and key events, emits the signals through the
 * constructor's lambdas, and calls DrawCheckBox when the box must be redrawn. The background is
 * cut from the container picture that containerPicture_ points to, at the box's position and with
 * the colour skew applied. It is cut again on show, on a skew change, or when a new picture is set
 * while the box is visible. Changes to the widget's enabled state are mirrored into the machine.
 */
#include "controls/SkinCheckBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/MouseInput.h"
#include "graphics/Colour.h"
#include "graphics/PictureEffects.h"
#include "shell/Numbers.h"
#include "skin/SkinFonts.h"

namespace tessaron {

int SkinCheckBox::MeasureGlyphHeight() {
  // Marlett at 10 points; the text's height is the platform's line height of that font. The same
  // for every box, so measured once.
  static const int kHeight = [] {
    // The skin fonts are registered first, so that Marlett exists before it is measured.
    RegisterSkinFonts();
    const QFont marlett = MarlettFont(13);
    // This is the bounding height of the sample letters laid out in a 30×30 rectangle with no
    // flags.
    return QFontMetrics(marlett).boundingRect(QRect(0, 0, 30, 30), 0, "aAbBmMwWqQpP").height();
  }();
  return kHeight;
}

SkinCheckBox::SkinCheckBox(QWidget* parent)
    : QWidget(parent),
      machine_({[this] { emit Click(); },
                [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); },
                [this](int b, int s, double x, double y) { emit MouseDown(b, s, x, y); },
                [this](int b, int s, double x, double y) { emit MouseMove(b, s, x, y); },
                [this] { emit MouseEnter(); },
                [this] { emit MouseExit(); },
                [this](int k) { emit KeyPress(k); },
                [this](int k, int s) { emit KeyDown(k, s); },
                [this](int k, int s) { emit KeyUp(k, s); },
                [this] { DrawCheckBox(); }}) {
  glyphHeight_ = MeasureGlyphHeight();
  // Never lower than the glyph height, never narrower than the glyph.
  setMinimumSize(kGlyphSize, glyphHeight_);
  font_ = QFont("Arial");
  font_.setPixelSize(11);  // Arial 8.25 points at 96 dpi
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QPalette pal = palette();
  const QColor fg = pal.color(QPalette::WindowText), bg = pal.color(QPalette::Window);
  // The glow colour starts equal to the foreground, so the caption does not change under the
  // pointer until SetColours gives it a different glow.
  foreColour_ = glowColour_ = ColourValue(fg);
  backColour_ = ColourValue(bg);
}

void SkinCheckBox::SetCaption(const QString& caption) {
  caption_ = caption;
  DrawCheckBox();
}

void SkinCheckBox::SetColourSkew(float level) {
  colourSkew_ = level;
  // The skew is applied while the background is cut, so the background has to be cut again.
  RecreateBitmap();
  DrawCheckBox();
}

void SkinCheckBox::SetCaptionFont(const QFont& f) {
  font_ = f;
  DrawCheckBox();
}

void SkinCheckBox::SetColours(uint32_t fore, uint32_t glow, uint32_t back) {
  foreColour_ = fore;
  glowColour_ = glow;
  backColour_ = back;
  DrawCheckBox();
}

void SkinCheckBox::SetValue(int value) { machine_.SetValue(value); }

void SkinCheckBox::SetContainerPicture(const QImage* picture) {
  containerPicture_ = picture;
  // Only the pointer is kept, so the picture must outlive its use here. A hidden box leaves the
  // cut to showEvent.
  if (isVisible()) RecreateBitmap();
}

bool SkinCheckBox::Init(const QImage& containerPicture) {
  background_ = QImage();
  // The cut is at the box's own position in the container, one row taller than the box, with the
  // skew as the first factor. A null picture or a zero size leaves the background empty, and the
  // method returns false.
  if (!containerPicture.isNull() && width() > 0 && height() > 0)
    background_ = ToDisplayFormat(
        CutAdjusted(containerPicture, x(), y(), width(), height() + 1, colourSkew_, 1.0f, 1.0f, 1.0f));
  return !background_.isNull();
}

void SkinCheckBox::RecreateBitmap() {
  // Without a container picture, backgroundAvailable_ keeps its last value.
  if (containerPicture_ && !containerPicture_->isNull()) backgroundAvailable_ = Init(*containerPicture_);
}

void SkinCheckBox::DrawGlyph(QImage& img, int y0) const {
  // The standard 13 x 13 box: a sunken two-pixel frame, a white well and a check mark. Pushed, the
  // well is button face; disabled, the well is button face and the mark grey, as the standard
  // box draws itself when it cannot be used.
  const QColor face(0xD4, 0xD0, 0xC8);
  QPainter p(&img);
  const QRect box(0, y0, kGlyphSize, kGlyphSize);
  // The layers leave a 13×13 frame: the outer line is grey on the top and left and white on the
  // bottom and right. The inner line is dark on the top and left and face-coloured on the bottom
  // and right. The well is the 9×9 square from 2 to 10.
  p.fillRect(box, QColor(0x80, 0x80, 0x80));
  p.fillRect(box.adjusted(1, 1, 0, 0), Qt::white);
  p.fillRect(box.adjusted(1, 1, -1, -1), QColor(0x40, 0x40, 0x40));
  p.fillRect(box.adjusted(2, 2, -1, -1), face);
  p.fillRect(box.adjusted(2, 2, -2, -2), machine_.Pressed() || !isEnabled() ? face : QColor(Qt::white));
  if (!machine_.Checked()) return;
  // The check mark: a seven-pixel tick, three pixels thick.
  const QColor ink = isEnabled() ? Qt::black : QColor(0x80, 0x80, 0x80);
  for (int i = 0; i < 7; ++i) {
    const int x = 3 + i;
    // The seven columns from x 3 to 9 have tops at y0 + 5, 6, 7, 8, 7, 6 and 5, each three pixels
    // tall.
    const int top = i < 3 ? y0 + 5 + i : y0 + 9 - (i - 2);
    for (int d = 0; d < 3; ++d) img.setPixel(x, top + d, ink.rgb());
  }
}

void SkinCheckBox::DrawFocusFrame(QImage& img, int y0, int cx, int cy, uint32_t dotColour) const {
  const QRgb px = TranslateColour(dotColour).rgb();
  auto set = [&](int x, int y) {
    // Pixels are set one by one, so each is checked against the image's bounds.
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, px);
  };
  // The frame starts one pixel left of the caption at x 18. Worked example for caption width 40
  // and height 13: the top row covers x 17..57 at y0, and the bottom row covers x 18..58 at y0 +
  // 12. The left column sits at x 17 and the right column at x 58.
  for (int x = 17; x <= cx + 17; x += 2) set(x, y0), set(x + 1, y0 + cy - 1);
  for (int y = y0; y <= y0 + cy - 2; y += 2) set(17, y);
  for (int y = y0; y <= y0 + cy - 4; y += 2) set(cx + 18, y);
}

void SkinCheckBox::DrawCheckBox() {
  if (width() <= 0 || height() <= 0) return;
  // The surface is one pixel wider than the widget, and the cut background is only the widget's
  // width.
  const int w = width() + 1, h = height();
  surface_ = QImage(w, h, QImage::Format_RGB32);
  // The glyph is centred vertically. For example, height 17 with a glyph height of 13 gives y0 =
  // 2.
  const int y0 = RoundToInt(h / 2.0 - glyphHeight_ / 2.0);
  uint32_t dotColour = 0;
  if (drawPicture_ && backgroundAvailable_ && !background_.isNull()) {
    // The black fill shows wherever the cut background does not reach. On a picture the focus dots
    // stay 0, which is black in 0x00BBGGRR.
    surface_.fill(Qt::black);
    QPainter(&surface_).drawImage(0, 0, background_, 0, 0, w, h);
  } else {
    surface_.fill(TranslateColour(backColour_));
    dotColour = (backColour_ & 0xFFFFFF) ^ 0xFFFFFF;
  }
  DrawGlyph(surface_, y0);
  // A disabled box uses the fixed grey. Otherwise the caption glows while the pointer is over it.
  const uint32_t text = !isEnabled() ? kDisabledCaptionColour : (machine_.PointerOver() ? glowColour_ : foreColour_);
  const QFontMetrics fm(font_);
  const int cx = fm.horizontalAdvance(caption_), cy = fm.height();
  {
    QPainter p(&surface_);
    p.setFont(font_);
    p.setPen(TranslateColour(text));
    // The caption box starts at kCaptionLeft and ends at round(glyphHeight / 2 + h / 2). For h 17
    // that is 15, so a glyph height of 13 gives a caption box 13 pixels tall.
    p.drawText(QRect(kCaptionLeft, y0, w - kCaptionLeft, RoundToInt(glyphHeight_ / 2.0 + h / 2.0) - y0),
               Qt::AlignLeft | Qt::AlignTop, caption_);
  }
  // The painter above is closed by this point, before the focus dots are set pixel by pixel.
  if (hasFocus_) DrawFocusFrame(surface_, y0, cx, cy, dotColour);
  update();
}

void SkinCheckBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (surface_.isNull()) p.fillRect(rect(), TranslateColour(backColour_));
  else p.drawImage(0, 0, surface_);
}

void SkinCheckBox::mousePressEvent(QMouseEvent* e) { ForwardMouse(machine_, *this, *e, MouseStep::Down); }

void SkinCheckBox::mouseMoveEvent(QMouseEvent* e) { ForwardMouse(machine_, *this, *e, MouseStep::Move); }

void SkinCheckBox::mouseReleaseEvent(QMouseEvent* e) { ForwardMouse(machine_, *this, *e, MouseStep::Up); }

void SkinCheckBox::leaveEvent(QEvent*) {
  // Without a button held the toolkit sends no move from outside: the leave stands in for it.
  if (machine_.PointerOver()) machine_.MouseMove(0, 0, -1, -1, false);
}

void SkinCheckBox::keyPressEvent(QKeyEvent* e) {
  // Auto-repeat is ignored entirely, so holding a key sends neither repeated KeyDown nor KeyPress.
  if (e->isAutoRepeat()) return;
  // Space is mapped to the machine's kSpace code; every other key passes its raw key code.
  machine_.KeyDown(e->key() == Qt::Key_Space ? CheckBoxStateMachine::kSpace : e->key(), ShiftCode(e->modifiers()));
  if (!e->text().isEmpty()) machine_.KeyPress(e->text().at(0).unicode());
  // Keys other than Space also go to the base class, so they can reach the parent.
  if (e->key() != Qt::Key_Space) QWidget::keyPressEvent(e);
}

void SkinCheckBox::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  machine_.KeyUp(e->key() == Qt::Key_Space ? CheckBoxStateMachine::kSpace : e->key(), ShiftCode(e->modifiers()));
}

void SkinCheckBox::focusInEvent(QFocusEvent*) {
  hasFocus_ = true;
  DrawCheckBox();
}

void SkinCheckBox::focusOutEvent(QFocusEvent*) {
  hasFocus_ = false;
  DrawCheckBox();
}

void SkinCheckBox::resizeEvent(QResizeEvent*) { DrawCheckBox(); }

void SkinCheckBox::showEvent(QShowEvent*) {
  RecreateBitmap();
  DrawCheckBox();
}

void SkinCheckBox::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) {
    // The machine's enabled flag follows the widget, and the redraw greys the glyph and caption.
    machine_.enabled = isEnabled();
    DrawCheckBox();
    emit EnabledChanged(isEnabled());
  }
  QWidget::changeEvent(e);
}

}  // namespace tessaron
