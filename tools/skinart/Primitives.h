// Drawing pieces shared by every window of the default skin. Everything is drawn in code so the
// artwork can be regenerated, tuned and reviewed like any other source.
#pragma once

#include <cstdint>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace skinart {

namespace palette {
inline const QColor kDeepTop{0x26, 0x34, 0x4c};
inline const QColor kDeepBottom{0x11, 0x18, 0x25};
inline const QColor kBandTop{0x2f, 0x3f, 0x5a};
inline const QColor kBandBottom{0x18, 0x22, 0x33};
inline const QColor kHighlight{0x7e, 0x96, 0xba};
inline const QColor kShadow{0x02, 0x04, 0x08};
inline const QColor kGlassTop{0x12, 0x1d, 0x30};
inline const QColor kGlassBottom{0x08, 0x0e, 0x18};
inline const QColor kCyan{0x60, 0xe0, 0xff};
inline const QColor kSteel{0x3f, 0x79, 0xb4};
inline const QColor kAmber{0xe8, 0x8c, 0x3c};
inline const QColor kTitleTop{0xf4, 0xf7, 0xff};
inline const QColor kTitleBottom{0xa4, 0xb9, 0xdb};
}  // namespace palette

// Dark gradient with a soft light from lightCentre (fractions of the size), a vignette and the
// slate texture: the whole picture is filled.
void PaintBackdrop(QImage& img, std::uint32_t seed, QPointF lightCentre, double lightStrength = 1.0);

// A raised strip, lit from above, casting a short shadow below: used for window headers.
void PaintRaisedBand(QPainter& p, const QRect& band);

// An engraved frame just outside r with a smooth dark glass interior. The program darkens the
// interior further and draws text on it, so it must stay plain.
void PaintWell(QPainter& p, const QRect& r);

// A slightly lighter strip inside a well, for captions that sit on top of a panel.
void PaintWellCaption(QPainter& p, const QRect& r);

// A one-pixel engraved line (dark then light) separating two parts of a well.
void PaintGrooveVertical(QPainter& p, int x, int top, int bottom);
void PaintGrooveHorizontal(QPainter& p, int y, int left, int right);

// A hairline that fades out at both ends.
void PaintAccentRule(QPainter& p, QLineF line, QColor colour, int peakAlpha);

// A soft elliptical glow of colour centred on r, reaching spread times its size.
void PaintGlow(QPainter& p, const QRectF& r, QColor colour, int peakAlpha, double spread);

// Light spilling out around r, as from a backlit key, and a warm wash inside it.
void PaintHalo(QPainter& p, const QRect& r, QColor colour, int peakAlpha, int reach);

// A field of faint mosaic tiles (a diamond grid) around centre, fading out at radius.
void PaintMosaic(QPainter& p, const QRectF& area, QPointF centre, double radius, double tile, std::uint32_t seed);

// An engraved rectangle outline, for framing a window's body.
void PaintInsetFrame(QPainter& p, const QRect& r);

// The emblem: four mosaic tiles forming a diamond whose corner-to-corner height is size.
void PaintEmblem(QPainter& p, QPointF centre, double size);

// Lettering with a cool metallic fill and a drop shadow; returns the painted box.
QRectF PaintTitle(QPainter& p, QPointF baseline, double pixelSize, const QString& text,
                  double letterSpacing, bool bold = true);

// Width the title would take, for centring and fitting.
double TitleWidth(double pixelSize, const QString& text, double letterSpacing, bool bold = true);

// A bevel around the whole picture, since the windows have no frame of their own.
void PaintWindowEdge(QPainter& p, const QRect& all);

}  // namespace skinart
