/*
 * Wires the main window's Setup, About and Settings buttons, the Settings button's template menu,
 * and the View Roms menu's favorites and ROM folder entries to the windows and scans they open.
 * Every handler is connected with the main window as context and captures it by reference. Folder
 * changes end by reapplying the checked filter, so the list shows the availability just found.
 */
#include "dialogs/OtherWindows.h"

#include <QMenu>
#include <QTimer>

#include "catalogue/FullList.h"
#include "controls/SkinButton.h"
#include "dialogs/WindowHelpers.h"
#include "dialogs/AboutWindow.h"
#include "favorites/FavoritesWindow.h"
#include <QAction>

#include "mainwindow/InfoController.h"
#include "mainwindow/MainWindow.h"
#include "romscan/RomFolderConfig.h"
#include "romscan/RomScanner.h"
#include "romscan/RomFoldersWindow.h"
#include "settings/SettingsWindow.h"
#include "setup/SetupWindow.h"
#include "skin/WindowScale.h"

namespace tessaron {

namespace {
constexpr int kMenuCloseDelayMs = 50;

// The filter-menu click again on the first checked entry (or on fallback), so the list shows the
// availability just found.
void ReapplyFilter(MainWindow& w, int fallback) {
  int k = FirstCheckedSortItem(w.MenuState());
  if (k < 0) k = fallback;
  if (k >= 0) w.RestoreSortFilter(k);
}

void SelectNewRomFolder(MainWindow& w) {
  FolderPicker browser;
  browser.titletext = "Select Mame's rom folder...";
  const std::string folder = browser.ChooseFolder(&w).toStdString();
  std::string ticker;
  // A cancelled picker gives an empty folder: nothing is scanned and no ticker is shown, yet the
  // filter is still reapplied, with no fallback.
  if (!folder.empty()) ticker = ScanChosenRomFolder(w.Roms(), w.Subsets(), folder);
  ReapplyFilter(w, -1);
  if (!folder.empty()) w.ShowTicker(QString::fromStdString(ticker));
}

void ConfigureMultiFolder(MainWindow& w) {
  bool saved = false;
  {
    RomFoldersWindow editor(&w);
    editor.exec();
    saved = editor.saved;
  }
  if (!saved) return;
  Recheck(w.Roms(), w.Subsets(), false);
  ReapplyFilter(w, 0);
}

// The picture the information panel holds, when it is a real picture and the panel is not set to
// show flyers.
QImage PanelScreenshot(MainWindow& w) {
  const InfoController* info = w.InfoCtl();
  if (!info || info->HeldIsPlaceholder() || info->InfoAction(kInfoFlyer)->isChecked()) return {};
  return info->HeldPicture();
}

void AddSettingsMenu(MainWindow& w, SkinButton* settings) {
  auto* menu = new QMenu(&w);
  menu->addAction("&Edit default template", &w, [&w] { EditDefaultTemplate(&w); });
  menu->addAction("Set &alternative default template", &w, [&w] { ChooseDefaultTemplate(DesktopOpenFile(&w)); });
  // The menu belongs to the main window and opens only for mouse button 2, at the Settings
  // button's top right corner.
  QObject::connect(settings, &SkinButton::MouseDown, &w, [&w, settings, menu](int button, int, double, double) {
    if (button == 2) menu->popup(w.mapToGlobal(QPoint(settings->x() + settings->width(), settings->y())));
  });
}
}  // namespace

std::unique_ptr<QWidget> MakeFavoritesEditor(MainWindow& w) {
  auto editor = std::make_unique<FavoritesWindow>(w.Settings(), &w);
  editor->onCaptionsChanged = [&w] { w.LoadEmulatorMenus(); };
  editor->OpenWhenShown(FullListFilePath());
  return editor;
}

void ConnectOtherWindows(MainWindow& w, std::function<QImage()> currentScreenshot) {
  QObject::connect(w.Button("cCbSetup"), &SkinButton::Click, &w, [&w] {
    // The ROM name is taken before Setup runs so the refresh can select the same game again;
    // likewise the scale is read before and after, and changed only when it differs.
    const std::string selected = w.CurrentGame() ? w.CurrentGame()->romName : std::string();
    const int scaleBefore = ReadWindowScale();
    SetupButtonClick(
        &w, w.Roms(), w.Subsets(), [&w](const std::string& skinFile) { w.ApplySkin(skinFile, true); },
        [&w, selected] { w.RefreshFromDisk(selected); });
    if (const int scale = ReadWindowScale(); scale != scaleBefore) w.ChooseScale(scale);
  });
  QObject::connect(w.Button("cCbAbout"), &SkinButton::Click, &w, [&w] { AboutWindow(&w).exec(); });
  // Without a caller's source, the information panel's picture is used; that is a null image when
  // the panel holds a placeholder or a flyer.
  if (!currentScreenshot) currentScreenshot = [&w] { return PanelScreenshot(w); };
  QObject::connect(w.Button("cCbSettings"), &SkinButton::Click, &w, [&w, currentScreenshot] {
    const GameRecord* game = w.CurrentGame();
    // With no current game the button does nothing; an empty status means there is nothing to show
    // in the ticker.
    if (!game) return;
    const std::string status =
        EditGameSettings(&w, w.Settings(), *game, currentScreenshot ? currentScreenshot() : QImage());
    if (!status.empty()) w.ShowTicker(QString::fromStdString(status));
  });
  AddSettingsMenu(w, w.Button("cCbSettings"));

  QMenu* menu = w.ViewRomsMenu();
  menu->addAction("Favorites &settings...", &w, [&w] {
    // After the menu has closed; the editor is unloaded when it closes.
    QTimer::singleShot(kMenuCloseDelayMs, &w, [&w] {
      std::unique_ptr<QWidget> editor = MakeFavoritesEditor(w);
      // The cast relies on the favorites editor being a dialog; the unique_ptr destroys it as soon
      // as exec returns.
      static_cast<QDialog*>(editor.get())->exec();
    });
  });
  QMenu* folders = menu->addMenu("Rom sets &folder");
  folders->addAction("&Select a new folder...", &w, [&w] { SelectNewRomFolder(w); });
  folders->addAction("&Configure multi folder...", &w, [&w] { ConfigureMultiFolder(w); });
}

}  // namespace tessaron
