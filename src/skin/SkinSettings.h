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
  int32_t left = 0, top = 0, height = 0, width = 0;
  bool operator==(const Placement&) const = default;
};

struct ButtonSkin {
  bool getBackground = false;    // "Transparent"
  bool alphaBackColour = false;  // "Blend BackColour"
  int32_t blendLevel = 200;
  int32_t effect = 1;
  bool operator==(const ButtonSkin&) const = default;
};

struct PanelBlend {
  int32_t blendColour = 0;  // 0x00BBGGRR
  int32_t level = 50;
  int32_t effect = 1;
  bool operator==(const PanelBlend&) const = default;
};

struct FontTemplate {
  std::string fontName;
  double fontSize = 8.25;  // points
  bool fontBold = false, fontItalic = false, fontStrike = false, fontUnderline = false;
  int32_t fontWeight = 400;
  bool operator==(const FontTemplate&) const = default;
};

inline constexpr const char* kSearchFieldControl = "txtSearch";
inline constexpr int32_t kSearchFieldHeight = 20;  // for skins that do not place the search field

// The search field: its background blend, its text colours and which of the four fonts it uses.
struct SearchFieldSkin {
  Placement placement;  // empty when the skin does not place the field
  PanelBlend blend{0, 50, 1};
  int32_t textColour = 0xFFFFFF;
  int32_t countColour = 0xC0C0C0;  // the game count beside the typed words
  int32_t font = 3;                // the list's font
  bool operator==(const SearchFieldSkin&) const = default;
};

struct SkinInfo {
  std::string name = "(Not stated)", creator = "(Not stated)", resolution = "(Not stated)",
              moreInfo = "(Not stated)";
};

struct SkinSettings {
  int32_t width = 604, height = 454;

  int32_t listTextColour = 0xFFFFFF;
  int32_t selectedListTextColour = 0xFFFFFF;
  int32_t selectionBackgroundColour = 0xA00000;
  int32_t availableRomTextColour = 0x01FFFF;
  int32_t disabledRomTextColour = 0xE0E0E0;

  int32_t screenshotLevel = 5;
  int32_t noScreenshotLevel = -1;
  bool hideSmallScreenshot = false;

  std::map<std::string, Placement> placements;  // by control name
  std::map<std::string, ButtonSkin> buttons;    // the skinned buttons

  PanelBlend romList{0, 50, 1};
  PanelBlend romName{0x00A000, 50, 1};
  PanelBlend infoPanel{0x400040, 76, 1};  // Level is the "Skew"
  int32_t infoPanelAlphaBlend = 76;      // level of the caption strip
  PanelBlend ticker{0, 50, 0};
  SearchFieldSkin searchField;

  std::string noScreenshot, noFlyer;  // file names in the skin folder
  int32_t cycleInterval = 2500;
  bool cycleScreenshots = true;

  std::array<FontTemplate, 4> fonts = DefaultFonts();
  SkinInfo info;

  static std::array<FontTemplate, 4> DefaultFonts();
};

// The controls a skin places, in the order they are processed; the "cCb" ones are buttons.
const std::vector<std::string>& SkinControlOrder();
bool IsSkinnedButton(const std::string& control);

// Where every control goes. A skin made before the search field existed does not place it: the
// field then takes the top of the list, which gives up that much height, so every skin shows it
// and nothing overlaps.
std::map<std::string, Placement> PlacementsWithSearchField(const SkinSettings& skin);

// Reads skin.ini at path over the values in current. A missing or damaged file gives current
// (or the defaults) back for every key.
SkinSettings ReadSkinSettings(const std::string& path, const SkinSettings& current);

// The smallest window and control a skin may ask for; anything smaller cannot be used.
inline constexpr int32_t kMinSkinWidth = 320, kMinSkinHeight = 240, kMinControlSize = 4;
// What a skin leaves out or makes too small to use takes the default skin's value: the window's
// size as it is, each control's placement scaled from the default's window to this one. Returns
// the names of what was filled in (the window as "frmMain").
std::vector<std::string> FillFromDefaultSkin(SkinSettings& skin, const SkinSettings& defaults);
// Only the [Skin Info] texts, for the set-up window's skin list.
SkinInfo ReadSkinInfo(const std::string& path);

}  // namespace tessaron
