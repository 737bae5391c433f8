/*
 * Builds the set-up dialog from skinned panels drawn over one background. Four page buttons choose
 * which of four stacked panels is visible, and a help strip below them is filled through Help for
 * each control. Every edit goes into state_, which the constructor loads once. Only cCbOK_Click
 * saves state_ back and fills DefMamePath and SkinName, so Cancel or closing the window drops the
 * edits. The clean-up buttons act at once, outside state_. SetupButtonClick and
 * ShowSetupForStartup run the dialog modally and read its public results after exec returns.
 */
#include "setup/frmSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStyle>

#include "controls/cCb.h"
#include "controls/cTcb.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "graphics/SettingsPreview.h"
#include "graphics/modGfxFx.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/frmSettings.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
// All four pages share this rectangle in dialog coordinates, so they lie on top of each other and
// ShowPanel decides which one is seen.
const QRect kPanelRect(102, 104, 390, 206);
const QRect kHelpStrip(102, 316, 383, 33);
// The order sets each page's index: picPanel[i] and cCbPanels[i] follow it, and each
// Create...Panel function picks its page by that index.
const char* const kPanelCaptions[4] = {"Paths", "Options", "Clean up", "Skin"};
// Entry i pairs with SetupOptions()[i] and state_.options[i], so this order must match theirs.
const char* const kOptionCaptions[5] = {"Show Names and Stats", "Show History", "Show Mame's Notes",
                                        "Assume merged romsets", "Show original screenshots"};

// Converts r to the float PlaceholderRect that DrawSettingsPanels takes. background is passed by
// non-const reference, in two argument positions.
QImage RaisedPanel(QImage& background, const QRect& r) {
  const PlaceholderRect placeholder{static_cast<float>(r.x()), static_cast<float>(r.y()),
                                    static_cast<float>(r.width()), static_cast<float>(r.height())};
  return DrawSettingsPanels(background, placeholder, background);
}
}  // namespace

// The order matters. state_ must be loaded before the Create functions fill controls from it.
// CreatePanels must create picPanel and lblHelp before the page builders and Help use them.
// ShowPanel runs only once every page button exists.
frmSetup::frmSetup(Catalogue& roms, SubsetIndex& subsets, QWidget* parent)
    : SkinnedDialog("frmSetup", kSetupPicture, 500, 399, parent), roms_(roms), subsets_(subsets) {
  state_ = LoadSetupState();
  AddHeader(QRect(64, 46, 149, 35));
  CreatePanels();
  CreatePathsPanel();
  CreateOptionsPanel();
  CreateCleanUpPanel();
  CreateSkinPanel();
  cCbOK = AddButton("OK", QRect(310, 366, 85, 25));
  cCbCancel = AddButton("Cancel", QRect(400, 366, 85, 25));
  connect(cCbOK, &cCb::Click, this, &frmSetup::cCbOK_Click);
  connect(cCbCancel, &cCb::Click, this, &frmSetup::cCbCancel_Click);
  Help(cCbOK, "cCbOK");
  Help(cCbCancel, "cCbCancel");
  ShowPanel(0);
  CentreWindow(this);
}

void frmSetup::CreatePanels() {
  // The raised panel image is rendered once and shared by all four pages.
  const QImage panel = RaisedPanel(background_, kPanelRect);
  AddPanel(kHelpStrip, RaisedPanel(background_, kHelpStrip));
  lblHelp = AddLabel("", QRect(114, 326, 355, 15));
  lblHelp->setObjectName("lblHelp");
  for (int i = 0; i < 4; ++i) {
    picPanel[static_cast<size_t>(i)] = AddPanel(kPanelRect, panel);
    // Page buttons step down 26 px from y 104; for example, Skin (i = 3) sits at y 182. The lambda
    // captures i by value, so each button opens its own page.
    cCbPanels[static_cast<size_t>(i)] = AddButton(kPanelCaptions[i], QRect(14, 104 + 26 * i, 79, 21));
    connect(cCbPanels[static_cast<size_t>(i)], &cCb::Click, this, [this, i] { ShowPanel(i); });
  }
}

void frmSetup::CreatePathsPanel() {
  QWidget* p = picPanel[0];
  AddLabel("Paths to emulators:", QRect(10, 6, 200, 16), p);
  cmbEmuPaths = new QComboBox(p);
  cmbEmuPaths->setObjectName("cmbEmuPaths");
  cmbEmuPaths->setGeometry(10, 26, 157, 22);
  // There is one combo entry per slot name. The index checks in the two lambdas below keep a
  // shorter slotPaths from being read past its end.
  for (const auto& name : state_.slotNames) cmbEmuPaths->addItem(QString::fromStdString(name));
  cCbFindExe = AddButton("Find program", QRect(272, 26, 100, 22), p);
  txtEmuPath = new QLineEdit(p);
  txtEmuPath->setObjectName("txtEmuPath");
  txtEmuPath->setGeometry(10, 52, 325, 22);
  cmdEmuPath = AddButton("...", QRect(338, 52, 34, 22), p);
  lblPath = AddLabel("", QRect(10, 172, 351, 19), p);
  lblPath->hide();
  connect(cmbEmuPaths, &QComboBox::currentIndexChanged, this, [this](int slot) {
    if (slot >= 0 && slot < static_cast<int>(state_.slotPaths.size()))
      txtEmuPath->setText(QString::fromStdString(state_.slotPaths[static_cast<size_t>(slot)]));
  });
  // Typing stores the text into the current slot at once. Edits therefore survive switching slots,
  // but they reach the settings only through OK.
  connect(txtEmuPath, &QLineEdit::textChanged, this, [this](const QString& text) {
    const int slot = cmbEmuPaths->currentIndex();
    if (slot >= 0 && slot < static_cast<int>(state_.slotPaths.size()))
      state_.slotPaths[static_cast<size_t>(slot)] = text.toStdString();
  });
  // Moving to -1 and then to 0 makes currentIndexChanged fire for slot 0 even when addItem had
  // already made 0 current. The lambda ignores -1, and the 0 call puts slot 0's path into the
  // field. That setText echoes the same value back through textChanged.
  cmbEmuPaths->setCurrentIndex(-1);
  cmbEmuPaths->setCurrentIndex(0);
  connect(cCbFindExe, &cCb::Click, this, &frmSetup::cCbFindExe_Click);
  connect(cmdEmuPath, &cCb::Click, this, &frmSetup::cmdEmuPath_Click);
  Help(cCbFindExe, "cCbFindExe");
}

// Each box takes its object name and help key from SetupOptions()[i].control and starts from
// state_.options[i]. Every Click copies its value back, so SetupOptions must have at least five
// entries.
void frmSetup::CreateOptionsPanel() {
  QWidget* p = picPanel[1];
  AddLabel("Options", QRect(10, 6, 200, 16), p);
  const auto& options = SetupOptions();
  for (size_t i = 0; i < optionBoxes.size(); ++i) {
    cTcb* box = AddCheckBox(kOptionCaptions[i], QRect(14, 32 + 26 * static_cast<int>(i), 260, 20), p);
    box->setObjectName(options[i].control);
    box->setValue(state_.options[i]);
    connect(box, &cTcb::Click, this, [this, i, box] { state_.options[i] = box->Value(); });
    Help(box, options[i].control);
    optionBoxes[i] = box;
  }
}

void frmSetup::CreateCleanUpPanel() {
  QWidget* p = picPanel[2];
  const struct {
    const char* text;
    const char* caption;
    const char* name;
    QStyle::StandardPixmap icon;
  } rows[] = {
      {"Tessaron caches thumbnails for use in the settings window. You can clear these to save space.",
       "Clear Thumbnail Cache", "cCbFlushCache", QStyle::SP_TrashIcon},
      {"Set the default settings for Mame.", "Edit Default Template", "cCbDefaultTemplate",
       QStyle::SP_FileDialogDetailedView},
      {"Recreate Tessaron's database files after deleting the old ones.", "Recreate Database", "cCbRecreateDB",
       QStyle::SP_BrowserReload},
  };
  cCb* buttons[3];
  // The three rows are 64 px apart (y = 12, 76, 140). Each has an icon, wrapped text and a button
  // placed 10 px below the row top.
  for (int i = 0; i < 3; ++i) {
    const int y = 12 + 64 * i;
    auto* icon = new QLabel(p);
    icon->setGeometry(10, y + 4, 32, 32);
    icon->setPixmap(style()->standardIcon(rows[i].icon).pixmap(32, 32));
    QLabel* text = AddLabel(rows[i].text, QRect(50, y, 196, 48), p);
    text->setWordWrap(true);
    buttons[i] = AddButton(rows[i].caption, QRect(252, y + 10, 128, 25), p);
    buttons[i]->setObjectName(rows[i].name);
    Help(buttons[i], rows[i].name);
  }
  cCbFlushCache = buttons[0];
  cCbDefaultTemplate = buttons[1];
  cCbRecreateDB = buttons[2];
  mnuDefaultTemplate = new QMenu(this);
  mnuDefaultTemplate->addAction("Set a template as the default template...", this,
                                [this] { ChooseDefaultTemplate(openFile); });
  mnuDefaultTemplate->addAction("Edit the default template", this, [this] { EditDefaultTemplate(this); });
  connect(cCbFlushCache, &cCb::Click, this, [] {
    // The thumbnail cache is cleared synchronously, so the wait cursor stays until the call
    // returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearThumbnailCache();
    QApplication::restoreOverrideCursor();
  });
  connect(cCbDefaultTemplate, &cCb::Click, this, [this] {
    // The point just past the button's right edge is mapped to the dialog, then to screen
    // coordinates, so the menu opens beside the button.
    const QPoint at = cCbDefaultTemplate->mapTo(this, QPoint(cCbDefaultTemplate->width() + 1, 0));
    mnuDefaultTemplate->popup(mapToGlobal(at));
  });
  connect(cCbRecreateDB, &cCb::Click, this, &frmSetup::cCbRecreateDB_Click);
}

void frmSetup::CreateSkinPanel() {
  QWidget* p = picPanel[3];
  AddLabel("Skins!", QRect(206, 8, 160, 16), p);
  lstSkins = new QListWidget(p);
  lstSkins->setObjectName("lstSkins");
  lstSkins->setGeometry(206, 30, 167, 156);
  for (const auto& s : state_.skins) lstSkins->addItem(QString::fromStdString(s));
  AddLabel("Skin information", QRect(10, 8, 180, 16), p);
  const char* captions[4] = {"Name:", "Created by:", "Resolution:", "More Info:"};
  const char* initial[4] = {"(Name)", "(Creator)", "(Res.)", "(Info)"};
  for (int i = 0; i < 4; ++i) {
    AddLabel(captions[i], QRect(10, 32 + 36 * i, 70, 16), p);
    lblSkinInfo[static_cast<size_t>(i)] = AddLabel(initial[i], QRect(82, 32 + 36 * i, 118, 34), p);
    lblSkinInfo[static_cast<size_t>(i)]->setWordWrap(true);
    lblSkinInfo[static_cast<size_t>(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // This is connected before setCurrentRow, so the initial selection already fills the info labels
  // and state_.skin.
  connect(lstSkins, &QListWidget::currentRowChanged, this, &frmSetup::ShowSkinInfo);
  lstSkins->setCurrentRow(state_.skin);
}

// The row is recorded even when it is out of range. OK then leaves SkinName empty, and the labels
// keep their previous text. info must have at most four entries, one per lblSkinInfo label.
void frmSetup::ShowSkinInfo(int row) {
  state_.skin = row;
  if (row < 0 || row >= static_cast<int>(state_.skins.size())) return;
  const auto info = SkinInformation(state_.skins[static_cast<size_t>(row)]);
  for (size_t i = 0; i < info.size(); ++i) lblSkinInfo[i]->setText(QString::fromStdString(info[i]));
}

void frmSetup::Help(QWidget* control, const std::string& key) {
  ShowHelpOnHover(control, lblHelp, QString::fromStdString(SetupHelpText(key)));
}

// panel indexes picPanel directly, so it must be 0 to 3. raise keeps the chosen page above the
// others in the shared rectangle.
void frmSetup::ShowPanel(int panel) {
  for (int i = 0; i < 4; ++i) picPanel[static_cast<size_t>(i)]->setVisible(i == panel);
  picPanel[static_cast<size_t>(panel)]->raise();
  ShowActivePageButton(cCbPanels.data(), 4, panel);
}

// Slot 0 is filled only when it is empty and the file exists. If another slot is showing, the path
// waits in state_ until slot 0 is selected. It is saved only with OK.
void frmSetup::ProposeReferencePath(const std::string& path) {
  if (!state_.slotPaths.empty() && state_.slotPaths[0].empty() && FileExists(path)) {
    state_.slotPaths[0] = path;
    if (cmbEmuPaths->currentIndex() == 0) txtEmuPath->setText(QString::fromStdString(path));
  }
}

void frmSetup::cmdEmuPath_Click() {
  const QString chosen = openFile("Select emulator", EmulatorFileFilter(), QString(), 0x1004);
  // An empty result means the chooser was cancelled, so the field keeps its text.
  if (!chosen.isEmpty()) txtEmuPath->setText(chosen);
}

// Asks for a program name, using ProposedProgramName for the current slot as the default, then for
// a start folder. Empty answers end the search. The dialog stays disabled under a wait cursor
// while FindFileBelow searches on this thread.
void frmSetup::cCbFindExe_Click() {
  const auto name = Prompts().InputBox("What's the exe name you're looking for?", kAppTitle,
                                       ProposedProgramName(cmbEmuPaths->currentIndex()));
  if (!name || name->empty()) return;
  const QString start = browseFolder("Start where?");
  if (start.isEmpty()) return;
  lblPath->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setEnabled(false);
  QElapsedTimer shown;
  shown.start();
  const std::string found = FindFileBelow(*name, start.toStdString(), [this, &shown](const std::string& folder) {
    // The label is refreshed at most once every 50 ms. processEvents lets it repaint while
    // excluding user input, and the disabled window refuses clicks as well.
    if (shown.elapsed() < 50) return;  // a label change per folder would cost more than the search
    lblPath->setText(QString::fromStdString(folder));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    shown.restart();
  });
  setEnabled(true);
  QApplication::restoreOverrideCursor();
  // Only a found path replaces the field, which stores it in the current slot through textChanged.
  // lblPath shows the outcome text in either case.
  if (!found.empty()) txtEmuPath->setText(QString::fromStdString(found));
  lblPath->setText(QString::fromStdString(FindProgramResultText(found)));
}

// Runs only after a Yes. It uses slot 0's path from state_, including unsaved edits, and rebuilds
// roms_ and subsets_ right away, which Cancel does not undo. repaint draws each progress text
// immediately while the rebuild holds the thread.
void frmSetup::cCbRecreateDB_Click() {
  if (Prompts().MessageBox(kRecreateQuestion, kAppTitle, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
    return;
  RecreateDatabases(state_.slotPaths.empty() ? std::string() : state_.slotPaths[0], roms_, subsets_,
                    [this](const std::string& text) {
                      lblHelp->setText(QString::fromStdString(text));
                      lblHelp->repaint();
                    });
}

// Saves, then fills DefMamePath from slot 0. SkinName is set only for an in-range row, otherwise
// it stays "".
void frmSetup::cCbOK_Click() {
  SaveSetupState(state_);
  DefMamePath = state_.slotPaths.empty() ? std::string() : state_.slotPaths[0];
  if (state_.skin >= 0 && state_.skin < static_cast<int>(state_.skins.size()))
    SkinName = state_.skins[static_cast<size_t>(state_.skin)];
  AppLog::Log("Deinited frmSetup..");
  hide();
  done(QDialog::Accepted);
}

// The public results stay "" as initialised. reject routes here as well, so Escape and closing the
// window behave like Cancel.
void frmSetup::cCbCancel_Click() {
  hide();
  done(QDialog::Rejected);
}

void SetupButtonClick(QWidget* owner, Catalogue& roms, SubsetIndex& subsets,
                      const std::function<void(const std::string& skinFile)>& applySkin) {
  // The skin is read before the window opens, so SkinFileToApply can compare the stored skin with
  // the one chosen.
  const std::string remembered = ReadSetting("Skin", "Name");
  std::string chosen;
  {
    // The inner scope destroys the window before the follow-up steps.
    frmSetup window(roms, subsets, owner);
    window.exec();
    chosen = window.SkinName;
  }
  // The path is re-read from the saved settings rather than the window, so after Cancel the stored
  // value is what takes effect.
  SetReferenceMamePath(ReadSetting("Setup", "MamePath0"));
  const std::string skinFile = SkinFileToApply(remembered, chosen);
  if (!skinFile.empty()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    applySkin(skinFile);
    QApplication::restoreOverrideCursor();
  }
  if (!FileExists(ReferenceMamePath())) ShowMessage(kReferenceMameWarning, MsgIcon::Critical);
}

// ProposeReferencePath runs before exec so the proposal is already visible. The result is ""
// unless the user left with OK.
std::string ShowSetupForStartup(QWidget* owner, Catalogue& roms, SubsetIndex& subsets, const std::string& proposedPath) {
  frmSetup window(roms, subsets, owner);
  window.ProposeReferencePath(proposedPath);
  window.exec();
  return window.DefMamePath;
}

}  // namespace tessaron
