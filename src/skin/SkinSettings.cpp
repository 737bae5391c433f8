/*
 * Reads a skin.ini into SkinSettings, each key falling back to the value in force or a fixed
 * default, and derives the layout the window draws. ReadSkinSettings copies the current settings,
 * then reads the window size, colours, each control's placement and button look in
 * SkinControlOrder, panel blends, the search field, screenshot options and the four fonts.
 * FillFromDefaultSkin replaces a window or control too small to use with the default skin's,
 * scaled to this window's size. PlacementsWithSearchField adds the search field, taking it from
 * the top of the list when the skin gives none.
 */
#include "skin/SkinSettings.h"

#include <algorithm>
#include <climits>

#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {
constexpr int32_t kColourMax = 0xFFFFFF;

// A size, position or level within its bounds. The "#RRGGBB" form passes any bounds so that
// colours can name system colours; for anything else a value out of range would make the window
// or its bitmaps unusably large, so it gives the default like any other bad value.
int32_t Bounded(const std::string& f, const std::string& sec, const std::string& key, int32_t def, int32_t min,
                int32_t max) {
  const int32_t v = ReadIniLong(f, sec, key, def, min, max);
  // ReadIniLong receives the bounds too; this second check makes any value still outside them the
  // default, not a clamped value.
  return v < min || v > max ? def : v;
}

int32_t Colour(const std::string& f, const char* sec, const char* key, int32_t def) {
  // Unlike Bounded there is no second check: what ReadIniLong returns is kept.
  return ReadIniLong(f, sec, key, def, 0, kColourMax);
}

PanelBlend ReadBlend(const std::string& f, const std::string& prefix, const PanelBlend& def, int32_t maxLevel) {
  const std::string sec = "Graphics";
  PanelBlend b;
  b.blendColour = ReadIniLong(f, sec, prefix + " Blend Colour", def.blendColour, 0, kColourMax);
  // The ticker passes 255 as its highest level; the other panels pass 256.
  b.level = Bounded(f, sec, prefix + " Alpha Level", def.level, 0, maxLevel);
  b.effect = ReadIniEffect(f, sec, prefix + " Effect", def.effect);
  return b;
}

Placement ReadPlacement(const std::string& f, const std::string& sec, const Placement& cur) {
  Placement p;
  // Each key falls back to the control's current value, so a skin giving only Left keeps the
  // previous top and size.
  p.left = Bounded(f, sec, "Left", cur.left, 0, 32768);
  p.top = Bounded(f, sec, "Top", cur.top, 0, 32768);
  p.height = Bounded(f, sec, "Height", cur.height, 0, 32768);
  p.width = Bounded(f, sec, "Width", cur.width, 0, 32768);
  return p;
}

ButtonSkin ReadButton(const std::string& f, const std::string& sec) {
  ButtonSkin b;
  // Anything but Yes, a missing key included, reads false; these keys default to fixed values, not
  // the previous skin's.
  b.getBackground = IEquals(ReadIniString(f, sec, "Transparent", ""), "Yes");
  b.alphaBackColour = IEquals(ReadIniString(f, sec, "Blend BackColour", ""), "Yes");
  b.blendLevel = Bounded(f, sec, "Blend Level", 200, 0, 256);
  b.effect = ReadIniEffect(f, sec, "Effect", 1);
  return b;
}

FontTemplate ReadFont(const std::string& f, int n, const FontTemplate& cur) {
  const std::string sec = "Font" + std::to_string(n);
  FontTemplate t;
  t.fontName = ReadIniString(f, sec, "FontName", cur.fontName);
  t.fontBold = ReadIniYesNo(f, sec, "FontBold", cur.fontBold);
  t.fontItalic = ReadIniYesNo(f, sec, "FontItalic", cur.fontItalic);
  // kNoBound on both sides lets any size through; FontFromTemplate bounds the pixel size later.
  t.fontSize = ReadIniDouble(f, sec, "FontSize", cur.fontSize, kNoBound, kNoBound);
  t.fontStrike = ReadIniYesNo(f, sec, "FontStrike", cur.fontStrike);
  t.fontUnderline = ReadIniYesNo(f, sec, "FontUnderline", cur.fontUnderline);
  // A weight has no natural bounds; any 32-bit value a skin gives is taken.
  t.fontWeight = Bounded(f, sec, "FontWeight", cur.fontWeight, INT32_MIN, INT32_MAX);
  return t;
}
}  // namespace

std::array<FontTemplate, 4> SkinSettings::DefaultFonts() {
  std::array<FontTemplate, 4> f;
  f[0].fontName = "Tahoma";
  f[0].fontSize = 9.75;
  f[1].fontName = "Courier New";
  f[1].fontSize = 6;
  f[2].fontName = "Tahoma";
  f[2].fontSize = 8.25;
  f[3].fontName = "Arial";
  f[3].fontSize = 8.25;
  return f;
}

const std::vector<std::string>& SkinControlOrder() {
  static const std::vector<std::string> kOrder = {
      "cCbSetup", "cCbAbout",    "cCbWeb",   "cCbExit",     "cCbSettings", "cCbRun",      "cCbViewRoms",
      "cCbShowInfo", "shpList",  "vscList",  "shpTextArea", "shpRomName",  "picStatus",   "picInfo",
      "shpTicker", "imgMiniShot", "imgHeader", "cCbMinimize", "cCbRestore", "cCbClose"};
  return kOrder;
}

std::map<std::string, Placement> PlacementsWithSearchField(const SkinSettings& skin) {
  std::map<std::string, Placement> placements = skin.placements;
  // operator[] inserts the field's entry, so the returned map always has it, even when it is
  // empty.
  Placement& field = placements[kSearchFieldControl];
  field = skin.searchField.placement;
  // A skin that gives the field a positive width and height keeps its whole layout unchanged.
  if (field.width > 0 && field.height > 0) return placements;
  Placement& list = placements["shpList"];
  Placement& bar = placements["vscList"];
  // A list at top 50 and 300 high gets a 20-high field at top 50; the list moves to top 72 and
  // becomes 278 high.
  const int32_t height = std::min(kSearchFieldHeight, list.height / 2);
  // The field spans from the list's left edge to whichever of list or scroll bar reaches further
  // right.
  const int32_t right = std::max(list.left + list.width, bar.left + bar.width);
  field = {list.left, list.top, height, right - list.left};
  for (Placement* below : {&list, &bar}) {
    below->top += height + 2;
    // The height stops at 0 when the list is shorter than field plus the 2-pixel gap.
    below->height = std::max(0, below->height - height - 2);
  }
  return placements;
}

// rfind from position 0 is a prefix test.
bool IsSkinnedButton(const std::string& control) { return control.rfind("cCb", 0) == 0; }

SkinSettings ReadSkinSettings(const std::string& f, const SkinSettings& cur) {
  // Placements and buttons of controls outside SkinControlOrder carry over from cur unchanged.
  SkinSettings s = cur;
  // A Width of 40000 is over 32767 and gives 604, not 32767.
  s.width = Bounded(f, "frmMain", "Width", 604, 0, 32767);
  s.height = Bounded(f, "frmMain", "Height", 454, 0, 32767);

  s.listTextColour = Colour(f, "Colours", "List Text Colour", 0xFFFFFF);
  s.selectedListTextColour = Colour(f, "Colours", "Selected List Text Colour", 0xFFFFFF);
  s.selectionBackgroundColour = Colour(f, "Colours", "Selection Background Colour", 0xA00000);
  s.availableRomTextColour = Colour(f, "Colours", "Available Rom Text Colour", 0x01FFFF);
  s.disabledRomTextColour = Colour(f, "Colours", "Disabled Rom Text Colour", 0xE0E0E0);

  s.screenshotLevel = Bounded(f, "Alpha blending", "Screenshot level", 5, -256, 256);
  s.noScreenshotLevel = Bounded(f, "Alpha blending", "No Screenshot level", -1, -255, 255);
  s.hideSmallScreenshot = ReadIniYesNo(f, "Options", "Hide small screenshot", false);

  for (const auto& name : SkinControlOrder()) {
    // A control cur lacks starts from an all-zero placement, which FillFromDefaultSkin counts as
    // too small.
    s.placements[name] = ReadPlacement(f, name, cur.placements.count(name) ? cur.placements.at(name) : Placement{});
    if (IsSkinnedButton(name)) s.buttons[name] = ReadButton(f, name);
  }

  s.romList = ReadBlend(f, "Rom List Bitmap", {0, 50, 1}, 256);
  s.romName = ReadBlend(f, "Rom Name Bitmap", {0x00A000, 50, 1}, 256);
  s.infoPanel.blendColour = ReadIniLong(f, "Graphics", "Info Panel Bitmap Blend Colour", 0x400040, 0, kColourMax);
  s.infoPanel.level = Bounded(f, "Graphics", "Info Panel Bitmap Skew", 76, 0, 256);
  s.infoPanel.effect = ReadIniEffect(f, "Graphics", "Info Panel Bitmap Effect", 1);
  // The caption strip's level has no bounds of its own; the blending takes its low eight bits.
  s.infoPanelAlphaBlend = Bounded(f, "Graphics", "Info Panel Bitmap Alpha Blend", 76, INT32_MIN, INT32_MAX);
  s.ticker = ReadBlend(f, "Ticker Bitmap", {0, 50, 0}, 255);
  // The search blend falls back to the Rom Name blend just read, and its colours to the list and
  // disabled text colours, so a skin without search keys matches its own list.
  s.searchField.blend = ReadBlend(f, "Search Bitmap", s.romName, 256);
  s.searchField.textColour = Colour(f, "Colours", "Search Text Colour", s.listTextColour);
  s.searchField.countColour = Colour(f, "Colours", "Search Count Colour", s.disabledRomTextColour);
  // Only the skin itself places the field: one left out takes the top of that skin's list.
  s.searchField.placement = ReadPlacement(f, kSearchFieldControl, Placement{});
  // The value indexes the four font templates, so only 0..3 is taken.
  s.searchField.font = Bounded(f, kSearchFieldControl, "Font", 3, 0, 3);

  s.noScreenshot = ReadIniString(f, "Images", "No screenshot", "");
  s.noFlyer = ReadIniString(f, "Images", "No flyer", "");
  // An interval outside 500..99999 gives 2500.
  s.cycleInterval = Bounded(f, "Screenshots", "Cycle Interval", 2500, 500, 99999);
  s.cycleScreenshots = ReadIniYesNo(f, "Screenshots", "Cycle Screenshots", true);

  // Each font key missing from the skin keeps that template's current value.
  for (int n = 0; n < 4; ++n) s.fonts[static_cast<size_t>(n)] = ReadFont(f, n, cur.fonts[static_cast<size_t>(n)]);
  // Skin Info is not carried over from cur: missing keys read "(Not stated)".
  s.info = ReadSkinInfo(f);
  return s;
}

std::vector<std::string> FillFromDefaultSkin(SkinSettings& skin, const SkinSettings& defaults) {
  std::vector<std::string> filled;
  // Either side below 320 by 240 replaces both width and height with the default's.
  if (skin.width < kMinSkinWidth || skin.height < kMinSkinHeight) {
    skin.width = defaults.width;
    skin.height = defaults.height;
    filled.push_back("frmMain");
  }
  // A skin 800 wide over a default 604 wide gives sx ≈ 1.325, so a default control at left 100
  // lands at 132.
  const double sx = defaults.width > 0 ? static_cast<double>(skin.width) / defaults.width : 1.0;
  const double sy = defaults.height > 0 ? static_cast<double>(skin.height) / defaults.height : 1.0;
  // Only names in defaults are checked; a missing one is inserted as zeros by operator[] and then
  // filled.
  for (const auto& [name, fallback] : defaults.placements) {
    Placement& p = skin.placements[name];
    // A control at least 4 by 4 is kept as it is, wherever it lies.
    if (p.width >= kMinControlSize && p.height >= kMinControlSize) continue;
    p = {RoundToInt(fallback.left * sx), RoundToInt(fallback.top * sy), RoundToInt(fallback.height * sy),
         RoundToInt(fallback.width * sx)};
    filled.push_back(name);
  }
  return filled;
}

SkinInfo ReadSkinInfo(const std::string& f) {
  SkinInfo i;
  i.name = ReadIniString(f, "Skin Info", "Name", "(Not stated)");
  i.creator = ReadIniString(f, "Skin Info", "Creator", "(Not stated)");
  i.resolution = ReadIniString(f, "Skin Info", "Resolution", "(Not stated)");
  i.moreInfo = ReadIniString(f, "Skin Info", "More Info", "(Not stated)");
  return i;
}

}  // namespace tessaron
