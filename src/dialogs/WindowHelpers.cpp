#include "dialogs/WindowHelpers.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include "dialogs/WindowPlacement.h"

namespace tessaron {

QString FileDialogs::ChooseFileToOpen(QWidget* form1, const QString& filter, const QString& title, const QString& initDir,
                                  int flags) {
  QFileDialog dlg(form1, title, initDir, QString::fromStdString(QtFilterString(filter.toStdString())));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  // 0x1000: the file must exist.
  dlg.setFileMode((flags & 0x1000) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (flags & kOpenExecutables) {
    // The desktop's own dialog knows no permission filter; Qt's does.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDot);
  }
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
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
  if (!screen) return;
  const QRect full = screen->geometry(), work = screen->availableGeometry();
  const auto [x, y] = CentredPosition(window->width(), window->height(), full.width(), full.height(), work.width(),
                                      work.height());
  window->move(x, y);
}

HeaderDragger::HeaderDragger(QWidget* header, QWidget* window) : QObject(header), window_(window) {
  header->installEventFilter(this);
}

bool HeaderDragger::eventFilter(QObject*, QEvent* event) {
  if (!window_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) return false;
      dragging_ = true;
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
      return false;
    default:
      return false;
  }
}

}  // namespace tessaron
