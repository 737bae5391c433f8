#pragma once
// Number parsing and rounding shared by every reader of user-edited text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaron {

// Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double RoundHalfEven(double v);
// RoundHalfEven for pixel positions and sizes, which always fit an int.
inline int RoundToInt(double v) { return static_cast<int>(RoundHalfEven(v)); }
// RoundHalfEven into 32 bits; nullopt outside the 32-bit range.
std::optional<int32_t> RoundToInt32(double v);

// A numeric text: optional blanks and sign, digits with an optional fraction and exponent, or
// "&H" followed by hexadecimal digits. Returns its value, or nullopt when the text is not numeric.
std::optional<double> ParseNumeric(std::string_view text);
inline bool IsNumeric(std::string_view text) { return ParseNumeric(text).has_value(); }

// Hexadecimal digits only (no prefix), at most 8 significant digits.
std::optional<uint32_t> ParseHexDigits(std::string_view digits);

// "45,294": a count as people read it, the thousands set apart by commas.
std::string WithThousands(size_t n);

}  // namespace tessaron
