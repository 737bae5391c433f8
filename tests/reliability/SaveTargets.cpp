#include "SaveTargets.h"

#include <algorithm>
#include <string_view>

#include "favorites/FavoritesTemplate.h"
#include "platform/Paths.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

constexpr int kRecords = 40;

char PadChar(int gen) { return static_cast<char>('a' + gen % 26); }
std::string Padding(int gen, size_t bytes) { return std::string(bytes, PadChar(gen)); }
bool WholePadding(int gen, std::string_view pad) { return !pad.empty() && pad.find_first_not_of(PadChar(gen)) == std::string_view::npos; }

SaveTarget SettingsDat(const std::string& home) {
  const std::string path = home + "Data/settings.dat";
  auto save = [path](int gen, size_t bulk) {
    GameSettingsStore db;
    db.SetPath(path);
    for (int i = 0; i < kRecords; ++i) {
      GameSettings record;
      record.name = "game" + std::to_string(i);
      record.settings = Padding(gen, bulk / kRecords);
      record.secondsPlayed = gen;
      record.timesPlayed = gen;
      db.Put(record);
    }
    const bool ok = db.Save();
    db.SetPath({});  // the destructor would save again
    return ok;
  };
  auto read = [path]() -> std::optional<int> {
    GameSettingsStore db;
    db.SetPath(path);
    const bool loaded = db.Load();
    db.SetPath({});
    if (!loaded || db.Count() != kRecords) return std::nullopt;
    const int gen = db.At(0).secondsPlayed;
    for (int i = 0; i < kRecords; ++i) {
      const GameSettings* r = &db.At(i);
      if (r->secondsPlayed != gen || r->timesPlayed != gen || r->name != "game" + std::to_string(i) ||
          !WholePadding(gen, r->settings))
        return std::nullopt;
    }
    return gen;
  };
  return {"settings.dat", path, save, read};
}

// The configuration file holds the user's own keys besides the ones written; those must come
// through every save byte for byte.
constexpr const char* kUserPart = "[Setup]\r\nMamePath0=/games/mame/mame\r\n\r\n";

// Written key by key as the program does (each value short of the length that draws a warning),
// so a kill may come between two replacements of the file: every key must then hold a whole value of some generation, and the oldest of them is the
// generation of the file.
SaveTarget TessaronIni(const std::string& home) {
  const std::string path = home + "Tessaron.ini";
  auto value = [](int gen, size_t bulk) { return std::to_string(gen) + "-" + Padding(gen, std::min<size_t>(bulk / 20, 1000)); };
  auto save = [path, value](int gen, size_t bulk) {
    if (!FileExists(path)) WriteFile(path, kUserPart);
    for (int i = 0; i < 20; ++i) WriteIniString(path, "Reliability", "Key" + std::to_string(i), value(gen, bulk));
    ini_store::FlushAll();
    // Writes may be held back and stored together: what counts is what reached the disk.
    return IniDocument::Parse(ReadRawFile(path)).Get("Reliability", "Key19") == value(gen, bulk);
  };
  auto read = [path, value]() -> std::optional<int> {
    const std::string bytes = ReadRawFile(path);
    if (bytes.rfind(kUserPart, 0) != 0) return std::nullopt;
    const IniDocument doc = IniDocument::Parse(bytes);
    std::optional<int> oldest;
    for (int i = 0; i < 20; ++i) {
      const std::string v = doc.Get("Reliability", "Key" + std::to_string(i));
      const int gen = std::atoi(v.c_str());
      if (v.rfind(value(gen, 0), 0) != 0 || !WholePadding(gen, v.substr(value(gen, 0).size()))) return std::nullopt;
      oldest = std::min(oldest.value_or(gen), gen);
    }
    return oldest;
  };
  return {"Tessaron.ini", path, save, read};
}

SaveTarget FavoritesCft(const std::string& home) {
  const std::string path = home + "shooters.cft";
  auto save = [path](int gen, size_t bulk) {
    std::vector<FavoritesEntry> entries;
    for (size_t i = 0; i * 16 < bulk || i < 4; ++i) entries.push_back({"g" + std::to_string(gen) + "x" + std::to_string(i), i % 2 == 0});
    return WriteFavoritesTemplate(path, entries);
  };
  auto read = [path]() -> std::optional<int> {
    TemplateProblem problem;
    auto entries = ParseFavoritesTemplate(ReadRawFile(path), problem);
    if (!entries || entries->empty()) return std::nullopt;
    const std::string prefix = (*entries)[0].romName.substr(0, (*entries)[0].romName.find('x') + 1);
    if (prefix.size() < 2) return std::nullopt;
    for (size_t i = 0; i < entries->size(); ++i)
      if ((*entries)[i].romName != prefix + std::to_string(i) || (*entries)[i].checked != (i % 2 == 0)) return std::nullopt;
    return std::stoi(prefix.substr(1));
  };
  return {"favorites template", path, save, read};
}

}  // namespace

std::vector<SaveTarget> UserFiles(const std::string& home) { return {SettingsDat(home), TessaronIni(home), FavoritesCft(home)}; }

std::vector<std::filesystem::path> UnfinishedSavesOf(const std::filesystem::path& file) {
  const std::string prefix = "." + file.filename().string() + ".";
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
  return found;
}

}  // namespace tessaron::test
