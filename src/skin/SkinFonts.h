#pragma once
// The skin's four font templates as fonts, and the fonts the skins are designed with.
#include <QFont>

#include "skin/SkinSettings.h"

namespace tessaron {

// Makes Tahoma and Marlett known to the toolkit when the system's font configuration lacks them
// (Debian keeps Wine's copies outside it). Arial and Courier New resolve to their metric twins.
void RegisterSkinFonts();

// The font of a template: its face, its point size as a character height at 96 dpi (the size
// rounded half to even first), weight and styles.
QFont FontFromTemplate(const FontTemplate& t);

// The font when its letters are all one width, else the system's fixed-width font at its size:
// columns of a command's output stay columns.
QFont FixedPitchFont(const QFont& font);

// The glyph font of the window buttons ("0" minimise, "1" restore, "r" close).
QFont MarlettFont(int pixelSize);

}  // namespace tessaron
