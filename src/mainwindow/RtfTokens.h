#pragma once
// The pieces RTF text is read in, without Qt: group marks, control words with their numbers,
// control symbols and the runs of text between them. What the pieces mean is the reader's
// business: the panel's document reader and the plain text for the terminal take them alike.
#include <string_view>

namespace tessaron {

struct RtfToken {
  enum class Kind { kGroupStart, kGroupEnd, kWord, kSymbol, kText, kEnd };
  Kind kind = Kind::kEnd;
  std::string_view text;  // the word's name without backslash, the symbol's character, or the text
  bool hasParam = false;  // the word has a number
  int param = 0;
};

class RtfTokens {
 public:
  explicit RtfTokens(std::string_view rtf) : rtf_(rtf) {}
  // The next piece; kEnd at the end of the text, a backslash ending it included.
  RtfToken Next();
  // The up to two hex digits after a \' symbol, taken from the text.
  std::string_view TakeHexDigits();

 private:
  std::string_view rtf_;
  size_t pos_ = 0;
};

}  // namespace tessaron
