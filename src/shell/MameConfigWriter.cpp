#include "shell/MameConfigWriter.h"

#include "platform/Paths.h"
#include "shell/IniFile.h"
#include "shell/UserPrompts.h"

namespace tessaron {

void WarnLongIniValue(size_t length) {
  if (length <= kIniWarnLength) return;
  ShowMessage("The length of a string that was to be written exceeded 1024 bytes, you may loose some data.",
              MsgIcon::Critical, "Limitations");
}

void MameConfigWriter::GetData() {
  // A missing file reads as empty and is not created.
  Keydata = IniStore::Read(Filename, Header, KeyName);
}

bool MameConfigWriter::WriteData() {
  WarnLongIniValue(Keydata.size());
  // A failure has been reported by the store.
  return IniStore::Write(Filename, Header, KeyName, Keydata);
}

}  // namespace tessaron
