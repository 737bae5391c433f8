#pragma once
// Where the main window opens the other windows: the Setup, About and Settings buttons, the
// Settings button's default-template menu, the favorites editor and the ROM folder commands of
// the View Roms menu.
#include <QImage>

#include <functional>
#include <memory>

class QWidget;

namespace tessaron {

class GameSettingsStore;
class MainWindow;

// currentScreenshot: the real screenshot the main window shows for the current game (a null
// picture when it shows a placeholder or a flyer); the settings window's preview is made from it.
// Without one, the picture the information panel holds is used.
void ConnectOtherWindows(MainWindow& w, std::function<QImage()> currentScreenshot = {});

// A favorites editor for the main window's menus; it fills its list once it is shown and
// refreshes the menus' set names after OK.
std::unique_ptr<QWidget> MakeFavoritesEditor(MainWindow& w);

}  // namespace tessaron
