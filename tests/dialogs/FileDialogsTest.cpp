#include "dialogs/WindowHelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::TempDir;
using test::WriteFile;

// The names the open dialog shows for its folder, once it has listed it.
QStringList ShownNames(QFileDialog* dialog) {
  auto* view = dialog->findChild<QAbstractItemView*>("listView");
  QStringList names;
  if (!view) return names;
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) names << view->model()->index(row, 0, root).data().toString();
  names.sort();
  return names;
}

// Programs here have no extension: the emulator dialog lists the files the user may run and the
// folders to get to them, nothing else.
TEST(FileDialogs, ProgramDialogListsExecutablesAndFolders) {
  TempDir folder;
  WriteFile(folder / "mame", "#!/bin/sh\n");
  ::chmod((folder / "mame").c_str(), 0755);
  WriteFile(folder / "mame.ini", "x");
  WriteFile(folder / "roms/pacman.zip", "PK");
  QStringList shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // The listing arrives from a background thread; the program is always among it.
    for (int waited = 0; waited < 5000 && !ShownNames(dialog).contains("mame"); waited += 20) QTest::qWait(20);
    QTest::qWait(200);
    shown = ShownNames(dialog);
    dialog->reject();
  });
  FileDialogs().ChooseFileToOpen(nullptr, "Programs|*|", "Select emulator", QString::fromStdString(folder.Path()),
                                 0x1004 | kOpenExecutables);
  EXPECT_EQ(shown, (QStringList{"mame", "roms"}));
}

}  // namespace
}  // namespace tessaron
