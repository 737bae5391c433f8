/*
 * A skinned push button that paints each state into an off-screen surface and copies that surface
 * to the screen when painted. Mouse and key events go to a ButtonStateMachine, which calls back
 * through the lambdas given in the constructor: to emit the signals, to redraw for a state, and to
 * time keyboard clicks. DrawBevel asks ChoosePicture for the picture, the bevel's direction and
 * the text colour, then draws the picture, bevel, caption and focus dots in that order. Nothing is
 * drawn until the first show sets readyToDraw_, and that is also when the see-through background
 * is first cut.
 */
#include "controls/SkinButton.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/MouseInput.h"
#include "graphics/Colour.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {
constexpr int kCaptionMargin = 2;  // the bevel and one pixel of air on either side of a caption
constexpr double kSpacingStep = 0.25;
constexpr double kTightestSpacing = -1.0;

// A caption wider than the inside of its button is drawn with its letters closer together, a
// quarter pixel at a time and at most a pixel, so that a caption a little too long for its skin
// still shows whole rather than cut at both ends.
QFont FitCaption(QFont font, const QString& text, int room) {
  // The width is measured before each tightening, so a caption that already fits keeps its font.
  // Spacing is then tried at -0.25, -0.5, -0.75 and -1 at most. A caption still too wide at -1 is
  // returned at -1 and gets cut.
  for (double spacing = -kSpacingStep; QFontMetrics(font).horizontalAdvance(text) > room &&
                                       spacing >= kTightestSpacing;
       spacing -= kSpacingStep)
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

// Each channel scaled and clamped; pixels of the ignored colour keep their value.
QImage ScaledCopy(const QImage& src, double factor, QRgb ignore) {
  // RGB32 gives each pixel one 32-bit word, which the scan-line loop can read and rewrite in
  // place. Only the low 24 bits are compared, so alpha plays no part in matching the ignored
  // colour.
  QImage out = src.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      if ((row[x] & 0xFFFFFF) == (ignore & 0xFFFFFF)) continue;
      // Worked example: with factor 1.2, a channel of 230 becomes 276 and is clamped to 255. With
      // factor 0.9, a channel of 200 becomes 180.
      auto ch = [&](int c) { return std::min(255, RoundToInt(c * factor)); };
      row[x] = qRgb(ch(qRed(row[x])), ch(qGreen(row[x])), ch(qBlue(row[x])));
    }
  }
  return out;
}
}  // namespace

// Click and MouseDown call FollowPointerPastPopup only after the signal's connected handlers have
// run, so a menu those handlers opened is already the active popup.
SkinButton::SkinButton(QWidget* parent)
    : ScaledWidget(parent),
      machine_({[this] {
                  emit Click();
                  FollowPointerPastPopup();
                },
                [this](int b, int s, double x, double y) { emit MouseUp(b, s, x, y); },
                [this](int b, int s, double x, double y) {
                  emit MouseDown(b, s, x, y);
                  FollowPointerPastPopup();
                },
                [this](int b, int s, double x, double y) { emit MouseMove(b, s, x, y); },
                [this] { emit MouseEnter(); },
                [this] { emit MouseExit(); },
                [this](int state) { DrawBevel(state); },
                [this](int ms) { keyFrameTimer_.start(ms); },
                [this] { return clock_.elapsed(); }}) {
  // This clock serves the state machine's time reads through the last callback, counted from
  // construction.
  clock_.start();
  keyFrameTimer_.setSingleShot(true);
  // Single-shot: each timeout advances one key frame, and the machine starts the timer again
  // through its callback if it needs another frame.
  connect(&keyFrameTimer_, &QTimer::timeout, this, [this] { machine_.NextKeyFrame(); });
  // Mouse tracking lets moves reach the machine with no button held; without it the pointer-over
  // state would never be entered.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Every paintEvent covers the whole widget, with either the surface or the back colour, so the
  // toolkit need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  captionFont_ = font();
}

SkinButton::~SkinButton() { DeleteRenderedBitmaps(); }

// The resize comes before the auto pictures are rendered, and the redraw does nothing until the
// button has been shown.
void SkinButton::SetPicture(const QImage& p) {
  picture_ = p;
  if (autoSize_) SizeToPicture();
  if (autoDim_) RenderAutoPictures();
  ForceRedraw();
}

void SkinButton::SetCaption(const QString& caption) {
  caption_ = caption;
  accessKey_ = QChar();
  const int amp = caption.indexOf('&');
  // Worked example: "&Open" gives 'o'. A trailing '&' gives no key. "A&&B" gives '&', and
  // DrawCaption then shows "A&B".
  if (amp >= 0 && amp + 1 < caption.size()) accessKey_ = caption[amp + 1].toLower();
  ForceRedraw();
}

void SkinButton::SetAutoSize(bool on) {
  autoSize_ = on;
  if (on) SizeToPicture();
}

// With auto-dim off, ChoosePicture falls back to pictureOver_ and pictureDown_. No redraw happens
// here.
void SkinButton::SetAutoDim(bool on) {
  autoDim_ = on;
  if (on) RenderAutoPictures();
  else DeleteRenderedBitmaps();
}

void SkinButton::SetCaptionFont(const QFont& f) {
  captionFont_ = f;
  setFont(f);
  ForceRedraw();
}

void SkinButton::SetEnabledState(bool on) { machine_.enabled = on; }

void SkinButton::SetGetBackground(bool on) {
  getBackground_ = on;
  // A button not yet shown cuts its background when it is: nothing draws with it before then.
  if (!on || readyToDraw_) UpdateBackground();
}

void SkinButton::DeleteRenderedBitmaps() {
  dimmed_ = QImage();
  brightened_ = QImage();
}

void SkinButton::RecreateBackground() {
  if (!getBackground_) return;
  background_ = QImage();
  UpdateBackground();
  ForceRedraw();
}

void SkinButton::ForceRedraw() { DrawBevel(machine_.State()); }

void SkinButton::SizeToPicture() {
  if (picture_.isNull()) return;
  // One pixel of bevel on each side. For example, a 32×32 picture with bevels gives a 34×34
  // button.
  const int extra = look_.useBevels ? 2 : 0;
  resize(picture_.width() + extra, picture_.height() + extra);
}

void SkinButton::RenderAutoPictures() {
  if (picture_.isNull()) return;
  // The look keeps colours as 0x00BBGGRR, so the bytes are swapped into qRgb order. For example,
  // 0x0000FF becomes qRgb(255, 0, 0).
  const QRgb ignore = qRgb(look_.ignoreColour & 0xFF, (look_.ignoreColour >> 8) & 0xFF, (look_.ignoreColour >> 16) & 0xFF);
  // ChoosePicture uses the dimmed copy for the pressed state and the brightened copy under the
  // pointer.
  dimmed_ = ScaledCopy(picture_, 0.9, ignore);
  brightened_ = ScaledCopy(picture_, 1.2, ignore);
}

void SkinButton::UpdateBackground() {
  if (!getBackground_ || !backgroundProvider_) {
    background_ = QImage();
    return;
  }
  // The rectangle is grown by one pixel at the bottom before it is handed to the provider.
  background_ = backgroundProvider_(SkinGeometry().adjusted(0, 0, 0, 1), *this);
}

// Pressed and dragged off: sunken bevel over the plain picture. Pressed over: sunken, with the
// down or dimmed picture. Over, or any state when alwaysDrawBevel is set: a raised bevel if bevels
// are used, with the over picture. Otherwise the plain picture and no bevel. The pressed states
// skip clearing. A cut background replaces any choice, and an empty choice falls back to picture_.
const QImage* SkinButton::ChoosePicture(int state, bool& clear, bool& bevel, uint32_t& text, bool& sunken) const {
  const QImage* pic = nullptr;
  clear = true;
  bevel = false;
  sunken = false;
  text = look_.textColour;
  if (state == ButtonStateMachine::kPressedOutside) {
    clear = false;
    bevel = sunken = true;
    pic = &picture_;
  } else if (state == ButtonStateMachine::kPressedOver) {
    clear = false;
    bevel = sunken = true;
    text = look_.textOverColour;
    pic = autoDim_ ? &dimmed_ : &pictureDown_;
  } else if (state == ButtonStateMachine::kOver || look_.alwaysDrawBevel) {
    bevel = look_.useBevels;
    // With alwaysDrawBevel set, the over colour is still used only when the pointer is really over
    // the button.
    text = state == ButtonStateMachine::kOver ? look_.textOverColour : look_.textColour;
    pic = autoDim_ ? &brightened_ : &pictureOver_;
  } else {
    pic = &picture_;
  }
  if (!look_.usePictures) pic = nullptr;
  if (getBackground_ && !background_.isNull()) pic = &background_;
  if (!pic || pic->isNull()) pic = &picture_;
  return pic;
}

// Each side is a row or column of whole skin pixels, so the bevel keeps its width at any scale.
// A side runs to its end point exclusive, as the platform's line drawing does.
void SkinButton::DrawBevelSide(QPainter& p, int side, int lineWidth, uint32_t colour) const {
  const QColor c = TranslateColour(colour);
  const int w1 = SkinWidth() - 1, h1 = SkinHeight() - 1;
  for (int i = 0; i < lineWidth; ++i) {
    switch (side) {
      // Sides 0 to 3 are left, right, top and bottom. Worked example for a 10×6 skin: left is x 0,
      // y 0..5; right is x 9, y 0..5; top is y 0, x 0..8; bottom is y 5, x 1..9. A corner is only
      // ever shared by two sides DrawBevel gives one colour.
      case 0: p.fillRect(i, i, 1, h1 - 2 * i + 1, c); break;
      case 1: p.fillRect(w1 - i, i, 1, h1 - 2 * i + 1, c); break;
      case 2: p.fillRect(i, i, w1 - 2 * i, 1, c); break;
      default: p.fillRect(1 + i, h1 - i, w1 - 2 * i, 1, c); break;
    }
  }
}

void SkinButton::DrawCaption(QPainter& p, uint32_t textColour, int state) {
  if (caption_.isEmpty()) return;
  QString shown = caption_;
  const int amp = shown.indexOf('&');
  if (amp >= 0 && amp + 1 < shown.size()) shown.remove(amp, 1);
  // The caption gets two pixels of margin on each side.
  QFont f = FitCaption(captionFont_, shown, SkinWidth() - 2 * kCaptionMargin);
  if (hasFocus_ && look_.underlineOnFocus) f.setUnderline(true);
  p.setFont(f);
  p.setPen(TranslateColour(textColour));
  const QFontMetrics fm(f);
  const int textH = fm.height(), textW = fm.horizontalAdvance(shown);
  const double w = SkinWidth(), h = SkinHeight();
  int x = 1;
  // Horizontal position 1 centres the caption, 2 ends it at w - 1, and any other value starts it
  // at x 1.
  if (look_.textPositionH == 1) x = RoundToInt(w / 2) - textW / 2;
  else if (look_.textPositionH == 2) x = RoundToInt(w - 1) - textW;
  // Vertical position 0 puts the top at 1, 2 puts the bottom one pixel up, and 3 centres on three
  // quarters of the height. Any other value centres. Worked example for h 25 and text height 13:
  // centred gives y 6, and position 3 gives round(11.25) = 11.
  int y = RoundToInt(h / 2 - textH / 2.0);
  if (look_.textPositionV == 0) y = 1;
  else if (look_.textPositionV == 2) y = RoundToInt(h - textH - 1);
  else if (look_.textPositionV == 3) y = RoundToInt(h * 0.75 - textH / 2.0 - 1);
  if (look_.dippedControls && state == ButtonStateMachine::kPressedOver) ++x, ++y;
  // y is the top of the text; adding the ascent gives the baseline drawText needs.
  p.drawText(x, y + fm.ascent(), shown);
}

void SkinButton::DrawFocusDots(QPainter& p) const {
  // A system text colour (top bit set) gets white dots; any other colour gets its inverse.
  const uint32_t c = (look_.textColour & 0x80000000u) ? 0xFFFFFF : (look_.textColour ^ 0xFFFFFF);
  const QColor colour = TranslateColour(c);
  const int w = SkinWidth() - 8, h = SkinHeight() - 9;
  auto set = [&](int x, int y) { p.fillRect(x, y, 1, 1, colour); };
  // A dotted frame four pixels inside the edges, with every second pixel set. The right column
  // starts one row lower than the left, so its dots fall between theirs.
  for (int x = 4; x <= 4 + w; x += 2) set(x, 4), set(x, 5 + h);
  for (int y = 4; y <= 4 + h; y += 2) set(4, y);
  for (int y = 5; y <= 5 + h; y += 2) set(4 + w, y);
}

void SkinButton::DrawBevel(int state) {
  if (!readyToDraw_ || width() <= 0 || height() <= 0) return;
  bool clear, bevel, sunken;
  uint32_t text;
  const QImage* pic = ChoosePicture(state, clear, bevel, text, sunken);
  // A freshly made surface has no earlier picture to keep, so it is always filled.
  if (!SurfaceFits(surface_)) {
    surface_ = NewSurface();
    clear = true;
  }
  if (clear) surface_.fill(TranslateColour(look_.backColour));
  QPainter p(&surface_);
  if (pic && !pic->isNull()) {
    const QSizeF picSize = pic->deviceIndependentSize();
    // Centred by the picture's device-independent size. For example, a 32×32 picture on a 34×34
    // button lands at (1, 1), inside the bevel.
    p.drawImage(QPointF(RoundToInt(SkinWidth() / 2.0 - picSize.width() / 2.0),
                        RoundToInt(SkinHeight() / 2.0 - picSize.height() / 2.0)),
                *pic);
  }
  if (look_.useBevels && bevel) {
    // Sunken swaps the colours, so the left and top sides take the low light.
    const uint32_t first = sunken ? look_.lowLight : look_.highlight;
    const uint32_t second = sunken ? look_.highlight : look_.lowLight;
    DrawBevelSide(p, 0, 1, first);
    DrawBevelSide(p, 1, 1, second);
    DrawBevelSide(p, 2, 1, first);
    DrawBevelSide(p, 3, 1, second);
  }
  DrawCaption(p, text, state);
  if (look_.dotSelection && hasFocus_) DrawFocusDots(p);
  p.end();
  // Only schedules a paint; paintEvent copies the finished surface.
  update();
}

void SkinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (surface_.isNull()) p.fillRect(rect(), TranslateColour(look_.backColour));
  else PaintSurface(p, surface_);
}

void SkinButton::mousePressEvent(QMouseEvent* e) { ForwardMouse(machine_, *this, *e, MouseStep::Down); }

void SkinButton::mouseMoveEvent(QMouseEvent* e) { ForwardMouse(machine_, *this, *e, MouseStep::Move); }

void SkinButton::mouseReleaseEvent(QMouseEvent* e) { ForwardMouse(machine_, *this, *e, MouseStep::Up); }

void SkinButton::leaveEvent(QEvent*) {
  // The pointer left without a move event outside (fast moves, windows closing over it).
  if (machine_.State() != ButtonStateMachine::kNormal && !(QApplication::mouseButtons() & Qt::LeftButton))
    machine_.MouseMove(0, 0, -1, -1, false);
}

// A menu the button opened holds the pointer, and whether the button hears of the pointer
// leaving or coming back meanwhile depends on the desktop: when the menu closes, the button
// looks where the pointer really is.
void SkinButton::FollowPointerPastPopup() {
  QWidget* popup = QApplication::activePopupWidget();
  // Only one popup is watched at a time. A new one replaces the old filter, and the QPointer
  // empties itself if the popup is deleted.
  if (!popup || popup == watchedPopup_) return;
  if (watchedPopup_) watchedPopup_->removeEventFilter(this);
  watchedPopup_ = popup;
  popup->installEventFilter(this);
}

bool SkinButton::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedPopup_ && event->type() == QEvent::Hide) {
    watchedPopup_->removeEventFilter(this);
    watchedPopup_ = nullptr;
    const QPoint at = mapFromGlobal(QCursor::pos());
    const bool over = rect().contains(at);
    const QPointF skinAt = ToSkin(at);
    // A move is fed to the machine only when the real position differs from the state's kOver bit.
    if (over != static_cast<bool>(machine_.State() & ButtonStateMachine::kOver))
      machine_.MouseMove(0, 0, skinAt.x(), skinAt.y(), over);
  }
  return QWidget::eventFilter(watched, event);
}

void SkinButton::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space) {
    // Auto-repeat is ignored, so holding Space stays a single press until it is released.
    if (!e->isAutoRepeat()) machine_.KeyDown(ButtonStateMachine::kSpace);
  } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    machine_.KeyPress(ButtonStateMachine::kEnter);
  } else if (e->key() == Qt::Key_Escape) {
    machine_.KeyDown(ButtonStateMachine::kEscape);
  } else {
    // Any other key goes to the base class, so it can reach the parent.
    QWidget::keyPressEvent(e);
  }
}

void SkinButton::keyReleaseEvent(QKeyEvent* e) {
  // Repeated releases are dropped, so only the real release ends a Space or Escape press.
  if (e->isAutoRepeat()) return;
  if (e->key() == Qt::Key_Space) machine_.KeyUp(ButtonStateMachine::kSpace);
  else if (e->key() == Qt::Key_Escape) machine_.KeyUp(ButtonStateMachine::kEscape);
  else QWidget::keyReleaseEvent(e);
}

void SkinButton::focusInEvent(QFocusEvent*) {
  // The focus underline and dots depend on hasFocus_, so the button is redrawn.
  hasFocus_ = true;
  ForceRedraw();
}

void SkinButton::focusOutEvent(QFocusEvent*) {
  hasFocus_ = false;
  ForceRedraw();
}

void SkinButton::resizeEvent(QResizeEvent*) { ForceRedraw(); }

void SkinButton::showEvent(QShowEvent*) {
  // The background is cut before readyToDraw_ is set, so the first real draw already has it.
  UpdateBackground();
  readyToDraw_ = true;
  ForceRedraw();
}

}  // namespace tessaron
