#pragma once
// Byte-string helpers. Text is UTF-8 bytes; "without regard to case" means ASCII case folding.
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);
bool IEquals(std::string_view a, std::string_view b);
bool HasUpperCase(std::string_view s);  // an ASCII capital letter
// Whether a comes before b without regard to case, byte by byte.
bool ILess(std::string_view a, std::string_view b);
// Position of the first case-insensitive occurrence of needle at or after from, or npos.
size_t IFind(std::string_view haystack, std::string_view needle, size_t from = 0);
bool IStartsWith(std::string_view s, std::string_view prefix);
bool IEndsWith(std::string_view s, std::string_view suffix);
// Blanks and tabs removed from both ends.
std::string_view TrimBlanks(std::string_view s);
// Blanks, tabs, CR and LF removed from both ends.
std::string_view TrimSpace(std::string_view s);
std::vector<std::string_view> SplitLines(std::string_view text);  // accepts CR LF and LF

}  // namespace tessaron
