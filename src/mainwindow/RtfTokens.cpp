/*
 * Splits an RTF string into pieces one at a time, moving a cursor through a string view. Next
 * returns a group mark, a text run up to the next brace or backslash, a one-character control
 * symbol, or a control word with an optional signed number. After a \' symbol, the caller uses
 * TakeHexDigits to take the character code. Every piece's text is a view into the input, so the
 * input must outlive the pieces.
 */
#include "mainwindow/RtfTokens.h"

namespace tessaron {

namespace {
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
}  // namespace

RtfToken RtfTokens::Next() {
  using Kind = RtfToken::Kind;
  if (pos_ >= rtf_.size()) return {};
  const char c = rtf_[pos_];
  if (c == '{' || c == '}') {
    ++pos_;
    return {c == '{' ? Kind::kGroupStart : Kind::kGroupEnd};
  }
  if (c != '\\') {
    // A run stops at any brace or backslash, so line breaks and tabs stay inside the text.
    const size_t start = pos_;
    while (pos_ < rtf_.size() && rtf_[pos_] != '{' && rtf_[pos_] != '}' && rtf_[pos_] != '\\') ++pos_;
    return {Kind::kText, rtf_.substr(start, pos_ - start)};
  }
  ++pos_;
  // A backslash at the very end gives kEnd.
  if (pos_ >= rtf_.size()) return {};
  // Any non-letter makes a one-character symbol: "\{" gives "{", and "\'" gives "'".
  if (!IsLetter(rtf_[pos_])) return {Kind::kSymbol, rtf_.substr(pos_++, 1)};
  const size_t start = pos_;
  while (pos_ < rtf_.size() && IsLetter(rtf_[pos_])) ++pos_;
  RtfToken word{Kind::kWord, rtf_.substr(start, pos_ - start)};
  // For "\fs24 x", the result is word "fs" with param 24 and the cursor at "x". For "\b-" the dash
  // is consumed, but hasParam stays false.
  const bool negative = pos_ < rtf_.size() && rtf_[pos_] == '-';
  if (negative) ++pos_;
  long long param = 0;
  while (pos_ < rtf_.size() && IsDigit(rtf_[pos_])) {
    word.hasParam = true;
    // The largest value reachable is 9999999, which fits in an int.
    if (param < 1000000) param = param * 10 + (rtf_[pos_] - '0');  // capped: a runaway number never overflows
    ++pos_;
  }
  if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
  word.param = static_cast<int>(negative ? -param : param);
  return word;
}

std::string_view RtfTokens::TakeHexDigits() {
  const size_t start = pos_;
  while (pos_ - start < 2 && pos_ < rtf_.size() && IsHexDigit(rtf_[pos_])) ++pos_;
  return rtf_.substr(start, pos_ - start);
}

}  // namespace tessaron
