// settings.dat: any file is loaded or refused with a message; a loaded database saves and loads
// back with the same records.
#include "FuzzSupport.h"
#include "settings/GameSettingsStore.h"

using namespace tessaron;

namespace {
bool Same(const SettingsRecord& a, const SettingsRecord& b) {
  return a.FolderName == b.FolderName && a.Settings == b.Settings && a.SecondsPlayed == b.SecondsPlayed &&
         a.TimesPlayed == b.TimesPlayed && a.FavoriteSets == b.FavoriteSets && (a.PasswordOn != 0) == (b.PasswordOn != 0) &&
         a.Password == b.Password;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CountingPrompts prompts;
  const std::string path = fuzz::ScratchFile("settings.dat", {reinterpret_cast<const char*>(data), size});
  auto db = std::make_unique<GameSettingsStore>();
  db->filePath = path;
  if (!db->DatabaseLoad()) {
    fuzz::Check(prompts.shown == 1, "a refused file is reported once");
    db->filePath.clear();  // nothing to save
    return 0;
  }
  fuzz::Check(prompts.shown == 0, "a loaded file shows nothing");
  fuzz::Check(db->LastIndex < static_cast<int32_t>(db->SlotCount()), "the last index names a slot");
  for (int32_t i = 0; i <= db->LastIndex; ++i) {
    const SettingsRecord* r = db->Record(i);
    fuzz::Check(r && db->IndexOf(r->FolderName) >= 0, "every record can be found by its name");
  }
  fuzz::Check(db->DatabaseSave(), "a loaded database saves");
  GameSettingsStore again;
  again.filePath = path;
  fuzz::Check(again.DatabaseLoad(), "a saved database loads");
  fuzz::Check(again.LastIndex == db->LastIndex, "the same number of records comes back");
  for (int32_t i = 0; i <= db->LastIndex; ++i) fuzz::Check(Same(*again.Record(i), *db->Record(i)), "records come back unchanged");
  again.filePath.clear();
  db->filePath.clear();
  return 0;
}
