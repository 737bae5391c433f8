// settings.dat: any file is loaded or refused with a message; a loaded database saves and loads
// back with the same records.
#include "FuzzSupport.h"
#include "settings/GameSettingsStore.h"

using namespace tessaron;

namespace {
// Compares only the fields a save has to carry; passwordOn is compared as a flag, so any two
// nonzero values count as equal.
bool Same(const GameSettings& a, const GameSettings& b) {
  return a.name == b.name && a.settings == b.settings && a.secondsPlayed == b.secondsPlayed &&
         a.timesPlayed == b.timesPlayed && a.favoriteSets == b.favoriteSets && (a.passwordOn != 0) == (b.passwordOn != 0) &&
         a.password == b.password;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CountingPrompts prompts;
  const std::string path = fuzz::ScratchFile("settings.dat", {reinterpret_cast<const char*>(data), size});
  auto db = std::make_unique<GameSettingsStore>();
  db->SetPath(path);
  // A refused file must leave prompts.shown at exactly one; the path is then cleared so that
  // nothing is written back to the scratch file.
  if (!db->Load()) {
    fuzz::Check(prompts.shown == 1, "a refused file is reported once");
    db->SetPath({});  // nothing to save
    return 0;
  }
  fuzz::Check(prompts.shown == 0, "a loaded file shows nothing");
  fuzz::Check(db->Count() <= static_cast<int32_t>(db->SlotCount()), "every record has a slot");
  for (int32_t i = 0; i < db->Count(); ++i)
    fuzz::Check(db->Contains(db->At(i).name), "every record can be found by its name");
  // Round trip: Save overwrites the same scratch path, and a second store reads it back, which
  // must give the records in the same order.
  fuzz::Check(db->Save(), "a loaded database saves");
  GameSettingsStore again;
  again.SetPath(path);
  fuzz::Check(again.Load(), "a saved database loads");
  fuzz::Check(again.Count() == db->Count(), "the same number of records comes back");
  for (int32_t i = 0; i < db->Count(); ++i) fuzz::Check(Same(again.At(i), db->At(i)), "records come back unchanged");
  // Both paths are cleared before the stores go out of scope, as in the refused case.
  again.SetPath({});
  db->SetPath({});
  return 0;
}
