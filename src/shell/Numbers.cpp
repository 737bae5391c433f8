/*
 * Rounds doubles half to even, parses hexadecimal digits and numeric text, and writes counts with
 * thousands commas. ParseNumeric checks the whole text against its grammar itself: "&H" text goes
 * to ParseHexDigits, and decimal text goes to strtod.
 */
#include "shell/Numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Text.h"

namespace tessaron {

double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  const double fl = std::floor(v);
  const double diff = v - fl;
  if (diff < 0.5) return fl;
  if (diff > 0.5) return fl + 1.0;
  // An exact half goes to the even neighbour: 3.5 has floor 3, which is odd, giving 4; -2.5 has
  // floor -3, also odd, giving -2.
  return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

std::optional<int32_t> RoundToInt32(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = RoundHalfEven(v);
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return static_cast<int32_t>(r);
}

std::optional<uint32_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  size_t significant = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return std::nullopt;
    // Leading zeros don't count, so "000000001" passes while "100000000" fails; value stays below
    // 2^32, so the uint64 can't overflow.
    if (value != 0 || d != 0) ++significant;
    if (significant > 8) return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(d);
  }
  return static_cast<uint32_t>(value);
}

std::string WithThousands(size_t n) {
  std::string digits = std::to_string(n);
  // Commas go in from the right: for 45294, at = 2 gives "45,294"; at <= 0 stops a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

std::optional<double> ParseNumeric(std::string_view text) {
  std::string_view s = TrimBlanks(text);
  if (s.empty()) return std::nullopt;
  // "&H" with nothing after it falls through to the decimal path, which rejects it at the '&'.
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
    auto v = ParseHexDigits(s.substr(2));
    if (!v) return std::nullopt;
    // Eight hexadecimal digits fill a signed 32-bit value, as the "&H" literal form does.
    return static_cast<double>(static_cast<int32_t>(*v));
  }
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') {
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;
  }
  const size_t numberStart = i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  // A lone "." or "-" holds no digit and is rejected.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
    if (expDigits == 0) return std::nullopt;
    i = j;
  }
  if (i != s.size()) return std::nullopt;
  // strtod gets the text without the sign or the blanks after it; the sign is applied from s[0]
  // afterwards.
  std::string number(s.substr(numberStart, i - numberStart));
  double v = std::strtod(number.c_str(), nullptr);
  // An overflowing exponent such as "1e999" gives infinity and is rejected.
  if (!std::isfinite(v)) return std::nullopt;
  return s[0] == '-' ? -v : v;
}

}  // namespace tessaron
