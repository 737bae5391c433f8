#pragma once
// The set-up window: emulator paths, the display and scanning options, the clean-up commands and
// the skin. Choices are written only with OK; the clean-up commands act at once.
#include <array>
#include <string>

#include "dialogs/SkinnedDialog.h"
#include "setup/SetupModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace tessaron {

class frmSetup : public SkinnedDialog {
  Q_OBJECT
 public:
  // roms and subsets: the catalogue Recreate Database rebuilds (the main window's).
  frmSetup(Catalogue& roms, SubsetIndex& subsets, QWidget* parent = nullptr);

  std::string DefMamePath;  // the slot 0 path when left with OK, else ""
  std::string SkinName;     // the skin chosen when left with OK, else ""

  // Offers a path for slot 0 when none is configured (not saved before OK).
  void ProposeReferencePath(const std::string& path);
  const SetupState& State() const { return state_; }

  std::array<cCb*, 4> cCbPanels{};
  std::array<SkinnedPanel*, 4> picPanel{};
  QComboBox* cmbEmuPaths = nullptr;
  QLineEdit* txtEmuPath = nullptr;
  cCb* cCbFindExe = nullptr;
  cCb* cmdEmuPath = nullptr;
  QLabel* lblPath = nullptr;
  QLabel* lblHelp = nullptr;
  std::array<cTcb*, 5> optionBoxes{};
  cCb* cCbFlushCache = nullptr;
  cCb* cCbDefaultTemplate = nullptr;
  cCb* cCbRecreateDB = nullptr;
  QMenu* mnuDefaultTemplate = nullptr;
  QListWidget* lstSkins = nullptr;
  std::array<QLabel*, 4> lblSkinInfo{};
  cCb* cCbOK = nullptr;
  cCb* cCbCancel = nullptr;

  void ShowPanel(int panel);
  void cCbFindExe_Click();
  void cmdEmuPath_Click();
  void cCbRecreateDB_Click();
  void cCbOK_Click();
  void cCbCancel_Click();

 public slots:
  void reject() override { cCbCancel_Click(); }

 private:
  void CreatePanels();
  void CreatePathsPanel();
  void CreateOptionsPanel();
  void CreateCleanUpPanel();
  void CreateSkinPanel();
  void Help(QWidget* control, const std::string& key);
  void ShowSkinInfo(int row);

  Catalogue& roms_;
  SubsetIndex& subsets_;
  SetupState state_;
};

// The main window's "Setup" button: the window, then the reference MAME read again, a changed
// skin applied through applySkin, and the warning when the reference MAME is missing.
void SetupButtonClick(QWidget* owner, Catalogue& roms, SubsetIndex& subsets,
                      const std::function<void(const std::string& skinFile)>& applySkin);
// The start-up sequence's set-up window: slot 0 proposes proposedPath when nothing is configured
// and that file exists. Returns the slot 0 path saved, "" when cancelled.
std::string ShowSetupForStartup(QWidget* owner, Catalogue& roms, SubsetIndex& subsets, const std::string& proposedPath);

}  // namespace tessaron
