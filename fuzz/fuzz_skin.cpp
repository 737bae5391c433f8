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
  // The ini store forgets the path before the read and again at the end, since every input reuses
  // the same scratch file name.
  ini_store::Forget(path);
  const SkinSettings s = ReadSkinSettings(path, SkinSettings{});
  // Bounds checked: each placement side is 0 to 32768, each blend level 0 to 256 and effect 0 to
  // 3, and the window is 0 to 32767 each way.
  for (const auto& [control, p] : s.placements)
    fuzz::Check(p.left >= 0 && p.top >= 0 && p.width >= 0 && p.height >= 0 && p.left <= 32768 && p.top <= 32768 &&
                    p.width <= 32768 && p.height <= 32768,
                "placements within the screen limits");
  for (const PanelBlend* b : {&s.romList, &s.romName, &s.infoPanel, &s.ticker})
    fuzz::Check(b->level >= 0 && b->level <= 256 && b->effect >= 0 && b->effect <= 3, "blend levels and effects in range");
  fuzz::Check(s.width >= 0 && s.width <= 32767 && s.height >= 0 && s.height <= 32767, "the window size within its bounds");
  for (const auto& f : s.fonts) {
    // Each font template must turn into a font with a pixel size from 1 to 4096.
    const QFont font = FontFromTemplate(f);
    fuzz::Check(font.pixelSize() >= 1 && font.pixelSize() <= 4096, "every skin font can be made");
  }
  (void)ReadSkinInfo(path);
  ini_store::Forget(path);
  return 0;
}
