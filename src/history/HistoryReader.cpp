#include "history/HistoryReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "catalogue/ListXml.h"
#include "launch/MameFolders.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// The text after a marker's line break, CR LF or LF. (Anything else there is skipped as two
// characters, as if it were the line break.)
size_t AfterLineBreak(std::string_view text, size_t markerEnd) {
  if (text.compare(markerEnd, 2, kCrLf) == 0) return markerEnd + 2;
  if (markerEnd < text.size() && text[markerEnd] == '\n') return markerEnd + 1;
  return std::min(text.size(), markerEnd + 2);
}

// Length of the line break at pos (CR LF or LF), or 0.
size_t LineBreakAt(std::string_view text, size_t pos) {
  if (text.compare(pos, 2, kCrLf) == 0) return 2;
  return pos < text.size() && text[pos] == '\n' ? 1 : 0;
}

std::string_view Between(std::string_view text, size_t from, size_t to) {
  if (from >= text.size() || to <= from) return {};
  return text.substr(from, std::min(to, text.size()) - from);
}

// First "-" followed by a line break, at or after from.
size_t FindValueEnd(std::string_view block, size_t from) {
  for (size_t at = block.find('-', from); at != std::string_view::npos; at = block.find('-', at + 1))
    if (LineBreakAt(block, at + 1)) return at;
  return std::string_view::npos;
}

// The value under a label of a "$data" block: from the line after the label up to a line
// holding "-", with continuation lines (starting with "_") joined by a space.
std::string ReadLabel(std::string_view block, std::string_view label) {
  const size_t start = block.find(label);
  if (start == std::string_view::npos) return {};
  const size_t labelEnd = start + label.size();
  std::string_view value = Between(block, AfterLineBreak(block, labelEnd), FindValueEnd(block, labelEnd));
  while (!value.empty() && value.front() == '_') value.remove_prefix(1);
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const size_t lb = LineBreakAt(value, i);
    if (lb && i + lb < value.size() && value[i + lb] == '_') {
      out += ' ';
      i += lb;
    } else {
      out += value[i];
    }
  }
  // The "-" stands on a line of its own; the break before it is no part of the value.
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void ReadDataBlock(std::string_view text, size_t from, GameHistory& h) {
  const size_t data = text.find("$data", from);
  if (data == std::string_view::npos) return;
  const size_t start = AfterLineBreak(text, data + 5);
  std::string_view block = Between(text, start, text.find('$', start));
  if (auto year = ParseNumeric(TrimSpace(ReadLabel(block, "Year")))) h.year = RoundToInt32(*year).value_or(0);
  h.manufacturer = ReadLabel(block, "Mfg.");
}

}  // namespace

std::string WithCrLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  size_t pos = 0;
  for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', pos)) {
    out.append(text.substr(pos, lf - pos));
    if (lf == 0 || text[lf - 1] != '\r') out += '\r';
    out += '\n';
    pos = lf + 1;
  }
  out.append(text.substr(pos));
  return out;
}

bool HistoryFile::Load(const std::string& path) {
  if (loaded_ && path == path_) return true;
  // History files run to tens of megabytes: one read into a buffer of the file's size keeps the
  // first lookup quick.
  std::string text;
  if (!IsRegularFile(path) || !ReadWholeFile(path, text)) return false;
  text_.swap(text);
  path_ = path;
  loaded_ = true;
  const size_t firstTag = text_.find('<');
  xml_ = firstTag != std::string::npos && TrimSpace(std::string_view(text_).substr(0, firstTag)).empty();
  if (xml_) IndexXmlEntries();
  else IndexInfoLines();
  return true;
}

void HistoryFile::IndexXmlEntries() {
  xmlTexts_.clear();
  const std::string_view text = text_;
  for (size_t at = text.find("<entry"); at != std::string_view::npos;) {
    const size_t end = text.find("</entry>", at);
    if (end == std::string_view::npos) break;
    const std::string_view entry = text.substr(at, end - at);
    const size_t open = entry.find("<text>");
    const size_t close = entry.find("</text>");
    const size_t systemsEnd = entry.find("</systems>");
    if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
      const std::pair<size_t, size_t> body{at + open + 6, close - open - 6};
      // Only machines: an entry for software lists has <item> tags in <software> instead.
      for (size_t s = entry.find("<system "); s < systemsEnd; s = entry.find("<system ", s + 1)) {
        const size_t tagEnd = entry.find('>', s);
        if (tagEnd == std::string_view::npos) break;
        const std::string name = ToLowerAscii(XmlAttribute(entry.substr(s + 8, tagEnd - s - 8), "name"));
        if (!name.empty()) xmlTexts_.emplace(name, body);  // the first entry for a name wins
      }
    }
    at = text.find("<entry", end);
  }
}

GameHistory HistoryFile::LookupXml(const std::string& key) const {
  GameHistory h;
  const auto it = xmlTexts_.find(key);
  if (it == xmlTexts_.end()) return h;
  h.historyText = WithCrLfLineEnds(DecodeXmlEntities(std::string_view(text_).substr(it->second.first, it->second.second)));
  return h;
}

void HistoryFile::IndexInfoLines() {
  infoLines_.clear();
  infoStarts_.clear();
  hashes_.clear();
  for (size_t at = text_.find("$info"); at != std::string::npos;) {
    size_t lineEnd = text_.find('\n', at);
    if (lineEnd == std::string::npos) lineEnd = text_.size();
    infoStarts_.emplace_back(infoLines_.size(), at);
    infoLines_.append(text_, at, lineEnd - at);
    infoLines_ += '\n';
    at = text_.find("$info", lineEnd);
  }
  for (size_t at = text_.find('#'); at != std::string::npos; at = text_.find('#', at + 1)) hashes_.push_back(at);
}

// The first occurrence of key that is either preceded by "#" or lies on an "$info" line after
// its "$info". As a plain substring, a name also matches inside a longer name on such a line.
size_t HistoryFile::FindEntry(const std::string& key) const {
  size_t best = std::string::npos;
  const size_t inInfo = infoLines_.find(key);
  if (inInfo != std::string::npos) {
    auto piece = std::upper_bound(infoStarts_.begin(), infoStarts_.end(), std::make_pair(inInfo, SIZE_MAX)) - 1;
    best = piece->second + (inInfo - piece->first);
  }
  for (size_t h : hashes_) {
    if (h + 1 >= best) break;
    if (text_.compare(h + 1, key.size(), key) == 0) return h + 1;
  }
  return best;
}

GameHistory HistoryFile::Lookup(std::string_view name) const {
  GameHistory h;
  const std::string key = ToLowerAscii(name);
  // A name never spans lines; an empty one would match everywhere.
  if (!loaded_ || key.empty() || key.find_first_of("\r\n") != std::string::npos) return h;
  if (xml_) return LookupXml(key);
  const size_t pos = FindEntry(key);
  if (pos == std::string::npos) return h;
  const size_t after = pos + key.size();
  const size_t bio = text_.find("$bio", after);
  if (bio != std::string::npos) {
    const size_t start = AfterLineBreak(text_, bio + 4);
    h.historyText = WithCrLfLineEnds(Between(text_, start, text_.find("$end", start)));
  }
  ReadDataBlock(text_, after, h);
  return h;
}

std::string HistoryFilePath() {
  const std::string own = NormaliseSeparators(ReadSetting("Setup", kHistoryFileKey));
  return own.empty() ? MameHistoryFilePath(ReferenceMamePath()) : own;
}

std::string MameHistoryFilePath(const std::string& mamePath) {
  const MameFolders& mame = MameFoldersOf(mamePath);
  if (mame.current) return FindInFolders(mame.historyFolders, {"history.xml", "history.dat"});
  const std::string mameFolder = FolderOf(mamePath);
  const std::string value = NormaliseSeparators(ReadIniString(mameFolder + "mame.cfg", "config", "historyfile", ""));
  if (!value.empty() && value.front() == '/') return value;
  return mameFolder + value;
}

GameHistory ReadGameHistory(std::string_view name) {
  static HistoryFile cache;
  const std::string path = HistoryFilePath();
  if (!IsRegularFile(path) || !cache.Load(path)) return GameHistory{kHistoryNotAvailable, {}, 0};
  return cache.Lookup(name);
}

std::string CleanHistoryText(std::string_view text) {
  // Line breaks (CR LF, LF or the two characters backslash n) counted in runs: each pair is a
  // paragraph break, a single one joins two lines with a space.
  std::string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    int breaks = 0;
    for (;;) {
      if (text.compare(i, 2, kCrLf) == 0 || (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] | 0x20) == 'n'))
        i += 2;
      else if (text[i] == '\n')
        i += 1;
      else
        break;
      ++breaks;
      if (i >= text.size()) break;
    }
    for (int p = 0; p < breaks / 2; ++p) joined += "\r\n\r\n";
    if (breaks % 2) joined += ' ';
    if (breaks == 0) joined += text[i++];
  }
  std::string out;
  out.reserve(joined.size());
  int spaces = 0;
  for (char c : joined) {
    if (c == '"') continue;
    spaces = c == ' ' ? spaces + 1 : 0;
    // Two spaces become one, scanning once: a run of n spaces keeps n / 2 rounded up.
    if (c == ' ' && spaces % 2 == 0) continue;
    out += c;
  }
  return out;
}

}  // namespace tessaron
