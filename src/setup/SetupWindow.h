#pragma once
// The set-up window: emulator paths, the display and scanning options, the clean-up commands, the
// skin, and the folders pictures and history come from. Choices are written only with OK; the clean-up commands act at once.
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

class SetupWindow : public SkinnedDialog {
  Q_OBJECT
 public:
  // roms and subsets: the catalogue Recreate Database rebuilds (the main window's).
  SetupWindow(Catalogue& roms, SubsetIndex& subsets, QWidget* parent = nullptr);

  std::string defMamePath;  // the slot 0 path when left with OK, else ""
  std::string skinName;     // the skin chosen when left with OK, else ""
  // True once "Recreate Database" rebuilt the catalogue: the main window's list is then out of date.
  bool DatabaseRecreated() const { return databaseRecreated_; }

  // Offers a path for slot 0 when none is configured (not saved before OK).
  void ProposeReferencePath(const std::string& path);
  const SetupState& State() const { return state_; }

  static constexpr int kPages = 5;
  std::array<SkinButton*, kPages> pageButtons{};
  std::array<SkinnedPanel*, kPages> pagePanels{};
  QComboBox* mameSlotList = nullptr;
  QLineEdit* mamePathField = nullptr;
  SkinButton* findProgramButton = nullptr;
  SkinButton* browseMamePathButton = nullptr;
  QLabel* pathLabel = nullptr;
  QLabel* helpLabel = nullptr;
  std::array<SkinCheckBox*, 5> optionBoxes{};
  SkinButton* flushCacheButton = nullptr;
  SkinButton* defaultTemplateButton = nullptr;
  SkinButton* recreateDatabaseButton = nullptr;
  QMenu* defaultTemplateMenu = nullptr;
  QListWidget* lstSkins = nullptr;
  std::array<QLabel*, 4> skinInfoLabel{};
  QComboBox* scaleList = nullptr;
  QComboBox* folderKindList = nullptr;
  QListWidget* folderList = nullptr;
  SkinButton* addFolderButton = nullptr;
  SkinButton* removeFolderButton = nullptr;
  SkinButton* okButton = nullptr;
  SkinButton* cancelButton = nullptr;

  void ShowPanel(int panel);
  void OnFindProgram();
  void OnBrowseMamePath();
  void OnRecreateDatabase();
  void OnAddFolder();
  void ShowFolders();
  void OnOk();
  void OnCancel();

 public slots:
  void reject() override { OnCancel(); }

 private:
  void CreatePanels();
  void CreatePathsPanel();
  void CreateOptionsPanel();
  void CreateCleanUpPanel();
  void CreateSkinPanel();
  void CreateScaleList(QWidget* page);
  void CreateFoldersPanel();
  void Help(QWidget* control, const std::string& key);
  void ShowSkinInfo(int row);

  Catalogue& roms_;
  SubsetIndex& subsets_;
  SetupState state_;
  bool databaseRecreated_ = false;
};

// The main window's "Setup" button: the window, then the reference MAME read again, a changed
// skin applied through applySkin, and the warning when the reference MAME is missing.
// refresh runs after the window closed with OK or after "Recreate Database": the catalogue, the
// MAME, its folders and the scanner's options may all have changed.
void SetupButtonClick(QWidget* owner, Catalogue& roms, SubsetIndex& subsets,
                      const std::function<void(const std::string& skinFile)>& applySkin,
                      const std::function<void()>& refresh = {});
// The start-up sequence's set-up window: slot 0 proposes proposedPath when nothing is configured
// and that file exists. Returns the slot 0 path saved, "" when cancelled.
std::string ShowSetupForStartup(QWidget* owner, Catalogue& roms, SubsetIndex& subsets, const std::string& proposedPath);

}  // namespace tessaron
