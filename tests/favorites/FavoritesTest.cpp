/*
 * Tests the favorites template file format and the favorite-set bits kept in the game settings
 * store. Template tests write bytes with SaveTemplate, WriteFavoritesTemplate or
 * FavoritesTemplateBytes and read them back through LoadTemplate or ParseFavoritesTemplate. Set
 * tests move marks between a FavoritesList and a Db with StoreSet and ShowSet, or flip single bits
 * with ToggleFavorite. ScriptedPrompts catches each message a load raises, so refusals are checked
 * by text and icon, and ProgramHome gives set names and the full list file a scratch home.
 */
#include <string>
#include <vector>

#include "catalogue/FullList.h"
#include "favorites/FavoritesSets.h"
#include "favorites/FavoritesTemplate.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadFile;
using test::ScriptedPrompts;
using test::TempDir;
using test::WriteFile;

// Opens the store's Put and Find to the tests; Add makes a record with the given set mask and play
// time.
struct Db : GameSettingsStore {
  void Add(const std::string& name, uint32_t sets, int32_t seconds = 0) {
    GameSettings record;
    record.name = name;
    record.favoriteSets = sets;
    record.secondsPlayed = seconds;
    Put(record);
  }
  const GameSettings* Of(const std::string& name) const { return Find(name); }
};

// The marks are replaced only when a non-empty vector is given; otherwise they stay as SetNames
// left them.
FavoritesList ListOf(std::vector<std::string> names, std::vector<bool> checked = {}) {
  FavoritesList list;
  list.SetNames(std::move(names));
  if (!checked.empty()) list.checked = checked;
  return list;
}

TEST(FavoritesTemplate, ExampleIsByteExact) {
  TempDir dir;
  const FavoritesList list = ListOf({"a", "bb", "ccc"}, {false, true, false});
  const std::string path = list.SaveTemplate(dir / "Mine");
  EXPECT_EQ(path, dir / "Mine.cft");
  const std::string f = ReadFile(path);
  // A 256-byte header, a 4-byte count and 12 zero bytes, then per name a 2-byte length, the name,
  // a 2-byte mark and 16 zero bytes: 272 + 21 + 22 + 23 = 338.
  ASSERT_EQ(f.size(), 338u);
  EXPECT_EQ(f.substr(0, 29), "Tessaron - Favorites Set v1.0");
  EXPECT_EQ(f[29], '\x1A');
  EXPECT_EQ(f.substr(30, 226), std::string(226, '\0'));
  // The count is little-endian and holds the number of entries less one, so three names write 2.
  EXPECT_EQ(f.substr(256, 4), std::string("\x02\x00\x00\x00", 4));
  EXPECT_EQ(f.substr(260, 12), std::string(12, '\0'));
  const std::string first = std::string("\x01\x00", 2) + "a" + std::string(2 + 16, '\0');
  // A checked entry carries 0xFFFF as its mark, an unchecked one zero.
  const std::string second = std::string("\x02\x00" "bb" "\xff\xff", 6) + std::string(16, '\0');
  const std::string third = std::string("\x03\x00", 2) + "ccc" + std::string(2 + 16, '\0');
  EXPECT_EQ(f.substr(272), first + second + third);
}

TEST(FavoritesTemplate, SaveNames) {
  TempDir dir;
  WriteFile(dir / "Old.CFT", "old");
  struct Case {
    std::string chosen, written;
  } cases[] = {
      {dir / "Mine", dir / "Mine.cft"},  // the name as the user typed it
      {dir / "x.CFT", dir / "x.CFT"},
      {dir / "Set.Two", dir / "Set.Two.cft"},
      {dir / "old.cft", dir / "Old.CFT"},  // the existing file is replaced, not joined by a twin
  };
  // A .cft ending is added unless the name already ends in it in any case, and an existing file
  // whose name differs only in case is reused.
  for (const auto& c : cases) EXPECT_EQ(FavoritesTemplatePath(c.chosen), c.written) << c.chosen;
  // Folder and name keep their letter case: they are real names on a case-sensitive disk.
  EXPECT_EQ(FavoritesTemplatePath("/Some/Folder/Name"), "/Some/Folder/Name.cft");

  const FavoritesList list = ListOf({"a"}, {true});
  // OLD becomes OLD.cft, which matches Old.CFT; the single entry "a" takes 2 + 1 + 2 + 16 bytes.
  EXPECT_EQ(list.SaveTemplate(dir / "OLD"), dir / "Old.CFT");
  EXPECT_EQ(ReadFile(dir / "Old.CFT").size(), 272u + 21);
}

TEST(FavoritesTemplate, LoadMatchesNamesWithoutCaseAndFirstEntryWins) {
  TempDir dir;
  const std::vector<FavoritesEntry> entries = {
      {"a", false}, {"bb", true}, {"ccc", false}, {"BB", false}, {"Dd", true}, {"ghost", true}};
  ASSERT_TRUE(WriteFavoritesTemplate(dir / "t.cft", entries));
  // Expected: BB takes the first of bb and BB, so checked; dd matches Dd; zz has no entry and is
  // cleared; ghost names no row and is skipped.
  FavoritesList list = ListOf({"BB", "a", "dd", "zz", "Ccc"}, {false, true, false, true, true});
  ScriptedPrompts prompts;
  ASSERT_TRUE(list.LoadTemplate(dir / "t.cft"));
  EXPECT_EQ(list.checked, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_TRUE(prompts.messages.empty());
}

TEST(FavoritesTemplate, RefusedFilesChangeNothing) {
  TempDir dir;
  const FavoritesList source = ListOf({"a", "bb", "ccc"}, {false, true, false});
  const std::string good = FavoritesTemplateBytes({{"a", false}, {"bb", true}, {"ccc", false}});
  ASSERT_EQ(good.size(), 338u);

  // Loads bytes into a list marked true, false, true and reports the first message shown; a
  // refused load must leave those marks as they were.
  auto load = [&](const std::string& bytes, std::string& shown) {
    WriteFile(dir / "t.cft", bytes);
    ScriptedPrompts prompts;
    FavoritesList list = ListOf({"a", "bb", "ccc"}, {true, false, true});
    const bool ok = list.LoadTemplate(dir / "t.cft");
    shown = prompts.messages.empty() ? "" : prompts.messages[0].text;
    if (!prompts.messages.empty()) {
      EXPECT_EQ(prompts.messages.size(), 1u);
      EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Exclamation);
    }
    if (!ok) EXPECT_EQ(list.checked, (std::vector<bool>{true, false, true})) << "marks must stay";
    return ok;
  };
  std::string shown;
  // Every cut-short copy is refused: under 29 bytes the title is incomplete and counts as a
  // version mismatch, from there on the file is called damaged.
  for (size_t len = 0; len < good.size(); ++len) {
    EXPECT_FALSE(load(good.substr(0, len), shown)) << len;
    EXPECT_EQ(shown, len < 29 ? "Favorites version mismatch! Not loading!" : "Favorites template is damaged! Not loading!")
        << len;
  }
  EXPECT_TRUE(load(good, shown));
  EXPECT_EQ(shown, "");

  std::string lower = good;
  lower[0] = 't';
  EXPECT_FALSE(load(lower, shown));
  EXPECT_EQ(shown, "Favorites version mismatch! Not loading!");
  // Counts negative as signed values, or promising a fourth entry the file does not hold, are
  // refused.
  for (uint32_t count : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 3u}) {
    std::string f = good;
    for (int i = 0; i < 4; ++i) f[256 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    EXPECT_FALSE(load(f, shown)) << count;
  }
  std::string negativeLength = good;
  // This is the high byte of the first entry's 2-byte length, making the length negative when read
  // as signed.
  negativeLength[273] = '\x80';
  EXPECT_FALSE(load(negativeLength, shown));
  // Random tails after a valid header: whatever parses must have taken at least 20 bytes per entry
  // (length, mark and padding) past offset 272.
  for (unsigned seed = 0; seed < 40; ++seed) {
    const std::string f = good.substr(0, 256) + test::RandomBytes(seed * 53 % 3000, seed);
    TemplateProblem problem;
    auto entries = ParseFavoritesTemplate(f, problem);
    if (entries) EXPECT_LE(entries->size() * 20, f.size() - 272);
  }
  // An empty list writes count -1 and reads back as no entries.
  TemplateProblem problem;
  auto none = ParseFavoritesTemplate(FavoritesTemplateBytes({}), problem);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// Storing set 4: checked names gain bit 4, with a record created when none exists; unchecked names
// lose it; names match without case; an unchecked name with no record gets none, so four records
// remain.
TEST(FavoritesSets, StoreSetCoversEveryCase) {
  Db db;
  db.Add("checkedold", 1u << 1);
  db.Add("uncheckedold", (1u << 1) | (1u << 4));
  db.Add("onlyfav", 1u << 4);
  FavoritesList list = ListOf({"checkednew", "CheckedOld", "uncheckedold", "onlyfav", "untouched"},
                              {true, true, false, false, false});
  list.StoreSet(db, FavoriteSetMask(4));
  ASSERT_NE(db.Of("checkednew"), nullptr);
  EXPECT_EQ(db.Of("checkednew")->name, "checkednew");
  EXPECT_EQ(db.Of("checkednew")->favoriteSets, 1u << 4);
  EXPECT_EQ(db.Of("checkednew")->settings, "");
  EXPECT_EQ(db.Of("checkedold")->favoriteSets, (1u << 1) | (1u << 4));
  EXPECT_EQ(db.Of("uncheckedold")->favoriteSets, 1u << 1);
  ASSERT_NE(db.Of("onlyfav"), nullptr) << "the record stays with an empty mask";
  EXPECT_EQ(db.Of("onlyfav")->favoriteSets, 0u);
  EXPECT_EQ(db.Of("untouched"), nullptr);
  EXPECT_EQ(db.Count(), 4);

  FavoritesList shown = ListOf(list.names);
  std::vector<int> progress;
  // Progress is reported once here, with the final count of five names.
  shown.ShowSet(db, FavoriteSetMask(4), [&](size_t k, size_t max) { progress.push_back(static_cast<int>(k)); });
  EXPECT_EQ(shown.checked, list.checked);
  EXPECT_EQ(progress, (std::vector<int>{5}));
  shown.ShowSet(db, FavoriteSetMask(1));
  // Set 1 is held by checkedold and uncheckedold, rows 1 and 2.
  EXPECT_EQ(shown.checked, (std::vector<bool>{false, true, true, false, false}));
}

TEST(FavoritesSets, ToggleFromTheMainWindow) {
  Db db;
  // Toggle returns the new membership; set 30 is bit 30, 1073741824, and lookup ignores name case.
  EXPECT_TRUE(ToggleFavorite(db, "pacman", 30));
  ASSERT_NE(db.Of("pacman"), nullptr);
  EXPECT_EQ(db.Of("pacman")->favoriteSets, 1073741824u);
  EXPECT_TRUE(IsInFavorites(db, "PACMAN", FavoriteSetMask(30)));
  EXPECT_TRUE(ToggleFavorite(db, "pacman", 0));
  EXPECT_FALSE(ToggleFavorite(db, "pacman", 30));
  EXPECT_EQ(db.Of("pacman")->favoriteSets, 1u);
  EXPECT_EQ(db.Count(), 1);

  EXPECT_EQ(FavoriteSetMask(31), 0x80000000u);
  // Numbers outside 0 to 31 give an empty mask.
  EXPECT_EQ(FavoriteSetMask(32), 0u);
  EXPECT_EQ(FavoriteSetMask(-1), 0u);
}

TEST(FavoritesSets, NamesAndActions) {
  ProgramHome home;
  // Unnamed sets read as "Set N", and writing an empty name falls back to that default.
  EXPECT_EQ(FavoriteSetName(5), "Set 5");
  WriteFavoriteSetName(5, "Shooters");
  WriteFavoriteSetName(6, "");
  const auto captions = FavoriteSetNames();
  ASSERT_EQ(captions.size(), 31u);
  EXPECT_EQ(captions[0], "Set 0");
  EXPECT_EQ(captions[5], "Shooters");
  EXPECT_EQ(captions[6], "Set 6");
  EXPECT_EQ(captions[30], "Set 30");
  EXPECT_EQ(ReadSetting("Favorite Set Names", "5"), "Shooters");

  FavoritesList list = ListOf({"a", "b", "c"}, {true, false, false});
  list.InvertAll();
  EXPECT_EQ(list.checked, (std::vector<bool>{false, true, true}));
  list.CheckAll();
  EXPECT_EQ(list.checked, (std::vector<bool>{true, true, true}));
  list.UncheckAll();
  EXPECT_EQ(list.checked, (std::vector<bool>{false, false, false}));
}

TEST(FavoritesSets, FillFromTheFullListFile) {
  ProgramHome home;
  std::vector<GameRecord> roms(45);
  for (size_t i = 0; i < roms.size(); ++i) {
    roms[i].romName = "game" + std::to_string(i);
    roms[i].description = "Game " + std::to_string(1000 + i);
  }
  Catalogue catalogue;
  catalogue.Assign(roms);
  ASSERT_TRUE(SaveFullList(catalogue, home / "FullList.dat"));

  FavoritesList list;
  std::vector<size_t> progress;
  // Saved as FullList.dat and read as fulllist.dat, so the path is found without regard to case.
  ASSERT_TRUE(list.FillFromFullList(home / "fulllist.dat", [&](size_t k, size_t) { progress.push_back(k); }));
  ASSERT_EQ(list.names.size(), 45u);
  EXPECT_EQ(list.names[0], "game0");
  EXPECT_EQ(list.names[44], "game44");
  // Progress comes every 20 names and once more at the end: 20, 40, 45.
  EXPECT_EQ(progress, (std::vector<size_t>{20, 40, 45}));

  ScriptedPrompts prompts;
  WriteFile(home / "bad.dat", "Something else entirely");
  // A file that is not a full list empties the names and shows one critical message.
  EXPECT_FALSE(list.FillFromFullList(home / "bad.dat"));
  EXPECT_TRUE(list.names.empty());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Error! Can't read fulllist!");
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Critical);
}

}  // namespace
}  // namespace tessaron
