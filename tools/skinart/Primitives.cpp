/*
 * Paints the shared pieces of the skin artwork with QPainter: gradients, bevels, engraved wells,
 * glows, the emblem and metallic titles. PaintBackdrop fills a whole QImage and then passes it to
 * ApplySlate for texture. Apart from TitleWidth, the other public functions draw onto a painter
 * the caller holds, so a picture is built by painting the backdrop first and layering the rest
 * over it. Functions that change the transform, clip or render hints wrap them in save and
 * restore, while several others leave behind the pen or brush they set.
 */
#include "Primitives.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "Noise.h"

namespace skinart {
namespace {

// Takes the colour by value, so a palette constant passed in keeps its own alpha.
QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

void FillVerticalGradient(QPainter& p, const QRectF& r, QColor top, QColor bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.fillRect(r, g);
}

void PaintRadial(QPainter& p, const QRectF& area, QPointF centre, double radius, QColor inner, QColor outer) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, inner);
    g.setColorAt(1.0, outer);
    p.fillRect(area, g);
}

void PaintVignette(QPainter& p, const QRectF& all) {
    // Elliptical: scale a circle gradient to the picture's aspect ratio.
    p.save();
    p.translate(all.center());
    p.scale(all.width() / all.height(), 1.0);
    // Scaling x by width/height turns this circle into an ellipse fitted to the picture: at
    // 604x454 the radius is about 354 px vertically and 472 px horizontally, clear out to 55% of
    // it and reaching alpha 90 at the rim.
    QRadialGradient g(QPointF(0, 0), all.height() * 0.78);
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, 90));
    const double w = all.height() * 2;
    // In scaled coordinates the picture spans only ±height/2 across, so a square of ±2·height
    // covers it, and the gradient's padding keeps the corners beyond the radius at full darkness.
    p.fillRect(QRectF(-w, -w, 2 * w, 2 * w), g);
    p.restore();
}

QFont TitleFont(double pixelSize, double letterSpacing, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // setPixelSize takes an int, so sizes snap to whole pixels: 12.5 rounds to 13, and a caller
    // stepping down by 0.5 sees the width change only at every second step.
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// One tile of the emblem in the rotated frame: a rounded square with a lit top edge.
void PaintTile(QPainter& p, const QRectF& r, QColor base) {
    // Under the emblem's 45° rotation the tile's top-left corner points straight up, so the light
    // part of this diagonal falls on the tile's top corner.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, base.lighter(150));
    g.setColorAt(0.55, base);
    g.setColorAt(1.0, base.darker(170));
    const double radius = r.width() * 0.14;
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(Qt::NoBrush);
    // The rim is at least 0.6 px wide, so small tiles keep a visible lit edge.
    p.setPen(QPen(WithAlpha(Qt::white, 70), std::max(0.6, r.width() * 0.06)));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace

void PaintBackdrop(QImage& img, std::uint32_t seed, QPointF lightCentre, double lightStrength) {
    const QRectF all(img.rect());
    {
        // The painter lives in this block so it has ended before ApplySlate works on the image.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        FillVerticalGradient(p, all, palette::kDeepTop, palette::kDeepBottom);
        // lightCentre is a fraction of the size: (0.28, 0.08) on 604x454 puts the light at about
        // (169, 36). Strength scales the alpha, so 1.6 gives 112 instead of 70.
        const QPointF c(all.width() * lightCentre.x(), all.height() * lightCentre.y());
        const int a = int(std::lround(70 * lightStrength));
        PaintRadial(p, all, c, std::max(all.width(), all.height()) * 0.7, QColor(0x4a, 0x66, 0x94, a),
                    QColor(0x4a, 0x66, 0x94, 0));
        PaintVignette(p, all);
    }
    ApplySlate(img, SlateTexture{seed, 110.0, 26.0, 0.07});
}

void PaintRaisedBand(QPainter& p, const QRect& band) {
    const QRectF r(band);
    FillVerticalGradient(p, r, WithAlpha(palette::kBandTop, 235), WithAlpha(palette::kBandBottom, 235));
    // Sheen on the upper half, as if the band were a slightly curved plate.
    FillVerticalGradient(p, QRectF(r.left(), r.top(), r.width(), r.height() * 0.5), QColor(255, 255, 255, 16),
                         QColor(255, 255, 255, 0));
    // The two highlight rows and the shadow row lie inside the band. The 6 px fading shadow lies
    // just below it: for a band at top 0 with height 24, that is rows 24–29.
    const int last = band.bottom();  // last row inside the band
    p.fillRect(QRect(band.left(), band.top(), band.width(), 1), WithAlpha(palette::kHighlight, 90));
    p.fillRect(QRect(band.left(), last - 1, band.width(), 1), WithAlpha(palette::kHighlight, 45));
    p.fillRect(QRect(band.left(), last, band.width(), 1), WithAlpha(palette::kShadow, 200));
    FillVerticalGradient(p, QRectF(band.left(), last + 1, band.width(), 6), QColor(0, 0, 0, 70), QColor(0, 0, 0, 0));
}

void PaintWell(QPainter& p, const QRect& r) {
    const QRectF f(r);
    // A faint shadow around the well makes it read as cut into the surface.
    p.setPen(Qt::NoPen);
    // Two rings, 3 px and 2 px out, overlap near the well, so the shadow darkens toward the edge.
    // The glass fill then covers the part of them inside r.
    for (int i = 3; i >= 2; --i) {
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawRoundedRect(f.adjusted(-i, -i, i, i), i + 1, i + 1);
    }
    FillVerticalGradient(p, f, palette::kGlassTop, palette::kGlassBottom);
    // Glass sheen: a faint lighter wash in the upper part, falling off smoothly.
    FillVerticalGradient(p, QRectF(f.left(), f.top(), f.width(), std::min(f.height() * 0.45, 60.0)),
                         QColor(0x6a, 0x8c, 0xc0, 22), QColor(0x6a, 0x8c, 0xc0, 0));
    // Inner shadow along the top and left edges.
    FillVerticalGradient(p, QRectF(f.left(), f.top(), f.width(), 3), QColor(0, 0, 0, 90), QColor(0, 0, 0, 0));
    QLinearGradient left(f.topLeft(), f.topLeft() + QPointF(3, 0));
    left.setColorAt(0.0, QColor(0, 0, 0, 70));
    left.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(f.left(), f.top(), 3, f.height()), left);
    // Engraved rim one pixel outside: dark above and left, lit below and right.
    const QRectF rim = f.adjusted(-1, -1, 1, 1);
    p.fillRect(QRectF(rim.left(), rim.top(), rim.width(), 1), WithAlpha(palette::kShadow, 230));
    p.fillRect(QRectF(rim.left(), rim.top(), 1, rim.height()), WithAlpha(palette::kShadow, 200));
    p.fillRect(QRectF(rim.left() + 1, rim.bottom() - 1, rim.width() - 1, 1), WithAlpha(palette::kHighlight, 95));
    p.fillRect(QRectF(rim.right() - 1, rim.top() + 1, 1, rim.height() - 1), WithAlpha(palette::kHighlight, 70));
}

void PaintWellCaption(QPainter& p, const QRect& r) {
    const QRectF f(r);
    FillVerticalGradient(p, f, QColor(0x2c, 0x3e, 0x5c, 150), QColor(0x16, 0x22, 0x36, 110));
    p.fillRect(QRectF(f.left(), f.top(), f.width(), 1), QColor(0x9a, 0xb6, 0xe0, 40));
}

void PaintGrooveVertical(QPainter& p, int x, int top, int bottom) {
    // The groove covers rows top up to bottom−1, dark at x and lit at x+1.
    p.fillRect(QRect(x, top, 1, bottom - top), WithAlpha(palette::kShadow, 220));
    p.fillRect(QRect(x + 1, top, 1, bottom - top), WithAlpha(palette::kHighlight, 40));
}

void PaintGrooveHorizontal(QPainter& p, int y, int left, int right) {
    p.fillRect(QRect(left, y, right - left, 1), WithAlpha(palette::kShadow, 220));
    p.fillRect(QRect(left, y + 1, right - left, 1), WithAlpha(palette::kHighlight, 40));
}

// The pen is reset to NoPen at the end, so later brush fills on the same painter draw no outline.
void PaintAccentRule(QPainter& p, QLineF line, QColor colour, int peakAlpha) {
    QLinearGradient g(line.p1(), line.p2());
    g.setColorAt(0.0, WithAlpha(colour, 0));
    g.setColorAt(0.5, WithAlpha(colour, peakAlpha));
    g.setColorAt(1.0, WithAlpha(colour, 0));
    p.setPen(QPen(QBrush(g), 1.0));
    p.drawLine(line);
    p.setPen(Qt::NoPen);
}

void PaintGlow(QPainter& p, const QRectF& r, QColor colour, int peakAlpha, double spread) {
    p.save();
    p.translate(r.center());
    p.scale(r.width() / r.height(), 1.0);
    // Example from PaintEmblem: a 54x54 rect with spread 1.5 gives a radius of 40.5. Alpha is full
    // at the centre, a third at 45% of the radius and zero at the edge.
    const double radius = r.height() * 0.5 * spread;
    QRadialGradient g(QPointF(0, 0), radius);
    g.setColorAt(0.0, WithAlpha(colour, peakAlpha));
    g.setColorAt(0.45, WithAlpha(colour, peakAlpha / 3));
    g.setColorAt(1.0, WithAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.restore();
}

void PaintHalo(QPainter& p, const QRect& r, QColor colour, int peakAlpha, int reach) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Stacked translucent rounded rectangles, kept outside r: each ring adds a little, so light builds toward r.
    QPainterPath outside;
    outside.addRect(QRectF(r).adjusted(-reach - 4, -reach - 4, reach + 4, reach + 4));
    QPainterPath inside;
    inside.addRect(QRectF(r));
    // The clip reaches 4 px past reach and cuts out r, so the rings light only the surround and
    // never tint the key face. Inside r the wash below is the only light.
    p.setClipPath(outside.subtracted(inside));
    for (int i = reach; i >= 1; --i) {
        // Rings are drawn from the largest in, so every ring overlaps at r and light builds there.
        // With reach 9 and peak 160, the innermost ring alone has alpha 35 and the outermost
        // rounds to 0.
        const double closeness = double(reach - i + 1) / reach;
        p.setBrush(WithAlpha(colour, int(std::lround(peakAlpha * 0.22 * closeness * closeness))));
        p.drawRoundedRect(QRectF(r).adjusted(-i, -i, i, i), i + 2, i + 2);
    }
    p.setClipping(false);
    // Brightest at the bottom centre, as if lit from beneath the key.
    const QRectF f(r);
    QRadialGradient wash(QPointF(f.center().x(), f.bottom()), f.width() * 0.65);
    // Kept weaker than the halo: the program darkens the button face, so this only warms it.
    wash.setColorAt(0.0, WithAlpha(colour.lighter(125), peakAlpha * 11 / 20));
    wash.setColorAt(1.0, WithAlpha(colour, peakAlpha / 6));
    p.fillRect(r, wash);
    p.restore();
}

void PaintMosaic(QPainter& p, const QRectF& area, QPointF centre, double radius, double tile, std::uint32_t seed) {
    Rng rng(seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(area);
    p.translate(centre);
    p.rotate(45);
    p.setPen(Qt::NoPen);
    // Example: radius 150 and tile 14 give n = 12, a 25x25 grid that the 45° rotation turns into
    // diamonds.
    const int n = int(std::ceil(radius / tile)) + 1;
    for (int j = -n; j <= n; ++j) {
        for (int i = -n; i <= n; ++i) {
            const QPointF c((i + 0.5) * tile, (j + 0.5) * tile);
            const double fade = 1.0 - std::hypot(c.x(), c.y()) / radius;
            // A value is drawn for every cell before the fade test, so skipping a faded cell does
            // not change the values the remaining cells get.
            const double jitter = rng.Unit();
            if (fade <= 0) continue;
            const QColor base = jitter < 0.12 ? palette::kCyan : palette::kSteel;
            // Values below 0.12 pick cyan. Alpha falls with the square of the fade and spans 16 to
            // 50 at the centre.
            p.setBrush(WithAlpha(base, int(std::lround(fade * fade * (16 + 34 * jitter)))));
            p.drawRect(QRectF(c.x() - tile * 0.42, c.y() - tile * 0.42, tile * 0.84, tile * 0.84));
        }
    }
    p.restore();
}

void PaintInsetFrame(QPainter& p, const QRect& r) {
    PaintGrooveHorizontal(p, r.top(), r.left(), r.right() + 1);
    PaintGrooveHorizontal(p, r.bottom(), r.left(), r.right() + 1);
    PaintGrooveVertical(p, r.left(), r.top(), r.bottom() + 1);
    PaintGrooveVertical(p, r.right(), r.top(), r.bottom() + 1);
}

void PaintEmblem(QPainter& p, QPointF centre, double size) {
    PaintGlow(p, QRectF(centre.x() - size * 0.5, centre.y() - size * 0.5, size, size), palette::kCyan, 45, 1.5);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(centre);
    p.rotate(45);
    // Example: size 54 gives side 38.2, gap 3.4 and tile 17.4, so two tiles and the gap fill the
    // side exactly.
    const double side = size / std::sqrt(2.0);  // the diamond's square before rotation
    const double gap = std::max(1.0, side * 0.09);
    const double t = (side - gap) / 2;
    const double o = -side / 2;
    PaintTile(p, QRectF(o, o, t, t), palette::kCyan.darker(115));             // top
    PaintTile(p, QRectF(o + t + gap, o, t, t), palette::kSteel);              // right
    PaintTile(p, QRectF(o, o + t + gap, t, t), palette::kSteel.darker(135));  // left
    PaintTile(p, QRectF(o + t + gap, o + t + gap, t, t), palette::kAmber);    // bottom
    p.restore();
}

double TitleWidth(double pixelSize, const QString& text, double letterSpacing, bool bold) {
    // The spacing after the last letter is not part of the visible width.
    return QFontMetricsF(TitleFont(pixelSize, letterSpacing, bold)).horizontalAdvance(text) - letterSpacing;
}

QRectF PaintTitle(QPainter& p, QPointF baseline, double pixelSize, const QString& text, double letterSpacing,
                  bool bold) {
    QPainterPath path;
    path.addText(baseline, TitleFont(pixelSize, letterSpacing, bold), text);
    const QRectF box = path.boundingRect();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    // The shadow is the same outline, filled dark and shifted down by at least one pixel: about
    // 2.4 px at 34 px type.
    p.drawPath(path.translated(0, std::max(1.0, pixelSize / 14)));
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0.0, palette::kTitleTop);
    g.setColorAt(1.0, palette::kTitleBottom);
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
    // The box is the outline's bounds at the baseline, without the shadow's offset.
    return box;
}

void PaintWindowEdge(QPainter& p, const QRect& all) {
    p.fillRect(QRect(all.left(), all.top(), all.width(), 1), WithAlpha(palette::kHighlight, 110));
    p.fillRect(QRect(all.left(), all.top(), 1, all.height()), WithAlpha(palette::kHighlight, 80));
    // The shadow edges are painted after the lit ones, so the top-right and bottom-left corner
    // pixels end up dark.
    p.fillRect(QRect(all.left(), all.bottom(), all.width(), 1), WithAlpha(palette::kShadow, 255));
    p.fillRect(QRect(all.right(), all.top(), 1, all.height()), WithAlpha(palette::kShadow, 255));
}

}  // namespace skinart
