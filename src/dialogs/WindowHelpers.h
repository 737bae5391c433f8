#pragma once
// The small services every window uses to talk to the desktop: file and folder dialogs, centring
// a window in the work area and dragging a borderless window by its header.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QMenu;
class QWidget;

namespace tessaron {

// ChooseFileToOpen's flag for programs: only the files the user may run are listed (with the
// folders to get there), as programs here have no extension to filter by.
inline constexpr int kOpenExecutables = 0x100000;

class FileDialogs {
 public:
  // filter: "Description|*.ext;*.ext2|..."; "" when cancelled.
  QString ChooseFileToOpen(QWidget* form1, const QString& filter, const QString& title, const QString& initDir,
                     int flags = 0x1004);
  QString ChooseFileToSave(QWidget* form1, const QString& filter, const QString& title, const QString& initDir,
                     int flags = 0);
};

class FolderPicker {
 public:
  QString titletext;
  // The chosen folder, "" when cancelled. The folder keeps its real letter case: names on this
  // system are case-sensitive, so a lower-cased path could name nothing.
  QString ChooseFolder(QWidget* owner);
};

void CentreWindow(QWidget* window);

// A button's menu opens beside it, level with its top and one pixel to its right.
void PopupBeside(QMenu* menu, const QWidget* button);

// Lets the user move a borderless window by holding the left button on one of its widgets.
class HeaderDragger : public QObject {
 public:
  HeaderDragger(QWidget* header, QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  QPoint grabOffset_;
  bool dragging_ = false;
};

}  // namespace tessaron
