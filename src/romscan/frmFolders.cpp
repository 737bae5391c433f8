/*
 * A dialog that fills its list from ReadEditorFolders when it is built. The Add and Remove
 * handlers change only the list widget. Only the OK handler writes the list back through
 * WriteEditorFolders and sets Saved; Cancel rejects without writing anything.
 */
#include "romscan/frmFolders.h"

#include <QListWidget>

#include "controls/cCb.h"
#include "controls/cTcb.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "romscan/RomFolderConfig.h"
#include "shell/AppLog.h"
#include "shell/UserPrompts.h"

namespace tessaron {

frmFolders::frmFolders(QWidget* parent) : SkinnedDialog("frmFolders", kMultiFolderPicture, 400, 300, parent) {
  AddHeader(QRect(0, 0, 400, 24));
  AddLabel("Rom Folders:", QRect(58, 78, 110, 16));
  lstFolders = new QListWidget(this);
  lstFolders->setObjectName("lstFolders");
  lstFolders->setGeometry(178, 76, 205, 144);
  // Folders that no longer exist were already dropped while reading, so an OK removes them from
  // the configuration.
  for (const auto& f : ReadEditorFolders()) lstFolders->addItem(QString::fromStdString(f));
  cCbAdd = AddButton("Add", QRect(58, 174, 85, 21));
  cCbRemove = AddButton("Remove", QRect(58, 200, 85, 21));
  cTcbAddMode = AddCheckBox("Show Browse dialog for adding", QRect(178, 226, 205, 20));
  // The box starts checked at each opening, so Add browses by default.
  cTcbAddMode->setValue(1);
  cCbOK = AddButton("OK", QRect(200, 262, 85, 25));
  cCbCancel = AddButton("Cancel", QRect(292, 262, 85, 25));
  connect(cCbAdd, &cCb::Click, this, &frmFolders::cCbAdd_Click);
  connect(cCbRemove, &cCb::Click, this, &frmFolders::cCbRemove_Click);
  connect(cCbOK, &cCb::Click, this, &frmFolders::cCbOK_Click);
  connect(cCbCancel, &cCb::Click, this, &QDialog::reject);
  CentreWindow(this);
}

std::vector<std::string> frmFolders::Folders() const {
  std::vector<std::string> folders;
  for (int i = 0; i < lstFolders->count(); ++i) folders.push_back(lstFolders->item(i)->text().toStdString());
  return folders;
}

void frmFolders::cCbAdd_Click() {
  std::string answer;
  // A value of 1 browses; otherwise the path is typed, and a cancelled input box gives "", which
  // FolderToAdd rejects.
  if (cTcbAddMode->Value() == 1) {
    answer = browseFolder("Select a folder...").toStdString();
  } else {
    answer = Prompts().InputBox("Enter the path to add:", kAppTitle, "").value_or("");
  }
  // Nothing is added for an empty answer or for a path that is not an existing folder.
  if (const auto folder = FolderToAdd(answer)) lstFolders->addItem(QString::fromStdString(*folder));
}

void frmFolders::cCbRemove_Click() {
  QListWidgetItem* item = lstFolders->currentItem();
  // The current item can remain while nothing is selected, so a selection is also required.
  if (!item || !item->isSelected()) {
    ShowMessage("Please select a folder to remove!", MsgIcon::Exclamation);
    return;
  }
  // Deleting the item also takes it out of the list widget.
  if (AskYesNo(RemoveFolderQuestion(item->text().toStdString())) == MsgAnswer::Yes) delete item;
}

void frmFolders::cCbOK_Click() {
  // Written in the displayed order, so keys 0 onwards follow the list; an empty list writes Number
  // as "-1".
  WriteEditorFolders(Folders());
  Saved = true;
  AppLog::Log("Deinited frmFolders..");
  accept();
}

}  // namespace tessaron
