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
  int W, H;        // the panel
  int left, top;   // where the region starts in the picture
  int R, S;        // the region: the panel plus the shadow
  explicit ShadowGeometry(const PlaceholderRect& p)
      : W(RoundToInt(p.Width)), H(RoundToInt(p.Height)), left(RoundToInt(p.Left)), top(RoundToInt(p.Top)),
        R(RoundToInt(static_cast<double>(p.Width) + 7)), S(RoundToInt(static_cast<double>(p.Height) + 9)) {}
};

void Shadow(QImage& img, const QRect& block, float factor) {
  const ChannelTable t = ScaleTable(factor);
  ScaleBlock(img, block, t, t, t);
}

QImage CreateDropShadowBitmapAlpha(const QImage& picture, const PlaceholderRect& placeholder) {
  const ShadowGeometry g(placeholder);
  QImage dib = CutRegion(picture, g.left, g.top, g.R, g.S, QImage::Format_BGR888);
  if (dib.isNull()) return ReportSubBitmap(dib);
  // The panel is the region's top S - 9 rows, which are rows 9 and up counted from the bottom.
  if (const auto what = DeriveAlphaEffect(kUniformLevel, 0, -1))
    ApplyPixelEffect(dib, 0, 0, RoundToInt(static_cast<double>(placeholder.Width) * 3), g.S - 9, dib, 0, 9, what->effect,
            what->amount);
  Shadow(dib, QRect(6, g.S - 10, g.W - 6, 10), kUniformShadow);
  Shadow(dib, QRect(g.W, g.S - 1 - g.H, 7, g.H + 1), kUniformShadow);
  return dib;
}

QImage CreateDropShadowBitmapScaled(const QImage& picture, const PlaceholderRect& placeholder, float shadowFactor,
                                    float redFactor, float blueFactor, float greenFactor) {
  const ShadowGeometry g(placeholder);
  QImage img = CutRegion(picture, g.left, g.top, g.R, g.S, QImage::Format_RGB32);
  if (img.isNull()) return ReportSubBitmap(img);
  const int lastPanelColumn = RoundToInt(static_cast<double>(placeholder.Width) - 1);
  Shadow(img, QRect(6, g.S - 10, lastPanelColumn - 6, 10), shadowFactor);
  Shadow(img, QRect(g.W - 1, g.S - 1 - g.H, g.R - g.W + 1, g.H + 1), shadowFactor);
  ScaleBlock(img, QRect(0, 0, lastPanelColumn + 1, g.S - 9), ScaleTable(redFactor), ScaleTable(greenFactor),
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
