/*
 * ASCII-only case folding and text helpers: Lower and Upper change only the bytes 'A'..'Z' and
 * 'a'..'z', so UTF-8 multi-byte sequences pass through unchanged. Every case-insensitive
 * comparison, search and prefix or suffix test folds both sides through Lower. The trim and split
 * functions return views into the caller's text, so the results must not outlive that text.
 */
#include "platform/Text.h"

#include <algorithm>

namespace tessaron {

namespace {
// Adding 32 maps 'A'..'Z' onto 'a'..'z'; bytes of 0x80 and above are negative as plain char and
// fall outside the range, so they stay as they are.
inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
inline char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
}  // namespace

std::string ToLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool HasUpperCase(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool ILess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Comparing as unsigned char sorts bytes of 0x80 and above after ASCII rather than before it;
    // for example "abc" against "ABD" reaches 'c' < 'd' and gives true.
    const auto x = static_cast<unsigned char>(Lower(a[i])), y = static_cast<unsigned char>(Lower(b[i]));
    if (x != y) return x < y;
  }
  // With an equal common prefix the shorter string comes first, so "ab" is less than "Abc".
  return a.size() < b.size();
}

size_t IFind(std::string_view haystack, std::string_view needle, size_t from) {
  // An empty needle matches at from itself, even when from equals the size; a from beyond the end
  // gives npos.
  if (needle.empty()) return from <= haystack.size() ? from : std::string_view::npos;
  if (haystack.size() < needle.size()) return std::string_view::npos;
  const char first = Lower(needle[0]);
  // last is the highest start at which the needle still fits: a haystack of 5 and a needle of 2
  // give 3, and a from above last skips the loop.
  const size_t last = haystack.size() - needle.size();
  for (size_t i = from; i <= last; ++i) {
    if (Lower(haystack[i]) != first) continue;
    size_t k = 1;
    while (k < needle.size() && Lower(haystack[i + k]) == Lower(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

bool IStartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && IEquals(s.substr(0, prefix.size()), prefix);
}

bool IEndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && IEquals(s.substr(s.size() - suffix.size()), suffix);
}

namespace {
std::string_view TrimOf(std::string_view s, std::string_view chars) {
  const size_t b = s.find_first_not_of(chars);
  // A string made only of the given characters trims to an empty view.
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(chars);
  return s.substr(b, e - b + 1);
}
}  // namespace

std::string_view TrimBlanks(std::string_view s) { return TrimOf(s, " \t"); }
std::string_view TrimSpace(std::string_view s) { return TrimOf(s, " \t\r\n"); }

// A final LF adds no empty line ("a\nb\n" gives "a" and "b"), inner empty lines are kept ("a\n\nb"
// gives three), and empty text gives no lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    size_t len = end - start;
    // Only one CR directly before the LF, or at the very end of the text, is dropped.
    if (len > 0 && text[start + len - 1] == '\r') --len;
    lines.push_back(text.substr(start, len));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace tessaron
