#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/AtomicFile.h"
#include "settings/GameSettingsStore.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ReadFile;
using test::ScriptedPrompts;
using test::TempDir;
using test::WriteFile;

const std::string kSignature = "Tessaron - Settings database file v1.0";

void AddRecord(GameSettingsStore& db, const std::string& name, int32_t seconds = 0, uint32_t sets = 0) {
  GameSettings record;
  record.name = name;
  record.secondsPlayed = seconds;
  record.favoriteSets = sets;
  db.Put(record);
}

int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<int32_t>(v);
}

// A database object that never saves on its way out, so a test controls every write.
struct Db : GameSettingsStore {
  explicit Db(const std::string& file) { SetPath(file); }
  ~Db() { SetPath({}); }
};

TEST(SettingsDatabase, FirstRecordLayoutIsExact) {
  TempDir dir;
  Db db(dir / "settings.dat");
  db.Put({"pacman", ";|a|\\1;", 3725, 7, 0x40000001u, 1, "pw"});
  EXPECT_EQ(db.Count(), 1);
  EXPECT_EQ(db.SlotCount(), 21u);
  ASSERT_TRUE(db.Save());

  const std::string f = ReadFile(dir / "settings.dat");
  EXPECT_EQ(f.substr(0, 38), kSignature);
  EXPECT_EQ(f[38], '\x1A');
  EXPECT_EQ(f.substr(39, 41), std::string(41, '\0'));
  EXPECT_EQ(Int32At(f, 80), 0);

  std::string rec;
  rec += std::string("\x06\x00", 2) + "pacman";
  rec += std::string("\x07\x00", 2) + ";|a|\\1;";
  rec += std::string("\x8d\x0e\x00\x00", 4);  // 3725
  rec += std::string("\x07\x00\x00\x00", 4);
  rec += std::string("\x01\x00\x00\x40", 4);
  rec += std::string("\xff\xff", 2);  // any lock is stored as -1
  rec += std::string(32, '\0');
  rec += std::string("\x02\x00", 2) + "pw";
  rec += std::string(18 + 20, '\0');
  EXPECT_EQ(f.substr(84, rec.size()), rec);
  // The 20 spare slots follow as blank 90-byte records.
  EXPECT_EQ(f.size(), 84 + rec.size() + 20 * 90);
  EXPECT_EQ(f.substr(84 + rec.size()), std::string(20 * 90, '\0'));
}

TEST(SettingsDatabase, TwentyOneAddsGiveFortyOneSlotsOnDisk) {
  TempDir dir;
  Db db(dir / "settings.dat");
  size_t nameBytes = 0;
  for (int i = 0; i < 21; ++i) {
    AddRecord(db, "game" + std::to_string(i));
    nameBytes += ("game" + std::to_string(i)).size();
    EXPECT_EQ(db.SlotCount(), i < 20 ? 21u : 41u) << "after add " << i + 1;
  }
  ASSERT_TRUE(db.Save());
  const std::string f = ReadFile(dir / "settings.dat");
  EXPECT_EQ(Int32At(f, 80), 20);
  EXPECT_EQ(f.size(), 84 + 41 * 90 + nameBytes);
}

TEST(SettingsDatabase, RoundTripKeepsEveryFieldAndSpareSlotsDoNotMatter) {
  TempDir dir;
  {
    Db db(dir / "settings.dat");
    db.Put({"Galaga", "", -5, 12, 0xFFFFFFFFu, -1, "secret"});
    AddRecord(db, "mspacman", 60, 2);
    ASSERT_TRUE(db.Save());
  }
  const std::string full = ReadFile(dir / "settings.dat");
  const std::string trimmed = full.substr(0, full.size() - 19 * 90);  // ends right after record 1
  for (const std::string& bytes : {full, trimmed}) {
    WriteFile(dir / "settings.dat", bytes);
    Db db(dir / "settings.dat");
    ASSERT_TRUE(db.Load());
    EXPECT_EQ(db.Count(), 2);
    EXPECT_EQ(db.SlotCount(), 22u);
    const GameSettings galaga = db.Get("galaga").value_or(GameSettings{});
    EXPECT_EQ(galaga.name, "Galaga");
    EXPECT_EQ(galaga.secondsPlayed, -5);
    EXPECT_EQ(galaga.timesPlayed, 12);
    EXPECT_EQ(galaga.favoriteSets, 0xFFFFFFFFu);
    EXPECT_EQ(galaga.passwordOn, -1);
    EXPECT_EQ(galaga.password, "secret");
    EXPECT_EQ(db.At(1).name, "mspacman");
    EXPECT_EQ(db.Get("MSPACMAN")->secondsPlayed, 60);
  }
}

TEST(SettingsDatabase, LookupsMatchNamesOnly) {
  Db db("");
  EXPECT_FALSE(db.Get("pacman")) << "no table yet";
  EXPECT_EQ(db.GetOrBlank("pacman").name, "pacman");
  for (int i = 0; i < 2000; ++i) AddRecord(db, "g" + std::to_string(i), i);
  AddRecord(db, "Mspacman", 2000);
  AddRecord(db, "nibbler", 2001);
  AddRecord(db, "1942", 2002);
  AddRecord(db, "NIBBLER", 2003);  // the same game again: its record is replaced, not doubled
  EXPECT_EQ(db.Count(), 2003);

  struct Case {
    const char* name;
    int32_t seconds;  // -1: no record
  } cases[] = {
      {"1942", 2002}, {"g1942", 1942}, {"MSPACMAN", 2000}, {"NiBbLeR", 2003},
      {"194", -1},    {"2000", -1},    {"g", -1},          {"", -1},
  };
  for (const auto& c : cases) {
    const auto record = db.Get(c.name);
    EXPECT_EQ(record ? record->secondsPlayed : -1, c.seconds) << c.name;
  }

  // Names made only of digits, each equal to another record's number.
  Db digits("");
  for (int i = 0; i < 300; ++i) AddRecord(digits, std::to_string(299 - i), 299 - i);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(digits.Get(std::to_string(i))->secondsPlayed, i);
}

TEST(SettingsDatabase, LoadedDuplicateNamesFindTheFirstRecord) {
  TempDir dir;
  {
    Db db(dir / "settings.dat");
    AddRecord(db, "nibbler", 1);
    AddRecord(db, "another", 2);
    ASSERT_TRUE(db.Save());
  }
  // A file edited elsewhere may name one game twice: the second record's name becomes the first's.
  std::string bytes = ReadFile(dir / "settings.dat");
  const size_t secondName = 84 + 90 + 7 + 2;
  ASSERT_EQ(bytes.substr(secondName, 7), "another");
  bytes.replace(secondName, 7, "NIBBLER");
  WriteFile(dir / "settings.dat", bytes);
  Db db(dir / "settings.dat");
  ASSERT_TRUE(db.Load());
  EXPECT_EQ(db.Count(), 2);
  EXPECT_EQ(db.Get("nibbler")->secondsPlayed, 1);
  db.Put({"nibbler", "", 5, 0, 0, 0, ""});
  EXPECT_EQ(db.At(0).secondsPlayed, 5);
  EXPECT_EQ(db.At(1).secondsPlayed, 2);
}

TEST(SettingsDatabase, RecordsAreValues) {
  Db db("");
  db.Put({"dkong", "x", 10, 2, 4, -1, "p"});
  GameSettings copy = *db.Get("dkong");
  copy.secondsPlayed = 99;
  EXPECT_EQ(db.Get("dkong")->secondsPlayed, 10) << "a copy changes nothing until it is put back";
  db.Put(copy);
  EXPECT_EQ(db.Get("DKONG")->secondsPlayed, 99);
  EXPECT_EQ(db.Get("dkong")->password, "p");
  EXPECT_EQ(db.Count(), 1);

  // A change to every record may rename one: it is then found under its new name only.
  EXPECT_EQ(db.UpdateEach([](GameSettings& r) {
    r.name = "dkongjr";
    return true;
  }),
            1);
  EXPECT_FALSE(db.Contains("dkong"));
  EXPECT_EQ(db.Get("dkongjr")->secondsPlayed, 99);
  EXPECT_EQ(db.UpdateEach([](GameSettings&) { return false; }), 0);
}

TEST(SettingsDatabase, SaveWithoutRecordsLeavesFileAndMissingFileLoadsNothing) {
  TempDir dir;
  WriteFile(dir / "settings.dat", "old bytes");
  Db db(dir / "settings.dat");
  EXPECT_FALSE(db.Save());
  EXPECT_EQ(ReadFile(dir / "settings.dat"), "old bytes");

  Db missing(dir / "nothing.dat");
  EXPECT_FALSE(missing.Load());
  EXPECT_FALSE(missing.IsInitialised());
}

TEST(SettingsDatabase, FileNameMatchesWithoutRegardToCase) {
  TempDir dir;
  {
    Db db(dir / "Settings.DAT");
    AddRecord(db, "pacman");
    ASSERT_TRUE(db.Save());
  }
  Db db(dir / "settings.dat");
  ASSERT_TRUE(db.Load());
  AddRecord(db, "galaga");
  ASSERT_TRUE(db.Save());
  // The existing file is replaced under its own name, never joined by a second one.
  EXPECT_EQ(ReadFile(dir / "Settings.DAT").size(), 84 + 21 * 90 + 12u);
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.dat"));
}

std::string ThreeRecordFile(TempDir& dir) {
  Db db(dir / "good.dat");
  db.Put({"pacman", ";|a|\\1;", 1, 2, 3, -1, "pw"});
  AddRecord(db, "galaga", 5);
  AddRecord(db, "1942", 7);
  db.Save();
  return ReadFile(dir / "good.dat");
}

// A file cut anywhere: every whole record before the cut is read, the cut file is kept beside it
// under a dated name the warning gives, and the next save holds those records and the new one.
TEST(SettingsDatabase, ACutFileKeepsItsWholeRecordsAndACopy) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string good = ThreeRecordFile(dir);
  const size_t recordEnds[] = {84 + 90 + 6 + 7 + 2, 84 + 2 * 90 + 6 + 7 + 2 + 6, 84 + 3 * 90 + 6 + 7 + 2 + 6 + 4};
  const char* names[] = {"pacman", "galaga", "1942"};
  for (size_t len = 38; len <= good.size(); ++len) {
    SCOPED_TRACE(len);
    for (const auto& e : fs::directory_iterator(dir.Path()))
      if (e.path().filename() != "good.dat") fs::remove(e.path());
    ScriptedPrompts prompts;
    const std::string cut = good.substr(0, len);
    WriteFile(dir / "settings.dat", cut);
    int32_t whole = 0;
    while (whole < 3 && recordEnds[whole] <= len) ++whole;
    Db db(dir / "settings.dat");
    EXPECT_EQ(db.Load(), whole > 0);
    EXPECT_EQ(db.Count(), whole);
    for (int32_t i = 0; i < whole; ++i) EXPECT_TRUE(db.Contains(names[i]));
    if (whole == 3) {  // only spare blank records were cut: nothing is lost, nothing to say
      EXPECT_TRUE(prompts.messages.empty());
      continue;
    }
    ASSERT_EQ(prompts.messages.size(), 1u);
    const std::string& text = prompts.messages[0].text;
    EXPECT_EQ(text.rfind("Warning! Settings database damaged!\r\n\r\nThe file is damaged or incomplete. Tessaron "
                         "read the " + std::to_string(whole) + " whole game records", 0), 0u) << text;
    const std::string kept = text.substr(text.rfind("\r\n") + 2);
    EXPECT_TRUE(kept.starts_with(dir / "settings.dat.damaged-")) << text;
    EXPECT_EQ(ReadFile(kept), cut);

    AddRecord(db, "sf2");
    ASSERT_TRUE(db.Save());
    Db again(dir / "settings.dat");
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Count(), whole + 1);
    EXPECT_TRUE(again.Contains("sf2"));
    if (whole > 0) EXPECT_EQ(again.Get("pacman")->password, "pw");
    EXPECT_EQ(ReadFile(kept), cut);
  }
}

TEST(SettingsDatabase, DamagedCountsAndRandomBytesAreRefused) {
  TempDir dir;
  const std::string good = ThreeRecordFile(dir);
  auto withCount = [&](uint32_t count) {
    std::string f = good;
    for (int i = 0; i < 4; ++i) f[80 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    return f;
  };
  std::string wrongCase = good;
  wrongCase[0] = 't';
  std::string strangeVariant = good;
  strangeVariant[84 + 90 - 20 + 6 + 7 + 2 + 2 * 3] = 99;  // first record, fourth reserved value
  std::vector<std::pair<std::string, std::string>> files = {
      {"negative", withCount(0xFFFFFFFFu)},
      {"huge", withCount(0x7FFFFFFFu)},
      {"more than the file holds", withCount(21)},
      {"signature case", wrongCase},
      {"unknown variant", strangeVariant},
  };
  for (unsigned seed = 0; seed < 50; ++seed)
    files.emplace_back("random " + std::to_string(seed),
                       good.substr(0, 84) + test::RandomBytes(seed * 37 % 2000, seed));
  for (const auto& [what, bytes] : files) {
    ScriptedPrompts prompts;
    WriteFile(dir / "settings.dat", bytes);
    Db db(dir / "settings.dat");
    if (db.Load()) {
      // Random bytes may happen to form records; they must then be whole and within the file.
      EXPECT_GE(db.Count(), 1) << what;
      EXPECT_LE(static_cast<size_t>(db.Count()) * 90, bytes.size() - 84) << what;
      continue;
    }
    EXPECT_FALSE(db.IsInitialised()) << what;
    EXPECT_EQ(prompts.messages.size(), 1u) << what;
  }
}

TEST(SettingsDatabase, KnownReservedValueTypesAreSkipped) {
  TempDir dir;
  std::string good = ThreeRecordFile(dir);
  // Give the first record's first reserved value a string: type 8, two bytes of length, text.
  const size_t at = 84 + 90 - 20 + 6 + 7 + 2;
  good.replace(at, 2, std::string("\x08\x00\x02\x00hi", 6));
  WriteFile(dir / "settings.dat", good);
  Db db(dir / "settings.dat");
  ASSERT_TRUE(db.Load());
  EXPECT_EQ(db.At(1).name, "galaga");
  EXPECT_EQ(db.At(2).name, "1942");
}

void KillDuringRename(const std::string&, const std::string&) { ::_exit(3); }

TEST(SettingsDatabase, KilledSaveLeavesThePreviousFileLoadable) {
  TempDir dir;
  const std::string path = dir / "settings.dat";
  {
    Db db(path);
    AddRecord(db, "pacman", 100);
    ASSERT_TRUE(db.Save());
  }
  const std::string before = ReadFile(path);
  const pid_t child = ::fork();
  if (child == 0) {
    Db db(path);
    db.Load();
    for (int i = 0; i < 5000; ++i) AddRecord(db, "game" + std::to_string(i));
    SetAtomicWriteHook(&KillDuringRename);
    db.Save();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the save must have been stopped before the rename";
  EXPECT_EQ(ReadFile(path), before);
  Db db(path);
  ASSERT_TRUE(db.Load());
  EXPECT_EQ(db.Get("pacman")->secondsPlayed, 100);
}

// Two programs adding favorites to the same file at once, one keeping its store for its whole life
// (the window), one loading afresh for every change (tessaron-cli): every addition is kept, and a
// record neither touched comes through unchanged.
TEST(SettingsDatabase, TwoWritersKeepEachOthersAdditions) {
  TempDir dir;
  const std::string path = dir / "settings.dat";
  {
    Db db(path);
    db.Put({"pacman", "", 100, 1, 0, 0, ""});
    ASSERT_TRUE(db.Save());
  }
  constexpr int kAdds = 150;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    if (writers[w] != 0) continue;
    ScriptedPrompts quiet;
    Db kept(path);
    kept.Load();
    for (int i = 0; i < kAdds; ++i) {
      const GameSettings added{"w" + std::to_string(w) + "g" + std::to_string(i), "", 0, 0, 1u << w, 0, ""};
      if (w == 0) {
        kept.Put(added);
        if (!kept.Save()) ::_exit(1);
      } else {
        Db fresh(path);
        fresh.Load();
        fresh.Put(added);
        if (!fresh.Save()) ::_exit(1);
      }
    }
    ::_exit(0);
  }
  for (pid_t w : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(w, &status, 0), w);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Db db(path);
  ASSERT_TRUE(db.Load());
  EXPECT_EQ(db.Count(), 1 + 2 * kAdds);
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < kAdds; ++i) {
      const auto record = db.Get("w" + std::to_string(w) + "g" + std::to_string(i));
      ASSERT_TRUE(record.has_value()) << "writer " << w << " lost addition " << i;
      EXPECT_EQ(record->favoriteSets, 1u << w);
    }
  EXPECT_EQ(db.Get("pacman")->secondsPlayed, 100);
}

// A save that merges another program's changes stores our records in the same write: it does
// not tell the owner of a change, which would only schedule the same save again.
TEST(SettingsDatabase, AMergingSaveIsNoNewChange) {
  TempDir dir;
  Db mine(dir / "settings.dat");
  AddRecord(mine, "pacman");
  ASSERT_TRUE(mine.Save());
  int changes = 0;
  mine.SetChangeListener([&changes] { ++changes; });
  {
    Db other(dir / "settings.dat");
    ASSERT_TRUE(other.Load());
    AddRecord(other, "galaga");
    ASSERT_TRUE(other.Save());
  }
  AddRecord(mine, "1942");
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(mine.Save());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(mine.Contains("galaga"));
  EXPECT_TRUE(mine.Contains("1942"));
}

TEST(SettingsDatabase, DestroyingTheDatabaseSavesIt) {
  TempDir dir;
  {
    GameSettingsStore db;
    db.SetPath(dir / "settings.dat");
    AddRecord(db, "pacman");
  }
  Db db(dir / "settings.dat");
  ASSERT_TRUE(db.Load());
  EXPECT_TRUE(db.Contains("pacman"));
}

// Only what memory holds and the file does not is saved on the way out: an unchanged database
// leaves its file as it was, one salvaged from a damaged file replaces it.
TEST(SettingsDatabase, DestroyingSavesOnlyWhatTheFileDoesNotHold) {
  TempDir dir;
  WriteFile(dir / "settings.dat", ThreeRecordFile(dir));
  struct stat before;
  ASSERT_EQ(::stat((dir / "settings.dat").c_str(), &before), 0);
  {
    GameSettingsStore db(dir / "settings.dat");
    ASSERT_TRUE(db.Load());
  }
  struct stat after;
  ASSERT_EQ(::stat((dir / "settings.dat").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);

  const std::string good = ReadFile(dir / "good.dat");
  WriteFile(dir / "settings.dat", good.substr(0, 84 + 2 * 90 + 6 + 7 + 2 + 6));  // the third record cut
  {
    ScriptedPrompts prompts;
    GameSettingsStore db(dir / "settings.dat");
    ASSERT_TRUE(db.Load());
    EXPECT_EQ(prompts.messages.size(), 1u);
  }
  ScriptedPrompts prompts;
  Db db(dir / "settings.dat");
  ASSERT_TRUE(db.Load());
  EXPECT_EQ(db.Count(), 2);
  EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace tessaron
