#pragma once
// A skinned control that draws in skin pixels, whatever size the window shows it at: its owner
// places it by the skin's rectangle and a zoom, it keeps its pictures at the screen's resolution
// (see graphics/ScaledSurfaces.h), and its painters and the pointer's positions are turned into
// skin pixels. A control placed by plain geometry has a zoom of 1: skin and window units agree.
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include "graphics/ScaledSurfaces.h"  // WindowRect, for the controls placed inside a scaled one

class QPainter;

namespace tessaron {

// The font a toolkit control inside a scaled control takes: zoom times as large.
QFont ZoomedFont(const QFont& font, double zoom);

class ScaledWidget : public QWidget {
 public:
  using QWidget::QWidget;

  // Shows the control over a rectangle of its parent's skin pixels, zoom window units to each.
  void Place(const QRect& skinRect, double zoom);
  double Zoom() const { return zoom_; }
  // Device pixels to a skin pixel: the zoom times the screen's device pixels to a window unit.
  double PixelRatio() const { return zoom_ * devicePixelRatioF(); }
  QSize SkinSize() const;
  // Where the control lies in its parent, in skin pixels.
  QRect SkinGeometry() const;
  int SkinWidth() const { return SkinSize().width(); }
  int SkinHeight() const { return SkinSize().height(); }

 protected:
  QPointF ToSkin(const QPointF& windowPoint) const { return windowPoint / zoom_; }
  QPoint ToWindow(const QPoint& skinPoint) const;
  // A black picture covering the control at the screen's resolution.
  QImage NewSurface(QImage::Format format = QImage::Format_RGB32) const;
  // The picture still covers the control at the screen's resolution (the control was neither
  // resized nor moved to another screen since it was made).
  bool SurfaceFits(const QImage& surface) const;
  // Paints picture over the whole control (black when there is none); the painter then draws in
  // skin pixels.
  void PaintSurface(QPainter& p, const QImage& picture) const;

 private:
  double zoom_ = 1.0;
};

}  // namespace tessaron
