#include "controls/ScrollBarStyle.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

#include "graphics/Colour.h"

namespace tessaron {

ScrollBarColours ScrollBarColoursOf(const SkinSettings& skin) {
  return {TranslateColour(static_cast<uint32_t>(skin.romList.blendColour)),
          TranslateColour(static_cast<uint32_t>(skin.selectionBackgroundColour)),
          TranslateColour(static_cast<uint32_t>(skin.listTextColour))};
}

void StyleScrollBar(QScrollBar* bar, const ScrollBarColours& c) {
  static QStyle* fusion = QStyleFactory::create("Fusion");
  QPalette p = bar->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Window, c.track);
    p.setColor(group, QPalette::Base, c.track);
    p.setColor(group, QPalette::Button, c.handle);
    p.setColor(group, QPalette::Light, c.handle.lighter(130));
    p.setColor(group, QPalette::Midlight, c.handle.lighter(115));
    p.setColor(group, QPalette::Mid, c.track.lighter(150));
    p.setColor(group, QPalette::Dark, c.track.darker(150));
    p.setColor(group, QPalette::Shadow, Qt::black);
    p.setColor(group, QPalette::WindowText, c.ink);
    p.setColor(group, QPalette::ButtonText, c.ink);
    p.setColor(group, QPalette::Highlight, c.handle.lighter(130));
  }
  bar->setStyle(fusion);
  bar->setPalette(p);
}

}  // namespace tessaron
