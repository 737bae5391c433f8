// A save killed at any moment leaves the previous or the new file, whole, never a missing or
// half-written one. A child process saves new generations in a loop and is killed by a signal
// after a random delay; the file on disk must then load and hold a generation no older than the
// last one seen.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "SaveTargets.h"
#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

constexpr int kRepetitions = 200;
constexpr size_t kBulk = 256 * 1024;  // big enough that a save takes a while to write

// Starts a child that saves generation first, first + 1, ... until killed; returns once it has
// begun writing the first one.
pid_t StartSaving(const SaveTarget& target, int first) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    (void)!::write(ready[1], "r", 1);
    for (int gen = first;; ++gen) target.save(gen, kBulk);
  }
  ::close(ready[1]);
  char c;
  (void)!::read(ready[0], &c, 1);
  ::close(ready[0]);
  return pid;
}

// Removes the temporary files of saves that were killed before their rename and says how many
// there were: each is a kill that landed in the middle of writing the new file.
int RemoveUnfinishedSaves(const std::string& finalPath) {
  const std::vector<std::filesystem::path> unfinished = UnfinishedSavesOf(finalPath);
  for (const auto& path : unfinished) std::filesystem::remove(path);
  return static_cast<int>(unfinished.size());
}

// How long one save takes here, so that the kills spread over the whole of a save.
std::chrono::microseconds TimeOneSave(const SaveTarget& target) {
  const auto start = std::chrono::steady_clock::now();
  target.save(0, kBulk);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

TEST(KilledSave, LeavesTheOldOrTheNewFileWholeEveryTime) {
  ScriptedPrompts prompts;
  ProgramHome home;
  std::mt19937 rng(20240601);
  for (const SaveTarget& target : UserFiles(home.Path())) {
    SCOPED_TRACE(target.name);
    const auto oneSave = TimeOneSave(target);
    ASSERT_EQ(target.read(), 0);
    std::uniform_int_distribution<long> delay(0, std::max<long>(2 * oneSave.count(), 1000));
    int seen = 0, advanced = 0, midWrite = 0, next = 1;
    for (int rep = 0; rep < kRepetitions; ++rep) {
      const pid_t child = StartSaving(target, next);
      ASSERT_GT(child, 0);
      std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
      ::kill(child, rep % 4 == 3 ? SIGTERM : SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);
      const std::optional<int> gen = target.read();
      ASSERT_TRUE(gen.has_value()) << "repetition " << rep << ": the file is missing or damaged";
      ASSERT_GE(*gen, seen) << "repetition " << rep << ": an older generation came back";
      if (*gen > seen) ++advanced;
      midWrite += RemoveUnfinishedSaves(target.path) > 0;
      seen = *gen;
      next = std::max(next, seen) + 1000;  // every child's generations are new
    }
    // The kills landed both in the middle of writing a new file and after saves had completed.
    EXPECT_GT(advanced, 0);
    EXPECT_GT(midWrite, 0);
    RecordProperty(std::string(target.name) + " kills mid-write / after a new save",
                   std::to_string(midWrite) + " / " + std::to_string(advanced));
  }
  EXPECT_TRUE(prompts.messages.empty());
}

// What killed saves of earlier runs left is removed by the next run's first save of that file;
// a temporary file still being written by someone else, and anything not of that shape, stays.
TEST(KilledSave, LeftoversOfEarlierRunsGoWithTheNextSave) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string target = dir / "settings.dat";
  const auto aged = [&](const std::string& name, std::chrono::minutes age) {
    WriteFile(dir / name, "half");
    fs::last_write_time(dir / name, fs::file_time_type::clock::now() - age);
  };
  aged(".settings.dat.a1B2c3", std::chrono::minutes(90));  // a kill of an earlier run
  aged(".settings.dat.Zz9Yy8", std::chrono::minutes(0));   // a save going on right now
  aged(".settings.dat.toolong", std::chrono::minutes(90));
  aged(".favorites.ini.a1B2c3", std::chrono::minutes(90));  // another file's: its own save clears it
  aged("settings.dat.a1B2c3", std::chrono::minutes(90));

  ASSERT_TRUE(WriteFileAtomically(target, "new", /*durable=*/true));
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.Path())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"settings.dat", ".settings.dat.Zz9Yy8", ".settings.dat.toolong",
                                         ".favorites.ini.a1B2c3", "settings.dat.a1B2c3"}));
  EXPECT_EQ(ReadRawFile(target), "new");
}

}  // namespace
}  // namespace tessaron::test
