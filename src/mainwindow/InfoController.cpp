/*
 * Drives the information panel, the mini screenshot, the caption strip and the info menu for
 * whichever game the host reports as current. A selection change comes in through
 * SelectionChanged, which rebuilds the text document in text mode and then searches for a
 * screenshot, or a flyer if none is found. The picture found is held in held_ under a fresh key,
 * shown letterboxed in the mini screenshot, and blended into the panel only when that key differs
 * from the last one blended. Menu actions switch the panel mode, run MAME query commands, toggle
 * favorites or delete files, and reach the window only through the host_ callbacks. Two timers
 * share the work: a repeating one steps through numbered screenshots by raising cycleCounter_, and
 * a single-shot one opens a deferred form once the menu that asked for it has closed.
 */
#include "mainwindow/InfoController.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QUrl>

#include <optional>

#include "favorites/FavoritesSets.h"
#include "graphics/PictureLoading.h"
#include "mainwindow/InfoDocument.h"
#include "mainwindow/InfoPanel.h"
#include "mainwindow/PanelPictures.h"
#include "platform/Paths.h"
#include "settings/GameSettingsStore.h"
#include "shell/AppLog.h"
#include "shell/Config.h"
#include "shell/Numbers.h"
#include "shell/UserPrompts.h"
#include "skin/SkinFonts.h"

namespace tessaron {

namespace {

// Gives the menu that asked for a deferred form time to close before the form opens.
constexpr int kFormShowDelayMs = 50;
// Indexed by InfoMenuItem: 0 is the screenshot, 1 the flyer and 2 the game information. "&" marks
// each item's accelerator key.
const char* const kInfoCaptions[3] = {"&Screenshot", "&Flyer", "Mame's game &information"};

// The hourglass while a picture loads or MAME answers.
class BusyCursor {
 public:
  // The override cursor is pushed here and popped in the destructor, so each scope that holds one
  // restores the cursor on every way out, exceptions included.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Decides whether SelectionChanged looks for a flyer when no screenshot path is found.
bool FindFlyersIfNoScreenshot() { return IniYesNoOf(ReadSetting("Options", "Find flyers if no screenshot"), true); }

}  // namespace

// openFile defaults to the desktop's handler for a local file. Tests can replace it before
// ZoomText runs.
InfoController::InfoController(const InfoWidgets& widgets, InfoHost host, QObject* parent)
    : QObject(parent), w_(widgets), host_(std::move(host)) {
  openFile = [](const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
  // This is only a starting value: ApplySkin replaces it with skin.cycleInterval.
  screenshotCycleTimer_.setInterval(2500);
  connect(&screenshotCycleTimer_, &QTimer::timeout, this, &InfoController::CycleTick);
  showTimer_.setSingleShot(true);
  showTimer_.setInterval(kFormShowDelayMs);
  // The form is moved out of pendingForm_ first, so the lambda owns it and deletes it when it
  // returns, which is after the form has closed.
  connect(&showTimer_, &QTimer::timeout, this, [this] {
    showTimer_.stop();
    std::unique_ptr<QWidget> form = std::move(pendingForm_);
    if (!form) return;
    // A dialog runs its own modal loop in exec. Any other widget is made application-modal and
    // waited for in a local event loop until it hides. Either way control returns here only once
    // the form is closed.
    if (auto* dialog = qobject_cast<QDialog*>(form.get())) {
      dialog->exec();
    } else {
      form->setWindowModality(Qt::ApplicationModal);
      form->show();
      while (form->isVisible()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
  });
  // Double-clicks on the panel's picture and presses of its zoom button are routed to this
  // controller.
  w_.panel->onPictureDoubleClick = [this] { PictureDoubleClicked(); };
  w_.panel->onZoom = [this] { ZoomText(); };
  // Both labels show pictures made at the screen's resolution, whatever the window's scale.
  w_.miniShot->setScaledContents(true);
  w_.caption->setScaledContents(true);
  // eventFilter catches double-clicks on the mini screenshot through this filter.
  w_.miniShot->installEventFilter(this);
  CreateMenus();
}

InfoController::~InfoController() {
  // The filter is removed only when the label pointer was set.
  if (w_.miniShot) w_.miniShot->removeEventFilter(this);
}

// A double-click on the mini screenshot acts like choosing the Screenshot menu item, forced redraw
// included, and the event goes no further. All other events pass through untouched.
bool InfoController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == w_.miniShot && event->type() == QEvent::MouseButtonDblClick) {
    OnInfoItem(kInfoScreenshot);
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void InfoController::CreateMenus() {
  QMenu* menu = w_.infoMenu;
  // This is null when the menu has no actions yet, and insertAction then appends. The new items
  // therefore go ahead of anything already in the menu.
  QAction* before = menu->actions().value(0, nullptr);
  for (int item = 0; item < 3; ++item) {
    QAction* a = new QAction(kInfoCaptions[item], menu);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, item] { OnInfoItem(item); });
    menu->insertAction(before, a);
    infoActions_[static_cast<size_t>(item)] = a;
  }
  auto submenu = [&](const char* caption) {
    QMenu* sub = new QMenu(caption, menu);
    menu->insertMenu(before, sub);
    return sub;
  };
  QMenu* roms = submenu("&Required roms");
  for (int item = 0; item < kQueryItems; ++item)
    queryActions_[static_cast<size_t>(item)] =
        roms->addAction(QueryCommandOf(item).menuCaption, this, [this, item] { OnQueryItem(item); });
  // This state lasts only until the menu first opens, because PrepareInfoMenu sets the enabled
  // state of every query action on each aboutToShow.
  queryActions_[kTestZip]->setEnabled(false);
  QMenu* favorites = submenu("Add to &Favorites");
  for (int set = 0; set < kFavoriteSetCount; ++set) {
    // The actions start as "Set 0", "Set 1" and so on, until PrepareInfoMenu gives them the names
    // from FavoriteSetNames.
    QAction* a = favorites->addAction(QStringLiteral("Set %1").arg(set), this, [this, set] { OnFavoriteItem(set); });
    a->setCheckable(true);
    favoriteActions_[static_cast<size_t>(set)] = a;
  }
  QMenu* del = submenu("&Delete");
  for (int k = 0; k < kDeleteItemCount; ++k)
    deleteActions_[static_cast<size_t>(k)] = del->addAction(DeleteItemOf(k).caption, this, [this, k] { OnDeleteItem(k); });
  // The enabled states and favorite names are refreshed each time the menu is about to show.
  connect(menu, &QMenu::aboutToShow, this, &InfoController::PrepareInfoMenu);
}

void InfoController::ReadPictureFolders() { tessaron::ReadPictureFolders(lists_); }
void InfoController::ReadPictureExtensions() { tessaron::ReadPictureExtensions(lists_); }

// drawnText stays empty for a picture loaded from the skin's folder, which tells PanelPicture to
// use it as it is. A name that is empty, missing or undecodable falls through to a drawn picture.
InfoController::Placeholder InfoController::LoadPlaceholder(const std::string& fileName, const QString& text) const {
  const std::string path = FolderOf(skinFile_) + fileName;
  if (!fileName.empty() && IsRegularFile(path)) {
    QImage picture = ReadImageFile(ResolvePath(path).value_or(path));
    if (!picture.isNull()) return {picture, {}};
  }
  // Drawn at the screen's resolution in the mini screenshot's skin size, so the text stays sharp
  // at any scale.
  const double zoom = w_.panel->Zoom();
  // Dividing by the panel's zoom gives skin-sized dimensions. For example, a 200-pixel-wide mini
  // screenshot at zoom 2 gives a 100-pixel width, and the pixel ratio then raises that to the
  // screen's resolution.
  return {MakePlaceholderPicture(text, RoundToInt(w_.miniShot->width() / zoom),
                                 RoundToInt(w_.miniShot->height() / zoom), w_.panel->PixelRatio()),
          text};
}

void InfoController::ApplySkin(const SkinSettings& skin, const std::string& skinFile) {
  skin_ = skin;
  skinFile_ = skinFile;
  // Whatever the caption label shows at this moment becomes the blank strip that every later
  // SetCaption draws onto. This call must therefore come while the label still holds the skin's
  // undrawn strip.
  stripPicture_ = w_.caption->pixmap().toImage();
  noScreenshot_ = LoadPlaceholder(skin.noScreenshot, "No screenshot!");
  noFlyer_ = LoadPlaceholder(skin.noFlyer, "No flyer!");
  screenshotCycleTimer_.setInterval(skin.cycleInterval);
  // Turning cycling off stops a running cycle. Turning it on starts nothing here, because only
  // ShowPicture starts the timer.
  if (!skin.cycleScreenshots) screenshotCycleTimer_.stop();
  SetCaption(caption_);
  // A held placeholder is remade from the new skin's placeholder of the same kind, and HoldPicture
  // reshows it. Any other held picture is only reshown.
  if (heldPlaceholder_) HoldPicture(PlaceholderOf(heldFlyerPlaceholder_).picture, "", true, heldFlyerPlaceholder_);
  else ShowInMiniShot();  // the mini screenshot may have another size now
  // The new background carries no picture yet: show the panel again on it.
  if (w_.panel->PanelMode() == InfoPanel::kTextMode) DrawInfoDocument(0);
  else BlendPictureIntoPanel();
}

void InfoController::SetCaption(const QString& text) {
  caption_ = text;
  // caption_ is kept even when there is no strip, so the next ApplySkin can draw it.
  if (stripPicture_.isNull()) return;
  // Painting goes onto a copy in a format QPainter can paint on, which leaves stripPicture_ blank
  // for the next caption.
  QImage strip = stripPicture_.convertToFormat(QImage::Format_RGB32);
  const QFont font = FontFromTemplate(skin_.fonts[2]);
  const int labelHeight = QFontMetrics(font).height();
  const QSize size = strip.deviceIndependentSize().toSize();  // the strip's skin pixels
  // This centres the text vertically, one pixel low. For a strip 20 pixels high and a 12-pixel
  // font: 10 - 6 + 1 = 5.
  const int top = RoundToInt(size.height() / 2.0 - labelHeight / 2.0 + 1);
  QPainter p(&strip);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, top, size.width(), labelHeight), Qt::AlignHCenter | Qt::AlignTop, text);
  p.end();
  w_.caption->setPixmap(QPixmap::fromImage(strip));
}

void InfoController::SelectionChanged() {
  if (w_.panel->PanelMode() == InfoPanel::kTextMode) {
    // Command output belongs to the game it was asked for; the new game gets its document.
    if (query_.queryOutputShown) {
      query_.queryOutputShown = false;
      SetCaption(kCaptionGameInfo);
    }
    BuildInfoDocument();
  }
  // The screenshot search is not quiet, so a miss holds the screenshot placeholder. The flyer
  // search after it is quiet, so a missing flyer leaves that placeholder and the panel as they
  // are.
  if (!ShowPicture(0, false, false, false) && FindFlyersIfNoScreenshot()) ShowPicture(0, false, true, true);
  // The check marks follow the panel mode: in picture mode the Screenshot item is checked even
  // while a flyer is shown.
  RefreshInfoChecks(w_.panel->PanelMode() == InfoPanel::kTextMode ? kInfoGameInformation : kInfoScreenshot);
  RefreshFavoriteChecks();
}

void InfoController::HoldPicture(const QImage& picture, const std::string& path, bool placeholder, bool flyer) {
  held_ = picture;
  heldPath_ = path;
  heldPlaceholder_ = placeholder;
  heldFlyerPlaceholder_ = placeholder && flyer;
  // Every hold takes a new key. BlendPictureIntoPanel copies the key into blendedKey_, so
  // ShowPicture can tell whether the panel already shows this picture. Keys start at 1, so the
  // first hold always differs from the initial blendedKey_ of 0.
  heldKey_ = nextKey_++;
  ShowInMiniShot();
}

// The mini screenshot shows the whole picture in its own shape, with bars where the shapes differ.
void InfoController::ShowInMiniShot() {
  // At the screen's resolution: the label shows it over its whole size.
  const double ratio = w_.miniShot->devicePixelRatioF();
  // The sizes are in device pixels. For example, a 160×120 label at ratio 1.5 gets a 240×180
  // picture.
  const QImage shown = LetterboxPicture(held_, RoundToInt(w_.miniShot->width() * ratio),
                                        RoundToInt(w_.miniShot->height() * ratio));
  w_.miniShot->setPixmap(QPixmap::fromImage(shown));
}

void InfoController::HoldPlaceholder(bool flyer) {
  // When the same kind of placeholder is already held, its key stays unchanged and ShowPicture
  // does not blend it again.
  if (heldPlaceholder_ && heldFlyerPlaceholder_ == flyer) return;
  HoldPicture(PlaceholderOf(flyer).picture, "", true, flyer);
}

// What the panel shows of the held picture. A drawn placeholder is drawn again at the size the
// panel gives it, its text to scale, so that it is as sharp there as in the mini screenshot.
QImage InfoController::PanelPicture() const {
  const Placeholder& placeholder = PlaceholderOf(heldFlyerPlaceholder_);
  // A real picture, or a placeholder read from a skin file, goes to the panel unchanged.
  if (!heldPlaceholder_ || placeholder.drawnText.isEmpty()) return held_;
  const QSizeF size = held_.deviceIndependentSize();
  const FitSize box = w_.panel->PictureBoxSize();
  const FitSize fitted = FitPicture(RoundToInt(size.width()), RoundToInt(size.height()), box.width, box.height);
  if (fitted.width <= 0 || fitted.height <= 0 || size.height() <= 0) return held_;
  // The last argument scales the text. For example, a placeholder 100 pixels high fitted into a
  // 250-pixel-high box has its text drawn 2.5 times larger.
  return MakePlaceholderPicture(placeholder.drawnText, fitted.width, fitted.height, w_.panel->PixelRatio(),
                                fitted.height / size.height());
}

// n is the index of the numbered screenshot in a cycle. force blends even when the held picture
// has not changed. quiet holds no placeholder and blends nothing when the search finds no path.
// The cycle timer is stopped on entry and runs again only if DecideCycle asks for it.
bool InfoController::ShowPicture(int32_t n, bool force, bool flyer, bool quiet) {
  const bool wasRunning = screenshotCycleTimer_.isActive();
  screenshotCycleTimer_.stop();
  const GameRecord* game = host_.currentGame ? host_.currentGame() : nullptr;
  if (!game) return false;
  // The caption belongs to the layer in front: over the text layer it keeps naming the text.
  const bool pictureMode = w_.panel->PanelMode() == InfoPanel::kPictureMode;
  std::string path = FindPicturePath(lists_, game->romName, flyer, MameFolder());
  // In picture mode the caption says "checking" while the file is found and read, and the final
  // caption replaces it at the end.
  if (pictureMode) SetCaption(kCaptionChecking);
  // Only screenshots cycle; flyers never do.
  if (!flyer && skin_.cycleScreenshots) {
    const std::string numbered = path.empty() ? std::string() : NumberedShotPath(path, game->romName, n);
    const auto onDisk = numbered.empty() ? std::nullopt : ResolvePath(numbered);
    const bool exists = onDisk && IsRegularFile(*onDisk);
    // wasRunning and the stored counter go into DecideCycle, which returns the path to show, the
    // new counter and whether the timer runs.
    const CycleDecision d = DecideCycle(path, onDisk.value_or(""), n, exists, !pictureMode, wasRunning, cycleCounter_);
    path = d.path;
    cycleCounter_ = d.counter;
    if (d.timerRuns) screenshotCycleTimer_.start();
  }
  if (!path.empty()) {
    app_log::Log("Reading screenshot: " + path);
    BusyCursor busy;
    const QImage picture = LoadPictureFile(path);
    // A file that does not decode shows the placeholder, as if it were not there.
    if (picture.isNull()) HoldPlaceholder(flyer);
    else HoldPicture(picture, path, false, flyer);
  } else if (!quiet) {
    HoldPlaceholder(flyer);
  }
  // The panel is blended unless a quiet search found nothing. Even then it is blended only when
  // the panel is unprepared, the call is forced, or the held picture is not the one last blended.
  if (!(path.empty() && quiet) && (!w_.panel->PanelPrepared() || force || heldKey_ != blendedKey_))
    BlendPictureIntoPanel();
  if (pictureMode) SetCaption(PictureCaption(flyer, quiet, !path.empty()));
  // The result reports whether a path was found, even if that file failed to decode and a
  // placeholder is shown.
  return !path.empty();
}

void InfoController::BlendPictureIntoPanel() {
  // In text mode the picture stays held, and ApplySkin or a later ShowPicture blends it.
  if (w_.panel->PanelMode() != InfoPanel::kPictureMode) return;
  if (held_.isNull()) {
    // No picture at all (a skin whose mini screenshot has no size gets no placeholder): the bare
    // background rather than the previous game's picture.
    RestorePanelBackground();
    w_.panel->update();
    return;
  }
  const PanelBlendChoice choice = ChoosePanelBlend(heldPlaceholder_, skin_.screenshotLevel, skin_.noScreenshotLevel);
  // blendedKey_ moves only when the panel reports that the blend succeeded, so a failed blend is
  // tried again on the next ShowPicture.
  if (w_.panel->BlendPicture(PanelPicture(), choice)) blendedKey_ = heldKey_;
}

void InfoController::RestorePanelBackground() { w_.panel->RestorePanelBackground(); }

void InfoController::BuildInfoDocument() {
  if (w_.panel->PanelMode() != InfoPanel::kTextMode) return;
  // Cycling stops, so the timer never swaps pictures behind the text.
  screenshotCycleTimer_.stop();
  const GameRecord* game = host_.currentGame ? host_.currentGame() : nullptr;
  if (!game) return;
  const GameSettings* record = host_.settings ? host_.settings->Find(game->romName) : nullptr;
  // A game with no settings record shows zero time played.
  const int32_t seconds = record ? record->secondsPlayed : 0;
  const auto facts = host_.currentFacts ? host_.currentFacts() : std::nullopt;
  w_.panel->Text().SetRtf(tessaron::BuildInfoDocument(*game, seconds, facts ? &*facts : nullptr), FontFromTemplate(skin_.fonts[0]),
                          Qt::white);
  w_.panel->IndexInfoLines();
  DrawInfoDocument(0);
}

void InfoController::DrawInfoDocument(int n) { w_.panel->DrawInfoDocument(n); }

void InfoController::EnterTextMode() {
  screenshotCycleTimer_.stop();
  w_.panel->SetPanelMode(InfoPanel::kTextMode);
  // When query output is showing, its text and caption are kept rather than replaced by the game's
  // document.
  if (query_.queryOutputShown) {
    SetCaption(kQueryCaption);
    return;
  }
  SetCaption(kCaptionGameInfo);
  BuildInfoDocument();
}

void InfoController::OnInfoItem(int item) {
  // Any info item leaves the query output, so EnterTextMode builds the game document again.
  query_.queryOutputShown = false;
  if (item == kInfoGameInformation) {
    // The text is drawn over the bare background, not over the blended picture.
    RestorePanelBackground();
    EnterTextMode();
  } else {
    w_.panel->SetPanelMode(InfoPanel::kPictureMode);
    // The redraw is forced so that choosing the item again redraws the panel even when the same
    // picture is held.
    ShowPicture(0, true, item == kInfoFlyer, false);
  }
  RefreshInfoChecks(item);
}

void InfoController::RefreshInfoChecks(int checked) {
  for (int item = 0; item < 3; ++item) infoActions_[static_cast<size_t>(item)]->setChecked(item == checked);
}

void InfoController::ShowQueryText(const std::string& text, const QString& caption) {
  // Query output uses a fixed-pitch font so that its columns line up.
  w_.panel->Text().SetPlainText(QString::fromStdString(text), FixedPitchFont(FontFromTemplate(skin_.fonts[1])),
                                Qt::white);
  w_.panel->IndexInfoLines();
  DrawInfoDocument(0);
  SetCaption(caption);
  w_.panel->SetPanelMode(InfoPanel::kTextMode);
}

void InfoController::OnQueryItem(int item) {
  const GameRecord* game = host_.currentGame ? host_.currentGame() : nullptr;
  if (!game) return;
  // The flag is set before EnterTextMode, so that call takes the query branch and does not build
  // the game document.
  query_.queryOutputShown = true;
  RestorePanelBackground();
  EnterTextMode();
  w_.panel->Text().Clear();
  w_.panel->IndexInfoLines();
  DrawInfoDocument(0);
  // repaint paints at once, so the emptied panel shows before the command runs in this thread.
  w_.panel->repaint();
  QueryResult result;
  {
    BusyCursor busy;
    result = RunQueryCommand(item, *game, query_);
  }
  // Output meant for the ticker goes there, leaving the panel empty under the query caption with
  // queryOutputShown still set.
  if (!result.ticker.empty()) {
    if (host_.showTicker) host_.showTicker(QString::fromStdString(result.ticker));
    return;
  }
  ShowQueryText(result.text, QString::fromStdString(result.caption));
}

void InfoController::OnDeleteItem(int k) {
  const GameRecord* game = host_.currentGame ? host_.currentGame() : nullptr;
  if (!game) return;
  // Any message about the deletion goes to the ticker, and only when the host supplies one.
  DeleteGameFile(k, game->romName, [this](const std::string& text) {
    if (host_.showTicker) host_.showTicker(QString::fromStdString(text));
  });
}

void InfoController::OnFavoriteItem(int set) {
  const GameRecord* game = host_.currentGame ? host_.currentGame() : nullptr;
  // Toggling a favorite needs both a current game and a settings store.
  if (!game || !host_.settings) return;
  ToggleFavorite(*host_.settings, game->romName, set);
  RefreshFavoriteChecks();
}

void InfoController::RefreshFavoriteChecks() {
  const GameRecord* game = host_.currentGame ? host_.currentGame() : nullptr;
  for (int set = 0; set < kFavoriteSetCount; ++set)
    favoriteActions_[static_cast<size_t>(set)]->setChecked(
        game && host_.settings && IsInFavorites(*host_.settings, game->romName, FavoriteSetMask(set)));
}

void InfoController::PrepareInfoMenu() {
  const GameRecord* game = host_.currentGame ? host_.currentGame() : nullptr;
  for (int item = 0; item < kQueryItems; ++item)
    queryActions_[static_cast<size_t>(item)]->setEnabled(game && QueryItemEnabled(item, *game));
  const std::vector<std::string> captions = FavoriteSetNames();
  // Only as many actions are renamed as there are names returned, up to the number of sets.
  for (int set = 0; set < kFavoriteSetCount && set < static_cast<int>(captions.size()); ++set)
    favoriteActions_[static_cast<size_t>(set)]->setText(QString::fromStdString(captions[static_cast<size_t>(set)]));
}

void InfoController::ZoomText() {
  // The panel's plain text overwrites Temp.txt in the program folder, and the file is opened only
  // if that write succeeds.
  const std::string path = ProgramFolder() + "Temp.txt";
  if (!WriteTextFile(path, w_.panel->Text().PlainText())) return;
  if (openFile) openFile(path);
}

void InfoController::CycleTick() {
  // The counter rises before the call. DecideCycle inside ShowPicture may then replace it.
  ++cycleCounter_;
  ShowPicture(cycleCounter_, false, false, false);
}

void InfoController::PictureDoubleClicked() {
  // The user is asked only while screenshots are cycling.
  if (!screenshotCycleTimer_.isActive()) return;
  if (AskYesNo(kStopCyclingQuestion) == MsgAnswer::Yes) screenshotCycleTimer_.stop();
}

void InfoController::ShowFormDeferred(std::unique_ptr<QWidget> form) {
  // A second call before the timer fires replaces, and so deletes, the form still waiting, and
  // restarts the delay.
  pendingForm_ = std::move(form);
  showTimer_.start();
}

}  // namespace tessaron
