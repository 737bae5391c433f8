// FullList.dat: any bytes are refused or give records; records written again read back the same.
#include "FuzzSupport.h"
#include "catalogue/FullList.h"

using namespace tessaron;

namespace {
bool Same(const GameRecord& a, const GameRecord& b) {
  return a.RomName == b.RomName && a.Description == b.Description && a.Available == b.Available &&
         a.InArchive == b.InArchive && a.IsClone == b.IsClone && a.CloneOf == b.CloneOf && a.Driver == b.Driver &&
         a.Disabled == b.Disabled && a.LocationFolder == b.LocationFolder && a.HasIcon == b.HasIcon;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  auto roms = ParseFullList(file);
  if (!roms) return 0;
  fuzz::Check(roms->size() * 8 <= size, "no record is made from nothing");
  if (roms->empty()) return 0;
  auto again = ParseFullList(SerializeFullList(*roms));
  fuzz::Check(again && again->size() == roms->size(), "a written list reads back whole");
  for (size_t i = 0; i < roms->size(); ++i) fuzz::Check(Same((*roms)[i], (*again)[i]), "records read back unchanged");
  return 0;
}
