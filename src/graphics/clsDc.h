#pragma once
// clsDc: one off-screen drawing surface. Every object put into it (bitmap, font, pen, brush, text
// colour, text alignment) is remembered with what it displaced, each has an operation that puts
// the displaced one back, a flag tells whether it is in force, and destroying the surface undoes
// whatever is still in force, so nothing leaks and nothing deleted stays selected.
//
// The surface draws into a QImage: the bitmap it made with CreateBitmap, or a caller's picture
// given to SelectPicture (which stays the caller's: it is changed by drawing, never deleted).
// Stretching is smooth (halftone) and text is drawn without a background box.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace tessaron {

// Pen styles of CreateDcPen.
enum PenStyle : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5 };

// Text alignment flags of TextAlign_Set: the reference point of TextOut is the text's left, right
// or centre, and its top, bottom or baseline.
enum TextAlignFlag : int {
  TA_LEFT = 0, TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8, TA_BASELINE = 24
};

class clsDc {
 public:
  clsDc() = default;
  ~clsDc();  // releases everything still in force, in a fixed order
  clsDc(const clsDc&) = delete;
  clsDc& operator=(const clsDc&) = delete;

  bool bDcCreated = false;        // the surface exists
  bool bSelectedPicture = false;  // a caller's picture is selected
  bool bBitmapCreated = false;    // a bitmap made by CreateBitmap is selected
  bool bFontSelected = false;     // a font made by SelectFont is selected
  bool bColourSelected = false;   // a text colour set by SelectForeColour is in force
  bool bTextAlignSet = false;     // an alignment set by TextAlign_Set is in force
  QImage hBitmap;                 // the bitmap made by CreateBitmap; null when none or when it failed
  int32_t FontAngle = 0;          // kept for users; the surface itself never reads it
  int32_t bmpWidth = 0;           // size of the bitmap last created or selected
  int32_t bmpHeight = 0;

  // Makes a black bitmap and selects it. Allocation mode gives a 32-bit screen-format bitmap
  // whatever the depth; otherwise the bitmap has the depth asked for (32, 24, 16, 8 or 1).
  // Failures are shown ("Error! CreateDIBitmap failed!" / "Error! CreateDIBSection failed! " + code);
  // the flag is set all the same, with hBitmap null and both sizes 0.
  void CreateBitmap(int32_t Width, int32_t Height, int nBitDepth, bool bMallocMode);
  void CreateDcBrush(uint32_t cColour);
  void CreateDC();
  void CreateDcPen(int nPenStyle, uint32_t cColour);
  void DeleteBrush();
  void DeletePen();
  void EraseBitmap();
  void EraseDC();
  void FillDc(uint32_t cColour);  // the whole bitmap on the surface
  void TextAlign_Set(int nTextAlign);
  void TextAlign_Restore();
  void UnselectForeColour();
  // The font's face (first 31 characters), its point size rounded half to even and turned into a
  // character height at 96 pixels per inch, its weight, italic, underline and strikeout; the
  // escapement turns the text (tenths of a degree, anticlockwise).
  void SelectFont(const QFont* fPreSetFont, int Escapement = 0, int Orientation = 0);
  void ReSelectFont(const QFont* fPreSetFont, int Escapement = 0, int Orientation = 0);
  void SelectPicture(QImage* hPicture);
  void SelectForeColour(uint32_t cColour);
  void UnselectFont();
  void UnselectPicture();

  // The bitmap drawing goes to (the created bitmap or the selected picture): what other drawing
  // code copies from and to. Null while the surface does not exist or holds no bitmap.
  QImage* hDc();
  const QImage* hDc() const;

  // The platform's character height for a point size: round(points) * 96 / 72, rounded.
  static int FontPixelHeight(double points);

  // Drawing with what is selected. Rectangle outlines with the pen and fills with the brush the
  // pixels left..right-1 by top..bottom-1; TextOut puts the text's reference point (the text
  // alignment) at (x, y) in the text colour.
  void Rectangle(int left, int top, int right, int bottom);
  void TextOut(int x, int y, const QString& text);
  QSize TextExtent(const QString& text) const;
  // Any other drawing: a painter on the bitmap set up with the surface's pen, brush and font,
  // smooth stretching and a transparent background. Does nothing without a bitmap.
  void Paint(const std::function<void(QPainter&)>& draw);

  int TextAlignment() const { return textAlign_; }
  uint32_t ForeColour() const { return textColour_; }
  QFont CurrentFont() const;

 private:
  void SelectBitmap(QImage* bitmap);
  QPen CurrentPen() const;

  QImage* selected_ = nullptr;  // one slot: the created bitmap or the caller's picture
  std::optional<QFont> font_;  // the font made by SelectFont; the application's font otherwise
  int escapement_ = 0;
  int orientation_ = 0;
  uint32_t textColour_ = 0;
  uint32_t displacedColour_ = 0;
  int textAlign_ = TA_LEFT | TA_TOP;
  int displacedAlign_ = 0;
  std::optional<QPen> pen_;
  std::optional<QBrush> brush_;
};

}  // namespace tessaron
