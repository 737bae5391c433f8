#pragma once
// The ROM folder commands' decisions: the folder editor's list as read from and written to
// [Romset Folders], what the Add command accepts, and the one-off scan of a chosen folder.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/Subsets.h"

namespace tessaron {

// The editor's starting list: keys 0 .. Number, each that names an existing folder, in key order;
// empty when Number is not a number. Folders that no longer exist are left out.
std::vector<std::string> ReadEditorFolders();
// OK in the editor: Number = count - 1 ("-1" for none) and keys 0 .. count - 1; later keys stay
// but are ignored because of Number.
void WriteEditorFolders(const std::vector<std::string>& folders);
// An answer of the Add command as the entry to append (with a trailing separator), or nothing
// when it is empty or names no existing folder.
std::optional<std::string> FolderToAdd(const std::string& answer);
// The Remove question for a folder.
std::string RemoveFolderQuestion(const std::string& folder);

// "&Select a new folder...": availability cleared and only that folder scanned, for this run; the
// configuration stays. Returns the ticker text.
std::string ScanChosenRomFolder(Catalogue& roms, const SubsetIndex& subsets, const std::string& folder);

}  // namespace tessaron
