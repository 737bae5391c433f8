// A save that runs out of room keeps the old file whole and tells the user why. The room runs
// out on a small tmpfs where this machine lets the test mount one, otherwise at a file-size
// limit (with SIGXFSZ ignored, so the write fails instead of the process).
#include <unistd.h>

#include <filesystem>

#include "SaveTargets.h"
#include "platform/Paths.h"
#include "support/FullDisk.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

constexpr size_t kOldBulk = 1024;
constexpr size_t kNewBulk = 2 * 1024 * 1024;  // more than the room left

// Files of the folder whose name starts with ".": what a failed save might leave behind.
std::vector<std::string> Leftovers(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.path().filename().string().rfind('.', 0) == 0) found.push_back(e.path().string());
  return found;
}

class FullDiskTest : public ::testing::TestWithParam<Room> {};

TEST_P(FullDiskTest, SaveKeepsTheOldFileAndSaysWhy) {
  ProgramHome home;
  FullDisk disk(GetParam(), home.Path());
  if (!disk.Ready()) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
  for (const SaveTarget& target : UserFiles(home.Path())) {
    SCOPED_TRACE(target.name);
    ScriptedPrompts prompts;
    ASSERT_TRUE(target.save(1, kOldBulk));
    const std::string before = ReadRawFile(target.path);

    disk.Fill();
    const bool saved = target.save(2, kNewBulk);
    disk.Release();

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadRawFile(target.path), before);
    EXPECT_EQ(target.read(), 1);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].text.find(disk.Reason()), std::string::npos) << prompts.messages[0].text;
    EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(Leftovers(home.Path()), std::vector<std::string>{});

    // Once there is room again the same save goes through.
    EXPECT_TRUE(target.save(3, kNewBulk));
    EXPECT_EQ(target.read(), 3);
    DeleteFileIfExists(target.path);
  }
}

INSTANTIATE_TEST_SUITE_P(Room, FullDiskTest, ::testing::Values(Room::Tmpfs, Room::FileSizeLimit),
                         [](const auto& info) { return info.param == Room::Tmpfs ? "Tmpfs" : "FileSizeLimit"; });

}  // namespace
}  // namespace tessaron::test
