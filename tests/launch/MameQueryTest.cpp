/*
 * Exercises the game query menu against fake MAME scripts installed by LaunchFixture.
 * RunQueryCommand and ShowMameQuery run the reference MAME with a listing or verify switch and
 * return a caption and text. QueryItemEnabled gates menu items on whether the game is available
 * and in an archive. FindRomArchive searches for the game's zip, and ArchiveTest opens it with
 * libzip and reports on it. ArchiveTest can ask for a password and keeps a process-wide cancelled
 * flag, which TearDown clears.
 */
#include "launch/MameQuery.h"

#include <zip.h>

#include "launch/LaunchFixture.h"

namespace tessaron {
namespace {

using test::LaunchFixture;
using test::WriteFile;

class MameQueryTest : public LaunchFixture {
 protected:
  void TearDown() override {
    // The flag outlives each ArchiveTest call, so a cancel left set here would stop password
    // questions in later tests.
    SetPasswordCancelled(false);
    LaunchFixture::TearDown();
  }
  GameRecord Pong() const { return roms_.roms[roms_.FindByName("pong")]; }
  void MakeZip(const std::string& path, const std::vector<std::string>& names) {
    int error = 0;
    // ZIP_TRUNCATE rebuilds the file even if one already exists at that path.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    // Every member holds the same four bytes "data". A freep of 0 leaves the string literal to the
    // caller, and the bytes are read when zip_close writes the archive.
    for (const auto& n : names) zip_file_add(za, n.c_str(), zip_source_buffer(za, "data", 4, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
  }
};

TEST_F(MameQueryTest, MameAnswersWithTheItemsCaption) {
  QueryPanelState panel;
  struct Row {
    int item;
    const char* caption;
    const char* text;
  } rows[] = {
      {kListRoms, "Required Roms", "This is the list of the ROM files required for driver \"pong\".\n"},
      {kListSamples, "Required Samples", "No samples required."},
      {kVerifyRoms, "Rom Verification", "romset pong is good\n"},
      {kVerifySamples, "Sample Verification", "sampleset pong is good\n"},
  };
  for (const auto& r : rows) {
    // The flag is cleared before each row, so each command must set it by itself.
    panel.queryOutputShown = false;
    const QueryResult result = RunQueryCommand(r.item, Pong(), panel);
    EXPECT_TRUE(panel.queryOutputShown);
    EXPECT_EQ(result.caption, r.caption);
    EXPECT_EQ(result.text, r.text);
  }
  // Without the reference MAME the output is empty, and -listsamples still says so.
  SetReferenceMamePath(home_ / "nowhere/mame");
  // An absent reference MAME gives empty text rather than an error.
  EXPECT_EQ(ShowMameQuery(kListRoms, Pong()).text, "");
  EXPECT_EQ(ShowMameQuery(kListSamples, Pong()).text, "No samples required.");
}

// Current MAME gives its verdicts partly on its error output, and finds a set outside its own
// folders only through the -rompath a launch would give it.
TEST_F(MameQueryTest, CurrentMamesVerdictsOnBothOutputsWithTheLaunchRompath) {
  // SetUp pointed the reference path at the classic fake, so it must be repointed to the
  // current-style one.
  mame_ = test::CopyFakeMame("fakemame-launch-current.sh", home_ / "Current/mame");
  SetReferenceMamePath(mame_);
  EXPECT_EQ(ShowMameQuery(kVerifyRoms, Pong()).text, "romset \"pong\" not found!\n");
  GameRecord elsewhere = Pong();
  // locationFolder names a file elsewhere. The expected "rompath" echo shows its folder,
  // "Elsewhere/", put in front of MAME's own rompath.
  elsewhere.locationFolder = home_ / "Elsewhere/pong.zip";
  WriteFile(elsewhere.locationFolder, "PK");
  EXPECT_EQ(ShowMameQuery(kVerifyRoms, elsewhere).text,
            "pong      : pong.6e (4096 bytes) - INCORRECT LENGTH: 4 bytes\n"
            "rompath " + home_ / "Elsewhere/;$HOME/mame/roms;/usr/share/games/mame/roms\n"
            "1 romsets found, 0 were OK.\n");
}

TEST_F(MameQueryTest, MenuItemsFollowTheGame) {
  GameRecord g = Pong();
  g.available = false;
  g.inArchive = false;
  // With neither flag set, only items 0 and 1 are enabled.
  for (int i = 0; i < kQueryItems; ++i) EXPECT_EQ(QueryItemEnabled(i, g), i < 2) << i;
  g.available = g.inArchive = true;
  for (int i = 0; i < kQueryItems; ++i) EXPECT_TRUE(QueryItemEnabled(i, g)) << i;
  // The '&' marks the menu accelerator letter.
  EXPECT_STREQ(QueryCommandOf(kTestZip).menuCaption, "&Test zip file");
  EXPECT_STREQ(QueryCommandOf(kVerifySamples).menuCaption, "V&erify samples");
}

TEST_F(MameQueryTest, ArchiveIsFoundInMamesFolderFirst) {
  GameRecord g = Pong();
  EXPECT_EQ(FindRomArchive(g), "");
  // A missing archive is reported in the ticker rather than the text.
  EXPECT_EQ(ArchiveTest(g).ticker, "Can't find the archive!");
  WriteFile(MameFolder() + "Roms/pong.zip", "x");
  EXPECT_EQ(FindRomArchive(g), MameFolder() + "roms/pong.zip");
  WriteFile(MameFolder() + "pong.zip", "x");
  // A zip directly in the MAME folder is preferred over one in its roms folder.
  EXPECT_EQ(FindRomArchive(g), MameFolder() + "pong.zip");
  g.locationFolder = home_ / "not/checked/pong";
  // A set locationFolder is returned as it stands, without checking that it exists.
  EXPECT_EQ(FindRomArchive(g), home_ / "not/checked/pong");
}

TEST_F(MameQueryTest, ArchiveTestTexts) {
  GameRecord g = Pong();
  // Member names keep their letter case and order, each followed by "\r\n".
  MakeZip(home_ / "good.zip", {"Pong.ROM", "b/MIXED.bin", "a.rom"});
  // The file starts with a zip local header signature but is not a readable archive.
  WriteFile(home_ / "bad.zip", "PK\x03\x04 but not really");
  std::filesystem::create_directories(home_ / "folder/pong");
  struct Row {
    std::string location;
    std::string text;
  } rows[] = {
      {home_ / "good.zip", "Archive is a zip file!\r\n\r\nFiles within archive:\r\nPong.ROM\r\nb/MIXED.bin\r\na.rom\r\n"},
      {home_ / "bad.zip", "Archive is not a zip file!\r\n\r\n"},
      {home_ / "folder/pong", "Archive is not a zip file!\r\n\r\n"},
  };
  for (const auto& r : rows) {
    g.locationFolder = r.location;
    const QueryResult result = ArchiveTest(g);
    EXPECT_EQ(result.text, r.text);
    EXPECT_EQ(result.caption, "Rom verify");
  }
  // A member whose data no longer matches its CRC.
  MakeZip(home_ / "crc.zip", {"a.rom"});
  std::string bytes = test::ReadRawFile(home_ / "crc.zip");
  const size_t at = bytes.find("data");
  // Guards against the data having been stored in a form where "data" does not appear as plain
  // bytes.
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'D';
  WriteFile(home_ / "crc.zip", bytes);
  g.locationFolder = home_ / "crc.zip";
  EXPECT_EQ(ArchiveTest(g).text, "Archive was a zip file, but failed testing!\r\n\r\n");
}

TEST_F(MameQueryTest, AnEmptyPasswordAnswerStopsLaterQuestions) {
  GameRecord g = Pong();
  g.locationFolder = std::string(TESSARON_FIXTURES) + "/launch-locked.zip";
  // An empty answer to the fixture's encrypted zip counts as a cancel. The archive is still listed
  // as a zip, and the flag stops any later question.
  prompts_.inputs = {std::string("")};
  EXPECT_EQ(ArchiveTest(g).text.rfind("Archive is a zip file!", 0), 0u);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, "Please Enter The Password!");
  EXPECT_TRUE(PasswordCancelled());
  ArchiveTest(g);  // tested without a question
  EXPECT_EQ(prompts_.messages.size(), 1u);

  SetPasswordCancelled(false);
  prompts_.inputs = {std::string("pw")};
  EXPECT_EQ(ArchiveTest(g).text.rfind("Archive is a zip file!", 0), 0u);
  // The message count goes from 1 to 2.
  EXPECT_EQ(prompts_.messages.size(), 2u);  // asked once for both encrypted members
}

}  // namespace
}  // namespace tessaron
