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

class frmFavorites : public SkinnedDialog {
  Q_OBJECT
 public:
  frmFavorites(clsSettingsDatabase& db, QWidget* parent = nullptr);
  ~frmFavorites() override;

  // Fills the list from the full list file and shows set 0.
  void Open(const std::string& fullListPath);
  // The same, once the window is on screen, so the progress bar can be watched.
  void OpenWhenShown(const std::string& fullListPath) { pendingList_ = fullListPath; }

  FavoritesEditor& Editor() { return editor_; }
  // Called after OK so the main window's menus show the new names.
  std::function<void()> onCaptionsChanged;

  QComboBox* cmbSetNumber = nullptr;
  QLineEdit* txtSetName = nullptr;
  QListView* lstRoms = nullptr;
  cCb* cCbActions = nullptr;
  cCb* cCbLoadTemplate = nullptr;
  cCb* cCbSaveTemplate = nullptr;
  cCb* cCbOK = nullptr;
  cCb* cCbCancel = nullptr;
  QMenu* mnuActions = nullptr;
  FavoritesProgressBar* pbr = nullptr;

  void SwitchSet(int set);
  void CheckAll();
  void UncheckAll();
  void InvertAll();
  void cCbLoadTemplate_Click();
  void cCbSaveTemplate_Click();
  void cCbOK_Click();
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
