#pragma once
// The driver filter dialog: one drop-down list of the catalogue's drivers. It stays loaded once
// shown, so the next showing starts where the user left it.
#include <string>

#include "dialogs/SkinnedDialog.h"

class QComboBox;

namespace tessaron {

class DriverFilterWindow : public SkinnedDialog {
  Q_OBJECT
 public:
  explicit DriverFilterWindow(QWidget* parent = nullptr);

  // The driver chosen with OK; "" after Cancel.
  std::string driver;

  QComboBox* driverList = nullptr;
  SkinButton* okButton = nullptr;
  SkinButton* cancelButton = nullptr;

  void OnOk();
  void OnCancel();

 public slots:
  void reject() override { OnCancel(); }
};

// The dialog of the main window's "By driver..." filter: shown modally, loaded at its first
// showing only. Returns the chosen driver or "".
std::string ChooseDriver(QWidget* owner);

}  // namespace tessaron
