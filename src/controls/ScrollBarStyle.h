#pragma once
// Scroll bars drawn in a skin's colours: the toolkit's own are light and stand out on the dark
// skins beside the lists and texts they scroll.
#include <QColor>

#include "skin/SkinSettings.h"

class QScrollBar;

namespace tessaron {

struct ScrollBarColours {
  QColor track;   // the groove and the arrow buttons
  QColor handle;  // the part that is dragged
  QColor ink;     // arrows and edges
};

// From the skin's list: the list panel's tint for the track, the selection's colour for the
// handle, the list's text colour for arrows and edges.
ScrollBarColours ScrollBarColoursOf(const SkinSettings& skin);

void StyleScrollBar(QScrollBar* bar, const ScrollBarColours& colours);

}  // namespace tessaron
