#include "settings/SettingsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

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
const char* const kPageCaptions[6] = {"Graphics", "Graphics 2", "Graphics 3", "Sound", "Misc", "Emu+"};
constexpr uint32_t kGreyCaption = 8421504;

// Where each option control sits: its page and its rectangle on the page.
struct Place {
  const char* name;
  int page, x, y, w;
};
constexpr int kLeft = 12, kList = 130, kRight = 250, kRow = 22;
const Place kPlaces[] = {
    {"cTcbVesaMode", 0, kLeft, 14, 112},       {"cmbVesaMode", 0, kList, 14, 100},
    {"cTcbResolution", 0, kLeft, 44, 112},     {"cmbResolution", 0, kList, 44, 100},
    {"cTcbColourDepth", 0, kLeft, 74, 112},    {"cmbColourDepth", 0, kList, 74, 100},
    {"cTcbMonitor", 0, kLeft, 104, 112},       {"cmbMonitor", 0, kList, 104, 100},
    {"cTcbScanlines", 0, kRight, 14, 190},     {"cTcbPixelDouble", 0, kRight, 38, 190},
    {"cTcbStretch", 0, kRight, 62, 190},       {"cTcbNTSC", 0, kRight, 86, 190},
    {"cTcbTripleBuffer", 0, kRight, 110, 190}, {"cTcbWaitInterlace", 0, kRight, 134, 190},
    {"cTcbTweak", 0, kRight, 158, 190},        {"cTcbNoRotate", 0, kRight, 182, 190},
    {"cTcbVgaFreq", 1, kLeft, 14, 112},        {"cmbVgaFreq", 1, kList, 14, 100},
    {"cTcbFrameskip", 1, kLeft, 44, 112},      {"cmbFrameskip", 1, kList, 44, 100},
    {"cTcbBeam", 1, kLeft, 74, 112},           {"txtBeam", 1, kList, 74, 60},
    {"cTcbVector", 1, kLeft, 104, 112},        {"txtVector", 1, kList, 104, 60},
    {"cTcbVsync", 1, kRight, 14, 190},         {"cTcbAlwaysSync", 1, kRight, 38, 190},
    {"cTcbAntiAlias", 1, kRight, 62, 190},     {"cTcbTranslucency", 1, kRight, 86, 190},
    {"cTcbRotate", 2, kLeft, 14, 112},         {"cmbRotate", 2, kList, 14, 100},
    {"cTcbInvert", 2, kLeft, 44, 112},         {"cmbInvert", 2, kList, 44, 100},
    {"cTcbXCenter", 2, kLeft, 74, 112},        {"cmbXCenter", 2, kList, 74, 56},
    {"cTcbYCenter", 2, kLeft, 104, 112},       {"cmbYCenter", 2, kList, 104, 56},
    {"cTcbSoundCard", 3, kLeft, 14, 112},      {"cmbSoundcard", 3, kList, 14, 170},
    {"cTcbSampleRate", 3, kLeft, 44, 112},     {"cmbSampleRate", 3, kList, 44, 100},
    {"cTcbSampleBits", 3, kLeft, 74, 112},     {"cmbSampleBits", 3, kList, 74, 100},
    {"cTcbStereo", 3, kRight + 70, 14, 120},   {"cTcbYM3812", 3, kRight + 70, 38, 120},
    {"cTcbJoystick", 4, kLeft, 14, 112},       {"cmbJoystick", 4, kList, 14, 170},
    {"cTcbMouse", 4, kLeft, 48, 190},          {"cTcbCheats", 4, kLeft, 72, 190},
    {"cTcbIgnoreCfg", 4, kLeft, 96, 190},      {"cTcbHotRod", 4, kLeft, 120, 190},
    {"cTcbEmuPlus", 5, kLeft, 14, 220},        {"cTcbEmuPVideo", 5, kLeft + 18, 48, 128},
    {"cmbEmuPVideo", 5, kList + 22, 48, 150},
};

bool DrivesPreview(const std::string& list) {
  return list == "cmbRotate" || list == "cmbInvert" || list == "cmbXCenter" || list == "cmbYCenter";
}

std::string TemplateFolder;  // kept across openings: the folder of the last template loaded or saved
}  // namespace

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
  untouched_ = PreviewPlaceholder();
  ShowPage(0);
  CentreWindow(this);
}

SettingsWindow::~SettingsWindow() {
  previewLive_ = false;
  app_log::Log("Deinited frmSettings..");
}

void SettingsWindow::CreatePages() {
  const PlaceholderRect placeholder{static_cast<float>(kPanelPlaceholder.x()),
                                    static_cast<float>(kPanelPlaceholder.y()),
                                    static_cast<float>(kPanelPlaceholder.width()),
                                    static_cast<float>(kPanelPlaceholder.height())};
  panelPicture_ = DrawSettingsPanels(background_, placeholder, background_);
  for (int i = 0; i < 6; ++i) {
    pagePanels_[static_cast<size_t>(i)] = AddPanel(kPanelPlaceholder, panelPicture_);
    pageButtons[static_cast<size_t>(i)] = AddButton(kPageCaptions[i], QRect(12 + i * 79, 58, 76, 22));
    connect(pageButtons[static_cast<size_t>(i)], &SkinButton::Click, this, [this, i] { ShowPage(i); });
    if (i < 5) Help(pageButtons[static_cast<size_t>(i)], "cCbPanels" + std::to_string(i));
  }
}

void SettingsWindow::CreateOptionControls() {
  for (const auto& place : kPlaces) {
    const ControlDef& def = OptionControls()[static_cast<size_t>(FindOptionControl(place.name))];
    QWidget* page = pagePanels_[static_cast<size_t>(place.page)];
    const QRect r(place.x, place.y, place.w, kRow);
    QWidget* w = nullptr;
    if (def.kind == ControlKind::CheckBox) {
      SkinCheckBox* box = AddCheckBox(QString::fromStdString(def.caption), r, page);
      connect(box, &SkinCheckBox::Click, this, [this, name = def.name] { OnCheckBoxClick(name); });
      Help(box, def.name);
      w = box;
    } else if (def.kind == ControlKind::List) {
      auto* list = new QComboBox(page);
      list->setGeometry(r);
      for (const auto& e : def.entries) list->addItem(QString::fromStdString(e));
      connect(list, &QComboBox::activated, this, [this, name = def.name](int index) { OnListChosen(name, index); });
      w = list;
    } else {
      auto* field = new QLineEdit(page);
      field->setGeometry(r);
      field->installEventFilter(this);
      connect(field, &QLineEdit::textEdited, this,
              [this, name = def.name](const QString& text) { form_.states.SetText(name, text.toStdString()); });
      w = field;
    }
    w->setObjectName(QString::fromStdString(def.name));
    controls_[def.name] = w;
  }
  QWidget* page3 = pagePanels_[2];
  for (int i = 0; i < 2; ++i) {
    xArrowButtons[static_cast<size_t>(i)] = AddButton(i == 0 ? "3" : "4", QRect(190 + i * 22, 74, 20, kRow), page3);
    yArrowButtons[static_cast<size_t>(i)] = AddButton(i == 0 ? "5" : "6", QRect(190 + i * 22, 104, 20, kRow), page3);
    for (SkinButton* b : {xArrowButtons[static_cast<size_t>(i)], yArrowButtons[static_cast<size_t>(i)]}) b->SetCaptionFont(MarlettFont(13));
    connect(xArrowButtons[static_cast<size_t>(i)], &SkinButton::Click, this, [this, i] {
      form_.ArrowX(i);
      RefreshControls();
      UpdatePreview();
    });
    connect(yArrowButtons[static_cast<size_t>(i)], &SkinButton::Click, this, [this, i] {
      form_.ArrowY(i);
      RefreshControls();
      UpdatePreview();
    });
    Help(xArrowButtons[static_cast<size_t>(i)], "cCbArrowsX" + std::to_string(i));
    Help(yArrowButtons[static_cast<size_t>(i)], "cCbArrowsY" + std::to_string(i));
  }
  screenshotLabel = new QLabel(page3);
  screenshotLabel->setObjectName("picScreenshot");
  screenshotLabel->setGeometry(300, 14, kPreviewSize, kPreviewSize);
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
  connect(cancelButton, &SkinButton::Click, this, &QDialog::reject);
  connect(applyButton, &SkinButton::Click, this, &SettingsWindow::OnApply);
  connect(closeButton, &SkinButton::Click, this, &SettingsWindow::OnClose);
  Help(okButton, "cCbOK");
  Help(cancelButton, "cCbCancel");
  Help(loadDefaultButton, "cCbLoadDefault");
  Help(loadTemplateButton, "cCbLoadTemplate");
  Help(saveTemplateButton, "cCbSaveTemplate");
}

void SettingsWindow::Help(QWidget* control, const std::string& key) {
  ShowHelpOnHover(control, helpLabel, QString::fromStdString(SettingsHelpText(key)));
}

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
  for (size_t i = 0; i < defs.size(); ++i) {
    QWidget* w = controls_[defs[i].name];
    const QSignalBlocker block(w);
    w->setEnabled(form_.enabled[i]);
    if (auto* box = qobject_cast<SkinCheckBox*>(w)) {
      if (box->Value() != form_.states.values[i]) box->SetValue(form_.states.values[i]);
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
      list->setCurrentIndex(form_.states.values[i]);
    } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
      if (field->text().toStdString() != form_.states.texts[i])
        field->setText(QString::fromStdString(form_.states.texts[i]));
    }
  }
}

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
  settings.clear();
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
  loadDefaultButton->SetEnabledState(false);
  ButtonLook grey = loadDefaultButton->Look();
  grey.textColour = grey.textOverColour = kGreyCaption;
  loadDefaultButton->SetLook(grey);
  loadDefaultButton->ForceRedraw();
  ApplyOpeningRules();
}

void SettingsWindow::SetCaption(const std::string& caption) {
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
  activePage_ = page;
  for (int i = 0; i < 6; ++i) pagePanels_[static_cast<size_t>(i)]->setVisible(i == page);
  pagePanels_[static_cast<size_t>(page)]->raise();
  ShowActivePageButton(pageButtons.data(), 6, page);
}

void SettingsWindow::UpdatePreview() {
  if (!previewLive_) return;
  PreviewSettings s;
  s.rotateIndex = form_.states.Value("cmbRotate");
  s.invertIndex = form_.states.Value("cmbInvert");
  s.xCenterIndex = form_.states.Value("cmbXCenter");
  s.yCenterIndex = form_.states.Value("cmbYCenter");
  s.scanlines = form_.states.Value("cTcbScanlines") == 1;
  preview_ = tessaron::UpdatePreview(untouched_, s);
  screenshotLabel->setPixmap(QPixmap::fromImage(preview_));
}

void SettingsWindow::OnCheckBoxClick(const std::string& name) {
  const bool redraw = form_.CheckBoxClicked(name, CheckBox(name)->Value());
  RefreshControls();
  if (redraw) UpdatePreview();
}

void SettingsWindow::OnListChosen(const std::string& name, int index) {
  form_.states.SetValue(name, index);
  if (DrivesPreview(name)) UpdatePreview();
}

bool SettingsWindow::CheckNumericField(QLineEdit* field) {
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
    return text.size() == 1 && text[0].unicode() < 128 && TextFieldRefusesKey(static_cast<char>(text[0].unicode()));
  }
  if (event->type() == QEvent::FocusOut && isVisible() && !CheckNumericField(field))
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
  return false;
}

void SettingsWindow::OnApply() {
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

void SettingsWindow::OnClose() {
  const MsgAnswer answer = Prompts().MessageBox("Do you want save the settings for the current rom?", "Question",
                                                MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::Yes);
  if (answer == MsgAnswer::Yes) OnOk();
  else if (answer == MsgAnswer::No) reject();
}

void SettingsWindow::OnLoadTemplate() {
  const QString chosen = openFile("Select a template", kTemplateFilter, QString::fromStdString(TemplateFolder), 0x1004);
  if (chosen.isEmpty()) return;
  const std::string path = WithTemplateExtension(chosen.toStdString());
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
  if (chosen.isEmpty() || !FileExists(chosen.toStdString())) return;
  SetDefaultTemplatePath(chosen.toStdString());
  if (AskYesNo("Default settings chosen!\r\n\r\nDo you want to load the default template now?") == MsgAnswer::Yes) {
    form_.LoadTemplate(chosen.toStdString());
    RefreshControls();
    UpdatePreview();
  }
}

void SettingsWindow::closeEvent(QCloseEvent* e) {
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
  if (!StoreWindowSettings(db, game.romName, result)) return {};
  return "Settings for " + game.description + " saved.";
}

void EditDefaultTemplate(QWidget* owner) {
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
  const QString start = FileExists(current) ? QString::fromStdString(current) : QString();
  const QString chosen = openFile("Select a Template", kTemplateFilter, start, 0x1004);
  if (!chosen.isEmpty() && FileExists(chosen.toStdString())) SetDefaultTemplatePath(chosen.toStdString());
}

}  // namespace tessaron
