/*
 * Builds the shared base of the skinned dialogs. The constructor loads the skin picture as a
 * fixed-size RGB32 background. Each control factory places a skin control on the dialog or on a
 * raised panel and points it at that container's picture, so its see-through parts show what lies
 * beneath. PictureOf chooses that picture: a panel's own, otherwise the dialog background. The
 * file and folder members default to desktop dialogs over this window and can be replaced, and
 * each show restyles the scroll bars from the skin's settings.
 */
#include "dialogs/SkinnedDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include "controls/ScrollBarStyle.h"
#include "controls/SkinButton.h"
#include "controls/SkinCheckBox.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "graphics/PictureEffects.h"
#include "graphics/ScaledSurfaces.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"
#include "skin/SkinFonts.h"

namespace tessaron {

namespace {
constexpr uint32_t kCaptionColour = 0xFFFFFF;
// A check box's caption is the foreground colour of what it sits on: dark over a raised panel,
// which is a brightened cut of the skin, light over the window's own dark picture. Either way the
// disabled grey of the box stands apart from it.
constexpr uint32_t kPanelCaptionColour = 0x000000;
constexpr uint32_t kGlowColour = 0x60E0FF;
constexpr uint32_t kButtonFace = 0x302010;
constexpr uint32_t kActivePage = 9490687;
constexpr uint32_t kInactivePage = 8438015;

QFont DialogFont() {
  QFont f("Tahoma");
  f.setPixelSize(11);
  return f;
}
}  // namespace

OpenFileFn DesktopOpenFile(QWidget* owner) {
  return [owner](const QString& title, const QString& filter, const QString& initDir, int flags) {
    // The lambda keeps only the owner pointer and passes title and filter in the order
    // ChooseFileToOpen takes them.
    return FileDialogs().ChooseFileToOpen(owner, filter, title, initDir, flags);
  };
}

void SkinnedPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture.isNull()) p.drawImage(0, 0, picture);
}

SkinnedDialog::SkinnedDialog(const std::string& name, const char* pictureFile, int width, int height,
                             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool), name_(name) {
  app_log::Log("Loading " + name + "..");
  RegisterSkinFonts();
  setObjectName(QString::fromStdString(name));
  setWindowTitle(kAppTitle);
  setModal(true);
  setFixedSize(width, height);
  setFont(DialogFont());
  // The background always covers the whole fixed-size window, so Qt need not clear it before
  // paintEvent.
  setAttribute(Qt::WA_OpaquePaintEvent);
  background_ = LoadWindowPicture(SkinFolder() + pictureFile, width, height);
  if (background_.isNull()) {
    // No picture in the skin or the defaults: a plain backdrop keeps the window usable.
    background_ = QImage(width, height, QImage::Format_RGB32);
    background_.fill(QColor(0x24, 0x30, 0x48));
  }
  // Whatever format the loader returns, the background is made RGB32, the format the fallback
  // already has.
  background_ = background_.convertToFormat(QImage::Format_RGB32);
  setStyleSheet(DialogInputStyle());
  openFile = DesktopOpenFile(this);
  saveFile = [this](const QString& title, const QString& filter, const QString& initDir) {
    return FileDialogs().ChooseFileToSave(this, filter, title, initDir, 0);
  };
  browseFolder = [this](const QString& title) {
    FolderPicker browser;
    browser.titletext = title;
    return browser.ChooseFolder(this);
  };
}

void SkinnedDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

void SkinnedDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  for (QComboBox* list : findChildren<QComboBox*>()) list->view();  // makes its pop-up, scroll bars and all
  // The skin's settings are read again on every show.
  const ScrollBarColours colours = ScrollBarColoursOf(ReadSkinSettings(SkinFolder() + "skin.ini", SkinSettings{}));
  for (QScrollBar* bar : findChildren<QScrollBar*>()) StyleScrollBar(bar, colours);
}

void SkinnedDialog::AddHeader(const QRect& r) {
  header_ = new QWidget(this);
  header_->setObjectName("imgHeader");
  header_->setGeometry(r);
  // The header must receive mouse presses for the HeaderDragger, which is parented to the header
  // and goes away with it.
  header_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  new HeaderDragger(header_, this);
}

const QImage* SkinnedDialog::PictureOf(QWidget* container) const {
  // A control directly on the dialog, or in a container that is not a panel, sees the dialog
  // background.
  if (auto* panel = dynamic_cast<SkinnedPanel*>(container)) return &panel->picture;
  return &background_;
}

SkinButton* SkinnedDialog::AddButton(const QString& caption, const QRect& r, QWidget* container) {
  QWidget* parent = container ? container : this;
  auto* b = new SkinButton(parent);
  b->setGeometry(r);
  ButtonLook look;
  look.textColour = kCaptionColour;
  look.textOverColour = kGlowColour;
  look.backColour = kButtonFace;
  look.blendLevel = 70;
  look.effect = 0;
  b->SetLook(look);
  b->SetCaptionFont(font());
  b->SetCaption(caption);
  // The cut is made whenever the button asks for its background, from the container's picture as
  // it is then, blended at the button's current blend level; a missing picture gives an empty
  // image.
  b->SetBackgroundProvider([this, parent](const QRect& rect, const SkinButton& button) {
    const QImage* pic = PictureOf(parent);
    if (!pic || pic->isNull()) return QImage();
    return ToDisplayFormat(CutBlendedUnder(*pic, rect, 0, button.Look().blendLevel, button.Look().effect));
  });
  b->SetGetBackground(true);
  return b;
}

SkinCheckBox* SkinnedDialog::AddCheckBox(const QString& caption, const QRect& r, QWidget* container) {
  QWidget* parent = container ? container : this;
  auto* box = new SkinCheckBox(parent);
  box->setGeometry(r);
  box->SetCaptionFont(font());
  // Only a direct panel parent switches the caption to the dark colour.
  const bool onPanel = dynamic_cast<SkinnedPanel*>(parent) != nullptr;
  box->SetColours(onPanel ? kPanelCaptionColour : kCaptionColour, kGlowColour, kButtonFace);
  box->SetCaption(caption);
  // The box keeps a pointer to the panel's or dialog's own picture member, so that picture has to
  // outlive the box.
  box->SetContainerPicture(PictureOf(parent));
  return box;
}

QLabel* SkinnedDialog::AddLabel(const QString& text, const QRect& r, QWidget* container) {
  auto* label = new QLabel(text, container ? container : this);
  label->setGeometry(r);
  label->setStyleSheet("color: white; background: transparent;");
  return label;
}

SkinnedPanel* SkinnedDialog::AddPanel(const QRect& placeholder, const QImage& picture) {
  auto* panel = new SkinnedPanel(this);
  panel->setGeometry(placeholder);
  panel->picture = picture;
  return panel;
}

void SkinnedDialog::ShowHelpOnHover(QWidget* control, QLabel* helpLine, const QString& text) {
  // Controls other than these two kinds get no help text; the help line is the connections'
  // context, so they end when it is destroyed.
  if (auto* b = qobject_cast<SkinButton*>(control)) {
    connect(b, &SkinButton::MouseEnter, helpLine, [helpLine, text] { helpLine->setText(text); });
    connect(b, &SkinButton::MouseExit, helpLine, &QLabel::clear);
  } else if (auto* box = qobject_cast<SkinCheckBox*>(control)) {
    connect(box, &SkinCheckBox::MouseEnter, helpLine, [helpLine, text] { helpLine->setText(text); });
    connect(box, &SkinCheckBox::MouseExit, helpLine, &QLabel::clear);
  }
}

void SkinnedDialog::ShowActivePageButton(SkinButton* const* buttons, int count, int active) {
  for (int i = 0; i < count; ++i) {
    // Page buttons stop cutting their background from the picture and use a flat face. The active
    // index gets one colour and every other button the second, so an active index out of range
    // leaves all of them inactive.
    buttons[i]->SetGetBackground(false);
    ButtonLook look = buttons[i]->Look();
    look.backColour = i == active ? kActivePage : kInactivePage;
    look.textColour = 0;
    look.textOverColour = 0x800000;
    buttons[i]->SetLook(look);
    buttons[i]->ForceRedraw();
  }
}

QString DialogInputStyle() {
  // The toolkit's own controls get dark fields with light text and a dimmer look when disabled.
  // List rows get light check indicators that turn orange when checked.
  return "QComboBox, QLineEdit, QListView { background: #0E1626; color: #E8E8E8; border: 1px solid #4A5A78; "
         "selection-background-color: #7A3A10; }"
         "QComboBox:disabled, QLineEdit:disabled { color: #707070; background: #1A2030; }"
         "QComboBox QAbstractItemView { background: #0E1626; color: #E8E8E8; }"
         "QListView::indicator { width: 11px; height: 11px; border: 1px solid #8090A8; background: #E8E8E8; }"
         "QListView::indicator:checked { background: #FF9A40; border: 1px solid #FFFFFF; }"
         "QProgressBar { border: none; }";
}

}  // namespace tessaron
