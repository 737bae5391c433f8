/*
 * Derives a scroll bar's track, handle and ink colours from the skin and writes them into every
 * palette group of the bar, giving it the Fusion style where that exists. The disabled group, used
 * when there is nothing to scroll, gets a lightened track for the handle and a faint ink.
 */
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
  // The style is created once and shared by every bar styled here; it is null when the factory has
  // no Fusion, so the bar then keeps its own style.
  static QStyle* fusion = QStyleFactory::create("Fusion");
  QPalette p = bar->palette();
  // A bar with nothing to scroll shows its handle in the track's colour and its arrows faint.
  const QColor faint = QColor::fromRgbF((c.ink.redF() + c.track.redF()) / 2, (c.ink.greenF() + c.track.greenF()) / 2,
                                        (c.ink.blueF() + c.track.blueF()) / 2);
  // Active and Inactive get the same colours, so the bar looks the same whether or not its window
  // has focus.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor handle = disabled ? c.track.lighter(140) : c.handle, ink = disabled ? faint : c.ink;
    p.setColor(group, QPalette::Window, c.track);
    p.setColor(group, QPalette::Base, c.track);
    p.setColor(group, QPalette::Button, handle);
    p.setColor(group, QPalette::Light, handle.lighter(130));
    p.setColor(group, QPalette::Midlight, handle.lighter(115));
    p.setColor(group, QPalette::Mid, c.track.lighter(150));
    p.setColor(group, QPalette::Dark, c.track.darker(150));
    p.setColor(group, QPalette::Shadow, Qt::black);
    p.setColor(group, QPalette::WindowText, ink);
    p.setColor(group, QPalette::ButtonText, ink);
    p.setColor(group, QPalette::Highlight, handle.lighter(130));
  }
  if (fusion) bar->setStyle(fusion);
  bar->setPalette(p);
}

}  // namespace tessaron
