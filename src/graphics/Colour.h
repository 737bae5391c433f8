#pragma once
// Colour values as the system stores them: 0x00BBGGRR, or a system colour code when the top bit is
// set (0x80000000 + the index of the desktop colour, 0x8000000F being the button face).
#include <QColor>

#include <cstdint>

namespace tessaron {

// The colour a value stands for; system colours come from the application's palette.
QColor TranslateColour(uint32_t colour);

// 0x00BBGGRR of a colour.
uint32_t ColourValue(const QColor& colour);

}  // namespace tessaron
