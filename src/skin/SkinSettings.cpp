#include "skin/SkinSettings.h"

#include <climits>

#include "platform/Text.h"
#include "shell/Config.h"

namespace tessaron {

namespace {
constexpr int32_t kColourMax = 0xFFFFFF;

// A size, position or level within its bounds. The "#RRGGBB" form passes any bounds so that
// colours can name system colours; for anything else a value out of range would make the window
// or its bitmaps unusably large, so it gives the default like any other bad value.
int32_t Bounded(const std::string& f, const std::string& sec, const std::string& key, int32_t def, int32_t min,
                int32_t max) {
  const int32_t v = ReadIniLong(f, sec, key, def, min, max);
  return v < min || v > max ? def : v;
}

int32_t Colour(const std::string& f, const char* sec, const char* key, int32_t def) {
  return ReadIniLong(f, sec, key, def, 0, kColourMax);
}

PanelBlend ReadBlend(const std::string& f, const std::string& prefix, const PanelBlend& def, int32_t maxLevel) {
  const std::string sec = "Graphics";
  PanelBlend b;
  b.BlendColour = ReadIniLong(f, sec, prefix + " Blend Colour", def.BlendColour, 0, kColourMax);
  b.Level = Bounded(f, sec, prefix + " Alpha Level", def.Level, 0, maxLevel);
  b.Effect = ReadIniEffect(f, sec, prefix + " Effect", def.Effect);
  return b;
}

Placement ReadPlacement(const std::string& f, const std::string& sec, const Placement& cur) {
  Placement p;
  p.Left = Bounded(f, sec, "Left", cur.Left, 0, 32768);
  p.Top = Bounded(f, sec, "Top", cur.Top, 0, 32768);
  p.Height = Bounded(f, sec, "Height", cur.Height, 0, 32768);
  p.Width = Bounded(f, sec, "Width", cur.Width, 0, 32768);
  return p;
}

ButtonSkin ReadButton(const std::string& f, const std::string& sec) {
  ButtonSkin b;
  b.GetBackground = IEquals(ReadIniString(f, sec, "Transparent", ""), "Yes");
  b.AlphaBackColour = IEquals(ReadIniString(f, sec, "Blend BackColour", ""), "Yes");
  b.BlendLevel = Bounded(f, sec, "Blend Level", 200, 0, 256);
  b.Effect = ReadIniEffect(f, sec, "Effect", 1);
  return b;
}

FontTemplate ReadFont(const std::string& f, int n, const FontTemplate& cur) {
  const std::string sec = "Font" + std::to_string(n);
  FontTemplate t;
  t.FontName = ReadIniString(f, sec, "FontName", cur.FontName);
  t.FontBold = ReadIniYesNo(f, sec, "FontBold", cur.FontBold);
  t.FontItalic = ReadIniYesNo(f, sec, "FontItalic", cur.FontItalic);
  t.FontSize = ReadIniDouble(f, sec, "FontSize", cur.FontSize, kNoBound, kNoBound);
  t.FontStrike = ReadIniYesNo(f, sec, "FontStrike", cur.FontStrike);
  t.FontUnderline = ReadIniYesNo(f, sec, "FontUnderline", cur.FontUnderline);
  // A weight has no natural bounds; any 32-bit value a skin gives is taken.
  t.FontWeight = Bounded(f, sec, "FontWeight", cur.FontWeight, INT32_MIN, INT32_MAX);
  return t;
}
}  // namespace

std::array<FontTemplate, 4> SkinSettings::DefaultFonts() {
  std::array<FontTemplate, 4> f;
  f[0].FontName = "Tahoma";
  f[0].FontSize = 9.75;
  f[1].FontName = "Courier New";
  f[1].FontSize = 6;
  f[2].FontName = "Tahoma";
  f[2].FontSize = 8.25;
  f[3].FontName = "Arial";
  f[3].FontSize = 8.25;
  return f;
}

const std::vector<std::string>& SkinControlOrder() {
  static const std::vector<std::string> order = {
      "cCbSetup", "cCbAbout",    "cCbWeb",   "cCbExit",     "cCbSettings", "cCbRun",      "cCbViewRoms",
      "cCbShowInfo", "shpList",  "vscList",  "shpTextArea", "shpRomName",  "picStatus",   "picInfo",
      "shpTicker", "imgMiniShot", "imgHeader", "cCbMinimize", "cCbRestore", "cCbClose"};
  return order;
}

bool IsSkinnedButton(const std::string& control) { return control.rfind("cCb", 0) == 0; }

SkinSettings ReadSkinSettings(const std::string& f, const SkinSettings& cur) {
  SkinSettings s = cur;
  s.Width = Bounded(f, "frmMain", "Width", 604, 0, 32767);
  s.Height = Bounded(f, "frmMain", "Height", 454, 0, 32767);

  s.ListTextColour = Colour(f, "Colours", "List Text Colour", 0xFFFFFF);
  s.SelectedListTextColour = Colour(f, "Colours", "Selected List Text Colour", 0xFFFFFF);
  s.SelectionBackgroundColour = Colour(f, "Colours", "Selection Background Colour", 0xA00000);
  s.AvailableRomTextColour = Colour(f, "Colours", "Available Rom Text Colour", 0x01FFFF);
  s.DisabledRomTextColour = Colour(f, "Colours", "Disabled Rom Text Colour", 0xE0E0E0);

  s.ScreenshotLevel = Bounded(f, "Alpha blending", "Screenshot level", 5, -256, 256);
  s.NoScreenshotLevel = Bounded(f, "Alpha blending", "No Screenshot level", -1, -255, 255);
  s.HideSmallScreenshot = ReadIniYesNo(f, "Options", "Hide small screenshot", false);

  for (const auto& name : SkinControlOrder()) {
    s.placements[name] = ReadPlacement(f, name, cur.placements.count(name) ? cur.placements.at(name) : Placement{});
    if (IsSkinnedButton(name)) s.buttons[name] = ReadButton(f, name);
  }

  s.RomList = ReadBlend(f, "Rom List Bitmap", {0, 50, 1}, 256);
  s.RomName = ReadBlend(f, "Rom Name Bitmap", {0x00A000, 50, 1}, 256);
  s.InfoPanel.BlendColour = ReadIniLong(f, "Graphics", "Info Panel Bitmap Blend Colour", 0x400040, 0, kColourMax);
  s.InfoPanel.Level = Bounded(f, "Graphics", "Info Panel Bitmap Skew", 76, 0, 256);
  s.InfoPanel.Effect = ReadIniEffect(f, "Graphics", "Info Panel Bitmap Effect", 1);
  // The caption strip's level has no bounds of its own; the blending takes its low eight bits.
  s.InfoPanelAlphaBlend = Bounded(f, "Graphics", "Info Panel Bitmap Alpha Blend", 76, INT32_MIN, INT32_MAX);
  s.Ticker = ReadBlend(f, "Ticker Bitmap", {0, 50, 0}, 255);

  s.NoScreenshot = ReadIniString(f, "Images", "No screenshot", "");
  s.NoFlyer = ReadIniString(f, "Images", "No flyer", "");
  s.CycleInterval = Bounded(f, "Screenshots", "Cycle Interval", 2500, 500, 99999);
  s.CycleScreenshots = ReadIniYesNo(f, "Screenshots", "Cycle Screenshots", true);

  for (int n = 0; n < 4; ++n) s.fonts[static_cast<size_t>(n)] = ReadFont(f, n, cur.fonts[static_cast<size_t>(n)]);
  s.info = ReadSkinInfo(f);
  return s;
}

SkinInfo ReadSkinInfo(const std::string& f) {
  SkinInfo i;
  i.Name = ReadIniString(f, "Skin Info", "Name", "(Not stated)");
  i.Creator = ReadIniString(f, "Skin Info", "Creator", "(Not stated)");
  i.Resolution = ReadIniString(f, "Skin Info", "Resolution", "(Not stated)");
  i.MoreInfo = ReadIniString(f, "Skin Info", "More Info", "(Not stated)");
  return i;
}

}  // namespace tessaron
