// Writes the seed files of the binary formats (made by the program's own writers, so they are
// valid to start from): make_seeds <corpus folder>.
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/FullList.h"
#include "catalogue/Subsets.h"
#include "favorites/FavoritesTemplate.h"
#include "settings/GameSettingsStore.h"

using namespace tessaron;

namespace {
// Creates the parent folders first, so a corpus folder that does not exist yet is made as needed.
void Put(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// An empty cloneOf, the default, makes the record an original; any other name makes it a clone of
// that name. Every record gets the same driver.
GameRecord Game(const char* name, const char* description, const char* cloneOf = "") {
  GameRecord g;
  g.romName = name;
  g.description = description;
  g.cloneOf = cloneOf;
  g.isClone = *cloneOf != 0;
  g.driver = "pacman";
  return g;
}
}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument, the corpus folder, is accepted; anything else returns 2.
  if (argc != 2) return 2;
  const std::filesystem::path root = argv[1];
  Put(root / "fulllist/two-games", SerializeFullList({Game("puckman", "PuckMan (Japan set 1)"), Game("pacman", "Pac-Man", "puckman")}));
  Put(root / "fulllist/one-game", SerializeFullList({Game("pong", "Pong (Rev E)")}));

  SubsetIndex index;
  index.Add("neogeo", "mslug");
  index.Add("neogeo", "mslug2");
  index.Add("puckman", "pacman");
  Put(root / "subsets/index", index.Serialize());

  Put(root / "cft/three", FavoritesTemplateBytes({{"pacman", true}, {"galaxian", false}, {"sf2", true}}));
  Put(root / "cft/empty", FavoritesTemplateBytes({}));

  // The settings database is written by the store itself rather than by Put, so its folder is made
  // here.
  const std::filesystem::path settings = root / "settingsdat/two-records";
  std::filesystem::create_directories(settings.parent_path());
  GameSettingsStore db;
  db.SetPath(settings.string());
  db.Put({"pacman", ";|cTcbSound_Value|\\1;", 3600, 12, 5u, -1, "secret-hash"});
  db.Put({"sf2", "", 60, 1, 0u, 0, ""});
  const bool saved = db.Save();
  // The path is cleared after the save; the exit code is 1 when the save failed.
  db.SetPath({});
  return saved ? 0 : 1;
}
