#pragma once
// DrawingSurface: one off-screen drawing surface. Every object put into it (bitmap, font, pen, brush, text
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

// Pen styles of CreatePen.
enum PenStyle : int { kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenDashDot = 3, kPenDashDotDot = 4, kPenNone = 5 };

// Text alignment flags of SetTextAlign: the reference point of TextOut is the text's left, right
// or centre, and its top, bottom or baseline.
enum TextAlignFlag : int {
  kAlignLeft = 0, kAlignTop = 0, kAlignRight = 2, kAlignCentre = 6, kAlignBottom = 8, kAlignBaseline = 24
};

class DrawingSurface {
 public:
  DrawingSurface() = default;
  ~DrawingSurface();  // releases everything still in force, in a fixed order
  DrawingSurface(const DrawingSurface&) = delete;
  DrawingSurface& operator=(const DrawingSurface&) = delete;

  bool created = false;        // the surface exists
  bool pictureSelected = false;  // a caller's picture is selected
  bool bitmapCreated = false;    // a bitmap made by CreateBitmap is selected
  bool fontSelected = false;     // a font made by SelectFont is selected
  bool colourSelected = false;   // a text colour set by SelectForeColour is in force
  bool textAlignSet = false;     // an alignment set by SetTextAlign is in force
  QImage createdBitmap;                 // the bitmap made by CreateBitmap; null when none or when it failed
  int32_t fontAngle = 0;          // kept for users; the surface itself never reads it
  int32_t bitmapWidth = 0;           // size of the bitmap last created or selected
  int32_t bitmapHeight = 0;

  // Makes a black bitmap and selects it. Allocation mode gives a 32-bit screen-format bitmap
  // whatever the depth; otherwise the bitmap has the depth asked for (32, 24, 16, 8 or 1).
  // Failures are shown ("Error! CreateDIBitmap failed!" / "Error! CreateDIBSection failed! " + code);
  // the flag is set all the same, with createdBitmap null and both sizes 0.
  void CreateBitmap(int32_t width, int32_t height, int bitDepth, bool screenFormat);
  void CreateBrush(uint32_t colour);
  void Create();
  void CreatePen(int style, uint32_t colour);
  void DeleteBrush();
  void DeletePen();
  void DeleteBitmap();
  void Destroy();
  void Fill(uint32_t colour);  // the whole bitmap on the surface
  void SetTextAlign(int align);
  void RestoreTextAlign();
  void UnselectForeColour();
  // The font's face (first 31 characters), its point size rounded half to even and turned into a
  // character height at 96 pixels per inch, its weight, italic, underline and strikeout; the
  // escapement turns the text (tenths of a degree, anticlockwise).
  void SelectFont(const QFont* font, int escapement = 0, int orientation = 0);
  void ReSelectFont(const QFont* font, int escapement = 0, int orientation = 0);
  void SelectPicture(QImage* picture);
  void SelectForeColour(uint32_t colour);
  void UnselectFont();
  void UnselectPicture();

  // The bitmap drawing goes to (the created bitmap or the selected picture): what other drawing
  // code copies from and to. Null while the surface does not exist or holds no bitmap.
  QImage* Target();
  const QImage* Target() const;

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
  int textAlign_ = kAlignLeft | kAlignTop;
  int displacedAlign_ = 0;
  std::optional<QPen> pen_;
  std::optional<QBrush> brush_;
};

}  // namespace tessaron
