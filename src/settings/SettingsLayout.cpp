/*
 * Decides where the settings window puts each option control and which pages it offers, from the
 * option table file. The [window] layout key chooses between the fixed DOS-era places in
 * kClassicPlaces and a current-MAME placement. That placement keeps only rows whose box or
 * companion [controls] lists, stacking them so that rows left out leave no gap. The current layout
 * also offers list entries with the same switch once and relabels a few entries. It starts placed
 * boxes unticked when their tick would give no switch, and it prefers its own help lines.
 */
#include "settings/SettingsLayout.h"

#include <algorithm>
#include <utility>

#include "platform/Text.h"
#include "settings/SettingsForm.h"
#include "shell/Config.h"
#include "shell/IniFile.h"

namespace tessaron {

namespace {

// The window DOS-era MAME users know: every control at the place it always had.
struct ClassicPlace {
  const char* name;
  int page, x, y, w;
};
// Boxes at 12 are 112 wide and end at 124, just before lists and fields at 130; lone boxes stand
// at 250.
constexpr int kLeft = 12, kList = 130, kRight = 250;
// Pairs step 30 down a page with box and companion on one y, lone boxes step 24; page numbers
// index kClassicPages.
const ClassicPlace kClassicPlaces[] = {
    {"cTcbVesaMode", 0, kLeft, 14, 112},       {"cmbVesaMode", 0, kList, 14, 100},
    {"cTcbResolution", 0, kLeft, 44, 112},     {"cmbResolution", 0, kList, 44, 100},
    {"cTcbColourDepth", 0, kLeft, 74, 112},    {"cmbColourDepth", 0, kList, 74, 100},
    {"cTcbMonitor", 0, kLeft, 104, 112},       {"cmbMonitor", 0, kList, 104, 100},
    {"cTcbScanlines", 0, kRight, 14, 190},     {"cTcbPixelDouble", 0, kRight, 38, 190},
    {"cTcbStretch", 0, kRight, 62, 190},       {"cTcbNTSC", 0, kRight, 86, 190},
    {"cTcbTripleBuffer", 0, kRight, 110, 190}, {"cTcbWaitInterlace", 0, kRight, 134, 190},
    {"cTcbTweak", 0, kRight, 158, 190},        {"cTcbNoRotate", 0, kRight, 182, 190},
    {"cTcbVgaFreq", 1, kLeft, 14, 112},        {"cmbVgaFreq", 1, kList, 14, 100},
    {"cTcbFrameskip", 1, kLeft, 44, 112},      {"cmbFrameskip", 1, kList, 44, 100},
    {"cTcbBeam", 1, kLeft, 74, 112},           {"txtBeam", 1, kList, 74, 60},
    {"cTcbVector", 1, kLeft, 104, 112},        {"txtVector", 1, kList, 104, 60},
    {"cTcbVsync", 1, kRight, 14, 190},         {"cTcbAlwaysSync", 1, kRight, 38, 190},
    {"cTcbAntiAlias", 1, kRight, 62, 190},     {"cTcbTranslucency", 1, kRight, 86, 190},
    {"cTcbRotate", 2, kLeft, 14, 112},         {"cmbRotate", 2, kList, 14, 100},
    {"cTcbInvert", 2, kLeft, 44, 112},         {"cmbInvert", 2, kList, 44, 100},
    {"cTcbXCenter", 2, kLeft, 74, 112},        {"cmbXCenter", 2, kList, 74, 56},
    {"cTcbYCenter", 2, kLeft, 104, 112},       {"cmbYCenter", 2, kList, 104, 56},
    {"cTcbSoundCard", 3, kLeft, 14, 112},      {"cmbSoundcard", 3, kList, 14, 170},
    {"cTcbSampleRate", 3, kLeft, 44, 112},     {"cmbSampleRate", 3, kList, 44, 100},
    {"cTcbSampleBits", 3, kLeft, 74, 112},     {"cmbSampleBits", 3, kList, 74, 100},
    {"cTcbStereo", 3, kRight + 70, 14, 120},   {"cTcbYM3812", 3, kRight + 70, 38, 120},
    {"cTcbJoystick", 4, kLeft, 14, 112},       {"cmbJoystick", 4, kList, 14, 170},
    {"cTcbMouse", 4, kLeft, 48, 190},          {"cTcbCheats", 4, kLeft, 72, 190},
    {"cTcbIgnoreCfg", 4, kLeft, 96, 190},      {"cTcbHotRod", 4, kLeft, 120, 190},
    {"cTcbEmuPlus", 5, kLeft, 14, 220},        {"cTcbEmuPVideo", 5, kLeft + 18, 48, 128},
    {"cmbEmuPVideo", 5, kList + 22, 48, 150},
};
const char* const kClassicPages[] = {"Graphics", "Graphics 2", "Graphics 3", "Sound", "Misc", "Emu+"};
// Graphics 3, the page holding rotate, invert and the centre lists.
constexpr int kClassicPreviewPage = 2;

// Current MAME's option groups, as -showusage names them; a page holds the controls whose switches
// belong to its group.
const char* const kCurrentPages[] = {"Video", "Screen", "Sound", "Input", "Misc"};
// Screen; previewPage_ gets its index among the offered pages, and only if that page is offered.
constexpr int kCurrentPreviewPage = 1;

// A row of a current-MAME page: a check box and the list or field it enables, or a box alone.
// Boxes with a companion stack down the left column, lone boxes down the right one beside them, so
// rows left out close up instead of leaving holes.
struct CurrentRow {
  const char* box;
  const char* companion;  // "" for a box alone
  int page;               // into kCurrentPages
  bool rightColumn;
  const char* caption;
  int companionWidth;
};
// Rows are in each page's top-to-bottom order within their column.
const CurrentRow kCurrentRows[] = {
    {"cTcbResolution", "cmbResolution", 0, false, "Resolution:", 100},
    {"cTcbFrameskip", "cmbFrameskip", 0, false, "Frameskip:", 100},
    {"cTcbPixelDouble", "", 0, true, "Prescale 2x", 0},
    {"cTcbStretch", "", 0, true, "Uneven stretch", 0},
    {"cTcbVsync", "", 0, true, "Wait for VSync", 0},
    {"cTcbAlwaysSync", "", 0, true, "Sync to refresh", 0},
    {"cTcbAntiAlias", "", 0, true, "Bilinear filter", 0},
    {"cTcbRotate", "cmbRotate", 1, false, "Rotate:", 100},
    {"cTcbInvert", "cmbInvert", 1, false, "Flip:", 100},
    {"cTcbBeam", "txtBeam", 1, false, "Beam width:", 60},
    {"cTcbVector", "txtVector", 1, false, "Vector flicker:", 60},
    {"cTcbSoundCard", "cmbSoundcard", 2, false, "Sound output:", 100},
    {"cTcbSampleRate", "cmbSampleRate", 2, false, "Sample rate:", 100},
    {"cTcbJoystick", "cmbJoystick", 3, false, "Joystick:", 100},
    {"cTcbMouse", "", 3, true, "Mouse", 0},
    {"cTcbHotRod", "", 3, true, "HotRod controller", 0},
    {"cTcbCheats", "", 4, false, "Cheats", 0},
};
// With both Resolution and Frameskip listed, their rows sit at y 14 and 44; with neither half of
// Resolution listed, Frameskip moves up to 14. Lone boxes are 190 wide.
constexpr int kFirstRow = 14, kPairStep = 30, kBoxStep = 24, kBoxWidth = 112, kLoneBoxWidth = 190;

// Entries whose DOS-era wording would mislead with the switch current MAME gets for them.
struct EntryLabel {
  const char* list;
  int position;
  const char* label;
};
// Only Entries applies these, for a listed list in the current layout; each is matched
// case-sensitively by list name and position.
const EntryLabel kCurrentEntryLabels[] = {
    {"cmbSoundcard", 0, "None"},
    {"cmbSoundcard", 1, "Automatic"},
    {"cmbJoystick", 1, "Enabled"},
};

// Keys absent here, such as cTcbRotate or cTcbMouse, keep the classic wording through the fallback
// in HelpText.
const std::pair<const char*, const char*> kCurrentHelp[] = {
    {"cCbPanels0", "How MAME draws the game: resolution, frame skipping, sync and filtering."},
    {"cCbPanels1", "Rotate or flip the game's screen, and how vector games draw their lines."},
    {"cCbPanels2", "Whether MAME plays sound, and at which sample rate."},
    {"cCbPanels3", "Joystick, mouse and controller options."},
    {"cCbPanels4", "Options that fit nowhere else, such as cheats."},
    {"cTcbResolution", "Choose the resolution MAME switches to in full screen. (Auto) lets MAME pick one that "
                       "suits the game."},
    {"cTcbFrameskip", "Skipping frames keeps a slow game at its speed. Auto lets MAME decide how many frames to "
                      "skip."},
    {"cTcbPixelDouble", "Scales the game's image up twice before it is stretched to the screen, for a sharper "
                        "picture."},
    {"cTcbStretch", "Lets MAME stretch the image by uneven amounts so that it fills the screen."},
    {"cTcbVsync", "Waits for your monitor's vertical refresh before showing a frame. This removes tearing, but a "
                  "game may run slower."},
    {"cTcbAlwaysSync", "Runs the game at your monitor's refresh rate instead of its own."},
    {"cTcbAntiAlias", "Smooths the image with bilinear filtering when MAME scales it."},
    {"cTcbInvert", "Flip the screen's image horizontally or vertically."},
    {"cTcbBeam", "The widest a vector line may be drawn, in pixels.\r\n[ Vector games ]"},
    {"cTcbSoundCard", "None runs the game silently; Automatic lets MAME choose how to play its sound."},
    {"cTcbSampleRate", "Change the sample rate of sound. Higher sample rates sound better, but require more "
                       "processing."},
    {"cTcbJoystick", "Lets games read your joysticks and game pads."},
    {"cTcbHotRod", "Uses the keyboard layout of the HotRod controller."},
};

// No -1 check, unlike the form's Def: the name must be one FindOptionControl finds.
const ControlDef& Def(std::string_view name) {
  return OptionControls()[static_cast<size_t>(FindOptionControl(name))];
}

const char* CurrentEntryLabel(const ControlDef& list, int position) {
  for (const auto& e : kCurrentEntryLabels)
    if (list.name == e.list && position == e.position) return e.label;
  return nullptr;
}

}  // namespace

SettingsLayout::SettingsLayout(std::string tablePath) : table_(std::move(tablePath)) {
  // Any layout value but "current", in any case, gives the classic layout.
  current_ = IEquals(ini_store::Read(table_, "window", "layout"), "current");
  // The same reading of [controls] as a game's options get, so what is offered is what gives options.
  listed_ = ReadNumberedKeys(table_, "controls", 0, 5);
  // listed_ is read before placing because PlaceCurrent consults it through Listed.
  if (current_) PlaceCurrent();
  else PlaceClassic();
}

// Uses every classic place whatever [controls] lists; page n gets help key cCbPanels plus n, and
// each control gets its ControlDef caption.
void SettingsLayout::PlaceClassic() {
  for (const char* caption : kClassicPages) pages_.push_back({caption, "cCbPanels" + std::to_string(pages_.size())});
  for (const auto& p : kClassicPlaces) places_.push_back({p.name, p.page, p.x, p.y, p.w, Def(p.name).caption});
  previewPage_ = kClassicPreviewPage;
}

// index counts only the pages offered so far, while the help key keeps the kCurrentPages slot:
// with Video empty, Screen's controls get page 0 and its key is cCbPanels1, which matches
// kCurrentHelp.
void SettingsLayout::PlaceCurrent() {
  const int pageCount = static_cast<int>(std::size(kCurrentPages));
  for (int page = 0; page < pageCount; ++page) {
    const int index = static_cast<int>(pages_.size());
    int leftY = kFirstRow, rightY = kFirstRow;
    for (const auto& row : kCurrentRows) {
      const bool hasCompanion = row.companion[0] != '\0';
      // Either half being listed places the row, and then both halves are placed.
      if (row.page != page || !(Listed(row.box) || (hasCompanion && Listed(row.companion)))) continue;
      int& y = row.rightColumn ? rightY : leftY;
      const int boxWidth = hasCompanion ? kBoxWidth : kLoneBoxWidth;
      places_.push_back({row.box, index, row.rightColumn ? kRight : kLeft, y, boxWidth, row.caption});
      if (hasCompanion) places_.push_back({row.companion, index, kList, y, row.companionWidth, {}});
      // Only the column in use advances, so each column fills from kFirstRow on its own.
      y += hasCompanion ? kPairStep : kBoxStep;
    }
    // If the last place belongs to an earlier page, nothing was placed here and the index passes
    // to the next group.
    if (places_.empty() || places_.back().page != index) continue;  // a page without controls is not offered
    pages_.push_back({kCurrentPages[page], "cCbPanels" + std::to_string(page)});
    if (page == kCurrentPreviewPage) previewPage_ = index;
  }
}

bool SettingsLayout::Listed(std::string_view name) const {
  return std::any_of(listed_.begin(), listed_.end(), [name](const std::string& n) { return IEquals(n, name); });
}

// Case-insensitive; in the classic layout every kClassicPlaces name counts.
bool SettingsLayout::Placed(std::string_view name) const {
  return std::any_of(places_.begin(), places_.end(), [name](const PlacedControl& p) { return IEquals(p.name, name); });
}

// The key is the position in decimal and the section is the list's name, e.g. key 3 of
// [cmbResolution].
std::string SettingsLayout::SwitchOf(const ControlDef& list, int position) const {
  return ini_store::Read(table_, list.name, std::to_string(position));
}

// Classic layout or an unlisted list: every entry at its own position. Otherwise an entry whose
// switch text was already seen is skipped, empty ones included, so each switch shows once at its
// first position. The kept positions map a choice back to a state value.
std::vector<OfferedEntry> SettingsLayout::Entries(const ControlDef& list) const {
  std::vector<OfferedEntry> out;
  const int count = static_cast<int>(list.entries.size());
  if (!current_ || !Listed(list.name)) {
    for (int i = 0; i < count; ++i) out.push_back({i, list.entries[static_cast<size_t>(i)]});
    return out;
  }
  std::vector<std::string> seen;
  for (int i = 0; i < count; ++i) {
    std::string option = SwitchOf(list, i);
    if (std::find(seen.begin(), seen.end(), option) != seen.end()) continue;
    seen.push_back(std::move(option));
    const char* label = CurrentEntryLabel(list, i);
    out.push_back({i, label ? label : list.entries[static_cast<size_t>(i)]});
  }
  return out;
}

// Returns -1 for a position outside the list, -1 (no entry chosen) included. For a listed list in
// the current layout, a position skipped as a duplicate shows as the first offered entry with its
// switch: if positions 2 and 5 share one, position 5 shows the row of position 2.
int SettingsLayout::EntryShowing(const ControlDef& list, int position) const {
  if (position < 0 || position >= static_cast<int>(list.entries.size())) return -1;
  const std::vector<OfferedEntry> entries = Entries(list);
  const bool bySwitch = current_ && Listed(list.name);
  const std::string option = bySwitch ? SwitchOf(list, position) : std::string();
  for (size_t i = 0; i < entries.size(); ++i) {
    const bool same = bySwitch ? SwitchOf(list, entries[i].position) == option : entries[i].position == position;
    if (same) return static_cast<int>(i);
  }
  return -1;
}

// A listed box with a non-empty key 1 in its own section gives a switch. Otherwise the first
// listed control whose companion is this box decides: a text field needs its text and its pre key
// non-empty, and a list needs a non-empty switch at its current position. With neither, the result
// is false.
bool SettingsLayout::TickGivesSwitch(const ControlDef& box, const ControlStates& states) const {
  if (Listed(box.name) && !ini_store::Read(table_, box.name, "1").empty()) return true;
  for (const auto& def : OptionControls()) {
    if (!IEquals(def.companion, box.name) || !Listed(def.name)) continue;
    if (def.kind == ControlKind::Text)
      return !states.Text(def.name).empty() && !ini_store::Read(table_, def.name, "pre").empty();
    return !SwitchOf(def, states.Value(def.name)).empty();
  }
  return false;
}

// The classic layout keeps the defaults. TickGivesSwitch reads only the companions' values and
// texts, so clearing boxes during the loop changes no later check.
ControlStates SettingsLayout::StartingStates() const {
  ControlStates states = ControlStates::Defaults();
  if (!current_) return states;
  const auto& defs = OptionControls();
  // Boxes the window does not offer keep their defaults: they give nothing with this table, and a
  // game saved here then holds what a fresh DOS-era window would have started from.
  for (size_t i = 0; i < defs.size(); ++i)
    if (defs[i].kind == ControlKind::CheckBox && states.values[i] == 1 && Placed(defs[i].name) &&
        !TickGivesSwitch(defs[i], states))
      states.values[i] = 0;
  return states;
}

// The current table is tried only in the current layout, by exact key; everything else comes from
// the classic lines.
std::string SettingsLayout::HelpText(std::string_view key) const {
  if (current_)
    for (const auto& [name, text] : kCurrentHelp)
      if (key == name) return text;
  return SettingsHelpText(key);
}

}  // namespace tessaron
