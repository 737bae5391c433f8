/*
 * Parses "Description|patterns|..." file filters into description and pattern lists, renders them
 * in Qt's form, and computes where a centred window goes.
 */
#include "dialogs/WindowPlacement.h"

namespace tessaron {

namespace {
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}
}  // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
  std::string f = filter;
  // One trailing '|' is ignored whether or not it is given. "Text|*.txt;*.*|All" yields Text with
  // *.txt and *, then All with *, which QtFilterString renders as "Text (*.txt *);;All (*)".
  if (f.empty() || f.back() != '|') f += '|';
  std::vector<std::string> parts = Split(f.substr(0, f.size() - 1), '|');
  std::vector<FileFilter> out;
  for (size_t i = 0; i < parts.size(); i += 2) {
    FileFilter ff;
    ff.description = parts[i];
    if (i + 1 < parts.size())
      for (const auto& p : Split(parts[i + 1], ';'))
        if (!p.empty()) ff.patterns.push_back(p == "*.*" ? "*" : p);
    if (ff.patterns.empty()) ff.patterns.push_back("*");
    // Entries with an empty description are dropped, so an empty filter gives no entries and an
    // empty Qt string.
    if (!ff.description.empty()) out.push_back(ff);
  }
  return out;
}

std::string QtFilterString(const std::string& filter) {
  std::string out;
  for (const auto& ff : ParseFileFilter(filter)) {
    if (!out.empty()) out += ";;";
    out += ff.description + " (";
    for (size_t i = 0; i < ff.patterns.size(); ++i) out += (i ? " " : "") + ff.patterns[i];
    out += ")";
  }
  return out;
}

std::pair<int, int> CentredPosition(int windowWidth, int windowHeight, const DesktopArea& screen,
                                    const DesktopArea& work) {
  // A window the size of the whole screen goes to the screen's corner. Otherwise, for example, 400
  // by 300 in a 1920 by 1040 work area at the origin goes to (760, 370).
  if (windowWidth == screen.width && windowHeight == screen.height) return {screen.x, screen.y};
  return {work.x + work.width / 2 - windowWidth / 2, work.y + work.height / 2 - windowHeight / 2};
}

}  // namespace tessaron
