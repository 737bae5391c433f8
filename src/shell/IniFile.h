#pragma once
// Profile (INI) files: sections in square brackets holding key=value lines. Names compare
// without regard to case, values lose surrounding blanks and matching quotes, and a write
// changes only the line it concerns: every other byte of the file stays as it was.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tessaron {

class IniDocument {
 public:
  IniDocument();  // an empty document, the same as Parse("")
  static IniDocument Parse(std::string_view bytes);

  // The value as the profile services give it (trimmed, unquoted, cut at a NUL); "" when the
  // section or key is missing.
  std::string Get(std::string_view section, std::string_view key) const;
  bool Has(std::string_view section, std::string_view key) const;
  // The key's whole line as written (without its line end), whatever its length: what must be
  // put back into someone else's file. None when the section or key is missing.
  std::optional<std::string> RawLine(std::string_view section, std::string_view key) const;
  // Makes the key's line exactly `line` (which should name the key), adding it like Set if missing.
  void SetRawLine(std::string_view section, std::string_view key, std::string_view line);
  // Keys of a section in file order (first occurrence of each).
  std::vector<std::string> Keys(std::string_view section) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void Remove(std::string_view section, std::string_view key);
  std::string Serialize() const;

 private:
  struct Section {
    std::string name;       // as written, trimmed
    bool valid = true;      // a header without "]" opens a section no name can reach
    std::vector<std::string> lines;  // raw lines with their line ends; [0] is the header
    std::unordered_map<std::string, size_t> keyLine;  // lower-case key -> first line holding it
    size_t lastKeyLine = 0;
  };
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;
  // The held line of key in section (its line end included), or null.
  const std::string* KeyLine(std::string_view section, std::string_view key) const;
  static void IndexLine(Section& s, size_t idx);

  std::vector<Section> sections_;  // [0] holds the lines before the first header
  std::unordered_map<std::string, size_t> sectionIndex_;  // lower-case name -> first section
};

// The value part of a key line, as read: blanks trimmed, matching quotes removed.
std::string UnquoteValue(std::string_view raw);
// The same without the length limit the profile services keep to.
std::string UnquoteWholeValue(std::string_view raw);
// The whole value of a "key=value" line ("" without "="), as UnquoteWholeValue gives it.
std::string ValueOfKeyLine(std::string_view line);

// Process-wide access to profile files, with a parsed copy of each file kept while the file's
// size, time and identity on disk stay the same; writes replace the file atomically. A burst of
// writes to one file reaches the disk at most once per 20 ms: call FlushAll before another
// program reads the file (the process runner does), and the window system calls it when idle;
// whatever is left is stored at exit.
namespace ini_store {
// "" for a missing file, section or key. Never creates the file.
std::string Read(const std::string& path, std::string_view section, std::string_view key);
std::vector<std::string> Keys(const std::string& path, std::string_view section);
std::optional<std::string> ReadRawLine(const std::string& path, std::string_view section, std::string_view key);
bool WriteRawLine(const std::string& path, std::string_view section, std::string_view key, std::string_view line);
// false (errno set) when the file could not be written; the old file is then untouched. Every
// failed replacement of a file is reported (once for a burst of the same failure).
bool Write(const std::string& path, std::string_view section, std::string_view key, std::string_view value);
// Several keys of one section in one file replacement: the same result as writing them one by one.
bool WriteMany(const std::string& path, std::string_view section,
               const std::vector<std::pair<std::string, std::string>>& entries);
// Removes the key's line; a missing file stays missing.
bool Remove(const std::string& path, std::string_view section, std::string_view key);
// Stores every write still held in memory. Reports a failure and goes on.
void FlushAll();
bool HasPendingWrites();
// Drops the parsed copy (after storing pending writes), so the next access reads the disk.
void Forget(const std::string& path);
}  // namespace ini_store

}  // namespace tessaron
