#pragma once
// The games a rebuild found that the previous catalogue did not have: a favorites template
// "NewGames.cft" the favorites editor can load, and the plain report "NewGames.Txt", which is
// opened for the user when the rebuild came from a new MAME version.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "catalogue/Catalogue.h"

namespace tessaron {

inline constexpr std::string_view kFavoritesIdentification = "Tessaron - Favorites Set v1.0";
inline constexpr const char* kNewGamesHeading = "Tessaron - New Games in this version of Mame";

// The bytes of a favorites template: (romset name, checked) entries in order. The template
// reader belongs to the favorites editor; this writer follows the same layout.
std::string FavoritesTemplateBytes(const std::vector<std::pair<std::string, bool>>& entries);

// A report line: the short name padded with blanks to 14 characters, then the description.
std::string NewGameLine(const GameRecord& game);

class NewGamesReport {
 public:
  // previous: the catalogue before the build; its names are the known ones when it is present.
  NewGamesReport(const Catalogue& previous, bool report);

  // Called once per game of the -listfull listing, in listing order.
  void Consider(const GameRecord& game);
  const std::vector<std::string>& NewNames() const { return newNames_; }

  // Writes "NewGames.cft" and "NewGames.Txt" to folder and, with the report on, opens the text,
  // when at least one game is new; otherwise touches nothing. false when a write failed.
  bool Write(const std::string& folder) const;

 private:
  std::unordered_set<std::string> known_;
  bool report_;
  std::vector<std::string> newNames_;
  std::string lines_;
};

// How a finished report is shown to the user: the window system's default viewer. Without a
// window, the desktop's opener program is started and left running.
using DocumentOpener = std::function<void(const std::string& path)>;
void SetDocumentOpener(DocumentOpener opener);
void OpenDocument(const std::string& path);

}  // namespace tessaron
