/*
 * Converts between skin pixels and window units with the zoom that Place sets. Geometry is divided
 * by the zoom and points are multiplied by it, with rounding. The surfaces are sized from SkinSize
 * and PixelRatio, so they follow both the zoom and the screen.
 */
#include "controls/ScaledWidget.h"

#include <QPainter>

#include <algorithm>

#include "graphics/ScaledSurfaces.h"
#include "shell/Numbers.h"

namespace tessaron {

QFont ZoomedFont(const QFont& font, double zoom) {
  QFont zoomed = font;
  // A pixel-sized font keeps whole pixels and at least 1, while a point-sized one is scaled
  // exactly.
  if (font.pixelSize() > 0) zoomed.setPixelSize(std::max(1, RoundToInt(font.pixelSize() * zoom)));
  else zoomed.setPointSizeF(font.pointSizeF() * zoom);
  return zoomed;
}

void ScaledWidget::Place(const QRect& skinRect, double zoom) {
  zoom_ = zoom;
  setGeometry(WindowRect(skinRect, zoom));
}

// Window sizes are skin sizes times the zoom, rounded; at a zoom of one or more dividing again
// gives back the skin's own numbers.
QSize ScaledWidget::SkinSize() const { return QSize(RoundToInt(width() / zoom_), RoundToInt(height() / zoom_)); }

// At zoom 1.5, a control at x 150 and 300 units wide gives skin x 100 and width 200.
QRect ScaledWidget::SkinGeometry() const {
  return QRect(QPoint(RoundToInt(x() / zoom_), RoundToInt(y() / zoom_)), SkinSize());
}

QPoint ScaledWidget::ToWindow(const QPoint& skinPoint) const {
  return QPoint(RoundToInt(skinPoint.x() * zoom_), RoundToInt(skinPoint.y() * zoom_));
}

QImage ScaledWidget::NewSurface(QImage::Format format) const {
  return tessaron::NewSurface(SkinSize(), PixelRatio(), format);
}

bool ScaledWidget::SurfaceFits(const QImage& surface) const {
  return surface.size() == SurfacePixels(SkinSize(), PixelRatio()) && surface.devicePixelRatio() == PixelRatio();
}

void ScaledWidget::PaintSurface(QPainter& p, const QImage& picture) const {
  if (picture.isNull()) p.fillRect(rect(), Qt::black);
  else p.drawImage(QRectF(rect()), picture);
  // The picture fills the window rectangle first; only later drawing is scaled into skin pixels.
  p.scale(zoom_, zoom_);
}

}  // namespace tessaron
