/*
 * Implements the surface's bookkeeping and its drawing. Bitmap and picture share the single
 * selected_ pointer, so only one of them can be in force at a time. Font, pen and brush live in
 * std::optional members, and the text colour and alignment go through SetGuarded and
 * RestoreGuarded. Every drawing call first asks Target(), which needs both Create() and a non-null
 * selected image. Drawing then goes through Paint(), which sets up a QPainter from the current
 * pen, brush and font.
 */
#include "graphics/DrawingSurface.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>

#include "graphics/Bitmap.h"
#include "graphics/Colour.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

// Pixels per inch for FontPixelHeight; with 72 points to the inch, 12 points become 12 * 96 / 72 =
// 16 pixels.
constexpr int kPixelsPerInch = 96;
// SelectFont cuts face names to this many characters.
constexpr int kMaxFaceNameLength = 31;

// kPenSolid and any value outside the enum give a solid line.
Qt::PenStyle QtPenStyle(int style) {
  switch (style) {
    case kPenDash: return Qt::DashLine;
    case kPenDot: return Qt::DotLine;
    case kPenDashDot: return Qt::DashDotLine;
    case kPenDashDotDot: return Qt::DashDotDotLine;
    case kPenNone: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Upper-case hexadecimal with no prefix, as appended to the CreateDIBSection message.
std::string HexCode(int code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(code));
  return buf;
}

// A setting of the surface that a second Set leaves alone and Restore puts back as it was.
template <typename T>
void SetGuarded(bool& inForce, T& current, T& displaced, T value) {
  // A second Set while one is in force is ignored, so displaced keeps the value from before the
  // first Set, and Restore returns to that value.
  if (inForce) return;
  displaced = current;
  current = value;
  inForce = true;
}

template <typename T>
void RestoreGuarded(bool& inForce, T& current, T& displaced) {
  // Restore without an active Set does nothing, so the destructor may call it after an explicit
  // Restore.
  if (!inForce) return;
  current = displaced;
  // displaced goes back to a value-initialised T, which is 0 for the ints used here.
  displaced = T{};
  inForce = false;
}

}  // namespace

// Each step does nothing when nothing of its kind is in force (pen and brush are only optionals
// being reset), so the destructor can follow any sequence of calls; Destroy runs last.
DrawingSurface::~DrawingSurface() {
  DeletePen();
  DeleteBrush();
  RestoreTextAlign();
  UnselectForeColour();
  UnselectPicture();
  UnselectFont();
  DeleteBitmap();
  Destroy();
}

// Only a flag, but Target returns null until it is set.
void DrawingSurface::Create() {
  if (created) return;
  created = true;
}

void DrawingSurface::Destroy() {
  if (!created) return;
  created = false;
}

// A null image is still selected but records 0 x 0, and Target then returns null for it; the image
// must outlive its selection because only its address is kept.
void DrawingSurface::SelectBitmap(QImage* bitmap) {
  selected_ = bitmap;
  bitmapWidth = bitmap->isNull() ? 0 : bitmap->width();
  bitmapHeight = bitmap->isNull() ? 0 : bitmap->height();
}

void DrawingSurface::CreateBitmap(int32_t width, int32_t height, int bitDepth, bool screenFormat) {
  // The surface has one slot for its bitmap: a selected picture keeps it.
  if (bitmapCreated || pictureSelected) return;
  // Screen format ignores bitDepth: the bitmap is always 32-bit RGB32.
  if (screenFormat) {
    createdBitmap = NewBitmap(width, height, QImage::Format_RGB32);
    if (createdBitmap.isNull()) ShowMessage("Error! CreateDIBitmap failed!");
  } else {
    createdBitmap = NewBitmap(width, height, FormatForDepth(bitDepth));
    if (createdBitmap.isNull()) {
      // NewBitmap gives no reason for a null result, so the code works one out: a size within
      // bounds and a known depth means memory ran short (ENOMEM), anything else counts as invalid
      // (EINVAL); a depth of 12 gives Format_Invalid and so EINVAL.
      const int code = BitmapSizeAllowed(width, height) && FormatForDepth(bitDepth) != QImage::Format_Invalid
                           ? ENOMEM
                           : EINVAL;
      ShowMessage("Error! CreateDIBSection failed! " + HexCode(code));
    }
  }
  // Selected even when null, so the slot stays taken and blocks another CreateBitmap or
  // SelectPicture until DeleteBitmap.
  SelectBitmap(&createdBitmap);
  bitmapCreated = true;
}

void DrawingSurface::DeleteBitmap() {
  if (!bitmapCreated) return;
  // Clears the slot and releases the pixel data, leaving createdBitmap a null image.
  selected_ = nullptr;
  createdBitmap = QImage();
  bitmapCreated = false;
}

void DrawingSurface::SelectPicture(QImage* picture) {
  // Refused while a created bitmap holds the slot, so DeleteBitmap must come first.
  if (pictureSelected || bitmapCreated || picture == nullptr) return;
  SelectBitmap(picture);
  pictureSelected = true;
}

void DrawingSurface::UnselectPicture() {
  if (!pictureSelected) return;
  // Only the pointer is dropped; the picture keeps whatever was drawn on it.
  selected_ = nullptr;
  pictureSelected = false;
}

QImage* DrawingSurface::Target() { return created && selected_ && !selected_->isNull() ? selected_ : nullptr; }
const QImage* DrawingSurface::Target() const {
  return created && selected_ && !selected_->isNull() ? selected_ : nullptr;
}

void DrawingSurface::CreateBrush(uint32_t colour) {
  // TranslateColour resolves system colour codes against the palette at the time of this call, not
  // at drawing time.
  DeleteBrush();
  brush_ = QBrush(TranslateColour(colour));
}

void DrawingSurface::DeleteBrush() { brush_.reset(); }

void DrawingSurface::CreatePen(int style, uint32_t colour) {
  DeletePen();
  QPen pen(TranslateColour(colour));
  pen.setStyle(QtPenStyle(style));
  pen.setWidth(0);  // one pixel whatever the scale
  pen_ = pen;
}

void DrawingSurface::DeletePen() { pen_.reset(); }

QPen DrawingSurface::CurrentPen() const {
  // Without CreatePen the painter gets a one-pixel black pen.
  if (pen_) return *pen_;
  QPen pen(Qt::black);
  pen.setWidth(0);
  return pen;
}

void DrawingSurface::Fill(uint32_t colour) {
  QImage* target = Target();
  if (!target) return;
  // Indexed and mono bitmaps are cleared to index 0 whatever colour is asked for.
  if (target->format() == QImage::Format_Indexed8 || target->format() == QImage::Format_Mono) {
    target->fill(0);
    return;
  }
  FillBitmap(*target, TranslateColour(colour));
}

// Nested Sets keep the first displaced value (see SetGuarded).
void DrawingSurface::SetTextAlign(int align) { SetGuarded(textAlignSet, textAlign_, displacedAlign_, align); }
void DrawingSurface::RestoreTextAlign() { RestoreGuarded(textAlignSet, textAlign_, displacedAlign_); }
void DrawingSurface::SelectForeColour(uint32_t colour) { SetGuarded(colourSelected, textColour_, displacedColour_, colour); }
void DrawingSurface::UnselectForeColour() { RestoreGuarded(colourSelected, textColour_, displacedColour_); }

int DrawingSurface::FontPixelHeight(double points) {
  // Example: 10.5 points rounds half to even to 10, then 960 + 36 = 996, and 996 / 72 gives 13
  // pixels.
  const long long rounded = static_cast<long long>(RoundHalfEven(points));
  // Integer multiply-then-divide rounding half away from zero, as the platform's MulDiv does.
  const long long num = rounded * kPixelsPerInch;
  // Adding 36, half of 72, before the integer division rounds to nearest; negatives are mirrored,
  // so -960 gives -13 and not -12.
  return static_cast<int>(num >= 0 ? (num + 36) / 72 : -((-num + 36) / 72));
}

void DrawingSurface::SelectFont(const QFont* font, int escapement, int orientation) {
  // A second SelectFont while a font is selected is ignored; ReSelectFont replaces it.
  if (!font || fontSelected) return;
  QFont f;
  f.setFamily(font->family().left(kMaxFaceNameLength));
  // The pixel size is at least 1: a font given only a pixel size reports pointSizeF -1, which
  // gives -((96 + 36) / 72) = -1 pixels, and so 1.
  f.setPixelSize(std::max(1, FontPixelHeight(font->pointSizeF())));
  f.setWeight(font->weight());
  f.setItalic(font->italic());
  f.setUnderline(font->underline());
  f.setStrikeOut(font->strikeOut());
  f.setStyleHint(QFont::SansSerif);
  font_ = f;
  escapement_ = escapement;
  orientation_ = orientation;
  fontSelected = true;
}

void DrawingSurface::ReSelectFont(const QFont* font, int escapement, int orientation) {
  // Does nothing unless a font is already selected, so it cannot make the first selection.
  if (!fontSelected) return;
  UnselectFont();
  SelectFont(font, escapement, orientation);
}

void DrawingSurface::UnselectFont() {
  if (!fontSelected) return;
  font_.reset();
  escapement_ = orientation_ = 0;
  fontSelected = false;
}

QFont DrawingSurface::CurrentFont() const { return font_ ? *font_ : QGuiApplication::font(); }

void DrawingSurface::Paint(const std::function<void(QPainter&)>& draw) {
  QImage* target = Target();
  // Bitmaps of depth 8 or 1 are not painted on; the call returns without drawing.
  if (!target || target->depth() < 16) return;
  // The painter ends when p leaves scope after draw returns, so draw must not keep it.
  QPainter p(target);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // With a transparent background, the gaps of dashed lines and the space around text glyphs stay
  // unpainted.
  p.setBackgroundMode(Qt::TransparentMode);
  p.setPen(CurrentPen());
  // Without CreateBrush, shapes are filled white.
  p.setBrush(brush_ ? *brush_ : QBrush(Qt::white));
  p.setFont(CurrentFont());
  draw(p);
}

void DrawingSurface::Rectangle(int left, int top, int right, int bottom) {
  // Empty or inverted boxes draw nothing.
  if (right - left < 1 || bottom - top < 1) return;
  Paint([&](QPainter& p) {
    const QRect box(left, top, right - left, bottom - top);
    const QPen pen = p.pen();
    if (pen.style() == Qt::NoPen) {
      p.fillRect(box, p.brush());
      return;
    }
    // The fill stays inside the outline; for a box 2 pixels wide the adjusted rectangle is empty
    // and only the outline shows.
    p.fillRect(box.adjusted(1, 1, -1, -1), p.brush());
    // Outline on the outermost pixels of the box, both end points drawn.
    p.drawLine(left, top, right - 1, top);
    p.drawLine(left, bottom - 1, right - 1, bottom - 1);
    p.drawLine(left, top, left, bottom - 1);
    p.drawLine(right - 1, top, right - 1, bottom - 1);
  });
}

// Works without a bitmap, using the selected font or the application font; the height is the
// font's line height, not the height of the text's ink.
QSize DrawingSurface::TextExtent(const QString& text) const {
  const QFontMetrics fm(CurrentFont());
  return QSize(fm.horizontalAdvance(text), fm.height());
}

void DrawingSurface::TextOut(int x, int y, const QString& text) {
  Paint([&](QPainter& p) {
    const QFontMetrics fm(p.font());
    const int width = fm.horizontalAdvance(text);
    int dx = 0;
    // kAlignCentre (6) contains the kAlignRight bit (2), so it is tested whole and first; a width
    // of 41 gives dx = -20.
    if ((textAlign_ & kAlignCentre) == kAlignCentre) dx = -width / 2;
    else if (textAlign_ & kAlignRight) dx = -width;
    int baseline = fm.ascent();
    // kAlignBaseline (24) contains kAlignBottom (8), so the same order applies: baseline puts y on
    // the baseline, bottom lifts the text by its descent, and top drops it by its ascent.
    if ((textAlign_ & kAlignBaseline) == kAlignBaseline) baseline = 0;
    else if (textAlign_ & kAlignBottom) baseline = -fm.descent();
    // Text is drawn in the text colour, not the pen, and only inside this painter.
    p.setPen(TranslateColour(textColour_));
    p.translate(x, y);
    // QPainter turns clockwise, so the sign is flipped: an escapement of 900 gives -90 degrees
    // about (x, y), and the text runs upward.
    if (escapement_ != 0) p.rotate(-escapement_ / 10.0);
    p.drawText(dx, baseline, text);
  });
}

}  // namespace tessaron
