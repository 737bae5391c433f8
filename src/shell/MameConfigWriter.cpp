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
  keydata = ini_store::Read(filename, header, keyName);
}

bool MameConfigWriter::WriteData() {
  WarnLongIniValue(keydata.size());
  // A failure has been reported by the store.
  return ini_store::Write(filename, header, keyName, keydata);
}

}  // namespace tessaron
