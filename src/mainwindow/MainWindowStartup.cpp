// The main window's side of the start-up sequence: each stage's work on the real subsystems.
#include <QApplication>

#include "catalogue/CatalogueBuild.h"
#include "catalogue/MameCapture.h"
#include "dialogs/QtPrompts.h"
#include "graphics/ImageFormats.h"
#include "launch/EmulatorSlots.h"
#include "launch/MameConfigProbe.h"
#include "launch/PasswordLock.h"
#include "mainwindow/GameListView.h"
#include "mainwindow/InfoController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SplashWindow.h"
#include "platform/Paths.h"
#include "romscan/RomScanner.h"
#include "setup/SetupWindow.h"
#include "shell/Config.h"
#include "shell/Startup.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
// A blank line between the paragraphs of a message box: two CR LF pairs.
const std::string kSep = "\r\n\r\n";
constexpr const char* kReferenceMame = "/usr/games/mame";

// Forwards each StartupHost stage to the main window and its subsystems. folders_ is the only
// state kept between stages: ReadRomFolders fills it and ScanRomFolders uses it, so the scan needs
// the read to have run first or it gets an empty list.
class MainStartupHost : public StartupHost {
 public:
  explicit MainStartupHost(MainWindow& w) : w_(w) {}

  void LoadEmulatorMenus() override { w_.LoadEmulatorMenus(); }

  // The set-up window's slot 0: the MAME executable, proposed as the system's own when there is one.
  std::string ShowSetupWindow() override {
    return ShowSetupForStartup(&w_, w_.Roms(), w_.Subsets(), kReferenceMame);
  }
  std::string SystemMame() override {
    // The system MAME is proposed only when its file exists and the probe reports it as current.
    // Otherwise the empty result means there is none, and no welcome note is set.
    if (!FileExists(kReferenceMame) || !ProbeMameConfig(kReferenceMame).current) return {};
    w_.SetStartNote("Welcome to Tessaron! It uses " + DescribeEmulator(kReferenceMame) + " at " + kReferenceMame +
                    "; Setup changes that.");
    return kReferenceMame;
  }

  void ApplySkin(const std::string& skinFile) override { w_.ApplySkin(skinFile, false); }
  bool LoadSubsets(const std::string& path) override { return w_.Subsets().Load(path); }
  void BuildSubsets() override { BuildSubsetIndex(w_.Subsets(), true); }
  void BuildFullList(bool report, const std::string& previous) override {
    BuildCatalogue(w_.Roms(), true, report, previous);
  }
  bool LoadCatalogue(const std::string& path) override { return w_.Roms().LoadWithFacts(path); }
  void LoadSettingsDatabase(const std::string& path) override {
    w_.Settings().SetPath(path);
    // Passwords kept in clear text by older versions are replaced by their hashes at once.
    if (w_.Settings().Load() && UpgradeClearTextPasswords(w_.Settings()) > 0) w_.Settings().Save();
  }
  void ReadRomFolders() override { folders_ = ReadRomFolderList(); }
  void ScanRomFolders() override { RomScanner(w_.Roms(), w_.Subsets()).ScanAll(folders_); }
  void MeasureRowHeight() override { w_.MeasureRowHeight(); }
  void ResetVisibleList() override {
    // The visible list is rebuilt first, then sorted by the menu's order. Only after that is the
    // list control told whether the result is valid.
    tessaron::ResetVisibleList(w_.Roms(), w_.Visible());
    SortVisibleList(w_.Roms(), w_.MenuState().order, w_.Visible().nIndexIndex);
    w_.List()->SetListValid(w_.Visible().valid);
  }
  void ApplySortFilter(int entry) override { w_.RestoreSortFilter(entry); }
  void ReadPictureFolders() override { w_.InfoCtl()->ReadPictureFolders(); }
  void ReadPictureExtensions() override { w_.InfoCtl()->ReadPictureExtensions(); }
  void Finish() override {
    // The listing files are deleted before the window finishes its own start-up.
    DeleteListingFiles();
    w_.FinishStartup();
  }

 private:
  MainWindow& w_;
  std::vector<std::string> folders_;
};

// The checks made before anything else; false ends the program.
bool ComponentsUsable() {
  // A missing picture reader ends start-up with no choice offered. A missing skin folder, by
  // contrast, only asks whether to go on.
  if (!PictureReadersAvailable()) {
    ShowMessage("PaintX is not installed." + kSep +
                    "Tessaron needs PaintX to display PNG and TGA screenshots. To get Tessaron working, find "
                    "PaintX.dll (you might need to download it, though it's included in the full install), and "
                    "register it by typing: " +
                    kSep + "RegSvr32 PaintX.dll" + kSep + "In the folder where PaintX.Dll is.",
                MsgIcon::Exclamation);
    return false;
  }
  if (FolderExists(SkinFolder())) return true;
  // Answering Yes returns true, and start-up carries on without the skin folder.
  return AskYesNo("Critical error!" + kSep + "The bitmap folder was missing!" + kSep +
                      "Tessaron's GUI needs some background bitmaps to work, otherwise it looks really yucky." + kSep +
                      "These should be packaged with the full install of Tessaron. If you downloaded the full "
                      "install, and they're not there, send me an email describing the error!" +
                      kSep + "Do you want to proceed anyway?",
                  kAppTitle, MsgIcon::Critical) == MsgAnswer::Yes;
}
}  // namespace

bool MainWindow::Start() {
  if (!ComponentsUsable()) return false;
  // The splash is shown and the event loop is run once so that it paints before the start-up
  // sequence runs on this thread.
  splash_ = std::make_unique<SplashWindow>(this);
  splash_->show();
  QApplication::processEvents();
  MainStartupHost host(*this);
  // Only StartupOutcome::Ready counts as started; any other outcome returns false.
  return RunStartupSequence(host) == StartupOutcome::Ready;
}

}  // namespace tessaron
