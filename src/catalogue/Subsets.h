#pragma once
// The subset index: for every romset that other sets take ROMs from (a clone's parent, a system
// board's BIOS), the games that depend on it, in the order MAME listed them. The ROM scanner uses
// it to mark a merged set's dependants as present when the parent's archive is found.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessaron {

struct SubsetRecord {
  std::string parentName;  // the romof name, lower case
  int32_t childCount = 0;
  std::string children;  // numbered name list: ";" then "|" n "|" "\" name ";" for n = 1, 2, ...
};

// Numbered name lists. NumberedName gives "" when the number is absent.
std::string NumberedName(std::string_view list, int32_t number);
void AppendNumberedName(std::string& list, int32_t number, std::string_view name);
// Every name of the list in number order of appearance.
std::vector<std::string> NumberedNames(std::string_view list);

class SubsetIndex {
 public:
  inline static constexpr std::string_view kIdentification = "Tessaron - Mame Rom Subset Index v1.0";

  const std::vector<SubsetRecord>& Records() const { return records_; }
  bool Empty() const { return records_.empty(); }
  int Count() const { return static_cast<int>(records_.size()); }

  // Index of the record for parent (any letter case), or -1.
  int Find(std::string_view parent) const;
  // The games that depend on parent, in the order they were met; empty when parent has none.
  std::vector<std::string> ChildrenOf(std::string_view parent) const;
  // Adds child under parent (both stored in lower case), creating the parent's record first.
  void Add(std::string_view parent, std::string_view child);

  // Subsets.dat. Load refuses another identification text, a negative upper bound and a file
  // that cannot hold the records it announces; the index is then unchanged. Save refuses an
  // empty index, which the file cannot represent, and replaces the old file only when the new
  // one is complete.
  bool Load(const std::string& path);
  bool Save(const std::string& path) const;
  std::string Serialize() const;
  static bool Parse(std::string_view file, std::vector<SubsetRecord>& out);

 private:
  void Reindex();
  std::vector<SubsetRecord> records_;
  std::unordered_map<std::string, int> byParent_;
};

// Builds the index from MAME's "game (" blocks (classic -listinfo shape, CR LF or LF). Blocks
// without romof, and blocks naming themselves as romof, add nothing; a block whose closing line
// is missing ends the parse. progress receives the position of every 5th block over the length.
SubsetIndex ParseListInfo(std::string_view text, const std::function<void(size_t pos, size_t len)>& progress = {});

std::string SubsetsFilePath();  // DataFolder + "Subsets.dat"

}  // namespace tessaron
