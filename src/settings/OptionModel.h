#pragma once
// The settings window's 53 option controls as data, the control-state list that stores their
// states per game, and the two translators that turn states into MAME switches through the option
// table file. The switches live only in that file, so another MAME version needs no new program.
#include <string>
#include <string_view>
#include <vector>

namespace tessaron {

enum class ControlKind { CheckBox, List, Text };
enum class ControlPanel { Graphics, Graphics2, Graphics3, Sound, Misc, EmuPlus };

struct ControlDef {
  std::string name;
  ControlKind kind;
  ControlPanel panel;
  std::string caption;               // check boxes
  std::vector<std::string> entries;  // lists
  int defaultValue = 0;              // check-box value or list position
  std::string defaultText;           // text fields
  // The check box that enables a list or text field ("cTcb" + the rest of the name); "" for check boxes.
  std::string companion;
};

// Every control in its fixed order: the order of a control-state list and of a template's sections.
const std::vector<ControlDef>& OptionControls();
// Index into OptionControls() of the control with that name (any case), or -1.
int FindOptionControl(std::string_view name);
// The kind a name's first three letters give ("ctc", "cmb", "txt", any case); false for others.
bool KindOfControlName(std::string_view name, ControlKind& kind);
// "_Value", "_ListIndex" or "_Text"; and the template key "Value", "ListIndex" or "Text".
std::string_view StateListSuffix(ControlKind kind);
std::string_view TemplateKey(ControlKind kind);

// The states of all controls, in OptionControls() order. A check box or list holds a number
// (a list with no entry chosen holds -1); a text field holds its text.
struct ControlStates {
  std::vector<int> values;
  std::vector<std::string> texts;

  static ControlStates Defaults();
  int Value(std::string_view name) const;  // 0 for an unknown name
  const std::string& Text(std::string_view name) const;
  void SetValue(std::string_view name, int value);
  void SetText(std::string_view name, std::string text);
  // The state of control i as stored: its text, or its number in decimal.
  std::string StoredText(size_t i) const;
  bool operator==(const ControlStates&) const = default;
};

// The control-state list (keyed list) of the states: ";" then 53 entries.
std::string WriteControlStateList(const ControlStates& states);
// Takes every value the list holds: a check box or list changes only for a numeric value within its
// range, a text field only for a non-empty text; keys the list lacks leave their control as it is.
void ApplyControlStateList(std::string_view list, ControlStates& states);
// A value read from a list or template as a check-box state or list position, or -2 when it is
// not numeric or lies outside the control's range.
int ControlValueInRange(const ControlDef& def, std::string_view value);

// The option table "tessaron settings.ini" in the program folder.
std::string OptionTablePath();

// The options of a game that has its own control-state list, each followed by one space.
std::string OptionsFromSettings(std::string_view stateList, const std::string& tablePath = OptionTablePath());
// The options of a template file (the default template), each followed by one space.
std::string OptionsFromTemplate(const std::string& templatePath, const std::string& tablePath = OptionTablePath());

}  // namespace tessaron
