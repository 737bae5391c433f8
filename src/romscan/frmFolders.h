#pragma once
// The ROM folder editor: the permanent list of folders scanned for romsets.
#include <string>
#include <vector>

#include "dialogs/SkinnedDialog.h"

class QListWidget;

namespace tessaron {

class frmFolders : public SkinnedDialog {
  Q_OBJECT
 public:
  explicit frmFolders(QWidget* parent = nullptr);

  bool Saved = false;  // left with OK

  QListWidget* lstFolders = nullptr;
  cCb* cCbAdd = nullptr;
  cCb* cCbRemove = nullptr;
  cTcb* cTcbAddMode = nullptr;
  cCb* cCbOK = nullptr;
  cCb* cCbCancel = nullptr;

  std::vector<std::string> Folders() const;
  void cCbAdd_Click();
  void cCbRemove_Click();
  void cCbOK_Click();
};

}  // namespace tessaron
