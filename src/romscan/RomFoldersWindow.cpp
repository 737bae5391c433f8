/*
 * A dialog that fills its list from ReadEditorFolders when it is built. Add and Remove change only
 * the list widget. Only OK writes the list back through WriteEditorFolders and sets saved; Cancel
 * rejects and leaves the configuration as it was.
 */
#include "romscan/RomFoldersWindow.h"

#include <QListWidget>

#include "controls/SkinButton.h"
#include "controls/SkinCheckBox.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "romscan/RomFolderConfig.h"
#include "shell/AppLog.h"
#include "shell/UserPrompts.h"

namespace tessaron {

RomFoldersWindow::RomFoldersWindow(QWidget* parent) : SkinnedDialog("frmFolders", kMultiFolderPicture, 400, 300, parent) {
  AddHeader(QRect(0, 0, 400, 24));
  AddLabel("Rom Folders:", QRect(58, 78, 110, 16));
  lstFolders = new QListWidget(this);
  lstFolders->setObjectName("lstFolders");
  lstFolders->setGeometry(178, 76, 205, 144);
  // Folders that no longer exist were already dropped while reading, so an OK removes them from
  // the configuration.
  for (const auto& f : ReadEditorFolders()) lstFolders->addItem(QString::fromStdString(f));
  addButton = AddButton("Add", QRect(58, 174, 85, 21));
  removeButton = AddButton("Remove", QRect(58, 200, 85, 21));
  addModeBox = AddCheckBox("Show Browse dialog for adding", QRect(178, 226, 205, 20));
  // The box starts checked at each opening, so Add browses by default.
  addModeBox->SetValue(1);
  okButton = AddButton("OK", QRect(200, 262, 85, 25));
  cancelButton = AddButton("Cancel", QRect(292, 262, 85, 25));
  connect(addButton, &SkinButton::Click, this, &RomFoldersWindow::OnAdd);
  connect(removeButton, &SkinButton::Click, this, &RomFoldersWindow::OnRemove);
  connect(okButton, &SkinButton::Click, this, &RomFoldersWindow::OnOk);
  connect(cancelButton, &SkinButton::Click, this, &QDialog::reject);
  CentreWindow(this);
}

std::vector<std::string> RomFoldersWindow::Folders() const {
  std::vector<std::string> folders;
  for (int i = 0; i < lstFolders->count(); ++i) folders.push_back(lstFolders->item(i)->text().toStdString());
  return folders;
}

void RomFoldersWindow::OnAdd() {
  std::string answer;
  // A value of 1 browses; otherwise the path is typed, and a cancelled input box gives "", which
  // FolderToAdd rejects.
  if (addModeBox->Value() == 1) {
    answer = browseFolder("Select a folder...").toStdString();
  } else {
    answer = Prompts().InputBox("Enter the path to add:", kAppTitle, "").value_or("");
  }
  // Nothing is added for an empty answer or for a path that is not an existing folder.
  if (const auto folder = FolderToAdd(answer)) lstFolders->addItem(QString::fromStdString(*folder));
}

void RomFoldersWindow::OnRemove() {
  QListWidgetItem* item = lstFolders->currentItem();
  // The current item can remain while nothing is selected, so a selection is also required.
  if (!item || !item->isSelected()) {
    ShowMessage("Please select a folder to remove!", MsgIcon::Exclamation);
    return;
  }
  // Deleting the item also takes it out of the list widget.
  if (AskYesNo(RemoveFolderQuestion(item->text().toStdString())) == MsgAnswer::Yes) delete item;
}

void RomFoldersWindow::OnOk() {
  // The list is written in its displayed order, so keys 0 onwards follow the list.
  WriteEditorFolders(Folders());
  saved = true;
  app_log::Log("Deinited frmFolders..");
  accept();
}

}  // namespace tessaron
