/*
 * A modal dialog for picking a driver. It fills a combo box from ReadDriverChoices and preselects
 * the entry InitialDriverIndex picks for the saved driver. OK stores the shown text in Driver and
 * remembers it, and Cancel clears Driver. ChooseDriver keeps a single dialog, runs it and returns
 * Driver, so an empty result means Cancel or no entry.
 */
#include "catalogue/frmSortDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

#include "catalogue/DriverChoice.h"
#include "controls/cCb.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "shell/AppLog.h"

namespace tessaron {

frmSortDriver::frmSortDriver(QWidget* parent) : SkinnedDialog("frmSortDriver", kDriverPicture, 274, 172, parent) {
  // The wait cursor covers reading the driver choices and is restored once the dialog is built.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  AddHeader(QRect(0, 0, 274, 24));
  AddLabel("Driver:", QRect(68, 52, 133, 16));
  cmbDriverList = new QComboBox(this);
  cmbDriverList->setObjectName("cmbDriverList");
  cmbDriverList->setGeometry(68, 72, 133, 22);
  cmbDriverList->setToolTip("Select the game driver to narrow down the list of roms.");
  const auto drivers = ReadDriverChoices();
  for (const auto& d : drivers) cmbDriverList->addItem(QString::fromStdString(d));
  cmbDriverList->setCurrentIndex(InitialDriverIndex(drivers, SavedDriver()));
  cCbCancel = AddButton("Cancel", QRect(106, 144, 79, 23));
  cCbOK = AddButton("OK", QRect(192, 144, 79, 23));
  connect(cCbOK, &cCb::Click, this, &frmSortDriver::cCbOK_Click);
  connect(cCbCancel, &cCb::Click, this, &frmSortDriver::cCbCancel_Click);
  CentreWindow(this);
  QApplication::restoreOverrideCursor();
}

void frmSortDriver::cCbOK_Click() {
  // currentIndex is -1 when the list is empty, which gives "".
  const std::string chosen = cmbDriverList->currentIndex() >= 0 ? cmbDriverList->currentText().toStdString() : "";
  if (!chosen.empty()) RememberDriver(chosen);
  AppLog::Log("Deinited frmSortDriver..");
  Driver = chosen;
  hide();
  done(QDialog::Accepted);
}

void frmSortDriver::cCbCancel_Click() {
  Driver.clear();
  hide();
  done(QDialog::Rejected);
}

std::string ChooseDriver(QWidget* owner) {
  // Loaded once; later showings find the dialog as it was left.
  static QPointer<frmSortDriver> dialog;
  // The QPointer turns null if the dialog is destroyed, so a new dialog is then made.
  if (!dialog) dialog = new frmSortDriver(owner);
  dialog->exec();
  return dialog->Driver;
}

}  // namespace tessaron
