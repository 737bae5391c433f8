/*
 * Defines the fixed table of option controls (check boxes, lists and text fields, each on a panel
 * and with a default), and turns a game's control states into keyed-list text and back.
 * ControlStates keeps values and texts in table order, so every lookup by name goes through
 * FindOptionControl to an index into both. To build a command line, each control named in an ini
 * table's [controls] section is turned into an option. A check box's value or a list's index is
 * the key read from that control's section, and a text field's value follows that section's "pre"
 * switch.
 */
#include "settings/OptionModel.h"

#include <optional>

#include "launch/CommandLine.h"
#include "platform/Text.h"
#include "settings/KeyedList.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {

using K = ControlKind;
using P = ControlPanel;

// The companion is left empty here; BuildControls fills it in once the whole table exists.
ControlDef Check(const char* name, P panel, const char* caption, int def) {
  return {name, K::CheckBox, panel, caption, {}, def, {}, {}};
}
ControlDef List(const char* name, P panel, std::vector<std::string> entries, int def) {
  return {name, K::List, panel, {}, std::move(entries), def, {}, {}};
}
ControlDef Field(const char* name, P panel, const char* text) { return {name, K::Text, panel, {}, {}, 0, text, {}}; }

// Both ends are included, so NumberEntries(-8, 8) gives 17 entries and cmbXCenter's default index
// 8 is "0". Index 16 is "0" in the same way for cmbYCenter's 33 entries.
std::vector<std::string> NumberEntries(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; ++i) v.push_back(std::to_string(i));
  return v;
}

// Thirteen entries: index 0 is "Auto" and index n is frame skip n.
std::vector<std::string> FrameskipEntries() {
  std::vector<std::string> v{"Auto"};
  for (const auto& n : NumberEntries(1, 12)) v.push_back(n);
  return v;
}

std::vector<std::string> JoystickEntries() {
  return {"None", "Standard", "Dual Joysticks", "4 Button", "6 Button", "8 Button", "CH Flightstick Pro",
          "Wingman Extreme", "MS Sidewinder", "Gravis Gamepad Pro", "Snes Pad on LPT1", "Snes Pad on LPT2",
          "Snes Pad on LPT3", "PSX Pad on LPT1", "PSX Pad on LPT2", "PSX Pad on LPT3", "N64 Pad on LPT1",
          "N64 Pad on LPT2", "N64 Pad on LPT3", "Wingman Warrior", "Emu+: Grip", "Emu+: Grip 4 Dir."};
}

std::vector<ControlDef> BuildControls() {
  std::vector<ControlDef> c = {
      Check("cTcbVesaMode", P::Graphics, "Vesa", 0),
      List("cmbVesaMode", P::Graphics, {"Vesa 1", "Vesa 2B", "Vesa 2L", "Vesa 3"}, 2),
      Check("cTcbResolution", P::Graphics, "Resolution", 0),
      List("cmbResolution", P::Graphics, {"320x240", "400x300", "512x384", "640x480", "800x600", "1024x768", "(Auto)"}, 6),
      Check("cTcbScanlines", P::Graphics, "Scanlines", 1),
      Check("cTcbPixelDouble", P::Graphics, "Pixel doubling", 0),
      Check("cTcbStretch", P::Graphics, "Stretch screen", 0),
      Check("cTcbColourDepth", P::Graphics, "Colour Depth", 1),
      List("cmbColourDepth", P::Graphics, {"8", "16"}, 1),
      Check("cTcbNTSC", P::Graphics, "NTSC Mode", 0),
      Check("cTcbVgaFreq", P::Graphics2, "Vga Frequency", 0),
      List("cmbVgaFreq", P::Graphics2, {"0. Default", "1. ?", "2. ?", "3. ?"}, 0),
      Check("cTcbFrameskip", P::Graphics2, "Frameskip:", 1),
      List("cmbFrameskip", P::Graphics2, FrameskipEntries(), 0),
      Check("cTcbVsync", P::Graphics2, "VSync", 0),
      Check("cTcbAlwaysSync", P::Graphics2, "Always Sync", 0),
      Check("cTcbAntiAlias", P::Graphics2, "Antialiasing", 1),
      Check("cTcbBeam", P::Graphics2, "Beam:", 0),
      Field("txtBeam", P::Graphics2, "1.2"),
      Check("cTcbVector", P::Graphics2, "Vector Flicker:", 0),
      Field("txtVector", P::Graphics2, "35"),
      Check("cTcbTranslucency", P::Graphics2, "V. Translucency", 1),
      Check("cTcbSoundCard", P::Sound, "Sound Card:", 1),
      List("cmbSoundcard", P::Sound,
           {"0. No Sound", "1. Sound Blaster", "2. Sound Blaster AWE32", "3. Pro Audio Spectrum", "4. GUS Max",
            "5. GUS", "6. Windows SS", "7. Esoniq Soundscape"},
           1),
      Check("cTcbSampleRate", P::Sound, "Sample Rate:", 1),
      List("cmbSampleRate", P::Sound, {"11025Hz", "22050Hz", "44100Hz"}, 1),
      Check("cTcbSampleBits", P::Sound, "Sample Bits:", 1),
      List("cmbSampleBits", P::Sound, {"8", "16"}, 0),
      Check("cTcbStereo", P::Sound, "Stereo", 1),
      Check("cTcbYM3812", P::Sound, "YM3812 -> OPL", 1),
      Check("cTcbJoystick", P::Misc, "Joystick:", 1),
      List("cmbJoystick", P::Misc, JoystickEntries(), 0),
      Check("cTcbMouse", P::Misc, "Mouse", 1),
      Check("cTcbCheats", P::Misc, "Cheats", 0),
      Check("cTcbRotate", P::Graphics3, "Rotate:", 0),
      List("cmbRotate", P::Graphics3, {"(None)", "Right", "Left"}, 0),
      Check("cTcbInvert", P::Graphics3, "Invert:", 0),
      List("cmbInvert", P::Graphics3, {"(None)", "Horizontal", "Vertical"}, 0),
      Check("cTcbXCenter", P::Graphics3, "X Center:", 0),
      List("cmbXCenter", P::Graphics3, NumberEntries(-8, 8), 8),
      Check("cTcbYCenter", P::Graphics3, "Y Center:", 0),
      List("cmbYCenter", P::Graphics3, NumberEntries(-16, 16), 16),
      Check("cTcbTripleBuffer", P::Graphics, "Triple buffer", 0),
      Check("cTcbWaitInterlace", P::Graphics, "Wait for interlace", 0),
      Check("cTcbMonitor", P::Graphics, "Monitor Type", 0),
      List("cmbMonitor", P::Graphics, {"0. Standard", "1. NTSC", "2. PAL", "3. Arcade"}, 0),
      Check("cTcbTweak", P::Graphics, "Tweak VGA", 0),
      Check("cTcbNoRotate", P::Graphics, "No rotations", 0),
      Check("cTcbIgnoreCfg", P::Misc, "Ignore cfg file", 0),
      Check("cTcbEmuPlus", P::EmuPlus, "Enable Emu+ Options", 0),
      Check("cTcbEmuPVideo", P::EmuPlus, "Crazy Video Mode:", 0),
      List("cmbEmuPVideo", P::EmuPlus,
           {"0. (None)", "1. Crap TV", "2. Eagle", "3. LCD Blur", "4. LCD Large Blur", "5. Clean Blur", "6. Blur",
            "7. 50% Scanlines"},
           0),
      Check("cTcbHotRod", P::Misc, "HotRod keyboard", 0),
  };
  // A list's or field's companion is spelt as the check box is (cmbSoundcard's is cTcbSoundCard).
  for (auto& def : c) {
    // Check boxes get no companion. For the other controls, the three-letter prefix is swapped for
    // "cTcb" and matched without regard to case, so cmbSoundcard gives cTcbSoundcard, which finds
    // cTcbSoundCard, and txtBeam finds cTcbBeam. When nothing matches, the companion stays empty.
    if (def.kind == K::CheckBox) continue;
    const std::string wanted = "cTcb" + def.name.substr(3);
    for (const auto& other : c)
      if (IEquals(other.name, wanted)) def.companion = other.name;
  }
  return c;
}

// The key a control's state has in the list, for example cmbFrameskip_ListIndex or txtBeam_Text.
std::string StateKey(const ControlDef& def) { return def.name + std::string(StateListSuffix(def.kind)); }

// The controls named by the table's [controls] section, in key order, read until the given miss.
std::vector<std::string> CollectOptionControls(const std::string& tablePath, int missesToStop) {
  return ReadNumberedKeys(tablePath, "controls", 0, missesToStop);
}

// This is also true for cTcbEmuPlus itself, so that check box's own option is only given when it
// is ticked.
bool NamesEmuPlusControl(std::string_view name) { return IFind(name, "EmuP") != std::string_view::npos; }

// The switch before a typed text, then the text; nothing when either is empty, since a value
// without its switch would reach MAME as a game or media name. The text stays one word whatever
// it holds, so a value from a template or settings.dat can never add switches of its own.
std::string TextOption(const std::string& tablePath, const std::string& control, std::string_view text) {
  // An empty text gives no option at all rather than a bare switch.
  if (text.empty()) return {};
  const std::string pre = ini_store::Read(tablePath, control, "pre");
  if (pre.empty()) return {};
  return pre + " " + QuoteArgument(text);
}

std::string OptionOfGameControl(std::string_view list, const std::string& tablePath, const std::string& c) {
  ControlKind kind;
  // A name whose first three letters are not ctc, cmb or txt, in any case, gives nothing.
  if (!KindOfControlName(c, kind)) return {};
  if (NamesEmuPlusControl(c) && GetListValue(list, "cTcbEmuPlus_Value") != "1") return {};
  if (kind == K::CheckBox) {
    // The check box's stored value, such as "1", is itself the key read in the control's section
    // of the table, so [cTcbStereo] key 1 holds the option for a ticked box.
    const std::string value = GetListValue(list, c + "_Value");
    return value.empty() ? std::string() : ini_store::Read(tablePath, c, value);
  }
  // Lists and fields only count when their check box holds "1". The key is spelt from this name,
  // and GetListValue's case-blind match lets cmbSoundcard find cTcbSoundCard_Value.
  const std::string companionKey = "cTcb" + c.substr(3) + "_Value";
  if (GetListValue(list, companionKey) != "1") return {};
  if (kind == K::Text) return TextOption(tablePath, c, GetListValue(list, c + "_Text"));
  // The chosen index as text is the key read in the control's section; for example "1" for
  // cmbSampleRate's 22050Hz.
  const std::string index = GetListValue(list, c + "_ListIndex");
  return index.empty() ? std::string() : ini_store::Read(tablePath, c, index);
}

std::string OptionOfTemplateControl(const std::string& templatePath, const std::string& tablePath,
                                    const std::string& c, bool emuOn) {
  ControlKind kind;
  if (!KindOfControlName(c, kind)) return {};
  if (NamesEmuPlusControl(c) && !emuOn) return {};
  // The template keeps the state under the key without its underscore, for example [cmbRotate]
  // ListIndex. A missing or non-numeric value gives nothing rather than a table lookup.
  const std::string value = ini_store::Read(templatePath, c, TemplateKey(kind));
  if (kind == K::Text) return TextOption(tablePath, c, value);
  return IsNumeric(value) ? ini_store::Read(tablePath, c, value) : std::string();
}

}  // namespace

const std::vector<ControlDef>& OptionControls() {
  // Built on the first call and shared after that. The order of this table fixes the indexes that
  // ControlStates and FindOptionControl use.
  static const std::vector<ControlDef> kControls = BuildControls();
  return kControls;
}

// A linear, case-blind search; -1 when no control has the name.
int FindOptionControl(std::string_view name) {
  const auto& c = OptionControls();
  for (size_t i = 0; i < c.size(); ++i)
    if (IEquals(c[i].name, name)) return static_cast<int>(i);
  return -1;
}

bool KindOfControlName(std::string_view name, ControlKind& kind) {
  // Only the first three letters decide, so any name starting with ctc counts as a check box. A
  // name shorter than three letters matches none of the prefixes.
  const std::string prefix = ToLowerAscii(name.substr(0, 3));
  if (prefix == "ctc") kind = K::CheckBox;
  else if (prefix == "cmb") kind = K::List;
  else if (prefix == "txt") kind = K::Text;
  else return false;
  return true;
}

std::string_view StateListSuffix(ControlKind kind) {
  switch (kind) {
    case K::CheckBox: return "_Value";
    case K::List: return "_ListIndex";
    case K::Text: return "_Text";
  }
  return {};
}

// Drops the leading underscore, so "_ListIndex" becomes "ListIndex".
std::string_view TemplateKey(ControlKind kind) { return StateListSuffix(kind).substr(1); }

ControlStates ControlStates::Defaults() {
  // One value and one text for each table entry, in table order. Every other member indexes both
  // vectors with FindOptionControl's result, so the vectors must keep this length.
  ControlStates s;
  for (const auto& def : OptionControls()) {
    s.values.push_back(def.defaultValue);
    s.texts.push_back(def.defaultText);
  }
  return s;
}

// An unknown name reads as 0 here, or as an empty text below, and setting an unknown name does
// nothing.
int ControlStates::Value(std::string_view name) const {
  const int i = FindOptionControl(name);
  return i < 0 ? 0 : values[i];
}

const std::string& ControlStates::Text(std::string_view name) const {
  static const std::string kNone;
  const int i = FindOptionControl(name);
  return i < 0 ? kNone : texts[i];
}

void ControlStates::SetValue(std::string_view name, int value) {
  const int i = FindOptionControl(name);
  if (i >= 0) values[i] = value;
}

void ControlStates::SetText(std::string_view name, std::string text) {
  const int i = FindOptionControl(name);
  if (i >= 0) texts[i] = std::move(text);
}

std::string ControlStates::StoredText(size_t i) const {
  // Text fields store their text; every other control stores its number in decimal.
  return OptionControls()[i].kind == K::Text ? texts[i] : std::to_string(values[i]);
}

std::string WriteControlStateList(const ControlStates& states) {
  std::string list;
  const auto& c = OptionControls();
  // The first AddListValue on the empty list puts a ";" before its entry. The result therefore
  // starts ";|cTcbVesaMode_Value|\0;|cmbVesaMode_ListIndex|\2;" and continues in table order.
  for (size_t i = 0; i < c.size(); ++i) AddListValue(list, StateKey(c[i]), states.StoredText(i));
  return list;
}

int ControlValueInRange(const ControlDef& def, std::string_view value) {
  const std::optional<double> number = ParseNumeric(value);
  // -2 marks a refused value: empty or non-numeric text, or a number that does not round into an
  // int32.
  if (!number) return -2;
  const std::optional<int32_t> n = RoundToInt32(*number);
  if (!n) return -2;
  // A check box takes only 0 or 1. A list takes -1 up to its last index, so cmbColourDepth accepts
  // -1, 0 and 1 and refuses 2.
  if (def.kind == K::CheckBox) return (*n == 0 || *n == 1) ? *n : -2;
  // -1 is how a list with no entry chosen is stored.
  return (*n >= -1 && *n < static_cast<int32_t>(def.entries.size())) ? *n : -2;
}

void ApplyControlStateList(std::string_view list, ControlStates& states) {
  const auto& c = OptionControls();
  for (size_t i = 0; i < c.size(); ++i) {
    const std::string value = GetListValue(list, StateKey(c[i]));
    if (c[i].kind == K::Text) {
      // An empty or missing text keeps the current one, so a stored empty text cannot clear a
      // field.
      if (!value.empty()) states.texts[i] = value;
      continue;
    }
    const int n = ControlValueInRange(c[i], value);
    // A missing or refused value leaves the state as the caller passed it in, such as from
    // Defaults().
    if (n != -2) states.values[i] = n;
  }
}

std::string OptionTablePath() { return ProgramFolder() + "tessaron settings.ini"; }

std::string OptionsFromSettings(std::string_view stateList, const std::string& tablePath) {
  std::string out;
  for (const auto& c : CollectOptionControls(tablePath, 5)) {
    const std::string option = OptionOfGameControl(stateList, tablePath, c);
    // Each option is followed by a space, so a non-empty result ends with one.
    if (!option.empty()) out += option + " ";
  }
  return out;
}

std::string OptionsFromTemplate(const std::string& templatePath, const std::string& tablePath) {
  // Read once from the template's [cTcbEmuPlus] Value, compared to "1" without regard to case, and
  // used for every Emu+ control.
  const bool emuOn = IEquals(ini_store::Read(templatePath, "cTcbEmuPlus", "Value"), "1");
  std::string out;
  for (const auto& c : CollectOptionControls(tablePath, 6)) {
    const std::string option = OptionOfTemplateControl(templatePath, tablePath, c, emuOn);
    if (!option.empty()) out += option + " ";
  }
  return out;
}

}  // namespace tessaron
