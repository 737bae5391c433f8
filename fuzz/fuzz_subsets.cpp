// Subsets.dat and the "game (" blocks it is built from: any bytes are refused or parsed, and an
// index written again reads back the same.
#include "FuzzSupport.h"
#include "catalogue/Subsets.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::vector<SubsetRecord> records;
  // First the raw bytes are read as a written index; the children of any record it accepts are
  // split with NumberedNames only to run it.
  if (SubsetIndex::Parse(bytes, records)) {
    for (const auto& r : records) (void)NumberedNames(r.children);
  }

  size_t lastPos = 0;
  // Then the same bytes are read as "game (" blocks; each progress report must give a position no
  // further than the length, and that length must equal the input size.
  SubsetIndex index = ParseListInfo(bytes, [&](size_t pos, size_t len) {
    fuzz::Check(pos <= len && len == bytes.size(), "progress stays within the text");
    lastPos = pos;
  });
  for (const auto& r : index.Records()) {
    fuzz::Check(index.Find(r.parentName) >= 0, "every parent can be found");
    fuzz::Check(static_cast<size_t>(r.childCount) == NumberedNames(r.children).size(), "child count matches the list");
  }
  // An empty index is not written back; otherwise Serialize followed by Parse must give the same
  // records in the same order.
  if (index.Empty()) return 0;
  std::vector<SubsetRecord> reread;
  fuzz::Check(SubsetIndex::Parse(index.Serialize(), reread), "a written index reads back");
  fuzz::Check(reread.size() == index.Records().size(), "every record reads back");
  for (size_t i = 0; i < reread.size(); ++i) {
    const auto& a = reread[i];
    const auto& b = index.Records()[i];
    fuzz::Check(a.parentName == b.parentName && a.childCount == b.childCount && a.children == b.children,
                "records read back unchanged");
  }
  return 0;
}
