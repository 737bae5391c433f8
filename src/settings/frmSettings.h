#pragma once
// The settings window: the 53 option controls of one game, or of the default template, on six
// raised pages with help texts, template buttons and a live preview of the game's screen. What
// is checked, enabled or reset is SettingsForm's; this window shows it and feeds it the clicks.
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
class clsSettingsDatabase;

class frmSettings : public SkinnedDialog {
  Q_OBJECT
 public:
  explicit frmSettings(QWidget* parent = nullptr);
  ~frmSettings() override;

  // Opening for a game (its stored control-state list, "" when it has none, and the screenshot
  // the main window shows, null when none) or for the default template.
  void OpenForGame(const std::string& shortName, const std::string& handedSettings, const QImage& screenshot);
  void OpenForTemplate();

  // What the window hands back: the control-state list of the last Apply, "" for nothing to store.
  std::string Settings;

  SettingsForm& Form() { return form_; }
  cTcb* CheckBox(const std::string& name) const;
  QComboBox* List(const std::string& name) const;
  QLineEdit* TextField(const std::string& name) const;
  const QImage& PreviewImage() const { return preview_; }
  int ActivePage() const { return activePage_; }

  std::array<cCb*, 6> cCbPanels{};
  cCb* cCbOK = nullptr;
  cCb* cCbCancel = nullptr;
  cCb* cCbApply = nullptr;
  cCb* cCbClose = nullptr;
  cCb* cCbLoadTemplate = nullptr;
  cCb* cCbSaveTemplate = nullptr;
  cCb* cCbLoadDefault = nullptr;
  std::array<cCb*, 2> cCbArrowsX{};
  std::array<cCb*, 2> cCbArrowsY{};
  QLabel* lblSettings = nullptr;
  QLabel* lblInfo = nullptr;
  QLabel* picScreenshot = nullptr;

  void cCbApply_Click();
  void cCbOK_Click();
  void cCbClose_Click();
  void cCbLoadTemplate_Click();
  void cCbSaveTemplate_Click();
  void cCbLoadDefault_Click();
  void ShowPage(int page);
  void UpdatePreview();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void CreatePages();
  void CreateOptionControls();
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
  std::array<SkinnedPanel*, 6> picPanel{};
  QImage panelPicture_, untouched_, preview_;
  std::map<std::string, QWidget*> controls_;
};

// The Settings button of the main window: the window for the game, then the result into its
// record. Returns the status text ("Settings for " + description + " saved."), "" when nothing
// was stored.
std::string EditGameSettings(QWidget* owner, clsSettingsDatabase& db, const GameRecord& game, const QImage& screenshot);
// The two default-template menu entries (main window and set-up window).
void EditDefaultTemplate(QWidget* owner);
void ChooseDefaultTemplate(const OpenFileFn& openFile);

}  // namespace tessaron
