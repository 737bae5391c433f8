// skin.ini: any file gives settings within their bounds.
#include "FuzzGui.h"
#include "FuzzSupport.h"
#include "shell/IniFile.h"
#include "skin/SkinFonts.h"
#include "skin/SkinSettings.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CountingPrompts prompts;
  const std::string path = fuzz::ScratchFile("skin.ini", {reinterpret_cast<const char*>(data), size});
  IniStore::Forget(path);
  const SkinSettings s = ReadSkinSettings(path, SkinSettings{});
  for (const auto& [control, p] : s.placements)
    fuzz::Check(p.Left >= 0 && p.Top >= 0 && p.Width >= 0 && p.Height >= 0 && p.Left <= 32768 && p.Top <= 32768 &&
                    p.Width <= 32768 && p.Height <= 32768,
                "placements within the screen limits");
  for (const PanelBlend* b : {&s.RomList, &s.RomName, &s.InfoPanel, &s.Ticker})
    fuzz::Check(b->Level >= 0 && b->Level <= 256 && b->Effect >= 0 && b->Effect <= 3, "blend levels and effects in range");
  fuzz::Check(s.Width >= 0 && s.Width <= 32767 && s.Height >= 0 && s.Height <= 32767, "the window size within its bounds");
  for (const auto& f : s.fonts) {
    const QFont font = FontFromTemplate(f);
    fuzz::Check(font.pixelSize() >= 1 && font.pixelSize() <= 4096, "every skin font can be made");
  }
  (void)ReadSkinInfo(path);
  IniStore::Forget(path);
  return 0;
}
