#pragma once
// Everything a skin.ini decides, read with its defaults and bounds. Values a skin leaves out keep
// what the previous skin set ("current"), so reading takes the values in force as its defaults.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tessaron {

struct Placement {
  int32_t Left = 0, Top = 0, Height = 0, Width = 0;
  bool operator==(const Placement&) const = default;
};

struct ButtonSkin {
  bool GetBackground = false;    // "Transparent"
  bool AlphaBackColour = false;  // "Blend BackColour"
  int32_t BlendLevel = 200;
  int32_t Effect = 1;
  bool operator==(const ButtonSkin&) const = default;
};

struct PanelBlend {
  int32_t BlendColour = 0;  // 0x00BBGGRR
  int32_t Level = 50;
  int32_t Effect = 1;
  bool operator==(const PanelBlend&) const = default;
};

struct FontTemplate {
  std::string FontName;
  double FontSize = 8.25;  // points
  bool FontBold = false, FontItalic = false, FontStrike = false, FontUnderline = false;
  int32_t FontWeight = 400;
  bool operator==(const FontTemplate&) const = default;
};

struct SkinInfo {
  std::string Name = "(Not stated)", Creator = "(Not stated)", Resolution = "(Not stated)",
              MoreInfo = "(Not stated)";
};

struct SkinSettings {
  int32_t Width = 604, Height = 454;

  int32_t ListTextColour = 0xFFFFFF;
  int32_t SelectedListTextColour = 0xFFFFFF;
  int32_t SelectionBackgroundColour = 0xA00000;
  int32_t AvailableRomTextColour = 0x01FFFF;
  int32_t DisabledRomTextColour = 0xE0E0E0;

  int32_t ScreenshotLevel = 5;
  int32_t NoScreenshotLevel = -1;
  bool HideSmallScreenshot = false;

  std::map<std::string, Placement> placements;  // by control name
  std::map<std::string, ButtonSkin> buttons;    // the skinned buttons

  PanelBlend RomList{0, 50, 1};
  PanelBlend RomName{0x00A000, 50, 1};
  PanelBlend InfoPanel{0x400040, 76, 1};  // Level is the "Skew"
  int32_t InfoPanelAlphaBlend = 76;      // level of the caption strip
  PanelBlend Ticker{0, 50, 0};

  std::string NoScreenshot, NoFlyer;  // file names in the skin folder
  int32_t CycleInterval = 2500;
  bool CycleScreenshots = true;

  std::array<FontTemplate, 4> fonts = DefaultFonts();
  SkinInfo info;

  static std::array<FontTemplate, 4> DefaultFonts();
};

// The controls a skin places, in the order they are processed; the "SkinButton" ones are buttons.
const std::vector<std::string>& SkinControlOrder();
bool IsSkinnedButton(const std::string& control);

// Reads skin.ini at path over the values in current. A missing or damaged file gives current
// (or the defaults) back for every key.
SkinSettings ReadSkinSettings(const std::string& path, const SkinSettings& current);
// Only the [Skin Info] texts, for the set-up window's skin list.
SkinInfo ReadSkinInfo(const std::string& path);

}  // namespace tessaron
