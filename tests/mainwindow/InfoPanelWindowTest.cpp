/*
 * Drives the information panel through a whole main window. The setup is a program home with the
 * skin bitmaps, an empty file at the MAME path, one red snapshot for galaga and two games. The
 * test then checks the panel's held picture, caption and text after the first selection, a Down
 * key, a switch to game information and a reapplied skin.
 */
#include <QApplication>
#include <QTest>
#include <QKeyEvent>

#include <filesystem>

#include "dialogs/QtPrompts.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/InfoPanelRig.h"
#include "mainwindow/ListFilter.h"
#include "mainwindow/MainWindow.h"
#include "support/ReadyMainWindow.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ScriptedPrompts;
using test::SolidPicture;
using test::WriteFile;

// The panel as the main window drives it: start-up reads the picture lists, every selection
// change and skin application reaches the panel.
TEST(InfoPanelWindow, SelectionChangesAndSkinsReachThePanel) {
  ProgramHome home;
  ScriptedPrompts scripted;
  QtPrompts prompts;
  std::filesystem::copy(std::string(TESSARON_SOURCE_DIR) + "/assets/Bitmaps", home / "Bitmaps",
                        std::filesystem::copy_options::recursive);
  // The empty file becomes the reference MAME path; the HeldPath check below expects screenshots
  // in the snap folder beside it.
  WriteFile(home / "mame/mame", "");
  SetReferenceMamePath(home / "mame/mame");
  SolidPicture(home / "mame/snap/galaxian.png", 64, 48, Qt::red);
  auto w = std::make_unique<MainWindow>(prompts);
  // Scripted prompts take over only after the window is built, and they are cleared only after the
  // window is destroyed at the end.
  SetPrompts(&scripted);
  std::vector<GameRecord> roms(2);
  roms[0].romName = "galaxian", roms[0].description = "Galaxian";
  roms[1].romName = "pacman", roms[1].description = "Pac-Man";
  w->Roms().Assign(roms);
  w->InfoCtl()->ReadPictureFolders();
  w->InfoCtl()->ReadPictureExtensions();
  test::ShowReadyMainWindow(*w, home / "Bitmaps/original/skin.ini");

  InfoController& info = *w->InfoCtl();
  EXPECT_EQ(info.HeldPath(), home / "mame/snap/galaxian.png");
  EXPECT_TRUE(w->Info()->PanelPrepared());
  EXPECT_EQ(info.Caption(), "Screenshot");
  EXPECT_TRUE(info.InfoAction(kInfoScreenshot)->isChecked());

  // The key goes to whichever widget holds the focus, or to the window if none does; pacman has no
  // snapshot, so the panel then holds its placeholder.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_Down);
  EXPECT_EQ(w->CurrentGame()->romName, "pacman");
  EXPECT_TRUE(info.HeldIsPlaceholder());

  info.InfoAction(kInfoGameInformation)->trigger();
  EXPECT_NE(w->Info()->Text().PlainText().find("pacman"), std::string::npos);
  // Reapplying the same skin must keep text mode, its caption and the pacman text rather than fall
  // back to the screenshot.
  w->ApplySkin(home / "Bitmaps/original/skin.ini", true);
  EXPECT_EQ(w->Info()->PanelMode(), InfoPanel::kTextMode);
  EXPECT_EQ(info.Caption(), "Mame's game information");
  EXPECT_NE(w->Info()->Text().PlainText().find("pacman"), std::string::npos);
  w.reset();
  SetPrompts(nullptr);
}

}  // namespace
}  // namespace tessaron
