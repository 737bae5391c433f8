/*
 * Builds the set-up dialog over a SetupState loaded when it opens: five raised pages chosen by the
 * buttons on the left, whose controls edit state_ through signal handlers, with hover help in the
 * strip below. OK writes the state with SaveSetupState and leaves the reference path and skin in
 * defMamePath and skinName; Cancel writes nothing. SetupButtonClick runs the dialog for the main
 * window and then applies the skin, refreshes and warns, while ShowSetupForStartup only returns
 * the reference path.
 */
#include "setup/SetupWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QStyle>

#include "controls/SkinButton.h"
#include "controls/SkinCheckBox.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "graphics/SettingsPreview.h"
#include "graphics/PictureEffects.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "settings/SettingsWindow.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"
#include "skin/WindowScale.h"

namespace tessaron {

namespace {
// Window coordinates: the page panel spans y 104 to 310 and the help strip y 316 to 349.
const QRect kPanelRect(102, 104, 390, 206);
const QRect kHelpStrip(102, 316, 383, 33);
// Indexed by page number; page 4, Folders, is the one ShowPanel refills.
const char* const kPanelCaptions[SetupWindow::kPages] = {"Paths", "Options", "Clean up", "Skin", "Folders"};
// In the same order as SetupOptions(), since CreateOptionsPanel pairs them by index.
const char* const kOptionCaptions[5] = {"Show Names and Stats", "Show History", "Show Mame's Notes",
                                        "Assume merged romsets", "Show original screenshots"};

// The panel cut from picture, and drawn on the window's canvas.
QImage RaisedPanel(const QImage& picture, const QRect& r, QImage& canvas) {
  const PlaceholderRect placeholder{static_cast<float>(r.x()), static_cast<float>(r.y()),
                                    static_cast<float>(r.width()), static_cast<float>(r.height())};
  return DrawSettingsPanels(picture, placeholder, canvas);
}
}  // namespace

SetupWindow::SetupWindow(Catalogue& roms, SubsetIndex& subsets, QWidget* parent)
    : SkinnedDialog("frmSetup", kSetupPicture, 500, 399, parent), roms_(roms), subsets_(subsets) {
  // The state is loaded first because every page built below fills its controls from state_.
  state_ = LoadSetupState();
  AddHeader(QRect(64, 46, 149, 35));
  // CreatePanels must run before the page builders, which place their controls on pagePanels.
  CreatePanels();
  CreatePathsPanel();
  CreateOptionsPanel();
  CreateCleanUpPanel();
  CreateSkinPanel();
  CreateFoldersPanel();
  okButton = AddButton("OK", QRect(310, 366, 85, 25));
  cancelButton = AddButton("Cancel", QRect(400, 366, 85, 25));
  connect(okButton, &SkinButton::Click, this, &SetupWindow::OnOk);
  connect(cancelButton, &SkinButton::Click, this, &SetupWindow::OnCancel);
  Help(okButton, "cCbOK");
  Help(cancelButton, "cCbCancel");
  ShowPanel(0);
  CentreWindow(this);
}

void SetupWindow::CreatePanels() {
  // Both are cut from the picture as loaded: the main panel's shadow reaches the help strip's
  // top rows, and must not darken them.
  const QImage picture = background_;
  // One panel image is cut once and shared by all five page panels.
  const QImage panel = RaisedPanel(picture, kPanelRect, background_);
  AddPanel(kHelpStrip, RaisedPanel(picture, kHelpStrip, background_));
  helpLabel = AddLabel("", QRect(114, 326, 355, 15));
  helpLabel->setObjectName("lblHelp");
  for (int i = 0; i < kPages; ++i) {
    pagePanels[static_cast<size_t>(i)] = AddPanel(kPanelRect, panel);
    pageButtons[static_cast<size_t>(i)] = AddButton(kPanelCaptions[i], QRect(14, 104 + 26 * i, 79, 21));
    // i is captured by value, so each button shows its own page.
    connect(pageButtons[static_cast<size_t>(i)], &SkinButton::Click, this, [this, i] { ShowPanel(i); });
  }
}

void SetupWindow::CreatePathsPanel() {
  QWidget* p = pagePanels[0];
  AddLabel("Paths to emulators:", QRect(10, 6, 200, 16), p);
  mameSlotList = new QComboBox(p);
  mameSlotList->setObjectName("cmbEmuPaths");
  mameSlotList->setGeometry(10, 26, 157, 22);
  for (const auto& name : state_.slotNames) mameSlotList->addItem(QString::fromStdString(name));
  findProgramButton = AddButton("Find program", QRect(272, 26, 100, 22), p);
  mamePathField = new QLineEdit(p);
  mamePathField->setObjectName("txtEmuPath");
  mamePathField->setGeometry(10, 52, 325, 22);
  browseMamePathButton = AddButton("...", QRect(338, 52, 34, 22), p);
  pathLabel = AddLabel("", QRect(10, 172, 351, 19), p);
  pathLabel->hide();
  // Choosing a slot copies its path into the field; editing the field writes back to the chosen
  // slot, so state_.slotPaths holds the text as typed.
  connect(mameSlotList, &QComboBox::currentIndexChanged, this, [this](int slot) {
    if (slot >= 0 && slot < static_cast<int>(state_.slotPaths.size()))
      mamePathField->setText(QString::fromStdString(state_.slotPaths[static_cast<size_t>(slot)]));
  });
  connect(mamePathField, &QLineEdit::textChanged, this, [this](const QString& text) {
    const int slot = mameSlotList->currentIndex();
    if (slot >= 0 && slot < static_cast<int>(state_.slotPaths.size()))
      state_.slotPaths[static_cast<size_t>(slot)] = text.toStdString();
  });
  // The items were added before the handler was connected, so row 0 was selected silently; going
  // through -1 makes currentIndexChanged fire for 0 and fills the field with slot 0's path.
  mameSlotList->setCurrentIndex(-1);
  mameSlotList->setCurrentIndex(0);
  connect(findProgramButton, &SkinButton::Click, this, &SetupWindow::OnFindProgram);
  connect(browseMamePathButton, &SkinButton::Click, this, &SetupWindow::OnBrowseMamePath);
  Help(findProgramButton, "cCbFindExe");
}

void SetupWindow::CreateOptionsPanel() {
  QWidget* p = pagePanels[1];
  AddLabel("Options", QRect(10, 6, 200, 16), p);
  const auto& options = SetupOptions();
  for (size_t i = 0; i < optionBoxes.size(); ++i) {
    SkinCheckBox* box = AddCheckBox(kOptionCaptions[i], QRect(14, 32 + 26 * static_cast<int>(i), 260, 20), p);
    // The object name is the option's control name, the same key used for its help text.
    box->setObjectName(options[i].control);
    box->SetValue(state_.options[i]);
    // A click stores the box's value straight into state_; nothing reaches the settings file until
    // OK.
    connect(box, &SkinCheckBox::Click, this, [this, i, box] { state_.options[i] = box->Value(); });
    Help(box, options[i].control);
    optionBoxes[i] = box;
  }
}

void SetupWindow::CreateCleanUpPanel() {
  QWidget* p = pagePanels[2];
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
  SkinButton* buttons[3];
  // Rows are 64 pixels apart (y 12, 76, 140), each button 10 pixels below its row's top.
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
  flushCacheButton = buttons[0];
  defaultTemplateButton = buttons[1];
  recreateDatabaseButton = buttons[2];
  defaultTemplateMenu = new QMenu(this);
  // Both entries call the settings window's free functions; openFile is handed on for the file
  // choice.
  defaultTemplateMenu->addAction("Set a template as the default template...", this,
                                [this] { ChooseDefaultTemplate(openFile); });
  defaultTemplateMenu->addAction("Edit the default template", this, [this] { EditDefaultTemplate(this); });
  connect(flushCacheButton, &SkinButton::Click, this, [] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearThumbnailCache();
    QApplication::restoreOverrideCursor();
  });
  connect(defaultTemplateButton, &SkinButton::Click, this, [this] {
    // The menu opens one pixel right of the button's right edge, level with its top.
    const QPoint at = defaultTemplateButton->mapTo(this, QPoint(defaultTemplateButton->width() + 1, 0));
    defaultTemplateMenu->popup(mapToGlobal(at));
  });
  connect(recreateDatabaseButton, &SkinButton::Click, this, &SetupWindow::OnRecreateDatabase);
}

void SetupWindow::CreateSkinPanel() {
  QWidget* p = pagePanels[3];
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
    skinInfoLabel[static_cast<size_t>(i)] = AddLabel(initial[i], QRect(82, 32 + 36 * i, 118, 34), p);
    skinInfoLabel[static_cast<size_t>(i)]->setWordWrap(true);
    skinInfoLabel[static_cast<size_t>(i)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  connect(lstSkins, &QListWidget::currentRowChanged, this, &SetupWindow::ShowSkinInfo);
  // Set after the connection so ShowSkinInfo fills the information labels; with -1 the
  // placeholders such as "(Name)" stay.
  lstSkins->setCurrentRow(state_.skin);
  CreateScaleList(p);
}

// How large the main window draws its skin; nothing is chosen until the user chooses.
void SetupWindow::CreateScaleList(QWidget* page) {
  AddLabel("Window size:", QRect(10, 180, 70, 16), page);
  scaleList = new QComboBox(page);
  scaleList->setObjectName("cmbScale");
  scaleList->setGeometry(82, 177, 118, 22);
  for (const int percent : kWindowScales) scaleList->addItem(QStringLiteral("%1 %").arg(percent), percent);
  // The percent is kept as item data; a scale that no item carries makes findData give -1, so no
  // row is selected.
  scaleList->setCurrentIndex(scaleList->findData(state_.scale));
  connect(scaleList, &QComboBox::currentIndexChanged, this,
          [this](int row) { state_.scale = row < 0 ? 0 : scaleList->itemData(row).toInt(); });
}

void SetupWindow::CreateFoldersPanel() {
  QWidget* p = pagePanels[4];
  AddLabel("Folders in use for:", QRect(10, 8, 120, 16), p);
  folderKindList = new QComboBox(p);
  folderKindList->setObjectName("cmbFolderKind");
  folderKindList->setGeometry(132, 5, 150, 22);
  for (int k = 0; k < kFolderKinds; ++k) folderKindList->addItem(FolderKindCaption(static_cast<FolderKind>(k)));
  folderList = new QListWidget(p);
  folderList->setObjectName("lstFolders");
  folderList->setGeometry(10, 32, 370, 136);
  addFolderButton = AddButton("Add...", QRect(10, 174, 85, 24), p);
  addFolderButton->setObjectName("cCbAddFolder");
  removeFolderButton = AddButton("Remove", QRect(100, 174, 85, 24), p);
  removeFolderButton->setObjectName("cCbRemoveFolder");
  Help(folderKindList, "cmbFolderKind");
  Help(addFolderButton, "cCbAddFolder");
  Help(removeFolderButton, "cCbRemoveFolder");
  connect(folderKindList, &QComboBox::currentIndexChanged, this, &SetupWindow::ShowFolders);
  connect(addFolderButton, &SkinButton::Click, this, &SetupWindow::OnAddFolder);
  connect(removeFolderButton, &SkinButton::Click, this, [this] {
    // The combo box row is the FolderKind value; currentRow is -1 with nothing selected, which
    // RemoveOwnFolder ignores.
    RemoveOwnFolder(state_, static_cast<FolderKind>(folderKindList->currentIndex()), folderList->currentRow());
    ShowFolders();
  });
  // The list is filled when the page is shown (ShowPanel): MAME is asked only by a user who looks.
}

void SetupWindow::ShowFolders() {
  folderList->clear();
  for (const FolderRow& row : FoldersInUse(state_, static_cast<FolderKind>(folderKindList->currentIndex()))) {
    auto* item = new QListWidgetItem(QString::fromStdString(row.text), folderList);
    // MAME's own folders are shown, not chosen: MAME's configuration is where they change.
    if (!row.own) item->setFlags(Qt::ItemIsEnabled);
  }
}

void SetupWindow::OnAddFolder() {
  const auto kind = static_cast<FolderKind>(folderKindList->currentIndex());
  QString chosen;
  // File kinds are picked as files with the filters given here, the other kinds as folders.
  if (kind == FolderKind::HistoryFile)
    chosen = openFile("Select a history file", "History files|history.xml;history.dat|All files|*", QString(), 0x1004);
  else if (kind == FolderKind::CategoryFile)
    chosen = openFile("Select a category file", "Category files|catver.ini|INI files|*.ini|All files|*", QString(), 0x1004);
  else
    chosen = browseFolder(QString("Add a folder of ") + QString(FolderKindCaption(kind)).toLower());
  // A cancelled dialog or a path AddOwnFolder rejects leaves the list as it was.
  if (chosen.isEmpty() || !AddOwnFolder(state_, kind, chosen.toStdString())) return;
  ShowFolders();
}

void SetupWindow::ShowSkinInfo(int row) {
  // Stored before the range check, so a row of -1 unselects the skin and OK keeps the saved one.
  state_.skin = row;
  if (row < 0 || row >= static_cast<int>(state_.skins.size())) return;
  const auto info = SkinInformation(state_.skins[static_cast<size_t>(row)]);
  // Labels in the order Name, Created by, Resolution, More Info, matching SkinInformation's array.
  for (size_t i = 0; i < info.size(); ++i) skinInfoLabel[i]->setText(QString::fromStdString(info[i]));
}

void SetupWindow::Help(QWidget* control, const std::string& key) {
  ShowHelpOnHover(control, helpLabel, QString::fromStdString(SetupHelpText(key)));
}

void SetupWindow::ShowPanel(int panel) {
  // All five pages share one rectangle, so only the chosen one stays visible and is raised above
  // the others.
  for (int i = 0; i < kPages; ++i) pagePanels[static_cast<size_t>(i)]->setVisible(i == panel);
  pagePanels[static_cast<size_t>(panel)]->raise();
  ShowActivePageButton(pageButtons.data(), kPages, panel);
  if (panel == 4) ShowFolders();  // the slot 0 path may have changed since
}

void SetupWindow::ProposeReferencePath(const std::string& path) {
  // Only an empty slot 0 is filled, and only with a file that exists; the field changes only while
  // slot 0 is shown.
  if (!state_.slotPaths.empty() && state_.slotPaths[0].empty() && FileExists(path)) {
    state_.slotPaths[0] = path;
    if (mameSlotList->currentIndex() == 0) mamePathField->setText(QString::fromStdString(path));
  }
}

void SetupWindow::OnBrowseMamePath() {
  const QString chosen = openFile("Select emulator", EmulatorFileFilter(), QString(), 0x1004 | kOpenExecutables);
  // Setting the field's text also stores it in the current slot through textChanged.
  if (!chosen.isEmpty()) mamePathField->setText(chosen);
}

void SetupWindow::OnFindProgram() {
  const auto name = Prompts().InputBox("What's the exe name you're looking for?", kAppTitle,
                                       ProposedProgramName(mameSlotList->currentIndex()));
  // Cancel or an empty name ends here, before any folder is asked for.
  if (!name || name->empty()) return;
  const QString start = browseFolder("Start where?");
  if (start.isEmpty()) return;
  pathLabel->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The whole window is disabled during the search, since the callback below lets events through.
  setEnabled(false);
  QElapsedTimer shown;
  shown.start();
  // The label shows the folder being searched at most once per 50 ms; processEvents paints it but
  // keeps user input out.
  const std::string found = FindFileBelow(*name, start.toStdString(), [this, &shown](const std::string& folder) {
    if (shown.elapsed() < 50) return;  // a label change per folder would cost more than the search
    pathLabel->setText(QString::fromStdString(folder));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    shown.restart();
  });
  setEnabled(true);
  QApplication::restoreOverrideCursor();
  // Only a found path replaces the field; the label gets the result text either way.
  if (!found.empty()) mamePathField->setText(QString::fromStdString(found));
  pathLabel->setText(QString::fromStdString(FindProgramResultText(found)));
}

void SetupWindow::OnRecreateDatabase() {
  if (AskYesNoDefaultNo(kRecreateQuestion) != MsgAnswer::Yes) return;
  // Set before the rebuild starts, and it stays set if the window is later cancelled.
  databaseRecreated_ = true;
  // Slot 0's path as typed, saved or not; an empty slot list passes an empty path.
  RecreateDatabases(state_.slotPaths.empty() ? std::string() : state_.slotPaths[0], roms_, subsets_,
                    [this](const std::string& text) {
                      helpLabel->setText(QString::fromStdString(text));
                      // repaint draws the text at once rather than at the next pass of the event
                      // loop.
                      helpLabel->repaint();
                    });
}

void SetupWindow::OnOk() {
  // defMamePath and skinName are what callers read after exec; skinName changes only for a valid
  // selection.
  SaveSetupState(state_);
  defMamePath = state_.slotPaths.empty() ? std::string() : state_.slotPaths[0];
  if (state_.skin >= 0 && state_.skin < static_cast<int>(state_.skins.size()))
    skinName = state_.skins[static_cast<size_t>(state_.skin)];
  app_log::Log("Deinited frmSetup..");
  hide();
  done(QDialog::Accepted);
}

void SetupWindow::OnCancel() {
  hide();
  done(QDialog::Rejected);
}

void SetupButtonClick(QWidget* owner, Catalogue& roms, SubsetIndex& subsets,
                      const std::function<void(const std::string& skinFile)>& applySkin,
                      const std::function<void()>& refresh) {
  // Read before the window opens, so the chosen skin is compared with the one in use at that
  // moment.
  const std::string remembered = ReadSetting("Skin", "Name");
  std::string chosen;
  bool changed = false;
  {
    // Scoped so the window is destroyed before the skin is applied and the main window refreshed.
    SetupWindow window(roms, subsets, owner);
    window.exec();
    chosen = window.skinName;
    // Either accepting the window or a database rebuild makes the main window refresh.
    changed = window.DatabaseRecreated() || window.result() == QDialog::Accepted;
  }
  // Re-read from the saved setting: after Cancel it is the old path, after OK slot 0's new one.
  SetReferenceMamePath(ReadSetting("Setup", "MamePath0"));
  const std::string skinFile = SkinFileToApply(remembered, chosen);
  if (!skinFile.empty()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    applySkin(skinFile);
    QApplication::restoreOverrideCursor();
  }
  if (changed && refresh) refresh();
  // The warning follows OK and Cancel alike whenever the reference file does not exist.
  if (!FileExists(ReferenceMamePath())) ShowMessage(kReferenceMameWarning, MsgIcon::Critical);
}

std::string ShowSetupForStartup(QWidget* owner, Catalogue& roms, SubsetIndex& subsets, const std::string& proposedPath) {
  SetupWindow window(roms, subsets, owner);
  // Called before exec so the proposal is in place when the window opens.
  window.ProposeReferencePath(proposedPath);
  window.exec();
  // defMamePath is assigned only by OK.
  return window.defMamePath;
}

}  // namespace tessaron
