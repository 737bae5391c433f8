// A review sheet for the generated pictures; nothing here ends up in the skin.
#pragma once

#include <utility>
#include <vector>

#include <QImage>
#include <QRect>
#include <QString>

namespace skinart {

struct MockButton {
    QRect rect;
    QString caption;
};

struct MockMainLayout {
    std::vector<MockButton> buttons;
    QRect list, romName, status, info, ticker;
};

// The main picture roughly as the program shows it: see-through buttons darkened with a bevel,
// panels darkened with sample text, so contrast and readability can be judged.
QImage MockMainWindow(const QImage& background, const MockMainLayout& layout);

// All pictures laid out on one grey sheet.
QImage PreviewSheet(const std::vector<std::pair<QString, QImage>>& pictures);

}  // namespace skinart
