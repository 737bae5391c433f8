/*
 * Reads and writes one INI key through IniStore, warning first about long values and reporting
 * errno when a write fails.
 */
#include "shell/clsCfgWriter.h"

#include <cerrno>

#include "platform/Paths.h"
#include "shell/IniFile.h"
#include "shell/ReportApiError.h"
#include "shell/UserPrompts.h"

namespace tessaron {

void WarnLongIniValue(size_t length) {
  if (length <= kIniWarnLength) return;
  ShowMessage("The length of a string that was to be written exceeded 1024 bytes, you may loose some data.",
              MsgIcon::Critical, "Limitations");
}

void clsCfgWriter::GetData() {
  // A missing file reads as empty and is not created.
  Keydata = IniStore::Read(Filename, Header, KeyName);
}

bool clsCfgWriter::WriteData() {
  // The warning only informs; the full value is still written.
  WarnLongIniValue(Keydata.size());
  if (IniStore::Write(Filename, Header, KeyName, Keydata)) return true;
  // errno is taken as the argument right after the failed write.
  ReportApiError("SaveWinINI() in clsCfgWriter", errno);
  return false;
}

}  // namespace tessaron
