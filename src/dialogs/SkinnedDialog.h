#pragma once
// What every skinned dialog shares: a borderless modal window painted with its skin picture,
// centred, dragged by its header, logging when it loads, and the factories for its see-through
// buttons, check boxes, labels and raised panels, each cut from the picture under it.
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QRect>

#include <functional>
#include <string>

class QLabel;

namespace tessaron {

class SkinButton;
class SkinCheckBox;

using OpenFileFn = std::function<QString(const QString& title, const QString& filter, const QString& initDir, int flags)>;
// The desktop's open dialog over the owner window.
OpenFileFn DesktopOpenFile(QWidget* owner);

// A page or panel that shows a picture of its own (a raised cut of the skin).
class SkinnedPanel : public QWidget {
 public:
  using QWidget::QWidget;
  QImage picture;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class SkinnedDialog : public QDialog {
 public:
  // name: the window's name in the log ("Loading " + name + ".."); pictureFile: the background's
  // file name in the skin folder.
  SkinnedDialog(const std::string& name, const char* pictureFile, int width, int height, QWidget* parent);

  const QImage& Background() const { return background_; }

  // The desktop's file and folder dialogs; tests put their own answers here.
  OpenFileFn openFile;
  std::function<QString(const QString& title, const QString& filter, const QString& initDir)> saveFile;
  std::function<QString(const QString& title)> browseFolder;
  QWidget* Header() const { return header_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  // Every scroll bar in the window, the drop-down lists' included, takes the skin's colours.
  void showEvent(QShowEvent*) override;

  void AddHeader(const QRect& r);
  SkinButton* AddButton(const QString& caption, const QRect& r, QWidget* container = nullptr);
  SkinCheckBox* AddCheckBox(const QString& caption, const QRect& r, QWidget* container = nullptr);
  QLabel* AddLabel(const QString& text, const QRect& r, QWidget* container = nullptr);
  // A panel over the placeholder showing the picture from its top left corner.
  SkinnedPanel* AddPanel(const QRect& placeholder, const QImage& picture);
  // The picture a control on this container sees through to.
  const QImage* PictureOf(QWidget* container) const;
  // The help line shows text while the pointer is over the button or check box, and is
  // emptied when it leaves.
  void ShowHelpOnHover(QWidget* control, QLabel* helpLine, const QString& text);
  // The two-colour look of a row of page buttons: the active one lighter.
  static void ShowActivePageButton(SkinButton* const* buttons, int count, int active);

  QImage background_;
  QWidget* header_ = nullptr;
  std::string name_;
};

// The style of the toolkit's own lists, fields and drop-downs on the dark skins.
QString DialogInputStyle();

}  // namespace tessaron
