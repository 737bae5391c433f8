/*
 * Paints a mock main window over a background image and lays several pictures out on one grey
 * sheet. MockMainWindow converts the background to RGB32 first, then darkens each panel's
 * rectangle directly in the pixels. It draws captions, list rows and texts with a QPainter on the
 * same image. PreviewSheet places the pictures left to right and wraps to a new row when the next
 * one would pass the sheet's width.
 */
#include "Preview.h"

#include <algorithm>

#include <QFont>
#include <QPainter>

namespace skinart {
namespace {

// The program's darken: each channel times (255 - amount) / 255.
void Darken(QImage& img, const QRect& r, int amount) {
    // Clipped to the image, so rectangles partly outside are safe to pass.
    const QRect c = r.intersected(img.rect());
    for (int y = c.top(); y <= c.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = c.left(); x <= c.right(); ++x) {
            const QRgb p = row[x];
            // Adding 127 rounds to nearest; at amount 160, channel 255 becomes (255 * 95 + 127) /
            // 255 = 95.
            const auto f = [amount](int v) { return (v * (255 - amount) + 127) / 255; };
            row[x] = qRgb(f(qRed(p)), f(qGreen(p)), f(qBlue(p)));
        }
    }
}

void MockButtonFace(QImage& img, QPainter& p, const MockButton& b) {
    // The face is darkened first, then light top and left edges and dark bottom and right edges
    // give a raised look.
    Darken(img, b.rect, 160);
    p.setPen(QColor(255, 255, 255, 90));
    p.drawLine(b.rect.topLeft(), b.rect.topRight());
    p.drawLine(b.rect.topLeft(), b.rect.bottomLeft());
    p.setPen(QColor(0, 0, 0, 200));
    p.drawLine(b.rect.bottomLeft(), b.rect.bottomRight());
    p.drawLine(b.rect.topRight(), b.rect.bottomRight());
    p.setPen(Qt::white);
    p.drawText(b.rect, Qt::AlignCenter, b.caption);
}

void MockList(QImage& img, QPainter& p, const QRect& list) {
    Darken(img, list, 60);
    const char* names[] = {"Asteroid Belt Patrol", "Bubble Harbour", "Canyon Racer II", "Dungeon Delve",
                           "Eclipse Squadron", "Frog Crossing Deluxe", "Galaxy Miner", "Harbour Heist",
                           "Iron Knight (set 2)", "Jungle Vine Jump", "Kite Fighters", "Lunar Lander Pro"};
    int y = list.top();
    // Rows are 18 pixels, drawn only while a whole row fits, and never more than 40.
    for (int i = 0; y + 18 <= list.bottom() && i < 40; ++i, y += 18) {
        const QRect row(list.left(), y, list.width(), 18);
        // Row 4 stands for the selected entry; among the others every third row is coloured
        // differently.
        if (i == 4) p.fillRect(row, QColor(0x7a, 0x3a, 0x10));
        p.setPen(i == 4 ? QColor(Qt::white) : i % 3 == 0 ? QColor(0x60, 0xe0, 0xff) : QColor(0xd8, 0xd0, 0xc8));
        p.drawText(row.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, names[i % 12]);
    }
}

}  // namespace

QImage MockMainWindow(const QImage& background, const MockMainLayout& layout) {
    // RGB32 is required because Darken writes QRgb values straight into the scanlines.
    QImage img = background.convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    for (const MockButton& b : layout.buttons) MockButtonFace(img, p, b);
    MockList(img, p, layout.list);
    Darken(img, layout.romName, 70);
    p.setPen(QColor(0xd8, 0xd0, 0xc8));
    p.drawText(layout.romName, Qt::AlignCenter, QStringLiteral("Eclipse Squadron (World)"));
    Darken(img, layout.info, 25);
    p.drawText(layout.info.adjusted(12, 8, -12, -2), Qt::TextWordWrap,
               QStringLiteral("Manufacturer: Example Corp.\nYear: 1983\nPlayers: 2\n\nA calm paragraph of "
                              "information text, to judge how readable the panel stays."));
    p.setPen(Qt::white);
    p.drawText(layout.status, Qt::AlignCenter, QStringLiteral("Screenshot"));
    p.drawText(layout.ticker, Qt::AlignCenter, QStringLiteral("Welcome to Tessaron!"));
    return img;
}

QImage PreviewSheet(const std::vector<std::pair<QString, QImage>>& pictures) {
    const int gap = 12, sheetWidth = 1240;
    int x = gap, y = gap, rowHeight = 0;
    std::vector<QPoint> places;
    for (const auto& [name, img] : pictures) {
        // Wrapping keeps a gap at the right edge: two 604-wide pictures need 12 + 604 + 12 + 604 +
        // 12 = 1244 > 1240, so the second starts a new row.
        if (x + img.width() + gap > sheetWidth) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += img.width() + gap;
        rowHeight = std::max(rowHeight, img.height());
    }
    // The height comes from the last row's top plus its tallest picture and a gap.
    QImage sheet(sheetWidth, y + rowHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0x80, 0x80, 0x80));
    QPainter p(&sheet);
    for (size_t i = 0; i < pictures.size(); ++i) p.drawImage(places[i], pictures[i].second);
    return sheet;
}

}  // namespace skinart
