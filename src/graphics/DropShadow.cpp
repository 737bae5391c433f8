// Raised panels: the piece of the background under a placeholder, lit up, with a shadow seven
// pixels to the right and nine pixels below.
#include <QRect>

#include "graphics/PixelEffect.h"
#include "graphics/PixelLoops.h"
#include "graphics/PictureEffects.h"
#include "graphics/PictureEffectsInternal.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {

constexpr float kUniformShadow = 0.8f;
constexpr float kUniformLevel = 1.4f;

// The placeholder's numbers as both paths use them.
struct ShadowGeometry {
  int w, h;        // the panel
  int left, top;   // where the region starts in the picture
  int r, s;        // the region: the panel plus the shadow
  explicit ShadowGeometry(const PlaceholderRect& p)
      : w(RoundToInt(p.width)), h(RoundToInt(p.height)), left(RoundToInt(p.left)), top(RoundToInt(p.top)),
        r(RoundToInt(static_cast<double>(p.width) + 7)), s(RoundToInt(static_cast<double>(p.height) + 9)) {}
};

void Shadow(QImage& img, const QRect& block, float factor) {
  const ChannelTable t = ScaleTable(factor);
  ScaleBlock(img, block, t, t, t);
}

QImage CreateDropShadowBitmapAlpha(const QImage& picture, const PlaceholderRect& placeholder) {
  const ShadowGeometry g(placeholder);
  QImage dib = CutRegion(picture, g.left, g.top, g.r, g.s, QImage::Format_BGR888);
  if (dib.isNull()) return ReportSubBitmap(dib);
  // The panel is the region's top S - 9 rows, which are rows 9 and up counted from the bottom.
  if (const auto what = DeriveAlphaEffect(kUniformLevel, 0, -1))
    ApplyPixelEffect(dib, 0, 0, RoundToInt(static_cast<double>(placeholder.width) * 3), g.s - 9, dib, 0, 9, what->effect,
            what->amount);
  Shadow(dib, QRect(6, g.s - 10, g.w - 6, 10), kUniformShadow);
  Shadow(dib, QRect(g.w, g.s - 1 - g.h, 7, g.h + 1), kUniformShadow);
  return dib;
}

QImage CreateDropShadowBitmapScaled(const QImage& picture, const PlaceholderRect& placeholder, float shadowFactor,
                                    float redFactor, float blueFactor, float greenFactor) {
  const ShadowGeometry g(placeholder);
  QImage img = CutRegion(picture, g.left, g.top, g.r, g.s, QImage::Format_RGB32);
  if (img.isNull()) return ReportSubBitmap(img);
  const int lastPanelColumn = RoundToInt(static_cast<double>(placeholder.width) - 1);
  Shadow(img, QRect(6, g.s - 10, lastPanelColumn - 6, 10), shadowFactor);
  Shadow(img, QRect(g.w - 1, g.s - 1 - g.h, g.r - g.w + 1, g.h + 1), shadowFactor);
  ScaleBlock(img, QRect(0, 0, lastPanelColumn + 1, g.s - 9), ScaleTable(redFactor), ScaleTable(greenFactor),
             ScaleTable(blueFactor));
  return img;
}

}  // namespace

QImage CutRaisedPanel(const QImage& picture, const PlaceholderRect& placeholder, float shadowFactor,
                              float factor1, float factor2, float factor3) {
  if (factor1 == factor2 && factor2 == factor3) return CreateDropShadowBitmapAlpha(picture, placeholder);
  return CreateDropShadowBitmapScaled(picture, placeholder, shadowFactor, factor1, factor2, factor3);
}

}  // namespace tessaron
