#pragma once
// The start-up sequence's decisions: which questions are asked, in which order, and what is
// built or loaded after each answer. The main window carries out the work through StartupHost;
// tests hand in a fake host and scripted prompts.
#include <string>

namespace tessaron {

class StartupHost {
 public:
  virtual ~StartupHost() = default;
  virtual void LoadEmulatorMenus() = 0;                 // emulator names, Run With and favorites menus
  virtual std::string ShowSetupWindow() = 0;            // the slot 0 path saved, "" when cancelled
  // The system's own current MAME when one is installed, "" otherwise: a first run takes it
  // without asking, and builds the catalogue for it without asking either.
  virtual std::string SystemMame() { return {}; }
  virtual void ApplySkin(const std::string& skinFile) = 0;
  virtual bool LoadSubsets(const std::string& path) = 0;
  virtual void BuildSubsets() = 0;
  virtual void BuildFullList(bool newGamesReport, const std::string& previousList) = 0;
  virtual bool LoadCatalogue(const std::string& path) = 0;
  virtual void LoadSettingsDatabase(const std::string& path) = 0;
  virtual void ReadRomFolders() = 0;
  virtual void ScanRomFolders() = 0;
  virtual void MeasureRowHeight() = 0;
  virtual void ResetVisibleList() = 0;
  virtual void ApplySortFilter(int entry) = 0;          // after ResetVisibleList and a first draw
  virtual void ReadPictureFolders() = 0;
  virtual void ReadPictureExtensions() = 0;
  virtual void Finish() = 0;                            // delete listings, show the main window, welcome
};

enum class StartupOutcome { Ready, ShutDown };

// Runs stages 0 to 12, reporting status texts and progress through Prompts().
StartupOutcome RunStartupSequence(StartupHost& host);

// Questions and messages of the sequence, as the user sees them.
namespace startup_text {
inline constexpr const char* kFirstRun =
    "First time run, mame paths need to be configured. Click Yes to configure, No to exit";
inline constexpr const char* kPathInvalid =
    "Your path for mame doesn't seem to be valid any more. Click Yes to go to setup, and change it again. No to exit";
inline constexpr const char* kPathNotSet = "Mame path wasn't set, exiting..";
inline constexpr const char* kNewVersion =
    "Seems like you've got a new copy of mame there. Do you want to recreate the database and index files to let "
    "Tessaron detect newly support games?";
inline constexpr const char* kStopBothering = "Would you like to have Tessaron stop bothering you about this? ";
inline constexpr const char* kSubsetsMissing = "Subsets data is missing! Create it?";
inline constexpr const char* kListDataMissing = "The list data wasn't found, create it?";
inline constexpr const char* kListDataUnloadable = "Data list couldn't be loaded, recreate?";
}  // namespace startup_text

}  // namespace tessaron
