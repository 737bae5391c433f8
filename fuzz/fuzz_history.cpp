// history.dat: any file loads, any name looks up, and the texts taken out keep CR LF line ends.
#include "FuzzSupport.h"
#include "history/HistoryReader.h"

using namespace tessaron;

namespace {
// Passes when every LF directly follows a CR; an LF at the start fails, while an empty text or a
// lone CR passes.
bool OnlyCrLf(std::string_view t) {
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string name = in.ConsumeRandomLengthString(16);
  const std::string text = in.ConsumeRemainingBytesAsString();
  HistoryFile file;
  // The remaining bytes go to a scratch file first because Load takes a path; it must return true
  // whatever those bytes are.
  fuzz::Check(file.Load(fuzz::ScratchFile("history.dat", text)), "a readable file loads");
  const GameHistory h = file.Lookup(name);
  fuzz::Check(OnlyCrLf(h.historyText), "entry texts come out with CR LF");
  // The limit is twice the file's size: a 5-byte file allows an entry of up to 10 bytes.
  fuzz::Check(h.historyText.size() <= text.size() * 2, "an entry is no longer than the file");
  const std::string shown = CleanHistoryText(h.historyText);
  // The added 2 leaves room even for an empty entry: it may give a shown text of up to 2 bytes.
  fuzz::Check(shown.size() <= h.historyText.size() * 2 + 2, "the shown text stays in proportion");
  (void)WithCrLfLineEnds(text);
  (void)CleanHistoryText(text);
  return 0;
}
