#pragma once
// The favorites editor: every catalogue game with a check mark for the set chosen in the set
// combo, the set's name, actions on all marks, favorites templates and a progress bar that
// brightens across the bottom while the list fills and fades out when it is done.
#include <QImage>
#include <QTimer>

#include <functional>
#include <memory>

#include "dialogs/SkinnedDialog.h"
#include "favorites/FavoritesEditor.h"

class QComboBox;
class QLineEdit;
class QListView;
class QMenu;

namespace tessaron {

class FavoritesListModel;
class FavoritesProgressBar;

class FavoritesWindow : public SkinnedDialog {
  Q_OBJECT
 public:
  FavoritesWindow(GameSettingsStore& db, QWidget* parent = nullptr);
  ~FavoritesWindow() override;

  // Fills the list from the full list file and shows set 0.
  void Open(const std::string& fullListPath);
  // The same, once the window is on screen, so the progress bar can be watched.
  void OpenWhenShown(const std::string& fullListPath) { pendingList_ = fullListPath; }

  FavoritesEditor& Editor() { return editor_; }
  // Called after OK so the main window's menus show the new names.
  std::function<void()> onCaptionsChanged;

  QComboBox* setNumberList = nullptr;
  QLineEdit* setNameField = nullptr;
  QListView* lstRoms = nullptr;
  SkinButton* actionsButton = nullptr;
  SkinButton* loadTemplateButton = nullptr;
  SkinButton* saveTemplateButton = nullptr;
  SkinButton* okButton = nullptr;
  SkinButton* cancelButton = nullptr;
  QMenu* actionsMenu = nullptr;
  FavoritesProgressBar* pbr = nullptr;

  void SwitchSet(int set);
  void CheckAll();
  void UncheckAll();
  void InvertAll();
  void OnLoadTemplate();
  void OnSaveTemplate();
  void OnOk();
  void RefreshMarks();

 public slots:
  void reject() override {}  // only OK closes the editor

 protected:
  void showEvent(QShowEvent*) override;

 private:
  void Busy(bool on);
  void ChangeAllMarks(void (FavoritesList::*change)());
  FavoritesList::ProgressFn Progress();

  FavoritesEditor editor_;
  std::string pendingList_;
  FavoritesListModel* model_ = nullptr;
};

}  // namespace tessaron
