/*
 * Builds a skinned modal dialog holding one combo box, filled from ReadDriverChoices and
 * preselected from the saved driver. OK stores the selection in driver and remembers it. Cancel,
 * or closing the dialog through reject, clears driver. ChooseDriver keeps a single instance and
 * shows it again each time.
 */
#include "catalogue/DriverFilterWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

#include "catalogue/DriverChoice.h"
#include "controls/SkinButton.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "shell/AppLog.h"

namespace tessaron {

DriverFilterWindow::DriverFilterWindow(QWidget* parent) : SkinnedDialog("frmSortDriver", kDriverPicture, 274, 172, parent) {
  // Restored at the end of the constructor, after the settings have been read and the controls
  // built.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AddHeader(QRect(0, 0, 274, 24));
  AddLabel("Driver:", QRect(68, 52, 133, 16));
  driverList = new QComboBox(this);
  driverList->setObjectName("cmbDriverList");
  driverList->setGeometry(68, 72, 133, 22);
  driverList->setToolTip("Select the game driver to narrow down the list of roms.");
  const auto drivers = ReadDriverChoices();
  for (const auto& d : drivers) driverList->addItem(QString::fromStdString(d));
  // An empty list gives -1, which leaves the combo box with no selection.
  driverList->setCurrentIndex(InitialDriverIndex(drivers, SavedDriver()));
  cancelButton = AddButton("Cancel", QRect(106, 144, 79, 23));
  okButton = AddButton("OK", QRect(192, 144, 79, 23));
  connect(okButton, &SkinButton::Click, this, &DriverFilterWindow::OnOk);
  connect(cancelButton, &SkinButton::Click, this, &DriverFilterWindow::OnCancel);
  CentreWindow(this);
  QApplication::restoreOverrideCursor();
}

void DriverFilterWindow::OnOk() {
  // With no selection the result is "", the same as Cancel, and nothing is remembered.
  const std::string chosen = driverList->currentIndex() >= 0 ? driverList->currentText().toStdString() : "";
  if (!chosen.empty()) RememberDriver(chosen);
  app_log::Log("Deinited frmSortDriver..");
  driver = chosen;
  hide();
  done(QDialog::Accepted);
}

void DriverFilterWindow::OnCancel() {
  driver.clear();
  hide();
  done(QDialog::Rejected);
}

std::string ChooseDriver(QWidget* owner) {
  // Loaded once; later showings find the dialog as it was left.
  static QPointer<DriverFilterWindow> dialog;
  // QPointer turns null if the dialog is destroyed along with its parent, and a fresh one is then
  // built; otherwise the first owner stays the parent of every later showing.
  if (!dialog) dialog = new DriverFilterWindow(owner);
  dialog->exec();
  // The dialog is not deleted after exec, so driver is still valid to read here.
  return dialog->driver;
}

}  // namespace tessaron
