#pragma once
// A game's story, year and manufacturer from MAME's history file. The file is read whole once and
// kept for the rest of the run; every lookup is then a few searches in memory. Two shapes are
// read: the "$info" / "$bio" text file, and the XML file current MAME's data plugin reads
// (<entry><systems><system name=.../></systems><text>...</text></entry>).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessaron {

struct GameHistory {
  std::string historyText;   // raw entry text; "(History not available!)" when there is no file
  std::string manufacturer;
  int32_t year = 0;          // 0 = unknown
};

inline constexpr const char* kHistoryNotAvailable = "(History not available!)";

// One history file held in memory as read. Its lines may end in CR LF or LF; the texts taken
// from it always come out with CR LF.
class HistoryFile {
 public:
  // Reads path unless it is the file already held; false when it cannot be read.
  bool Load(const std::string& path);
  bool Loaded() const { return loaded_; }
  const std::string& Path() const { return path_; }
  // The entry of the game: its name must occur on an "$info" line or right after a "#".
  GameHistory Lookup(std::string_view name) const;

 private:
  size_t FindEntry(const std::string& key) const;
  void IndexInfoLines();
  void IndexXmlEntries();
  GameHistory LookupXml(const std::string& key) const;

  bool loaded_ = false;
  std::string path_;
  std::string text_;
  // The "$info" lines, from their first "$info" to their line end, laid end to end (one "\n"
  // between them), and where each piece starts in text_: a name is searched in these only.
  std::string infoLines_;
  std::vector<std::pair<size_t, size_t>> infoStarts_;  // (offset in infoLines_, offset in text_)
  std::vector<size_t> hashes_;                          // offsets of every "#" in text_
  // XML: each system's name and its entry's text (offset and length in text_, entities undecoded).
  bool xml_ = false;
  std::unordered_map<std::string, std::pair<size_t, size_t>> xmlTexts_;
};

inline constexpr const char* kHistoryFileKey = "HistoryFile";  // [Setup]: the user's own history file

// The history file of this run: the user's own when set in [Setup]; else for current MAME the
// first "history.xml" or "history.dat" in its historypath, and for a DOS-era MAME the one named
// by [config] historyfile of mame.cfg in its folder (a relative name taken from that folder).
std::string HistoryFilePath();
// The same without the user's own file: the one the configuration of the MAME at mamePath leads to.
std::string MameHistoryFilePath(const std::string& mamePath);
// Looks the game up in the history file of this run, reading the file on first use.
GameHistory ReadGameHistory(std::string_view name);
// Every lone LF becomes CR LF; CR LF stays. MAME's text files come with either.
std::string WithCrLfLineEnds(std::string_view text);
// The entry text as shown: single line breaks unwrapped, blank lines kept, quotes removed.
std::string CleanHistoryText(std::string_view text);

}  // namespace tessaron
