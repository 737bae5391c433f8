/*
 * Splits argument text into words, and quotes a single word back, with both following the same
 * rules for blanks, double quotes and backslash runs.
 */
#include "launch/CommandLine.h"

namespace tessaron {

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      size_t n = 0;
      while (i + n < text.size() && text[i + n] == '\\') ++n;
      const bool beforeQuote = i + n < text.size() && text[i + n] == '"';
      word.append(beforeQuote ? n / 2 : n, '\\');
      i += n - 1;
      if (beforeQuote && n % 2 == 1) {
        word += '"';
        ++i;
      }
      continue;
    }
    // A quote toggles quoting and is not kept; inWord being set already makes "" an empty word.
    if (c == '"')
      quoted = !quoted;
    else
      word += c;
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::string QuoteArgument(std::string_view word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string_view::npos) return std::string(word);
  std::string out = "\"";
  size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes only need doubling where a quote follows them.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  // Trailing backslashes are doubled because the closing quote follows them.
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace tessaron
