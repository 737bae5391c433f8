// MAME's gamelist.txt notes and the info document built around them: any text, any name, and
// any history entry give a document whose groups are balanced.
#include "FuzzSupport.h"
#include "mainwindow/InfoDocument.h"

using namespace tessaron;

namespace {
// Braces that are not escaped open and close groups; the document must close each it opens.
bool BalancedGroups(std::string_view rtf) {
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
      continue;
    }
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}' && --depth < 0) return false;
  }
  return depth == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  GameRecord game;
  game.romName = in.ConsumeRandomLengthString(16);
  game.description = in.ConsumeRandomLengthString(64);
  game.driver = in.ConsumeRandomLengthString(16);
  GameHistory history;
  history.historyText = in.ConsumeRandomLengthString(512);
  history.manufacturer = in.ConsumeRandomLengthString(32);
  history.year = in.ConsumeIntegral<int32_t>();
  const int32_t seconds = in.ConsumeIntegral<int32_t>();
  const std::string gamelist = in.ConsumeRemainingBytesAsString();

  const std::string notes = FindGameNotes(gamelist, game.romName);
  fuzz::Check(notes.size() <= gamelist.size() * 2, "notes come from the file");
  (void)ConvertLabels(gamelist);
  (void)FormatTimePlayed(seconds);
  const std::string doc = InfoDocumentText(game, seconds, InfoSwitches{}, history, notes, "/mame/");
  fuzz::Check(BalancedGroups(doc), "outside text never opens or closes a group of the document");
  return 0;
}
