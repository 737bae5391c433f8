/*
 * Keeps the settings window's logic apart from its widgets: a SettingsForm holds the control
 * states and one enabled flag per control, starting from the states its layout chooses from the
 * option table. Loading a template fills the states and then runs every enabling rule in the
 * opening order. A check-box click stores its value and runs that box's rule, which reports
 * whether the preview needs redrawing. Free functions build and shorten captions, screen the
 * numeric fields, find help lines and store the handed-back settings in a game's record.
 */
#include "settings/SettingsForm.h"

#include <cctype>
#include <utility>

#include "platform/Text.h"
#include "settings/Templates.h"
#include "shell/AppLog.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {
// Gives nullptr for a name the control table lacks; callers that dereference the result unchecked
// rely on the name being there.
const ControlDef* Def(std::string_view name) {
  const int i = FindOptionControl(name);
  return i < 0 ? nullptr : &OptionControls()[static_cast<size_t>(i)];
}

// Boxes whose companion simply follows them, and the order every rule runs at opening.
const char* const kPlainCompanions[][2] = {
    {"cTcbVesaMode", "cmbVesaMode"},   {"cTcbResolution", "cmbResolution"}, {"cTcbColourDepth", "cmbColourDepth"},
    {"cTcbVgaFreq", "cmbVgaFreq"},     {"cTcbFrameskip", "cmbFrameskip"},   {"cTcbSoundCard", "cmbSoundcard"},
    {"cTcbSampleRate", "cmbSampleRate"}, {"cTcbSampleBits", "cmbSampleBits"}, {"cTcbJoystick", "cmbJoystick"},
    {"cTcbMonitor", "cmbMonitor"},     {"cTcbBeam", "txtBeam"},             {"cTcbVector", "txtVector"},
};
// cTcbEmuPVideo runs before cTcbEmuPlus, and both rules set cmbEmuPVideo from the same two boxes,
// so the result does not depend on that order; cTcbScanlines, which only asks for a redraw, is
// left out.
const char* const kOpeningOrder[] = {"cTcbVesaMode", "cTcbResolution", "cTcbColourDepth", "cTcbVgaFreq",
                                     "cTcbFrameskip", "cTcbSoundCard", "cTcbSampleRate", "cTcbSampleBits",
                                     "cTcbJoystick", "cTcbRotate", "cTcbInvert", "cTcbXCenter",
                                     "cTcbYCenter", "cTcbMonitor", "cTcbBeam", "cTcbVector",
                                     "cTcbEmuPVideo", "cTcbEmuPlus"};

// Classic help lines, found by exact, case-sensitive name in SettingsHelpText, which the layout's
// HelpText also falls back to.
const std::pair<const char*, const char*> kHelp[] = {
    {"cCbPanels0", "Graphics mode options, such as the resolution, scanlines, etc."},
    {"cCbPanels1", "More graphics mode options, including vsync, frameskip and vector game options."},
    {"cCbPanels2", "Rotate, Invert, and Move the screen that's displayed in Mame."},
    {"cCbPanels3", "Set your sound card, frequency, bit rate, etc."},
    {"cCbPanels4", "Any other options that didn't fit anywhere, includes Joystick and Mouse options."},
    {"cCbOK", "Closes this window, and saves the settings you've chosen."},
    {"cCbCancel", "Closes this window, and discards any changes you've made to the settings."},
    {"cCbLoadDefault", "Clicking this button will load the default settings template."},
    {"cCbLoadTemplate", "Load a group of settings from a template file."},
    {"cCbSaveTemplate", "Create a settings group template, and write it to a file."},
    {"cCbArrowsX0", "Move the screen Left one pixel."},
    {"cCbArrowsX1", "Move the screen right one pixel."},
    {"cCbArrowsY0", "Move the screen up one pixel."},
    {"cCbArrowsY1", "Move the screen down one pixel."},
    {"cTcbVesaMode", "Select which vesa standard to use in Mame.\r\n\r\nl = linear, b = banked"},
    {"cTcbResolution", "Choose your own resolution for Mame. If you don't specify a resolution, Mame will "
                       "automatically select a good resolution."},
    {"cTcbScanlines", "Check this option for Scanlines (black horizontal bands running down the screen)."},
    {"cTcbPixelDouble", "Check this to proportionally increase the size of the game's image if possible."},
    {"cTcbStretch", "You can ask Mame to stretch the display to whatever you choose. This is useful for Notebook "
                    "displays."},
    {"cTcbColourDepth", "Some games require 16 bit colour depth to appear visually correct. Eight bit colour is "
                        "faster, but the game's image may look garbled."},
    {"cTcbNTSC", "288 x 224 with standard NTSC frequencies. You'll need hardware to use this feature properly (A "
                 "VGA to TV converter)."},
    {"cTcbTripleBuffer", "Triple buffer screen. Reduces screen tearing."},
    {"cTcbWaitInterlace", "forces update of both odd and even fields of an interlaced low scanrate display "
                          "(monitor=ntsc,pal,arcade) for each game loop."},
    {"cTcbMonitor", "Select the type of monitor."},
    {"cTcbTweak", "Mame supports many Tweaked VGA modes, which make the games look much nicer (and maybe faster) "
                  "than VESA modes. However, they aren't as compatible, and aren't enabled by default."},
    {"cTcbNoRotate", "This option disables internal rotations of the screen, so the image is what the arcade "
                     "machine will display. This means that some games will appear inverted, or rotated (as the "
                     "manufacturer had set)."},
    {"cTcbVgaFreq", "You can change the refresh rates at low frequencies, which may reduce flicker.\r\nWARNING: "
                    "Only choose frequencies which your monitor can handle! Damage may occur otherwise!"},
    {"cTcbFrameskip", "Increasing the frameskip reduces the number of frames rendered, making the game run faster. "
                      "If your games appear to run slowly, try increasing the frameskip, or using automatic "
                      "frameskipping."},
    {"cTcbVsync", "Syncronizes the vertical refresh to your monitor's beam instead of using a timer. This feature "
                  "can eliminate screen tearing, but your system must be getting 60fps in the game consistently, "
                  "otherwise you'll take a big performance hit.\r\n\r\nIt's not always possible to VSync at some "
                  "resolutions."},
    {"cTcbAlwaysSync", "Ask Mame to use an alternate syncronization definition."},
    {"cTcbAntiAlias", "Antialiasing will try to smooth sharp edges in vector games."},
    {"cTcbBeam", "Set the width of pixels in vectors.\r\n[ Vector games ]"},
    {"cTcbVector", "Makes the vectors flicker. Values range from 0 (no flickering) to 100 (maximum "
                   "flickering).\r\n[ Vector Games ]"},
    {"cTcbTranslucency", "Check this option to enable vector translucency.\r\n[ Vector Games ]"},
    {"cTcbRotate", "Rotate the screen display."},
    {"cTcbInvert", "Invert the screen's image horizontally or laterally."},
    {"cTcbXCenter", "Alter the X offset for the screen image."},
    {"cTcbYCenter", "Alter the Y offset for the screen."},
    {"cTcbSoundCard", "You can specify your sound card here, so you don't get prompted for what sound card you "
                      "have by Mame."},
    {"cTcbSampleRate", "Change the sample rate of sound. Higher sample rates sound better, but require more "
                       "processing, and games will run slower."},
    {"cTcbSampleBits", "Change the bit rate of audio samples. 16 bit may sound better in some games, but 8 bit is "
                       "faster."},
    {"cTcbStereo", "Enables stereo sound for games that support it."},
    {"cTcbYM3812", "Use the Sound Blaster OPL chip for emulating the YM3812 chip. This is faster, and is reasonably "
                   "accurate since the chips are 100% compatible. However, the pitch might be wrong. Also note "
                   "that with this unchecked you need some external drum samples."},
    {"cTcbCheats", "Enables cheats for games, which may be switched off by default."},
    {"cTcbMouse", "Use the mouse in games that support one."},
    {"cTcbJoystick", "Select a joystick to use in Mame."},
    {"cTcbIgnoreCfg", "Tells Mame to ignore any settings in mame.cfg, and use it's default settings."},
    {"cTcbHotRod", "Sets the keyboard configuration to the HotRod joystick's defaults."},
    {"cTcbEmuPlus", "Enables Emu+ options"},
    {"cTcbEmuPVideo", "Emu+ video modes!"},
};
}  // namespace

// No enabling rule runs here, so every flag stays true until ApplyAllRules runs, which
// LoadTemplate calls.
SettingsForm::SettingsForm(const std::string& tablePath)
    : enabled(OptionControls().size(), true), layout_(tablePath) {
  states = layout_.StartingStates();
}

// A placed control reports what is stored; an unplaced list gives its default position, and
// everything else, unknown names included, gives 0.
int SettingsForm::PreviewValue(std::string_view name) const {
  if (layout_.Placed(name)) return states.Value(name);
  // What the window does not offer gives MAME nothing, so the preview shows it at rest: no
  // scanlines or offsets that a template or an older window once stored.
  const ControlDef* def = Def(name);
  return def && def->kind == ControlKind::List ? def->defaultValue : 0;
}

bool SettingsForm::Enabled(std::string_view name) const {
  const int i = FindOptionControl(name);
  return i >= 0 && enabled[static_cast<size_t>(i)];
}

void SettingsForm::SetEnabled(std::string_view name, bool on) {
  const int i = FindOptionControl(name);
  if (i >= 0) enabled[static_cast<size_t>(i)] = on;
}

// A non-empty handed list is merged onto the starting states, and no enabling rule runs on this
// path; only an empty one falls back to the default template, and with no template the starting
// states stay.
void SettingsForm::LoadForGame(const std::string& handedSettings) {
  if (!handedSettings.empty()) {
    ApplyControlStateList(handedSettings, states);
    return;
  }
  app_log::Log("Settings: Config not found, trying default settings.");
  if (DefaultTemplateExists()) {
    app_log::Log("Settings: Found default template, loading: " + DefaultTemplatePath());
    LoadTemplate(DefaultTemplatePath());
  } else {
    app_log::Log("Settings: No default template!");
  }
}

// With no default template nothing loads and no rule runs, so the starting states and all-enabled
// flags stay.
void SettingsForm::LoadForTemplate() {
  if (DefaultTemplateExists()) LoadTemplate(DefaultTemplatePath());
}

// The rules run after reading so that the enabled flags follow the loaded values, as do the resets
// of lists under unticked rotate, invert and centre boxes.
void SettingsForm::LoadTemplate(const std::string& path) {
  LoadTemplateFile(path, states);
  ApplyAllRules();
}

// Only a box value of exactly 1 enables the companion; the companion's own state is kept.
void SettingsForm::Companion(std::string_view box, std::string_view companion) {
  SetEnabled(companion, states.Value(box) == 1);
}

// True only for rotate, invert, the centre boxes and scanlines, whose changes the preview shows;
// names compare case-insensitively and the plain pairs are tried first.
bool SettingsForm::ApplyRule(std::string_view box) {
  for (const auto& pair : kPlainCompanions)
    if (IEquals(box, pair[0])) {
      Companion(pair[0], pair[1]);
      return false;
    }
  const bool on = states.Value(box) == 1;
  if (IEquals(box, "cTcbRotate") || IEquals(box, "cTcbInvert")) {
    // substr(4) drops the box prefix: cTcbRotate gives cmbRotate, cTcbInvert gives cmbInvert.
    const std::string list = "cmb" + std::string(box.substr(4));
    SetEnabled(list, on);
    // Unticking also resets the list, so a later tick starts from position 0 rather than the old
    // choice.
    if (!on) states.SetValue(list, 0);
    return true;
  }
  if (IEquals(box, "cTcbXCenter") || IEquals(box, "cTcbYCenter")) {
    const std::string list = "cmb" + std::string(box.substr(4));
    SetEnabled(list, on);
    // Centre lists go back to their defined default position instead of 0.
    if (!on) states.SetValue(list, Def(list)->defaultValue);
    return true;
  }
  if (IEquals(box, "cTcbEmuPVideo")) {
    // The video list follows its own box while the Emu+ group is on.
    SetEnabled("cmbEmuPVideo", on && states.Value("cTcbEmuPlus") == 1);
    return false;
  }
  // Emu+ off disables both the video box and its list; Emu+ on enables the box and leaves the list
  // to that box's own state.
  if (IEquals(box, "cTcbEmuPlus")) {
    SetEnabled("cTcbEmuPVideo", on);
    SetEnabled("cmbEmuPVideo", on && states.Value("cTcbEmuPVideo") == 1);
    return false;
  }
  // Scanlines changes no flag but still asks for a redraw; any other name gets false.
  return IEquals(box, "cTcbScanlines");
}

void SettingsForm::ApplyAllRules() {
  for (const char* box : kOpeningOrder) ApplyRule(box);
}

// The value goes in first because every rule reads the box from states; any value but 1 counts as
// unticked.
bool SettingsForm::CheckBoxClicked(std::string_view name, int value) {
  states.SetValue(name, value);
  return ApplyRule(name);
}

// Ticking goes through CheckBoxClicked so the rule enables the list, with no reset since the box
// is then on. With 5 entries last is 4, so arrow 1 at position 4 stays put. An unchosen list (-1)
// moves to 0 on arrow 1 and stays on arrow 0; other arrow values only tick the box.
void SettingsForm::Arrow(std::string_view box, std::string_view list, int arrow) {
  if (states.Value(box) != 1) CheckBoxClicked(box, 1);
  const int last = static_cast<int>(Def(list)->entries.size()) - 1;
  const int pos = states.Value(list);
  if (arrow == 0 && pos > 0) states.SetValue(list, pos - 1);
  if (arrow == 1 && pos < last) states.SetValue(list, pos + 1);
}

void SettingsForm::ArrowX(int arrow) { Arrow("cTcbXCenter", "cmbXCenter", arrow); }
void SettingsForm::ArrowY(int arrow) { Arrow("cTcbYCenter", "cmbYCenter", arrow); }

std::string GameModeCaption(const std::string& shortName) { return "Settings for: " + shortName; }

std::string TemplateModeCaption(const std::string& templatePath) {
  return "Default settings(" + templatePath + ")";
}

// Each round leaves twice keep plus 3 characters: a 20-character caption becomes 7 + "..." + 7
// (17), then 6 + 6 (15). Below seven characters keep is 0 and the caption becomes just "...",
// which ends the loop even if it is still too wide. A caption of three characters or fewer is
// returned as it is.
std::string ShortenCaption(std::string caption, const std::function<int(const std::string&)>& widthOf, int maxWidth) {
  while (widthOf(caption) >= maxWidth && caption.size() > 3) {
    // Each round keeps fewer characters on both sides; an earlier "..." in the middle goes with the cut.
    const size_t keep = caption.size() >= 7 ? (caption.size() - 5) / 2 : 0;
    caption = caption.substr(0, keep) + "..." + caption.substr(caption.size() - keep);
    if (keep == 0) break;
  }
  return caption;
}

// Only letters are refused; digits, signs, points and control characters such as backspace pass.
// The unsigned char cast keeps negative chars away from isalpha, where they are undefined.
bool TextFieldRefusesKey(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Only txtBeam and txtVector get a message; any other field gets "" whatever its text.
std::string NumericFieldProblem(std::string_view fieldName, std::string_view text) {
  if (IsNumeric(text)) return {};
  if (IEquals(fieldName, "txtBeam")) return "Sorry, only numbers work in the Beam setting.";
  if (IEquals(fieldName, "txtVector")) return "Sorry, only numbers work in the Vector flicker setting.";
  return {};
}

// Exact, case-sensitive match; a name spelt in another case gets "".
std::string SettingsHelpText(std::string_view control) {
  for (const auto& [name, text] : kHelp)
    if (control == name) return text;
  return {};
}

// Empty settings create or change no record. Otherwise only the settings field of the fetched or
// blank record is replaced before Put writes it.
bool StoreWindowSettings(GameSettingsStore& db, const std::string& romName, const std::string& windowSettings) {
  if (windowSettings.empty()) return false;
  GameSettings record = db.GetOrBlank(romName);
  record.settings = windowSettings;
  db.Put(record);
  return true;
}

}  // namespace tessaron
