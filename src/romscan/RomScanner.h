#pragma once
// Which games the user can play: every configured ROM folder is listed once, without opening a
// file, and a game is available when a zip archive or a sub-folder carries its short name.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/Subsets.h"

namespace tessaron {

inline constexpr const char* kRomsetFoldersSection = "Romset Folders";

// The folders of [Romset Folders] in key order. With no usable list there, MAME's own folder and
// its "Roms" folder are used and written back.
std::vector<std::string> ReadRomFolderList();
// Takes an inaccessible folder out of [Romset Folders], moving the later keys down.
void RemoveRomFolderFromConfig(std::string_view folder);

class RomScanner {
 public:
  RomScanner(Catalogue& roms, const SubsetIndex& subsets) : roms_(roms), subsets_(subsets) {}

  // Marks the sets found in one folder; marks only accumulate. An inaccessible folder is
  // reported with the question whether to keep it in the list.
  void ScanFolder(std::string_view path);
  // Every folder in order, then the icons.
  void ScanAll(const std::vector<std::string>& folders);
  // Games with an icon in one of the icon folders.
  void IconsScan();

 private:
  struct Found {
    bool archive;
    std::string location;  // "" inside MAME's own folders
  };
  void Mark(int idx, const Found& found);
  void MarkSet(std::string_view set, const Found& found, bool merged);

  Catalogue& roms_;
  const SubsetIndex& subsets_;
};

// The "Recheck for romsets" command: availability cleared, the folder list read again, every
// folder and the icons scanned. "Finished checking!" goes to the ticker once the main window is up.
void Recheck(Catalogue& roms, const SubsetIndex& subsets, bool mainWindowReady);

}  // namespace tessaron
