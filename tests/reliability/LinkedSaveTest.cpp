// A user file that is a symbolic link (into a synced folder, say) is saved through the link:
// the target gets the new contents, atomically, and the link stays a link.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "SaveTargets.h"
#include "shell/Config.h"
#include "shell/IniFile.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

namespace fs = std::filesystem;

// Each user file is tried behind four link shapes. round gives each case its own Synced folder and
// its own generations, round*10 before linking and round*10+1 through the link.
TEST(LinkedSave, WritesThroughTheLinkToItsTarget) {
  ScriptedPrompts prompts;
  ProgramHome home;
  struct Row {
    const char* what;
    bool relative, targetExists, chained;
  } rows[] = {
      {"absolute link", false, true, false},
      {"relative link", true, true, false},
      {"link to a file not made yet", false, false, false},
      {"link to a link", true, true, true},
  };
  int round = 0;
  for (const SaveTarget& target : UserFiles(home.Path())) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(target.name) + ", " + r.what);
      const fs::path link = target.path;
      const fs::path synced = fs::path(home.Path()) / ("Synced" + std::to_string(++round)) / link.filename();
      fs::create_directories(synced.parent_path());
      fs::remove(link);
      // The first save makes a real file at the link's path. It is then moved to synced to become
      // the link target, or deleted for the case where the target does not exist yet.
      ASSERT_TRUE(target.save(round * 10, 64));
      if (r.targetExists) fs::rename(link, synced); else fs::remove(link);
      // A relative symlink resolves from the folder holding the link, so the path is made relative
      // to link.parent_path().
      fs::path pointsTo = r.relative ? fs::relative(synced, link.parent_path()) : synced;
      if (r.chained) {
        const fs::path middle = synced.parent_path() / "middle";
        // The middle link points to synced by its bare file name, so it resolves within its own
        // folder; the user file then points to middle, giving a chain of two.
        fs::create_symlink(synced.filename(), middle);
        pointsTo = r.relative ? fs::relative(middle, link.parent_path()) : middle;
      }
      fs::create_symlink(pointsTo, link);

      ASSERT_TRUE(target.save(round * 10 + 1, 64));
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
      // The save must leave the link's own text unchanged, not replace the link with a regular
      // file.
      EXPECT_EQ(fs::read_symlink(link), pointsTo);
      EXPECT_EQ(target.read(), round * 10 + 1);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(synced)));
      EXPECT_EQ(ReadRawFile(synced), ReadRawFile(link));
      // No temporary files of the save may stay beside either the link or its target.
      EXPECT_EQ(UnfinishedSavesOf(link).size() + UnfinishedSavesOf(synced).size(), 0u);
      // Only the link is removed; the Synced folders stay, and the next row creates a fresh one.
      fs::remove(link);
    }
  }
  EXPECT_TRUE(prompts.messages.empty());
}

// a and b point at each other, so resolving either never ends and the system reports ELOOP; the
// save must fail, keep a as a link and show that error text once.
TEST(LinkedSave, ALinkLoopIsRefusedAndTold) {
  TempDir dir;
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  ScriptedPrompts prompts;
  EXPECT_FALSE(WriteIniString(dir / "a", "Setup", "Key", "value"));
  ini_store::FlushAll();
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "a")));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_NE(prompts.messages[0].text.find(std::strerror(ELOOP)), std::string::npos) << prompts.messages[0].text;
}

}  // namespace
}  // namespace tessaron::test
