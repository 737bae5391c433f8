#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cstdio>

#include "catalogue/CatalogueBuild.h"
#include "catalogue/DriverFilterWindow.h"
#include "controls/ScrollBarStyle.h"
#include "controls/SkinButton.h"
#include "dialogs/OtherWindows.h"
#include "dialogs/QtPrompts.h"
#include "dialogs/WindowHelpers.h"
#include "favorites/FavoritesSets.h"
#include "graphics/PictureLoading.h"
#include "graphics/PictureEffects.h"
#include "graphics/ScaledSurfaces.h"
#include "launch/EmulatorSlots.h"
#include "launch/PasswordLock.h"
#include "launch/RunGame.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/InfoController.h"
#include "mainwindow/InfoPanel.h"
#include "mainwindow/NameStrip.h"
#include "mainwindow/SearchField.h"
#include "mainwindow/TickerStrip.h"
#include "mainwindow/SplashWindow.h"
#include "platform/Paths.h"
#include "romscan/RomScanner.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "shell/Numbers.h"
#include "skin/SkinFonts.h"
#include "skin/WindowScale.h"

namespace tessaron {

namespace {
struct ButtonSpec {
  const char* name;
  const char* caption;
  bool glyph;
};
const ButtonSpec kButtons[] = {
    {"cCbSetup", "Setup", false},       {"cCbAbout", "About", false},
    {"cCbWeb", "Web", false},           {"cCbExit", "Exit", false},
    {"cCbSettings", "Settings", false}, {"cCbRun", "Run!", false},
    {"cCbViewRoms", "View Roms..", false}, {"cCbShowInfo", "Show / Test ...", false},
    {"cCbMinimize", "0", true},         {"cCbRestore", "1", true},
    {"cCbClose", "r", true},
};

const char* kSortCaptions[kSortItemCount] = {"All games", "&Available games", "&Originals", "&Clones",
                                             "&Neo\u00b7Geo",  "&CPS1",           "&Played games",
                                             "&Icons! :)", "By &driver..."};

QRect RectOf(const Placement& p) { return QRect(p.left, p.top, p.width, p.height); }

constexpr const char* kDefaultSkinName = "original";
constexpr const char* kSessionSection = "Last Session";
const QString kNoGamesHint =
    QStringLiteral("No games in the catalogue: check the MAME path in Setup, then press \"Recreate Database\".");

// "blue" for ".../Bitmaps/blue/skin.ini".
std::string FolderName(const std::string& skinFile) {
  const std::string folder = FolderOf(skinFile);
  const std::string trimmed = folder.empty() ? folder : folder.substr(0, folder.size() - 1);
  const size_t slash = trimmed.find_last_of('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}
}  // namespace

MainWindow::MainWindow(QtPrompts& prompts) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), prompts_(prompts) {
  app_log::Log("Loading frmMain..");
  setWindowTitle("Tessaron");
  setAttribute(Qt::WA_OpaquePaintEvent);
  RegisterSkinFonts();
  CreateControls();
  CreateMenus();
  ConnectOtherWindows(*this);
  prompts_.parent = this;
  prompts_.statusSink = [this](const std::string& text) {
    if (splash_) splash_->SetStatus(QString::fromStdString(text));
    else ShowTicker(QString::fromStdString(text));
  };
  prompts_.progressSink = [this](int v) {
    if (splash_) splash_->SetProgressValue(v);
  };
  qApp->installEventFilter(this);
  // A change to a game's record reaches the disk within a second, whatever ends the program later.
  settingsSave_.setSingleShot(true);
  settingsSave_.setInterval(1000);
  connect(&settingsSave_, &QTimer::timeout, this, [this] { settings_.Save(); });
  settings_.SetChangeListener([this] {
    if (!settingsSave_.isActive()) settingsSave_.start();
  });
}

MainWindow::~MainWindow() {
  settings_.SetChangeListener(nullptr);
  qApp->removeEventFilter(this);
  prompts_.statusSink = nullptr;
  prompts_.progressSink = nullptr;
  prompts_.parent = nullptr;
  if (!shutDown_) ReleaseResources();
}

SkinButton* MainWindow::Button(const std::string& name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : it->second;
}

const GameRecord* MainWindow::CurrentGame() const {
  const int pos = list_->Current();
  if (!visible_.valid || pos < 0 || pos >= static_cast<int>(visible_.nIndexIndex.size())) return nullptr;
  const int idx = visible_.nIndexIndex[static_cast<size_t>(pos)];
  if (idx < 0 || idx >= static_cast<int>(catalogue_.roms.size())) return nullptr;
  return &catalogue_.roms[static_cast<size_t>(idx)];
}

void MainWindow::CreateControls() {
  for (const auto& spec : kButtons) {
    auto* b = new SkinButton(this);
    b->SetCaption(spec.caption);
    ButtonLook look;
    look.textColour = 0xFFFFFF;
    look.textOverColour = 0x60E0FF;
    look.backColour = 0x302010;
    b->SetLook(look);
    b->SetCaptionFont(spec.glyph ? MarlettFont(13) : FontFromTemplate(skin_.fonts[2]));
    b->SetBackgroundProvider([this](const QRect& r, const SkinButton& button) {
      if (background_.isNull()) return QImage();
      const ButtonLook& look = button.Look();
      const uint32_t blend = look.alphaBackColour ? look.backColour : 0;
      return ToDisplayFormat(CutBlendedUnder(background_, r, blend, look.blendLevel, look.effect));
    });
    buttons_[spec.name] = b;
  }
  listScrollBar_ = new QScrollBar(Qt::Vertical, this);
  list_ = new GameListView(this, listScrollBar_);
  list_->SetData(&catalogue_.roms, &visible_.nIndexIndex);
  name_ = new NameStrip(this);
  info_ = new InfoPanel(this);
  statusStrip_ = new QLabel(this);
  statusStrip_->setAlignment(Qt::AlignCenter);
  statusStrip_->setStyleSheet("color: white;");
  miniShot_ = new QLabel(this);
  header_ = new QWidget(this);
  header_->installEventFilter(this);
  new HeaderDragger(header_, this);
  ticker_ = new TickerStrip(this);
  search_ = new SearchField(this);
  connect(search_, &SearchField::TextChanged, this, &MainWindow::ShowFound);
  // The window's own key handling drives the list, so the window takes the focus back.
  connect(search_, &SearchField::Escaped, this, [this] { setFocus(Qt::OtherFocusReason); });

  connect(list_, &GameListView::SelectionChanged, this, &MainWindow::SelectionChanged);
  connect(list_, &GameListView::DeferredUpdateDue, this, &MainWindow::DeferredUpdate);
  connect(buttons_["cCbExit"], &SkinButton::Click, this, &MainWindow::Shutdown);
  connect(buttons_["cCbClose"], &SkinButton::Click, this, &MainWindow::Shutdown);
  connect(buttons_["cCbMinimize"], &SkinButton::Click, this, &QWidget::showMinimized);
  connect(buttons_["cCbRestore"], &SkinButton::Click, this, &MainWindow::ToggleLargestScale);
  connect(buttons_["cCbRun"], &SkinButton::Click, this, &MainWindow::OnRun);
  connect(buttons_["cCbRun"], &SkinButton::MouseDown, this, [this](int button, int, double, double) {
    if (button == 2) ShowRunWithMenu();
  });
}

void MainWindow::CreateMenus() {
  viewRomsMenu_ = new QMenu(this);
  sortMenu_ = viewRomsMenu_->addMenu("Filter list...");
  for (int k = 0; k < kSortItemCount; ++k) {
    sortActions_[static_cast<size_t>(k)] = sortMenu_->addAction(kSortCaptions[k], this, [this, k] { OnSortItem(k); });
    sortActions_[static_cast<size_t>(k)]->setCheckable(true);
  }
  sortMenu_->addSeparator();
  const std::pair<FactFilter, const char*> kFactItems[] = {
      {FactFilter::kBiosSets, "BIOS sets"}, {FactFilter::kWorkingOnly, "Working only"},
      {FactFilter::kHideMechanical, "Hide mechanical"}};
  for (const auto& [filter, caption] : kFactItems) {
    QAction* a = sortMenu_->addAction(caption, this, [this, f = filter] { OnFactFilter(f); });
    a->setCheckable(true);
    factActions_[static_cast<size_t>(filter)] = a;
  }
  QMenu* orderMenu = viewRomsMenu_->addMenu("Sort by");
  for (ListOrder order : {ListOrder::kDescription, ListOrder::kYear, ListOrder::kManufacturer, ListOrder::kShortName}) {
    QAction* a = orderMenu->addAction(ListOrderName(order), this, [this, order] { OnListOrder(order); });
    a->setCheckable(true);
    orderActions_[static_cast<size_t>(order)] = a;
  }
  menuState_.order = ReadListOrder();
  viewFavoritesMenu_ = viewRomsMenu_->addMenu("View Favorites");
  for (int i = 0; i < kViewFavoritesCount; ++i) {
    favoritesActions_[static_cast<size_t>(i)] =
        viewFavoritesMenu_->addAction(QStringLiteral("Set %1").arg(i), this, [this, i] { OnViewFavorites(i); });
    favoritesActions_[static_cast<size_t>(i)]->setCheckable(true);
  }
  categoryMenu_ = viewRomsMenu_->addMenu("Category");
  categoryMenu_->menuAction()->setVisible(false);  // until a category file is found
  viewRomsMenu_->addSeparator();
  viewRomsMenu_->addAction("Recheck for &romsets", this, &MainWindow::OnRecheckRoms);
  RefreshFilterChecks();
  connect(buttons_["cCbViewRoms"], &SkinButton::Click, this, [this] { PopupBeside(viewRomsMenu_, buttons_["cCbViewRoms"]); });

  infoMenu_ = new QMenu(this);
  QMenu* password = infoMenu_->addMenu("Password protected...");
  passwordYesAction_ = password->addAction("Yes", this, [this] {
    const GameRecord* g = CurrentGame();
    if (!g) return;
    if (settings_.GetOrBlank(g->romName).passwordOn) ClearGamePassword(settings_, g->romName);
    else AskAndSetGamePassword(settings_, g->romName);
    SelectionChanged();
  });
  passwordYesAction_->setCheckable(true);
  password->addAction("Set Password...", this, &MainWindow::SetPassword);
  connect(buttons_["cCbShowInfo"], &SkinButton::Click, this, [this] { PopupBeside(infoMenu_, buttons_["cCbShowInfo"]); });
  connect(list_, &GameListView::InfoMenuRequested, this, [this](QPoint at) { infoMenu_->popup(at); });
  infoCtl_ = std::make_unique<InfoController>(
      InfoWidgets{info_, statusStrip_, miniShot_, infoMenu_},
      InfoHost{[this] { return CurrentGame(); }, &settings_, [this](const QString& t) { ShowTicker(t); },
               [this]() -> std::optional<MachineFacts> {
                 const int index = CurrentIndex();
                 if (index < 0) return std::nullopt;
                 return catalogue_.FactsOf(static_cast<size_t>(index));
               }},
      nullptr);

  runWithMenu_ = new QMenu(this);

  webMenu_ = new QMenu(this);
  const struct { const char* caption; const char* url; } links[] = {
      {"Tessaron Homepage", "README.md"},
      {"-", nullptr},
      {"MAME Homepage", "https://www.mamedev.org/"},
      {"Qt Homepage", "https://www.qt.io/"},
      {"libzip Homepage", "https://libzip.org/"},
  };
  for (const auto& l : links) {
    if (!l.url) {
      webMenu_->addSeparator();
      continue;
    }
    const QString target = QString(l.url).startsWith("http")
                               ? QString(l.url)
                               : QUrl::fromLocalFile(QString::fromStdString(ProgramFolder()) + l.url).toString();
    webMenu_->addAction(l.caption, this, [target] { QDesktopServices::openUrl(QUrl(target)); });
  }
  connect(buttons_["cCbWeb"], &SkinButton::Click, this, [this] {
    const SkinButton* b = buttons_["cCbWeb"];
    webMenu_->popup(mapToGlobal(QPoint(b->x() + 5, b->y() + b->height() + 1)));
  });
}

QRect MainWindow::PlacementOf(const std::string& control) const {
  auto it = placements_.find(control);
  return it == placements_.end() ? QRect() : RectOf(it->second);
}

// Every control is placed by the skin's rectangle at the window's zoom; the skinned ones go on
// drawing in skin pixels.
void MainWindow::PlaceControls() {
  const double zoom = Zoom();
  for (auto& [name, b] : buttons_) b->Place(PlacementOf(name), zoom);
  list_->Place(PlacementOf("shpList"), zoom);
  name_->Place(PlacementOf("shpRomName"), zoom);
  info_->Place(PlacementOf("picInfo"), zoom);
  ticker_->Place(PlacementOf("shpTicker"), zoom);
  search_->Place(PlacementOf(kSearchFieldControl), zoom);
  listScrollBar_->setGeometry(WindowRect(PlacementOf("vscList"), zoom));
  statusStrip_->setGeometry(WindowRect(PlacementOf("picStatus"), zoom));
  miniShot_->setGeometry(WindowRect(PlacementOf("imgMiniShot"), zoom));
  miniShot_->setVisible(!skin_.hideSmallScreenshot);
  header_->setGeometry(WindowRect(PlacementOf("imgHeader"), zoom));
  header_->lower();
}

QImage MainWindow::Cut(const std::string& control, const PanelBlend& blend) const {
  const QRect r = PlacementOf(control);
  if (background_.isNull() || r.isEmpty()) return {};
  return ToDisplayFormat(
      CutBlendedUnder(background_, r, static_cast<uint32_t>(blend.blendColour), blend.level, blend.effect));
}

QImage MainWindow::Plain(const std::string& control) const {
  const QRect r = PlacementOf(control);
  if (background_.isNull() || r.isEmpty()) return {};
  return background_.copy(PixelsUnder(background_, r)).convertToFormat(QImage::Format_BGR888);
}

void MainWindow::BuildSurfaces() {
  const QFont listFont = FontFromTemplate(skin_.fonts[3]);
  list_->ApplySkin(Cut("shpList", skin_.romList), skin_, listFont);
  name_->ApplySkin(Cut("shpRomName", skin_.romName), listFont);
  const QRect textArea = PlacementOf("shpTextArea");
  info_->ApplySkin(Cut("picInfo", skin_.infoPanel), textArea, FontFromTemplate(skin_.fonts[2]));
  PanelBlend strip = skin_.infoPanel;
  strip.level = skin_.infoPanelAlphaBlend;
  const QImage stripImage = Cut("picStatus", strip);
  statusStrip_->setPixmap(QPixmap::fromImage(stripImage));
  statusStrip_->setFont(FontFromTemplate(skin_.fonts[2]));
  ticker_->ApplySkin(Plain("shpTicker"), Cut("shpTicker", skin_.ticker), listFont, skin_.ticker);
  const ScrollBarColours bars = ScrollBarColoursOf(skin_);
  for (QScrollBar* bar : {listScrollBar_, info_->InfoScrollBar(), info_->SidewaysScrollBar()}) StyleScrollBar(bar, bars);
  search_->ApplySkin(Cut(kSearchFieldControl, skin_.searchField.blend),
                     FontFromTemplate(skin_.fonts[static_cast<size_t>(skin_.searchField.font)]), skin_.searchField);
}

void MainWindow::ApplyButtonSkins() {
  for (auto& [name, b] : buttons_) {
    auto it = skin_.buttons.find(name);
    if (it == skin_.buttons.end()) continue;
    ButtonLook look = b->Look();
    look.alphaBackColour = it->second.alphaBackColour;
    look.blendLevel = static_cast<uint8_t>(it->second.blendLevel & 0xFF);
    look.effect = it->second.effect;
    b->SetLook(look);
    b->SetGetBackground(it->second.getBackground);
    if (name != "cCbMinimize" && name != "cCbRestore" && name != "cCbClose")
      b->SetCaptionFont(FontFromTemplate(skin_.fonts[2]));
    b->RecreateBackground();
    b->ForceRedraw();
  }
}

// The skin as read, with what it lacks taken from the shipped default skin; skinNote_ says what
// was taken, once for the whole skin.
void MainWindow::ReadSkin(const std::string& requested) {
  const std::string defaultFile = BitmapsFolder() + kDefaultSkinName + "/skin.ini";
  skinNote_.clear();
  skinFile_ = requested;
  if (!FileExists(requested) && FileExists(defaultFile)) {
    skinFile_ = defaultFile;
    const std::string name = FolderName(requested);
    skinNote_ = (name.empty() ? std::string("Skin: none chosen") : "Skin: \"" + name + "\" was not found") +
                ", using \"" + kDefaultSkinName + "\".";
  }
  SkinSettings base = skin_;
  base.placements.clear();  // a control the new skin leaves out is not kept where the old one had it
  skin_ = ReadSkinSettings(skinFile_, base);
  const std::vector<std::string> filled = FillFromDefaultSkin(skin_, ReadSkinSettings(defaultFile, SkinSettings{}));
  if (!filled.empty() && skinNote_.empty()) {
    std::string names;
    for (const auto& n : filled) names += (names.empty() ? "" : ", ") + n;
    skinNote_ = "Skin: missing or too small, taken from \"" + std::string(kDefaultSkinName) + "\": " + names + ".";
  }
  if (!skinNote_.empty()) app_log::Log(skinNote_);
}

void MainWindow::ApplySkin(const std::string& skinFile, bool refresh) {
  ReadSkin(skinFile);
  if (scale_ == 0) scale_ = StartingScale();
  ShowSkin(refresh);
  CentreWindow(this);
  if (ready_ && !skinNote_.empty()) ShowTicker(QString::fromStdString(skinNote_));
}

// The skin read last, laid out at the window's scale: the window's picture, every control and
// every surface made afresh.
void MainWindow::ShowSkin(bool refresh) {
  setUpdatesEnabled(false);
  placements_ = PlacementsWithSearchField(skin_);
  setFixedSize(WindowRect(QRect(0, 0, skin_.width, skin_.height), Zoom()).size());
  LoadBackground();
  PlaceControls();
  BuildSurfaces();
  infoCtl_->ApplySkin(skin_, skinFile_);
  ApplyButtonSkins();
  setUpdatesEnabled(true);
  update();
  if (!ready_) return;
  // The new surfaces start blank: the list, the name and the strip are drawn on them at once.
  DrawSelectionAtOnce();
  if (refresh) SelectionChanged();
}

// The window's picture at the screen's resolution, drawn on and cut in skin pixels. The skin's
// picture is resized once, smoothly, to every pixel the window covers.
void MainWindow::LoadBackground() {
  const double ratio = Zoom() * devicePixelRatioF();
  const QSize pixels = SurfacePixels(QSize(skin_.width, skin_.height), ratio);
  const std::string folder = FolderOf(skinFile_);
  background_ = QImage();
  if (!folder.empty() && FolderExists(folder))
    background_ = LoadWindowPicture(folder + kMainPicture, pixels.width(), pixels.height());
  if (background_.isNull())
    background_ = LoadWindowPicture(BitmapsFolder() + kMainPicture, pixels.width(), pixels.height());
  if (background_.isNull()) {
    // No picture anywhere: a plain dark backdrop keeps every panel readable.
    background_ = NewSurface(QSize(skin_.width, skin_.height), ratio);
    background_.fill(QColor(28, 34, 48));
  }
  background_.setDevicePixelRatio(ratio);
}

// The scale kept in Tessaron.ini; on the first start, the largest at which the window takes at
// most four fifths of the work area, kept from then on.
int MainWindow::StartingScale() {
  if (const int stored = ReadWindowScale()) return stored;
  const QRect area = WorkArea();
  const int chosen = LargestFittingScale(skin_.width, skin_.height, area.width(), area.height(), kFirstStartShare);
  WriteWindowScale(chosen);
  return chosen;
}

QRect MainWindow::WorkArea() const {
  const QScreen* at = screen() ? screen() : QGuiApplication::primaryScreen();
  return at ? at->availableGeometry() : QRect(0, 0, skin_.width, skin_.height);
}

void MainWindow::ChooseScale(int percent) {
  scaleBeforeLargest_ = 0;
  SetScale(percent);
}

void MainWindow::SetScale(int percent) {
  buttons_["cCbRestore"]->SetCaption(scaleBeforeLargest_ ? "2" : "1");
  if (percent == scale_ || percent <= 0) return;
  scale_ = percent;
  ShowSkin(false);
  CentreWindow(this);  // wholly inside the work area at its new size
}

// A window moved to a screen of another density is drawn again at that screen's resolution, where
// the user put it.
void MainWindow::FollowScreen() {
  if (background_.devicePixelRatio() != Zoom() * devicePixelRatioF()) ShowSkin(false);
}

// The maximise button: the largest scale the whole work area holds, and back to the scale before.
void MainWindow::ToggleLargestScale() {
  if (scaleBeforeLargest_) {
    const int before = scaleBeforeLargest_;
    scaleBeforeLargest_ = 0;
    SetScale(before);
    return;
  }
  scaleBeforeLargest_ = scale_;
  const QRect area = WorkArea();
  SetScale(LargestFittingScale(skin_.width, skin_.height, area.width(), area.height(), 1.0));
}

void MainWindow::DrawSelectionAtOnce() {
  list_->DrawList(list_->ScrollOffset());
  DrawPanelsAtOnce();
}

void MainWindow::DrawPanelsAtOnce() {
  const GameRecord* g = CurrentGame();
  if (!g) return;
  name_->DrawGameName(QString::fromStdString(g->description));
  info_->DrawStatusStrip(StatusLinesOf(*g, settings_.GetOrBlank(g->romName).secondsPlayed), true, 0, {});
}

void MainWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (background_.isNull()) p.fillRect(rect(), Qt::black);
  else p.drawImage(QRectF(rect()), background_);
  if (ready_ && !probeReported_) ReportStartupProbe();
}

// With TESSARON_STARTUP_PROBE set, the first paint of the ready window prints the resident
// memory and ends the program: how start-up time and size are measured from outside.
void MainWindow::ReportStartupProbe() {
  probeReported_ = true;
  if (qEnvironmentVariableIsEmpty("TESSARON_STARTUP_PROBE")) return;
  long rssKb = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %ld kB", &rssKb) == 1) break;
    std::fclose(f);
  }
  std::printf("painted games=%zu rss-kb=%ld\n", visible_.nIndexIndex.size(), rssKb);
  std::fflush(stdout);
  QTimer::singleShot(0, this, &MainWindow::Shutdown);
}

void MainWindow::MeasureRowHeight() { list_->MeasureRowHeight(); }

void MainWindow::ShowTicker(const QString& text) { ticker_->ShowTicker(text); }

int MainWindow::CurrentIndex() const {
  const GameRecord* g = CurrentGame();
  return g ? static_cast<int>(g - catalogue_.roms.data()) : -1;
}

void MainWindow::SelectionChanged() {
  if (list_->DeferredUpdate()) return;
  name_->StopScroller();
  visible_.currentIndex = list_->Current();
  const GameRecord* g = CurrentGame();
  ShowSelectedInTitle(g);
  if (!g) {
    name_->DrawGameName({});
    lastStripGame_ = -1;
    return;
  }
  const GameSettings record = settings_.GetOrBlank(g->romName);
  if (list_->Burst() != 20) name_->DrawGameName(QString::fromStdString(g->description));
  infoCtl_->SelectionChanged();
  const StatusLines lines = StatusLinesOf(*g, record.secondsPlayed);
  if (CurrentIndex() != lastStripGame_ && ready_)
    info_->DrawStatusStrip(lines, false, list_->Burst(), [this] { list_->SetDeferredUpdate(); });
  passwordYesAction_->setChecked(record.passwordOn != 0);
  lastStripGame_ = CurrentIndex();
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Task bars and window lists name the game the window is on.
void MainWindow::ShowSelectedInTitle(const GameRecord* game) {
  const QString title = QStringLiteral("Tessaron \u2014 ") + countText_;
  setWindowTitle(game ? QString::fromStdString(game->description) + QStringLiteral(" \u2014 ") + title : title);
}

void MainWindow::DeferredUpdate() {
  const GameRecord* g = CurrentGame();
  if (g) {
    info_->DrawStatusStrip(StatusLinesOf(*g, settings_.GetOrBlank(g->romName).secondsPlayed), true, 0, {});
  }
  SelectionChanged();  // draws the name afresh
}

void MainWindow::RefreshFilterChecks() {
  for (int k = 0; k < kSortItemCount; ++k)
    sortActions_[static_cast<size_t>(k)]->setChecked(menuState_.sortChecked[static_cast<size_t>(k)]);
  for (int i = 0; i < kViewFavoritesCount; ++i)
    favoritesActions_[static_cast<size_t>(i)]->setChecked(menuState_.viewFavorites[static_cast<size_t>(i)]);
  for (size_t f = 0; f < factActions_.size(); ++f)
    factActions_[f]->setChecked(menuState_.Checked(static_cast<FactFilter>(f)));
  for (size_t o = 0; o < orderActions_.size(); ++o)
    orderActions_[o]->setChecked(menuState_.order == static_cast<ListOrder>(o));
}

void MainWindow::ApplyListFilter() {
  const FilterOutcome outcome = tessaron::ApplyListFilter(catalogue_, settings_, menuState_, visible_);
  RefreshFilterChecks();
  filtered_.clear();
  if (!outcome.empty)
    filtered_ = KeepCategory(visible_.nIndexIndex, catalogue_, categories_, chosenCategory_, hideMature_);
  ShowFound();
  if (ready_) ShowTicker(catalogue_.roms.empty() ? kNoGamesHint : QString::fromStdString(outcome.message));
}

// The filtered list narrowed by the search field's words, shown from its top. Runs on every
// keystroke in the field, so it only searches and redraws.
void MainWindow::ShowFound() {
  visible_.nIndexIndex = gameSearch_.Find(search_->Text().toStdString(), filtered_);
  visible_.valid = !visible_.nIndexIndex.empty();
  visible_.currentIndex = 0;
  list_->SetListValid(visible_.valid);
  if (visible_.valid) {
    list_->ResetToTop();
    // While the list holds the panels back the selection change did not reach them; they follow
    // the top row at once all the same, as a fade on every keystroke would hold up the typing.
    if (CurrentIndex() != lastStripGame_) {
      lastStripGame_ = CurrentIndex();
      DrawPanelsAtOnce();
    }
  } else {
    list_->DrawList(0);  // "Nothing to list!"
    SelectionChanged();
  }
  ShowGameCount();
}

void MainWindow::ShowGameCount() {
  const size_t shown = visible_.valid ? visible_.nIndexIndex.size() : 0;
  countText_ = QString::fromStdString(GameCountText(shown, catalogue_.ListedCount(menuState_.biosSets)));
  search_->SetCount(countText_);
  ShowSelectedInTitle(CurrentGame());
}

// The search index and the category file follow the catalogue: built when it is loaded or rebuilt.
void MainWindow::IndexCatalogue() {
  const std::string file = FindCategoryFile();
  if (file.empty() || !categories_.Load(file)) categories_ = Categories();
  gameSearch_.Build(SearchableGamesOf(catalogue_, categories_));
  FillCategoryMenu();
}

void MainWindow::FillCategoryMenu() {
  categoryMenu_->clear();
  categoryMenu_->menuAction()->setVisible(!categories_.Empty());
  // Category names are the file's own text: an "&" in them is shown, not taken as an access key.
  auto caption = [](const std::string& name) { return QString::fromStdString(name).replace("&", "&&"); };
  auto add = [this](QMenu* menu, const QString& text, const std::string& category) {
    QAction* a = menu->addAction(text, this, [this, category] { OnCategory(category); });
    a->setCheckable(true);
    a->setData(QString::fromStdString(category));
  };
  add(categoryMenu_, "All categories", "");
  QAction* mature = categoryMenu_->addAction("Hide Mature", this, [this] {
    hideMature_ = !hideMature_;
    OnCategory(chosenCategory_);
  });
  mature->setCheckable(true);
  categoryMenu_->addSeparator();
  for (const auto& [genre, subs] : categories_.Genres()) {
    if (subs.empty()) {
      add(categoryMenu_, caption(genre), genre);
      continue;
    }
    QMenu* menu = categoryMenu_->addMenu(caption(genre));
    add(menu, "All " + caption(genre), genre);
    menu->addSeparator();
    for (const std::string& sub : subs) add(menu, caption(sub), genre + " / " + sub);
  }
  RefreshCategoryChecks();
}

void MainWindow::RefreshCategoryChecks() {
  const QString chosen = QString::fromStdString(chosenCategory_);
  for (QAction* a : categoryMenu_->findChildren<QAction*>()) {
    if (a->text() == "Hide Mature") a->setChecked(hideMature_);
    else if (a->isCheckable()) a->setChecked(a->data().toString() == chosen);
  }
}

void MainWindow::OnCategory(const std::string& category) {
  chosenCategory_ = category;
  RefreshCategoryChecks();
  ApplyListFilter();
}

// After the catalogue was built anew under the window: the ROM folders are scanned and the filter
// runs again over the new games, and the game that was selected stays selected when it is still
// there.
void MainWindow::RefreshFromDisk(const std::string& selectedName) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Recheck(catalogue_, subsets_, false);
  list_->ForgetIcons();
  IndexCatalogue();
  ApplyListFilter();
  SelectByName(selectedName);
  QApplication::restoreOverrideCursor();
}

void MainWindow::SelectByName(const std::string& romName) {
  const int index = romName.empty() ? -1 : catalogue_.FindByName(romName);
  const auto& shown = visible_.nIndexIndex;
  const auto at = std::find(shown.begin(), shown.end(), index);
  if (visible_.valid && index >= 0 && at != shown.end()) list_->Select(static_cast<int>(at - shown.begin()));
}

void MainWindow::OnSortItem(int k) {
  FilterItemAction(k, menuState_, [this] { return ChooseDriver(this); });
  ApplyListFilter();
}

void MainWindow::OnFactFilter(FactFilter filter) {
  bool& checked = menuState_.Checked(filter);
  checked = !checked;
  ApplyListFilter();
}

// The order is the user's lasting choice; the catalogue file keeps its own order.
void MainWindow::OnListOrder(ListOrder order) {
  menuState_.order = order;
  WriteListOrder(order);
  ApplyListFilter();
}

void MainWindow::OnViewFavorites(int i) {
  FavoritesViewAction(i, menuState_);
  ApplyListFilter();
}

void MainWindow::RestoreSortFilter(int entry) {
  list_->DrawList(0);
  OnSortItem(entry);
}

void MainWindow::LoadEmulatorMenus() {
  WriteDefaultEmulatorNames();
  const auto captions = FavoriteSetNames();
  for (int i = 0; i < kViewFavoritesCount && i < static_cast<int>(captions.size()); ++i)
    favoritesActions_[static_cast<size_t>(i)]->setText(QString::fromStdString(captions[static_cast<size_t>(i)]));
}

void MainWindow::ShowRunWithMenu() {
  const GameRecord* g = CurrentGame();
  RunWithMenu menu = BuildRunWithMenu();
  UpdateRunWithMenu(menu, g && g->available);
  runWithMenu_->clear();
  runWithMenu_->addAction("Run With...", this, &MainWindow::OnRunWithChoose)->setEnabled(menu.runWithEnabled);
  runWithMenu_->addSeparator();
  for (const auto& e : menu.entries) {
    QAction* a = runWithMenu_->addAction(QString::fromStdString(e.caption), this, [this, slot = e.slot] {
      OnRunWithSlot(slot);
    });
    a->setEnabled(e.enabled);
  }
  PopupBeside(runWithMenu_, buttons_["cCbRun"]);
}

void MainWindow::OnRun() {
  const GameRecord* g = CurrentGame();
  if (!g) return;
  LaunchTarget target = CurrentTarget();
  RunButtonClick(target);
  AfterLaunch();
}

void MainWindow::OnRunWithSlot(int slot) {
  if (!CurrentGame()) return;
  LaunchTarget target = CurrentTarget();
  RunWithSlot(target, slot);
  AfterLaunch();
}

void MainWindow::OnRunWithChoose() {
  if (!CurrentGame()) return;
  FileDialogs dlg;
  const QString chosen = dlg.ChooseFileToOpen(this, kRunWithFilter, kRunWithDialogTitle,
                                        QString::fromStdString(RunWithStartFolder(runWithFolder_)), 0x1004 | kOpenExecutables);
  if (chosen.isEmpty()) return;
  LaunchTarget target = CurrentTarget();
  RunWithExecutable(target, chosen.toStdString(), runWithFolder_);
  AfterLaunch();
}

LaunchTarget MainWindow::CurrentTarget() {
  return LaunchTarget{catalogue_, visible_.nIndexIndex[static_cast<size_t>(list_->Current())], settings_, dryRun_, {}};
}

// The played time changed: the strip is drawn afresh even though the selection did not move.
void MainWindow::AfterLaunch() {
  lastStripGame_ = -1;
  SelectionChanged();
}

void MainWindow::SetPassword() {
  const GameRecord* g = CurrentGame();
  if (!g) return;
  AskAndSetGamePassword(settings_, g->romName);
  SelectionChanged();
}

void MainWindow::ToggleDryRun() {
  dryRun_ = !dryRun_;
  ShowTicker(QStringLiteral("Shelling: %1").arg(dryRun_ ? "False" : "True"));
}

void MainWindow::ReloadSkin() {
  const std::string name = ReadSetting("Skin", "Name");
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ApplySkin(BitmapsFolder() + name + "/skin.ini", true);
  QApplication::restoreOverrideCursor();
  if (skinNote_.empty()) ShowTicker(QString::fromStdString("Skin: Loaded " + name + "!"));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header_ && event->type() == QEvent::MouseButtonPress) {
    auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() == Qt::RightButton && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      ToggleDryRun();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress || !IsFirstKeyReceiver(watched)) return false;
  if (QApplication::activePopupWidget()) return false;  // an open menu keeps its keys
  auto* e = static_cast<QKeyEvent*>(event);
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() == Qt::Key_F4 && (mods & Qt::AltModifier)) {
    Shutdown();
    return true;
  }
  if (e->key() == Qt::Key_R && mods == (Qt::ControlModifier | Qt::AltModifier)) {
    ReloadSkin();
    return true;
  }
  if (const std::optional<bool> verdict = SearchKey(*e)) return *verdict;
  // While the user types a name the list has the keys: a focused button never sees a letter or
  // the space bar, and the scroll bar never moves a second time.
  return list_->HandleKey(e->key(), mods, e->text());
}

// The application's filter sees a key again at every parent it is passed on to; only its first
// receiver in this window counts, so a typed character reaches the type-ahead once.
bool MainWindow::IsFirstKeyReceiver(const QObject* watched) const {
  if (QApplication::activeWindow() != this || !isVisible() || !watched->isWidgetType()) return false;
  const QWidget* focus = QApplication::focusWidget();
  return watched == (focus && focus->window() == this ? focus : static_cast<const QWidget*>(this));
}

// Ctrl+F and "/" go to the search field. While it has the keys, the list's navigation keys still
// move the selection and everything else is typing; nullopt leaves the key to the list.
std::optional<bool> MainWindow::SearchKey(const QKeyEvent& e) {
  const auto mods = e.modifiers() & ~Qt::KeypadModifier;
  if (!search_->Focused()) {
    if ((e.key() == Qt::Key_F && mods == Qt::ControlModifier) || (e.text() == "/" && !(mods & Qt::ControlModifier))) {
      search_->Focus();
      return true;
    }
    return std::nullopt;
  }
  switch (e.key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
      return list_->HandleKey(e.key(), mods, e.text());
    default: return false;
  }
}

void MainWindow::OnRecheckRoms() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Recheck(catalogue_, subsets_, ready_);
  list_->ForgetIcons();  // icons may have come or gone with the sets
  list_->DrawList(list_->ScrollOffset());
  QApplication::restoreOverrideCursor();
}

// Where the user left off: the filter's stages, the favorites view, the driver and the game.
void MainWindow::SaveSession() const {
  int stages = 0;  // one bit per "Filter list..." item
  for (int k = kSortAvailable; k < kSortItemCount; ++k)
    if (menuState_.sortChecked[static_cast<size_t>(k)]) stages |= 1 << k;
  int viewed = -1;
  for (int i = 0; i < kViewFavoritesCount; ++i)
    if (menuState_.viewFavorites[static_cast<size_t>(i)]) viewed = i;
  WriteSetting(kSessionSection, "Filter Stages", std::to_string(stages));
  WriteSetting(kSessionSection, "Favorites View", std::to_string(viewed));
  WriteSetting(kSessionSection, "Driver", menuState_.chosenDriver);
  const GameRecord* g = CurrentGame();
  WriteSetting(kSessionSection, "Game", g ? g->romName : std::string());
}

bool MainWindow::RestoreSession() {
  const std::string game = ReadSetting(kSessionSection, "Game");
  if (game.empty()) return false;  // nothing saved yet: the filter read at start-up stands
  ListMenuState state;
  state.order = menuState_.order;  // the user's choice of its own ([Rom List] Order), not the session's
  state.sortChecked.fill(false);
  const int stages = static_cast<int>(ParseNumeric(ReadSetting(kSessionSection, "Filter Stages")).value_or(0));
  for (int k = kSortAvailable; k < kSortItemCount; ++k) state.sortChecked[static_cast<size_t>(k)] = (stages >> k) & 1;
  const int viewed = static_cast<int>(ParseNumeric(ReadSetting(kSessionSection, "Favorites View")).value_or(-1));
  if (viewed >= 0 && viewed < kViewFavoritesCount) state.viewFavorites[static_cast<size_t>(viewed)] = true;
  state.chosenDriver = ReadSetting(kSessionSection, "Driver");
  menuState_ = state;
  ApplyListFilter();
  if (!visible_.valid) {  // the saved filter keeps nothing now: every game instead
    FilterItemAction(kSortAllGames, menuState_, {});
    ApplyListFilter();
  }
  SelectByName(game);
  return true;
}

void MainWindow::FinishStartup() {
  IndexCatalogue();  // before the saved session's filter runs over it
  const bool sessionSelected = RestoreSession();
  // Given back once everything is loaded, before the window is shown: trimmed any earlier, the
  // pages freed by later stages (the subset index after a build, the files read at load, the
  // search index's input) stayed with the process, 35 MB after a first run.
  ReleaseFreedMemory();
  ready_ = true;
  ticker_->SetEnabledForMessages(true);
  splash_.reset();
  show();
  connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::FollowScreen, Qt::UniqueConnection);
  raise();
  activateWindow();
  if (filtered_.empty() && visible_.valid) filtered_ = visible_.nIndexIndex;  // no filter ran at start-up
  ShowGameCount();
  // The strip is drawn at once: a fade now would only hold start-up up behind a window that
  // cannot show it yet.
  lastStripGame_ = CurrentIndex();
  // A restored session's filter ran the selection change with the picture folders known; the
  // start-up filter before it ran without them.
  if (!sessionSelected) SelectionChanged();
  DrawSelectionAtOnce();
  QApplication::processEvents();
  if (catalogue_.roms.empty()) {
    ShowTicker(kNoGamesHint);
    return;
  }
  std::string note = startNote_;
  if (!skinNote_.empty()) note += (note.empty() ? "" : " ") + skinNote_;
  ShowTicker(QString::fromStdString(note.empty() ? "Welcome to Tessaron!" : note));
}

void MainWindow::ReleaseResources() {
  name_->StopScroller();
  app_log::Log("Deinited frmMain..");
}

void MainWindow::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (ready_) SaveSession();
  settings_.Save();
  ini_store::FlushAll();
  ReleaseResources();  // while the log still takes its line
  app_log::Stop();
  app_log::Tidy();
  if (splash_) splash_.reset();
  hide();
  QApplication::closeAllWindows();
  QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  Shutdown();
  e->accept();
}

}  // namespace tessaron
