#pragma once
// The ROM folder editor: the permanent list of folders scanned for romsets.
#include <string>
#include <vector>

#include "dialogs/SkinnedDialog.h"

class QListWidget;

namespace tessaron {

class RomFoldersWindow : public SkinnedDialog {
  Q_OBJECT
 public:
  explicit RomFoldersWindow(QWidget* parent = nullptr);

  bool saved = false;  // left with OK

  QListWidget* lstFolders = nullptr;
  SkinButton* addButton = nullptr;
  SkinButton* removeButton = nullptr;
  SkinCheckBox* addModeBox = nullptr;
  SkinButton* okButton = nullptr;
  SkinButton* cancelButton = nullptr;

  std::vector<std::string> Folders() const;
  void OnAdd();
  void OnRemove();
  void OnOk();
};

}  // namespace tessaron
