/*
 * Reads and writes templates as profile files with one section per option control and a key chosen
 * by the control's kind. It also keeps the default template's path in the settings and a flag that
 * marks a default-template editing session.
 */
#include "settings/Templates.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"

namespace tessaron {

namespace {
bool editingDefaultTemplate = false;
}  // namespace

bool SaveTemplateFile(const std::string& path, const ControlStates& states) {
  const auto& c = OptionControls();
  bool ok = true;
  for (size_t i = 0; i < c.size(); ++i)
    ok = WriteIniString(path, c[i].name, std::string(TemplateKey(c[i].kind)), states.StoredText(i)) && ok;
  return ok;
}

void LoadTemplateFile(const std::string& path, ControlStates& states) {
  const auto& c = OptionControls();
  for (size_t i = 0; i < c.size(); ++i) {
    const std::string value = ReadIniString(path, c[i].name, std::string(TemplateKey(c[i].kind)), "");
    // Texts are taken as read; a number that ControlValueInRange rejects leaves the state already
    // there.
    if (c[i].kind == ControlKind::Text) {
      states.texts[i] = value;
      continue;
    }
    const int n = ControlValueInRange(c[i], value);
    // A template never chooses "no entry" for a list.
    if (n >= 0) states.values[i] = n;
  }
}

std::string WithTemplateExtension(std::string_view chosen) {
  std::string name(chosen);
  // The test is case-sensitive: "Arcade.CST" becomes "Arcade.CST.cst".
  if (!name.ends_with(".cst")) name += ".cst";
  return name;
}

std::string DefaultTemplatePath() { return ReadSetting("Settings", "Default Settings"); }

bool DefaultTemplateExists() {
  const std::string path = DefaultTemplatePath();
  return !path.empty() && IsRegularFile(path);
}

void SetDefaultTemplatePath(const std::string& path) { WriteSetting("Settings", "Default Settings", path); }

std::string DefaultTemplateForSaving() {
  if (DefaultTemplateExists()) return DefaultTemplatePath();
  // The new path is recorded before anything is written to it.
  const std::string path = DataFolder() + "Default Settings.cst";
  SetDefaultTemplatePath(path);
  return path;
}

bool EditingDefaultTemplate() { return editingDefaultTemplate; }
void SetEditingDefaultTemplate(bool on) { editingDefaultTemplate = on; }

}  // namespace tessaron
