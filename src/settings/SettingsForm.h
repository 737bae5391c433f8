#pragma once
// The settings window's decisions, without its widgets: the states of the 53 option controls,
// which of them are enabled, the resets and moves of the preview lists, what the window hands
// back, and how the main window stores it. The window only mirrors this.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/GameSettingsStore.h"
#include "settings/OptionModel.h"
#include "settings/SettingsLayout.h"

namespace tessaron {

class SettingsForm {
 public:
  // The option table decides the layout and the states the window starts from.
  explicit SettingsForm(const std::string& tablePath = OptionTablePath());

  const SettingsLayout& Layout() const { return layout_; }
  // A value as the preview shows it: a control the window does not offer has its default effect.
  int PreviewValue(std::string_view name) const;

  ControlStates states;
  std::vector<bool> enabled;  // per control, in OptionControls() order

  bool Enabled(std::string_view name) const;

  // Game mode: the handed-over control-state list, or the default template when it is empty.
  void LoadForGame(const std::string& handedSettings);
  // Template mode: the default template when the file exists.
  void LoadForTemplate();
  void LoadTemplate(const std::string& path);

  // The enabling rule of one check box (nothing for a box without one); true when the preview
  // must be redrawn. ApplyAllRules runs every rule in the order the window opens with.
  bool ApplyRule(std::string_view checkBoxName);
  void ApplyAllRules();
  // A check box changed by the user: its new value, then its rule.
  bool CheckBoxClicked(std::string_view name, int value);

  // The centre arrows: check the centre box first when needed, then one entry left/up (arrow 0)
  // or right/down (arrow 1), stopping at the ends.
  void ArrowX(int arrow);
  void ArrowY(int arrow);

  // The control-state list for a game.
  std::string ControlStateList() const { return WriteControlStateList(states); }

 private:
  SettingsLayout layout_;

  void SetEnabled(std::string_view name, bool on);
  void Companion(std::string_view box, std::string_view companion);
  void Arrow(std::string_view box, std::string_view list, int arrow);
};

// Captions.
std::string GameModeCaption(const std::string& shortName);  // "Settings for: " + name
std::string TemplateModeCaption(const std::string& templatePath);
// Cuts the middle out of a caption, "..." in its place, until it is narrower than maxWidth; the
// parts kept before and after "..." have equal length.
std::string ShortenCaption(std::string caption, const std::function<int(const std::string&)>& widthOf, int maxWidth);

// The beam and vector-flicker fields: letters never reach them, and a text that is not a number
// cannot be left. The message for a field holding something else, "" when its text is fine.
bool TextFieldRefusesKey(char c);
std::string NumericFieldProblem(std::string_view fieldName, std::string_view text);

// Help line of a control ("" when it has none).
std::string SettingsHelpText(std::string_view control);

// The main window's side after the window closed for a game: nothing when the window hands back
// no settings; otherwise the game's record gets them (a record is created for a game without
// one). True when something was stored.
bool StoreWindowSettings(GameSettingsStore& db, const std::string& romName, const std::string& windowSettings);

}  // namespace tessaron
