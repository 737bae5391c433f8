#pragma once
// Settings templates: the states of all option controls in a profile file of their own (".cst"),
// one section per control, and the default template that stands in for a game without settings.
#include <string>
#include <string_view>

#include "settings/OptionModel.h"

namespace tessaron {

inline constexpr const char* kTemplateFilter = "Tessaron Settings Template (*.cst)|*.cst|All Files (*.*)|*.*|";

// Writes every control's state under its own section; other content of the file stays.
bool SaveTemplateFile(const std::string& path, const ControlStates& states);
// Sets the states from a template: lists and check boxes only from numbers within their range,
// text fields always (a missing key empties them).
void LoadTemplateFile(const std::string& path, ControlStates& states);

// A name chosen in a template dialog with ".cst" appended unless it ends with exactly ".cst".
std::string WithTemplateExtension(std::string_view chosen);

// The file named by [Settings] "Default Settings", as recorded ("" when none).
std::string DefaultTemplatePath();
// True when the recorded default template exists.
bool DefaultTemplateExists();
void SetDefaultTemplatePath(const std::string& path);
// The default template to save to: the recorded one when it exists, otherwise
// DataFolder + "Default Settings.cst", which is then recorded.
std::string DefaultTemplateForSaving();

// True while the settings window edits the default template instead of a game's settings.
bool EditingDefaultTemplate();
void SetEditingDefaultTemplate(bool on);

}  // namespace tessaron
