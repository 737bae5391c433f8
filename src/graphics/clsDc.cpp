/*
 * Wraps a QImage as a drawing surface whose bitmap, pen, brush, font, text colour and alignment
 * are each tracked by a flag, so a second selection is refused and the destructor can undo what is
 * still in force. CreateDC must be called and a bitmap created or a picture selected before hDc
 * returns anything. Every drawing method goes through Paint, which gets its target from hDc and
 * sets up a QPainter from the selected pen, brush and font. Text colour and alignment share the
 * guarded set and restore helpers, which keep the value they displaced.
 */
#include "graphics/clsDc.h"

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

constexpr int kPixelsPerInch = 96;
constexpr int kMaxFaceNameLength = 31;

// Maps the PS_ values onto Qt pen styles; PS_SOLID and any unknown value give a solid line.
Qt::PenStyle QtPenStyle(int style) {
  switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

std::string HexCode(int code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(code));
  return buf;
}

// A setting of the surface that a second Set leaves alone and Restore puts back as it was.
template <typename T>
void SetGuarded(bool& inForce, T& current, T& displaced, T value) {
  // While a value is in force a further Set is ignored, so Restore returns to the value from
  // before the first Set: TextAlign_Set(TA_CENTER), TextAlign_Set(TA_RIGHT), then
  // TextAlign_Restore leaves TA_LEFT | TA_TOP.
  if (inForce) return;
  displaced = current;
  current = value;
  inForce = true;
}

template <typename T>
void RestoreGuarded(bool& inForce, T& current, T& displaced) {
  if (!inForce) return;
  current = displaced;
  displaced = T{};
  inForce = false;
}

}  // namespace

// Undoes pen, brush, alignment, colour, picture, font and bitmap, then the surface; each call does
// nothing when nothing of its kind is in force.
clsDc::~clsDc() {
  DeletePen();
  DeleteBrush();
  TextAlign_Restore();
  UnselectForeColour();
  UnselectPicture();
  UnselectFont();
  EraseBitmap();
  EraseDC();
}

void clsDc::CreateDC() {
  if (bDcCreated) return;
  bDcCreated = true;
}

void clsDc::EraseDC() {
  if (!bDcCreated) return;
  bDcCreated = false;
}

void clsDc::SelectBitmap(QImage* bitmap) {
  selected_ = bitmap;
  bmpWidth = bitmap->isNull() ? 0 : bitmap->width();
  bmpHeight = bitmap->isNull() ? 0 : bitmap->height();
}

void clsDc::CreateBitmap(int32_t Width, int32_t Height, int nBitDepth, bool bMallocMode) {
  // The surface has one slot for its bitmap: a selected picture keeps it.
  if (bBitmapCreated || bSelectedPicture) return;
  if (bMallocMode) {
    hBitmap = NewBitmap(Width, Height, QImage::Format_RGB32);
    if (hBitmap.isNull()) ShowMessage("Error! CreateDIBitmap failed!");
  } else {
    hBitmap = NewBitmap(Width, Height, FormatForDepth(nBitDepth));
    if (hBitmap.isNull()) {
      // ENOMEM when size and depth were acceptable, so the allocation itself failed; EINVAL when
      // the size is refused or the depth has no format.
      const int code = BitmapSizeAllowed(Width, Height) && FormatForDepth(nBitDepth) != QImage::Format_Invalid
                           ? ENOMEM
                           : EINVAL;
      ShowMessage("Error! CreateDIBSection failed! " + HexCode(code));
    }
  }
  // Selected and flagged even after a failure, so EraseBitmap is needed before another
  // CreateBitmap; hDc stays null because the image is null.
  SelectBitmap(&hBitmap);
  bBitmapCreated = true;
}

void clsDc::EraseBitmap() {
  if (!bBitmapCreated) return;
  selected_ = nullptr;
  hBitmap = QImage();
  bBitmapCreated = false;
}

void clsDc::SelectPicture(QImage* hPicture) {
  // Refused while the slot holds a created bitmap or another picture; UnselectPicture only drops
  // the pointer, so the picture stays the caller's.
  if (bSelectedPicture || bBitmapCreated || hPicture == nullptr) return;
  SelectBitmap(hPicture);
  bSelectedPicture = true;
}

void clsDc::UnselectPicture() {
  if (!bSelectedPicture) return;
  selected_ = nullptr;
  bSelectedPicture = false;
}

// Null before CreateDC, with nothing selected, or when the selected image is null, and every
// drawing method then does nothing.
QImage* clsDc::hDc() { return bDcCreated && selected_ && !selected_->isNull() ? selected_ : nullptr; }
const QImage* clsDc::hDc() const {
  return bDcCreated && selected_ && !selected_->isNull() ? selected_ : nullptr;
}

void clsDc::CreateDcBrush(uint32_t cColour) {
  DeleteBrush();
  brush_ = QBrush(TranslateColour(cColour));
}

void clsDc::DeleteBrush() { brush_.reset(); }

void clsDc::CreateDcPen(int nPenStyle, uint32_t cColour) {
  DeletePen();
  QPen pen(TranslateColour(cColour));
  pen.setStyle(QtPenStyle(nPenStyle));
  pen.setWidth(0);  // one pixel whatever the scale
  pen_ = pen;
}

void clsDc::DeletePen() { pen_.reset(); }

QPen clsDc::CurrentPen() const {
  if (pen_) return *pen_;
  QPen pen(Qt::black);
  pen.setWidth(0);
  return pen;
}

void clsDc::FillDc(uint32_t cColour) {
  QImage* target = hDc();
  if (!target) return;
  // Indexed and 1-bit bitmaps are filled with index 0 whatever cColour is; other formats get the
  // translated colour.
  if (target->format() == QImage::Format_Indexed8 || target->format() == QImage::Format_Mono) {
    target->fill(0);
    return;
  }
  FillBitmap(*target, TranslateColour(cColour));
}

void clsDc::TextAlign_Set(int nTextAlign) { SetGuarded(bTextAlignSet, textAlign_, displacedAlign_, nTextAlign); }
void clsDc::TextAlign_Restore() { RestoreGuarded(bTextAlignSet, textAlign_, displacedAlign_); }
void clsDc::SelectForeColour(uint32_t cColour) { SetGuarded(bColourSelected, textColour_, displacedColour_, cColour); }
void clsDc::UnselectForeColour() { RestoreGuarded(bColourSelected, textColour_, displacedColour_); }

int clsDc::FontPixelHeight(double points) {
  const long long rounded = static_cast<long long>(RoundHalfEven(points));
  // Integer multiply-then-divide rounding half away from zero, as the platform's MulDiv does.
  const long long num = rounded * kPixelsPerInch;
  // Worked: 12 points gives 12 * 96 = 1152, and (1152 + 36) / 72 = 16 pixels; 10.5 rounds half to
  // even to 10, then 996 / 72 = 13.
  return static_cast<int>(num >= 0 ? (num + 36) / 72 : -((-num + 36) / 72));
}

void clsDc::SelectFont(const QFont* fPreSetFont, int Escapement, int Orientation) {
  if (!fPreSetFont || bFontSelected) return;
  QFont f;
  f.setFamily(fPreSetFont->family().left(kMaxFaceNameLength));
  // At least 1 pixel: 0.4 points rounds to 0 points, which gives 0 pixels.
  f.setPixelSize(std::max(1, FontPixelHeight(fPreSetFont->pointSizeF())));
  f.setWeight(fPreSetFont->weight());
  f.setItalic(fPreSetFont->italic());
  f.setUnderline(fPreSetFont->underline());
  f.setStrikeOut(fPreSetFont->strikeOut());
  f.setStyleHint(QFont::SansSerif);
  font_ = f;
  escapement_ = Escapement;
  orientation_ = Orientation;
  bFontSelected = true;
}

void clsDc::ReSelectFont(const QFont* fPreSetFont, int Escapement, int Orientation) {
  if (!bFontSelected) return;
  UnselectFont();
  SelectFont(fPreSetFont, Escapement, Orientation);
}

void clsDc::UnselectFont() {
  if (!bFontSelected) return;
  font_.reset();
  escapement_ = orientation_ = 0;
  bFontSelected = false;
}

QFont clsDc::CurrentFont() const { return font_ ? *font_ : QGuiApplication::font(); }

void clsDc::Paint(const std::function<void(QPainter&)>& draw) {
  QImage* target = hDc();
  // Images under 16 bits per pixel (8-bit indexed, 1-bit) are not painted.
  if (!target || target->depth() < 16) return;
  QPainter p(target);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.setBackgroundMode(Qt::TransparentMode);
  p.setPen(CurrentPen());
  p.setBrush(brush_ ? *brush_ : QBrush(Qt::white));
  p.setFont(CurrentFont());
  draw(p);
}

void clsDc::Rectangle(int left, int top, int right, int bottom) {
  if (right - left < 1 || bottom - top < 1) return;
  Paint([&](QPainter& p) {
    const QRect box(left, top, right - left, bottom - top);
    const QPen pen = p.pen();
    if (pen.style() == Qt::NoPen) {
      p.fillRect(box, p.brush());
      return;
    }
    // The interior is inset by one pixel so the fill leaves the outline alone: (0, 0, 4, 3) fills
    // the 2 by 1 pixels at (1, 1) and outlines columns 0 and 3, rows 0 and 2.
    p.fillRect(box.adjusted(1, 1, -1, -1), p.brush());
    // Outline on the outermost pixels of the box, both end points drawn.
    p.drawLine(left, top, right - 1, top);
    p.drawLine(left, bottom - 1, right - 1, bottom - 1);
    p.drawLine(left, top, left, bottom - 1);
    p.drawLine(right - 1, top, right - 1, bottom - 1);
  });
}

QSize clsDc::TextExtent(const QString& text) const {
  const QFontMetrics fm(CurrentFont());
  return QSize(fm.horizontalAdvance(text), fm.height());
}

void clsDc::TextOut(int x, int y, const QString& text) {
  Paint([&](QPainter& p) {
    const QFontMetrics fm(p.font());
    const int width = fm.horizontalAdvance(text);
    int dx = 0;
    // TA_CENTER's bits include TA_RIGHT's, so centre is tested first against the whole mask;
    // right-aligned text 40 pixels wide moves 40 pixels left.
    if ((textAlign_ & TA_CENTER) == TA_CENTER) dx = -width / 2;
    else if (textAlign_ & TA_RIGHT) dx = -width;
    // drawText takes y as the baseline, so top alignment puts the baseline one ascent below y;
    // TA_BASELINE contains TA_BOTTOM's bit and is tested first.
    int baseline = fm.ascent();
    if ((textAlign_ & TA_BASELINE) == TA_BASELINE) baseline = 0;
    else if (textAlign_ & TA_BOTTOM) baseline = -fm.descent();
    p.setPen(TranslateColour(textColour_));
    p.translate(x, y);
    // Escapement is tenths of a degree anticlockwise, while QPainter turns clockwise on a y-down
    // image, hence the minus sign: 900 makes the text run upward.
    if (escapement_ != 0) p.rotate(-escapement_ / 10.0);
    p.drawText(dx, baseline, text);
  });
}

}  // namespace tessaron
