#pragma once
// Walking MAME's listing texts line by line. DOS builds end lines with CR LF, current builds with
// LF; both are accepted everywhere.
#include <string_view>

namespace tessaron {

class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}

  // The next line without its line end. terminated tells whether a line end followed it: an
  // unterminated last line may be cut short by a MAME that was stopped mid-way.
  bool Next(std::string_view& line, bool& terminated) {
    if (pos_ >= text_.size()) return false;
    lineStart_ = pos_;
    const size_t nl = text_.find('\n', pos_);
    terminated = nl != std::string_view::npos;
    const size_t end = terminated ? nl : text_.size();
    line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = terminated ? nl + 1 : text_.size();
    return true;
  }
  size_t LineStart() const { return lineStart_; }  // offset of the line last returned
  size_t Length() const { return text_.size(); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t lineStart_ = 0;
};

// The first word (up to the first blank or tab) and the rest after it, blanks trimmed.
inline std::string_view FirstWord(std::string_view line) {
  const size_t end = line.find_first_of(" \t");
  return end == std::string_view::npos ? line : line.substr(0, end);
}

inline std::string_view AfterFirstWord(std::string_view line) {
  const size_t end = line.find_first_of(" \t");
  if (end == std::string_view::npos) return {};
  std::string_view rest = line.substr(end);
  const size_t a = rest.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t b = rest.find_last_not_of(" \t");
  return rest.substr(a, b - a + 1);
}

// A heading of a listing rather than an entry: its first word ends in ":" ("Name:", "Clone of:")
// or it is a rule of dashes. Recognised by shape, not by counting, because classic builds print
// two heading lines where current builds print one.
inline bool IsHeadingLine(std::string_view line) {
  const std::string_view word = FirstWord(line);
  if (!word.empty() && word.back() == ':') return true;
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '-' && line.find_first_not_of("- \t") == std::string_view::npos;
}

}  // namespace tessaron
