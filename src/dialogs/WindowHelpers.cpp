/*
 * Wraps Qt's file and folder dialogs, positions menus and windows, and lets a borderless window be
 * dragged. The file dialogs turn the "Description|patterns" filter into Qt's form through
 * QtFilterString and answer an empty string on cancel. HeaderDragger is an event filter on the
 * header widget: a left press records where the pointer grabbed the window, and later moves with
 * the left button held keep that offset.
 */
#include "dialogs/WindowHelpers.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QWidget>

#include "dialogs/WindowPlacement.h"

namespace tessaron {

namespace {
class ExecutablesAndFolders : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // With a source model that is not a file system model, nothing is hidden.
    if (!files) return true;
    const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
    // Folders always pass, so the user can browse to the program.
    return info.isDir() || info.isExecutable();
  }
};
}  // namespace

QString FileDialogs::ChooseFileToOpen(QWidget* form1, const QString& filter, const QString& title, const QString& initDir,
                                  int flags) {
  QFileDialog dlg(form1, title, initDir, QString::fromStdString(QtFilterString(filter.toStdString())));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  // 0x1000: the file must exist.
  dlg.setFileMode((flags & 0x1000) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (flags & kOpenExecutables) {
    // Neither the desktop's dialog nor a permission filter of the file model can say "files the
    // user may run" (the model's filter hides whatever is readable unless asked for it too), so
    // Qt's own dialog gets a filter of its own.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The proxy is owned by the dialog and goes away with it.
    dlg.setProxyModel(new ExecutablesAndFolders(&dlg));
  }
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  // The first selected path is the answer; an accepted dialog with no selection gives an empty
  // string.
  return dlg.selectedFiles().front();
}

QString FileDialogs::ChooseFileToSave(QWidget* form1, const QString& filter, const QString& title, const QString& initDir,
                                  int) {
  QFileDialog dlg(form1, title, initDir, QString::fromStdString(QtFilterString(filter.toStdString())));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front();
}

QString FolderPicker::ChooseFolder(QWidget* owner) {
  return QFileDialog::getExistingDirectory(owner, titletext, QString(), QFileDialog::ShowDirsOnly);
}

void PopupBeside(QMenu* menu, const QWidget* button) {
  menu->popup(button->mapToGlobal(QPoint(button->width() + 1, 0)));
}

void CentreWindow(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  // With no screen at all, the window stays where it is.
  if (!screen) return;
  // On the window's own screen, which need not be the one at the desktop's origin.
  const auto areaOf = [](const QRect& r) { return DesktopArea{r.x(), r.y(), r.width(), r.height()}; };
  const auto [x, y] = CentredPosition(window->width(), window->height(), areaOf(screen->geometry()),
                                      areaOf(screen->availableGeometry()));
  window->move(x, y);
}

HeaderDragger::HeaderDragger(QWidget* header, QWidget* window) : QObject(header), window_(window) {
  header->installEventFilter(this);
}

bool HeaderDragger::eventFilter(QObject*, QEvent* event) {
  // Once the window is destroyed the pointer is null, and every event passes through.
  if (!window_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) return false;
      dragging_ = true;
      // For example, a window at (100, 50) grabbed at (130, 60) keeps the offset (30, 10); a move
      // to (200, 90) then puts it at (170, 80). The press is consumed, so the header does not
      // handle it too.
      grabOffset_ = e->globalPosition().toPoint() - window_->frameGeometry().topLeft();
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return false;
      window_->move(e->globalPosition().toPoint() - grabOffset_);
      return true;
    }
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      // Releases are not consumed, so the header still sees them.
      return false;
    default:
      return false;
  }
}

}  // namespace tessaron
