#include "graphics/Colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace tessaron {

namespace {

// Desktop colour indexes in the order the system colour codes number them.
QPalette::ColorRole RoleOfSystemColour(uint32_t index, QPalette::ColorGroup& group) {
  group = QPalette::Active;
  switch (index) {
    case 5: return QPalette::Base;                 // window background
    case 7: case 8: return QPalette::WindowText;   // menu text, window text
    case 9: case 14: return QPalette::HighlightedText;  // caption text, highlighted text
    case 2: case 13: return QPalette::Highlight;   // active caption, highlight
    case 16: return QPalette::Dark;                // button shadow
    case 17: group = QPalette::Disabled; return QPalette::Text;  // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;               // button highlight
    case 21: return QPalette::Shadow;              // dark 3-D shadow
    case 22: return QPalette::Midlight;            // 3-D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Button;              // button face and every other surface colour
  }
}

}  // namespace

QColor TranslateColour(uint32_t colour) {
  if (colour & 0x80000000u) {
    QPalette::ColorGroup group;
    const QPalette::ColorRole role = RoleOfSystemColour(colour & 0xFFu, group);
    return QGuiApplication::palette().color(group, role);
  }
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

uint32_t ColourValue(const QColor& colour) {
  return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
         (static_cast<uint32_t>(colour.blue()) << 16);
}

}  // namespace tessaron
