// FullList.dat: any bytes are refused or give records; records written again read back the same.
#include "FuzzSupport.h"
#include "catalogue/FullList.h"

using namespace tessaron;

namespace {
// Compares the ten record fields that a write and a re-read must keep; any field not named here
// goes unchecked by the round trip below.
bool Same(const GameRecord& a, const GameRecord& b) {
  return a.romName == b.romName && a.description == b.description && a.available == b.available &&
         a.inArchive == b.inArchive && a.isClone == b.isClone && a.cloneOf == b.cloneOf && a.driver == b.driver &&
         a.disabled == b.disabled && a.locationFolder == b.locationFolder && a.hasIcon == b.hasIcon;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  auto roms = ParseFullList(file);
  if (!roms) return 0;
  // Each record must account for at least eight input bytes: a 20-byte input may give two records,
  // and three (24 bytes) would stop the run.
  fuzz::Check(roms->size() * 8 <= size, "no record is made from nothing");
  if (roms->empty()) return 0;
  // A refusal on re-reading, or a different record count, stops the run through Check.
  auto again = ParseFullList(SerializeFullList(*roms));
  fuzz::Check(again && again->size() == roms->size(), "a written list reads back whole");
  // Records are compared by position, so their order must also survive the write.
  for (size_t i = 0; i < roms->size(); ++i) fuzz::Check(Same((*roms)[i], (*again)[i]), "records read back unchanged");
  return 0;
}
