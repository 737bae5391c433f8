/*
 * Builds the settings window from the layout's pages and placed controls, copies SettingsForm's
 * states into the widgets and feeds every click back to the form. The constructor creates the
 * pages, then the option controls on their panels, then the bottom buttons. OpenForGame or
 * OpenForTemplate must follow: it loads the states, applies the form's rules, makes the preview
 * live and restores the wait cursor. Each change goes into form_ first; RefreshControls then
 * copies values and enabled flags into the widgets, and UpdatePreview redraws from the untouched
 * picture. The free functions at the end run the window modally and store or save what it hands
 * back.
 */
#include "settings/SettingsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "controls/SkinButton.h"
#include "controls/SkinCheckBox.h"
#include "dialogs/WindowHelpers.h"
#include "graphics/PictureLoading.h"
#include "graphics/SettingsPreview.h"
#include "platform/Paths.h"
#include "settings/SettingsThumbnail.h"
#include "settings/Templates.h"
#include "settings/GameSettingsStore.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "shell/UserPrompts.h"
#include "skin/SkinFonts.h"

namespace tessaron {

namespace {
constexpr int kWidth = 495;
constexpr int kHeight = 435;
const QRect kPanelPlaceholder(12, 86, 464, 232);
constexpr uint32_t kGreyCaption = 8421504;

// Height of every option control and arrow button.
constexpr int kRow = 22;

// Only these four lists change the preview; choosing any other list just stores its position with
// no redraw.
bool DrivesPreview(const std::string& list) {
  return list == "cmbRotate" || list == "cmbInvert" || list == "cmbXCenter" || list == "cmbYCenter";
}

// At namespace scope so a later window's load and save dialogs start where the last one ended; it
// is empty until a template is first loaded or saved.
std::string TemplateFolder;  // kept across openings: the folder of the last template loaded or saved
}  // namespace

// The wait cursor set here is restored only in ApplyOpeningRules, so one of the Open calls must
// follow construction.
SettingsWindow::SettingsWindow(QWidget* parent) : SkinnedDialog("frmSettings", kSettingsPicture, kWidth, kHeight, parent) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  MakeFolder(ThumbnailFolder());
  AddHeader(QRect(0, 0, kWidth - 28, 24));
  settingsLabel = AddLabel("Settings for...", QRect(14, 30, 467, 20));
  QFont bold = font();
  bold.setBold(true);
  settingsLabel->setFont(bold);
  helpLabel = AddLabel("", QRect(16, 330, 463, 60));  // before the controls whose help it shows
  helpLabel->setWordWrap(true);
  helpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  CreatePages();
  CreateOptionControls();
  CreateButtons();
  // The test card stays the preview's source in template mode; OpenForGame replaces it with the
  // game's picture.
  untouched_ = PreviewPlaceholder();
  ShowPage(0);
  CentreWindow(this);
}

SettingsWindow::~SettingsWindow() {
  // Keeps UpdatePreview from drawing while the window is torn down.
  previewLive_ = false;
  app_log::Log("Deinited frmSettings..");
}

void SettingsWindow::CreatePages() {
  const PlaceholderRect placeholder{static_cast<float>(kPanelPlaceholder.x()),
                                    static_cast<float>(kPanelPlaceholder.y()),
                                    static_cast<float>(kPanelPlaceholder.width()),
                                    static_cast<float>(kPanelPlaceholder.height())};
  // Drawn once and shared as the background of every page panel.
  panelPicture_ = DrawSettingsPanels(background_, placeholder, background_);
  const auto& pages = form_.Layout().Pages();
  // Pages beyond the six panel slots are dropped: a layout with seven pages gives pageCount_ 6,
  // which then bounds ShowPage and this loop.
  pageCount_ = static_cast<int>(std::min(pages.size(), pagePanels_.size()));
  for (int i = 0; i < pageCount_; ++i) {
    const LayoutPage& page = pages[static_cast<size_t>(i)];
    pagePanels_[static_cast<size_t>(i)] = AddPanel(kPanelPlaceholder, panelPicture_);
    // Buttons sit 79 pixels apart from x 12, so page 2 starts at x 170.
    SkinButton* button = AddButton(QString::fromStdString(page.caption), QRect(12 + i * 79, 58, 76, 22));
    pageButtons[static_cast<size_t>(i)] = button;
    connect(button, &SkinButton::Click, this, [this, i] { ShowPage(i); });
    // A page button without a help text leaves the line as it was.
    if (!Layout().HelpText(page.helpKey).empty()) Help(button, page.helpKey);
  }
}

QWidget* SettingsWindow::CreateOptionControl(const PlacedControl& place, QWidget* page) {
  // The option table supplies the kind; anything that is neither a check box nor a list becomes a
  // text field.
  const ControlDef& def = OptionControls()[static_cast<size_t>(FindOptionControl(place.name))];
  const QRect r(place.x, place.y, place.width, kRow);
  if (def.kind == ControlKind::CheckBox) {
    SkinCheckBox* box = AddCheckBox(QString::fromStdString(place.caption), r, page);
    // The name is captured by value, and the slot reads the box's new value through CheckBox(name)
    // when clicked.
    connect(box, &SkinCheckBox::Click, this, [this, name = def.name] { OnCheckBoxClick(name); });
    Help(box, def.name);
    return box;
  }
  if (def.kind == ControlKind::List) {
    auto* list = new QComboBox(page);
    list->setGeometry(r);
    // Each item's data is its stored position, not its index: the two differ when the layout
    // leaves entries out, so OnListChosen reads the data and RefreshControls maps back through
    // EntryShowing.
    for (const OfferedEntry& e : Layout().Entries(def)) list->addItem(QString::fromStdString(e.label), e.position);
    connect(list, &QComboBox::activated, this,
            [this, list, name = def.name](int index) { OnListChosen(name, list->itemData(index).toInt()); });
    return list;
  }
  auto* field = new QLineEdit(page);
  field->setGeometry(r);
  // Lets eventFilter refuse keys and check the number when the field loses focus.
  field->installEventFilter(this);
  connect(field, &QLineEdit::textEdited, this,
          [this, name = def.name](const QString& text) { form_.states.SetText(name, text.toStdString()); });
  return field;
}

void SettingsWindow::CreateOptionControls() {
  for (const PlacedControl& place : Layout().Places()) {
    QWidget* w = CreateOptionControl(place, pagePanels_[static_cast<size_t>(place.page)]);
    w->setObjectName(QString::fromStdString(place.name));
    // Other methods find widgets only through this map, so a name missing from it is a control the
    // current table does not offer.
    controls_[place.name] = w;
  }
  // Without a preview page there are no arrows and screenshotLabel stays null, which makes
  // UpdatePreview return at once.
  if (Layout().PreviewPage() < 0) return;
  QWidget* previewPage = pagePanels_[static_cast<size_t>(Layout().PreviewPage())];
  if (Layout().Placed("cmbXCenter")) CreateArrows(true, previewPage);
  if (Layout().Placed("cmbYCenter")) CreateArrows(false, previewPage);
  screenshotLabel = new QLabel(previewPage);
  screenshotLabel->setObjectName("picScreenshot");
  screenshotLabel->setGeometry(300, 14, kPreviewSize, kPreviewSize);
}

// The two arrows beside a centre list, Marlett's left and right ("3", "4") or up and down ("5", "6").
void SettingsWindow::CreateArrows(bool horizontal, QWidget* page) {
  // A reference, so the loop fills the member array itself.
  auto& arrows = horizontal ? xArrowButtons : yArrowButtons;
  const std::string helpKey = horizontal ? "cCbArrowsX" : "cCbArrowsY";
  for (int i = 0; i < 2; ++i) {
    const QString caption(QChar((horizontal ? '3' : '5') + i));
    // The horizontal pair sits at y 74 and the vertical pair at y 104, each at x 190 and 212.
    SkinButton* b = AddButton(caption, QRect(190 + i * 22, horizontal ? 74 : 104, 20, kRow), page);
    b->SetCaptionFont(MarlettFont(13));
    // An arrow changes a centre value in the form, so both the widgets and the preview must
    // follow.
    connect(b, &SkinButton::Click, this, [this, i, horizontal] {
      if (horizontal) form_.ArrowX(i);
      else form_.ArrowY(i);
      RefreshControls();
      UpdatePreview();
    });
    // Keys come out as cCbArrowsX0, cCbArrowsX1, cCbArrowsY0 and cCbArrowsY1.
    Help(b, helpKey + std::to_string(i));
    arrows[static_cast<size_t>(i)] = b;
  }
}

void SettingsWindow::CreateButtons() {
  const int y = 398;
  loadTemplateButton = AddButton("Load Template", QRect(12, y, 96, 25));
  saveTemplateButton = AddButton("Save Template", QRect(112, y, 96, 25));
  loadDefaultButton = AddButton("Default Template", QRect(212, y, 108, 25));
  okButton = AddButton("OK", QRect(328, y, 48, 25));
  cancelButton = AddButton("Cancel", QRect(380, y, 52, 25));
  applyButton = AddButton("Apply", QRect(436, y, 46, 25));
  closeButton = AddButton("r", QRect(kWidth - 24, 3, 20, 18));
  closeButton->SetCaptionFont(MarlettFont(13));
  connect(loadTemplateButton, &SkinButton::Click, this, &SettingsWindow::OnLoadTemplate);
  connect(saveTemplateButton, &SkinButton::Click, this, &SettingsWindow::OnSaveTemplate);
  connect(loadDefaultButton, &SkinButton::Click, this, &SettingsWindow::OnLoadDefault);
  connect(okButton, &SkinButton::Click, this, &SettingsWindow::OnOk);
  // Cancel skips Apply, so settings keeps whatever the last Apply stored, or "" as the Open call
  // left it.
  connect(cancelButton, &SkinButton::Click, this, &QDialog::reject);
  connect(applyButton, &SkinButton::Click, this, &SettingsWindow::OnApply);
  connect(closeButton, &SkinButton::Click, this, &SettingsWindow::OnClose);
  Help(okButton, "cCbOK");
  Help(cancelButton, "cCbCancel");
  Help(loadDefaultButton, "cCbLoadDefault");
  Help(loadTemplateButton, "cCbLoadTemplate");
  Help(saveTemplateButton, "cCbSaveTemplate");
}

// The help text is read once here; a key without help gives empty hover text.
void SettingsWindow::Help(QWidget* control, const std::string& key) {
  ShowHelpOnHover(control, helpLabel, QString::fromStdString(Layout().HelpText(key)));
}

// These lookups give null both for a name not offered and for a widget of another kind, through
// qobject_cast.
SkinCheckBox* SettingsWindow::CheckBox(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : qobject_cast<SkinCheckBox*>(it->second);
}
QComboBox* SettingsWindow::List(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : qobject_cast<QComboBox*>(it->second);
}
QLineEdit* SettingsWindow::TextField(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : qobject_cast<QLineEdit*>(it->second);
}

void SettingsWindow::RefreshControls() {
  const auto& defs = OptionControls();
  // Indexing by i works because form_.enabled, values and texts run parallel to OptionControls.
  for (size_t i = 0; i < defs.size(); ++i) {
    const auto it = controls_.find(defs[i].name);
    if (it == controls_.end()) continue;  // not offered with this option table
    QWidget* w = it->second;
    // Stops SetValue, setCurrentIndex and setText from firing the handlers that would feed the
    // value back into the form.
    const QSignalBlocker block(w);
    w->setEnabled(form_.enabled[i]);
    if (auto* box = qobject_cast<SkinCheckBox*>(w)) {
      if (box->Value() != form_.states.values[i]) box->SetValue(form_.states.values[i]);
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
      // EntryShowing gives -1 when no entry shows the stored position, and setCurrentIndex(-1)
      // then leaves the list blank.
      list->setCurrentIndex(Layout().EntryShowing(defs[i], form_.states.values[i]));
    } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
      // Text is set only when it differs, so a field already matching keeps its cursor where the
      // user left it.
      if (field->text().toStdString() != form_.states.texts[i])
        field->setText(QString::fromStdString(form_.states.texts[i]));
    }
  }
}

// Rules first so the states are consistent, then the widgets, then the first preview frame, and
// last the cursor the constructor set.
void SettingsWindow::ApplyOpeningRules() {
  form_.ApplyAllRules();
  RefreshControls();
  previewLive_ = true;
  UpdatePreview();
  QApplication::restoreOverrideCursor();
}

void SettingsWindow::OpenForGame(const std::string& shortName, const std::string& handedSettings,
                              const QImage& screenshot) {
  templateMode_ = false;
  // Cleared so that a window closed without Apply hands back "".
  settings.clear();
  // Every preview is drawn from this unchanged picture, so rotations and shifts never stack on one
  // another.
  untouched_ = PreviewSource(shortName, screenshot);
  form_.LoadForGame(handedSettings);
  SetCaption(GameModeCaption(shortName));
  ApplyOpeningRules();
}

void SettingsWindow::OpenForTemplate() {
  templateMode_ = true;
  settings.clear();
  form_.LoadForTemplate();
  SetCaption(TemplateModeCaption(DefaultTemplatePath()));
  // The caption colours are changed by hand along with the enabled state, then the button is
  // redrawn.
  loadDefaultButton->SetEnabledState(false);
  ButtonLook grey = loadDefaultButton->Look();
  grey.textColour = grey.textOverColour = kGreyCaption;
  loadDefaultButton->SetLook(grey);
  loadDefaultButton->ForceRedraw();
  ApplyOpeningRules();
}

void SettingsWindow::SetCaption(const std::string& caption) {
  // Only template captions are shortened to the label's width, since they are built from the
  // template's path; game captions are set as given.
  if (!templateMode_) {
    settingsLabel->setText(QString::fromStdString(caption));
    return;
  }
  const QFontMetrics fm(settingsLabel->font());
  const std::string shortened = ShortenCaption(
      caption, [&fm](const std::string& s) { return fm.horizontalAdvance(QString::fromStdString(s)); },
      settingsLabel->width());
  settingsLabel->setText(QString::fromStdString(shortened));
}

void SettingsWindow::ShowPage(int page) {
  // Out-of-range pages are ignored.
  if (page < 0 || page >= pageCount_) return;
  activePage_ = page;
  for (int i = 0; i < pageCount_; ++i) pagePanels_[static_cast<size_t>(i)]->setVisible(i == page);
  pagePanels_[static_cast<size_t>(page)]->raise();
  ShowActivePageButton(pageButtons.data(), pageCount_, page);
}

void SettingsWindow::UpdatePreview() {
  // Returns before an Open call has run, after close or destruction, and when no preview page
  // exists.
  if (!previewLive_ || !screenshotLabel) return;
  PreviewSettings s;
  s.rotateIndex = form_.PreviewValue("cmbRotate");
  s.invertIndex = form_.PreviewValue("cmbInvert");
  s.xCenterIndex = form_.PreviewValue("cmbXCenter");
  s.yCenterIndex = form_.PreviewValue("cmbYCenter");
  // Scanlines are drawn only when the check box's value is exactly 1.
  s.scanlines = form_.PreviewValue("cTcbScanlines") == 1;
  preview_ = tessaron::UpdatePreview(untouched_, s);
  screenshotLabel->setPixmap(QPixmap::fromImage(preview_));
}

void SettingsWindow::OnCheckBoxClick(const std::string& name) {
  // The refresh always runs because a click can enable, disable or reset other controls; the
  // preview is redrawn only when the form reports it needs it.
  const bool redraw = form_.CheckBoxClicked(name, CheckBox(name)->Value());
  RefreshControls();
  if (redraw) UpdatePreview();
}

void SettingsWindow::OnListChosen(const std::string& name, int index) {
  // Lists store their position directly, with no rule pass and no refresh.
  form_.states.SetValue(name, index);
  if (DrivesPreview(name)) UpdatePreview();
}

bool SettingsWindow::CheckNumericField(QLineEdit* field) {
  // The object name is the control's name, set in CreateOptionControls; an empty problem means the
  // text is acceptable.
  const std::string problem = NumericFieldProblem(field->objectName().toStdString(), field->text().toStdString());
  if (problem.empty()) return true;
  ShowMessage(problem, MsgIcon::Exclamation);
  return false;
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (!field) return SkinnedDialog::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Only single-character ASCII key texts reach TextFieldRefusesKey; every other key, including
    // keys with no text, goes through.
    return text.size() == 1 && text[0].unicode() < 128 && TextFieldRefusesKey(static_cast<char>(text[0].unicode()));
  }
  // The visibility test keeps closing the window from raising the message; focus is handed back
  // through a zero timer so it runs after the focus change has finished.
  if (event->type() == QEvent::FocusOut && isVisible() && !CheckNumericField(field))
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
  return false;
}

void SettingsWindow::OnApply() {
  // Template mode writes the default template file at once; game mode only fills settings for the
  // caller to store.
  if (templateMode_) {
    const std::string path = DefaultTemplateForSaving();
    MakeFolder(FolderOf(path));  // a fresh installation has no data folder yet
    SaveTemplateFile(path, form_.states);
  } else {
    settings = form_.ControlStateList();
  }
}

void SettingsWindow::OnOk() {
  OnApply();
  accept();
}

// Yes saves and closes, No closes without saving, and Cancel leaves the window open.
void SettingsWindow::OnClose() {
  const MsgAnswer answer = Prompts().MessageBox("Do you want save the settings for the current rom?", "Question",
                                                MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes);
  if (answer == MsgAnswer::Yes) OnOk();
  else if (answer == MsgAnswer::No) reject();
}

void SettingsWindow::OnLoadTemplate() {
  const QString chosen = openFile("Select a template", kTemplateFilter, QString::fromStdString(TemplateFolder), 0x1004);
  if (chosen.isEmpty()) return;
  // The extension is added before the existence check, so choosing "arcade" opens "arcade.cst".
  const std::string path = WithTemplateExtension(chosen.toStdString());
  // A missing file is ignored without a message, and the folder is not recorded.
  if (!FileExists(path)) return;
  TemplateFolder = FolderOf(path);
  form_.LoadTemplate(path);
  RefreshControls();
  UpdatePreview();
}

void SettingsWindow::OnSaveTemplate() {
  const QString chosen = saveFile("Save Template", kTemplateFilter, QString::fromStdString(TemplateFolder));
  if (chosen.isEmpty()) return;
  const std::string path = WithTemplateExtension(chosen.toStdString());
  TemplateFolder = FolderOf(path);
  SaveTemplateFile(path, form_.states);
}

void SettingsWindow::OnLoadDefault() {
  // With a recorded default template it loads at once; otherwise the user may pick one, which is
  // recorded and then optionally loaded.
  if (DefaultTemplateExists()) {
    form_.LoadTemplate(DefaultTemplatePath());
    RefreshControls();
    UpdatePreview();
    ShowMessage("Default settings loaded!", MsgIcon::Information);
    return;
  }
  if (AskYesNo("Tessaron could not find a default settings template.\r\n\r\nSince you haven't chosen a default "
               "settings template yet, do you want to select one?",
               kAppTitle, MsgIcon::Exclamation) != MsgAnswer::Yes)
    return;
  const QString chosen = openFile("Select template file", kTemplateFilter, QString(), 0x1804);
  // The pick is recorded as chosen, with no ".cst" added, and only when that exact file exists.
  if (chosen.isEmpty() || !FileExists(chosen.toStdString())) return;
  SetDefaultTemplatePath(chosen.toStdString());
  if (AskYesNo("Default settings chosen!\r\n\r\nDo you want to load the default template now?") == MsgAnswer::Yes) {
    form_.LoadTemplate(chosen.toStdString());
    RefreshControls();
    UpdatePreview();
  }
}

void SettingsWindow::closeEvent(QCloseEvent* e) {
  // Stops preview drawing before the window closes.
  previewLive_ = false;
  e->accept();
}

std::string EditGameSettings(QWidget* owner, GameSettingsStore& db, const GameRecord& game,
                             const QImage& screenshot) {
  const GameSettings* record = db.Find(game.romName);
  const std::string stored = record ? record->settings : std::string();
  std::string result;
  {
    SettingsWindow window(owner);
    window.OpenForGame(game.romName, stored, screenshot);
    window.exec();
    result = window.settings;
  }
  // A false answer from StoreWindowSettings gives no status text.
  if (!StoreWindowSettings(db, game.romName, result)) return {};
  return "Settings for " + game.description + " saved.";
}

void EditDefaultTemplate(QWidget* owner) {
  // The flag is on for the whole modal run and cleared only after the window is destroyed.
  SetEditingDefaultTemplate(true);
  {
    SettingsWindow window(owner);
    window.OpenForTemplate();
    window.exec();
  }
  SetEditingDefaultTemplate(false);
}

void ChooseDefaultTemplate(const OpenFileFn& openFile) {
  const std::string current = DefaultTemplatePath();
  // The dialog starts at the current template only when that file exists.
  const QString start = FileExists(current) ? QString::fromStdString(current) : QString();
  const QString chosen = openFile("Select a Template", kTemplateFilter, start, 0x1004);
  if (!chosen.isEmpty() && FileExists(chosen.toStdString())) SetDefaultTemplatePath(chosen.toStdString());
}

}  // namespace tessaron
