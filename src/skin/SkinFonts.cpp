#include "skin/SkinFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>

#include "shell/Numbers.h"

namespace tessaron {

namespace {
constexpr int kLargestFontPixels = 4096;
}  // namespace

void RegisterSkinFonts() {
  // The static flag makes later calls return at once, so the family list is read only on the
  // first.
  static bool done = false;
  if (done) return;
  done = true;
  const QStringList have = QFontDatabase::families();
  const struct { const char* family; const char* file; } wanted[] = {
      {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf"},
      {"Tahoma", "/usr/share/wine/fonts/tahomabd.ttf"},
      {"Marlett", "/usr/share/wine/fonts/marlett.ttf"},
  };
  for (const auto& w : wanted)
    if (!have.contains(w.family, Qt::CaseInsensitive)) QFontDatabase::addApplicationFont(w.file);
}

QFont FontFromTemplate(const FontTemplate& t) {
  QFont f(QString::fromStdString(t.fontName));
  // A skin may give any number as the size; one no font can have falls back to the smallest.
  const int px = RoundToInt32(RoundHalfEven(t.fontSize) * 96.0 / 72.0).value_or(1);
  // Sizes of zero or below become 1 pixel; larger ones stop at 4096.
  f.setPixelSize(px > 0 ? std::min(px, kLargestFontPixels) : 1);
  // Weights outside 1..1000 keep the face's own; setBold afterwards overrides any lighter weight.
  if (t.fontWeight > 0 && t.fontWeight <= 1000) f.setWeight(static_cast<QFont::Weight>(t.fontWeight));
  if (t.fontBold) f.setBold(true);
  f.setItalic(t.fontItalic);
  f.setStrikeOut(t.fontStrike);
  f.setUnderline(t.fontUnderline);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QFont FixedPitchFont(const QFont& font) {
  if (QFontInfo(font).fixedPitch()) return font;
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The size keeps the unit the original font was set in: pixels when it has a pixel size, else
  // points.
  if (font.pixelSize() > 0) fixed.setPixelSize(font.pixelSize());
  else fixed.setPointSizeF(font.pointSizeF());
  return fixed;
}

QFont MarlettFont(int pixelSize) {
  QFont f("Marlett");
  f.setPixelSize(pixelSize);
  return f;
}

}  // namespace tessaron
