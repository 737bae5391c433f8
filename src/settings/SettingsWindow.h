#pragma once
// The settings window: the option controls of one game, or of the default template, on raised
// pages with help texts, template buttons and a live preview of the game's screen. Which controls
// and pages there are is SettingsLayout's (the option table decides); what is checked, enabled or
// reset is SettingsForm's; this window shows it and feeds it the clicks.
#include <QImage>

#include <array>
#include <map>
#include <string>

#include "dialogs/SkinnedDialog.h"
#include "settings/SettingsForm.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tessaron {

struct GameRecord;
class GameSettingsStore;

class SettingsWindow : public SkinnedDialog {
  Q_OBJECT
 public:
  explicit SettingsWindow(QWidget* parent = nullptr);
  ~SettingsWindow() override;

  // Opening for a game (its stored control-state list, "" when it has none, and the screenshot
  // the main window shows, null when none) or for the default template.
  void OpenForGame(const std::string& shortName, const std::string& handedSettings, const QImage& screenshot);
  void OpenForTemplate();

  // What the window hands back: the control-state list of the last Apply, "" for nothing to store.
  std::string settings;

  SettingsForm& Form() { return form_; }
  const SettingsLayout& Layout() const { return form_.Layout(); }
  int PageCount() const { return pageCount_; }
  SkinCheckBox* CheckBox(const std::string& name) const;
  QComboBox* List(const std::string& name) const;
  QLineEdit* TextField(const std::string& name) const;
  const QImage& PreviewImage() const { return preview_; }
  int ActivePage() const { return activePage_; }

  std::array<SkinButton*, 6> pageButtons{};  // the first PageCount() are in use
  SkinButton* okButton = nullptr;
  SkinButton* cancelButton = nullptr;
  SkinButton* applyButton = nullptr;
  SkinButton* closeButton = nullptr;
  SkinButton* loadTemplateButton = nullptr;
  SkinButton* saveTemplateButton = nullptr;
  SkinButton* loadDefaultButton = nullptr;
  std::array<SkinButton*, 2> xArrowButtons{};
  std::array<SkinButton*, 2> yArrowButtons{};
  QLabel* settingsLabel = nullptr;
  QLabel* helpLabel = nullptr;
  QLabel* screenshotLabel = nullptr;

  void OnApply();
  void OnOk();
  void OnClose();
  void OnLoadTemplate();
  void OnSaveTemplate();
  void OnLoadDefault();
  void ShowPage(int page);
  void UpdatePreview();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void CreatePages();
  void CreateOptionControls();
  QWidget* CreateOptionControl(const PlacedControl& place, QWidget* page);
  void CreateArrows(bool horizontal, QWidget* page);
  void CreateButtons();
  void Help(QWidget* control, const std::string& key);
  void RefreshControls();
  void ApplyOpeningRules();
  void OnCheckBoxClick(const std::string& name);
  void OnListChosen(const std::string& name, int index);
  void SetCaption(const std::string& caption);
  bool CheckNumericField(QLineEdit* field);

  SettingsForm form_;
  bool templateMode_ = false;
  bool previewLive_ = false;
  int activePage_ = 0;
  int pageCount_ = 0;
  std::array<SkinnedPanel*, 6> pagePanels_{};
  QImage panelPicture_, untouched_, preview_;
  std::map<std::string, QWidget*> controls_;
};

// The Settings button of the main window: the window for the game, then the result into its
// record. Returns the status text ("Settings for " + description + " saved."), "" when nothing
// was stored.
std::string EditGameSettings(QWidget* owner, GameSettingsStore& db, const GameRecord& game, const QImage& screenshot);
// The two default-template menu entries (main window and set-up window).
void EditDefaultTemplate(QWidget* owner);
void ChooseDefaultTemplate(const OpenFileFn& openFile);

}  // namespace tessaron
