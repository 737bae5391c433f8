/*
 * Tests the picture helpers: reading snapshot and flyer folder and extension lists from
 * Tessaron.ini (writing defaults where none are set), searching those lists for a game's picture,
 * naming numbered shots, choosing what the shot cycle shows next, fitting a picture into the
 * panel's box, and picking blend levels and captions. Tests that touch the configuration first
 * build a ProgramHome, so each reads and writes a Tessaron.ini of its own. The lookup tests then
 * hand the lists from Defaults to FindPicturePath, which needs a base folder for the relative
 * entries.
 */
#include "mainwindow/PictureSearch.h"

#include <string>

#include "launch/MameConfigProbe.h"
#include "shell/Config.h"
#include "support/TestSupport.h"

namespace tessaron {
namespace {

using test::ProgramHome;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Builds the lists the way a lookup needs them, with both folders and extensions read from the
// current configuration.
PictureLists Defaults() {
  PictureLists lists;
  ReadPictureFolders(lists);
  ReadPictureExtensions(lists);
  return lists;
}

TEST(PictureLists, DefaultsAreWrittenWhenTheConfigurationHasNone) {
  ProgramHome home;
  const PictureLists lists = Defaults();
  EXPECT_EQ(lists.snapFolders, (std::vector<std::string>{"images", "snap"}));
  EXPECT_EQ(lists.snapExtensions, (std::vector<std::string>{"png", "pcx", "jpg"}));
  EXPECT_EQ(lists.flyerFolders, (std::vector<std::string>{"flyers"}));
  EXPECT_EQ(lists.flyerExtensions, (std::vector<std::string>{"png", "jpg", "pcx"}));
  // The defaults land in the file as numbered keys from 0 in list order, with CRLF line ends.
  const std::string ini = ReadFile(home / "Tessaron.ini");
  EXPECT_NE(ini.find("[Snapshot Folders]\r\n0=images\r\n1=snap\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Snapshot Extensions]\r\n0=png\r\n1=pcx\r\n2=jpg\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("[Flyer Folders]\r\n0=flyers\r\n"), std::string::npos) << ini;
}

TEST(PictureLists, ConfiguredListsSkipGapsAndStopAfterSixMissingKeys) {
  ProgramHome home;
  WriteFile(home / "Tessaron.ini",
            "[Snapshot Folders]\r\n1=shots\r\n3=\r\n6=titles\r\n13=too far\r\n"
            "[Flyer Folders]\r\n0=mine\r\n[Flyer Extensions]\r\n0=gif\r\n");
  const PictureLists lists = Defaults();
  // Keys 0, 2, 3, 4 and 5 are missing or empty and 7 is the sixth, so 13 is never reached.
  EXPECT_EQ(lists.snapFolders, (std::vector<std::string>{"shots", "titles"}));
  // The flyer folders are the user's; their extensions are fixed, written afresh at every start.
  EXPECT_EQ(lists.flyerFolders, (std::vector<std::string>{"mine"}));
  EXPECT_EQ(lists.flyerExtensions, (std::vector<std::string>{"png", "jpg", "pcx"}));
  // The fixed extensions overwrite the user's gif in the file as well, so key 0 reads back as png.
  EXPECT_EQ(ReadSetting("Flyer Extensions", "0"), "png");
}

TEST(FindPicturePath, ExtensionsAreTheOuterLoop) {
  ProgramHome home;
  TempDir mame;
  const PictureLists lists = Defaults();
  WriteFile(mame / "snap/pacman.pcx", "x");
  EXPECT_EQ(FindPicturePath(lists, "pacman", false, mame.Path()), mame / "snap/pacman.pcx");
  WriteFile(mame / "images/pacman.jpg", "x");
  // The pcx in snap still wins over the jpg in images, although images is the first folder,
  // because pcx comes before jpg among the extensions.
  EXPECT_EQ(FindPicturePath(lists, "pacman", false, mame.Path()), mame / "snap/pacman.pcx");
  WriteFile(mame / "images/pacman.png", "x");
  // png is the first extension, so a png in any folder beats the pcx found earlier.
  EXPECT_EQ(FindPicturePath(lists, "pacman", false, mame.Path()), mame / "images/pacman.png");
  // Names are matched without regard to case; the path comes back as it is on disk.
  WriteFile(mame / "Flyers/PACMAN.JPG", "x");
  // With the flyer flag set, the flyer folders are searched, and "flyers" matches the folder
  // "Flyers" on disk.
  EXPECT_EQ(FindPicturePath(lists, "pacman", true, mame.Path()), mame / "Flyers/PACMAN.JPG");
  EXPECT_EQ(FindPicturePath(lists, "galaxian", false, mame.Path()), "");
  // With an empty base folder nothing is found, although the picture exists under mame.
  EXPECT_EQ(FindPicturePath(lists, "pacman", false, ""), "");
  // A folder with a picture's name is no picture.
  std::filesystem::create_directories(mame / "snap/mspacman.png");
  EXPECT_EQ(FindPicturePath(lists, "mspacman", false, mame.Path()), "");
}

// Current MAME's screenshots and flyers show without set-up, after the user's own folders; an
// absolute folder of the user's is taken as it is.
TEST(FindPicturePath, CurrentMamesFoldersFollowTheUsersOwn) {
  ProgramHome home;
  test::TempHome user;
  TempDir mame, mine;
  // Called at both ends so that this fake MAME's probe results neither come from an earlier test
  // nor reach a later one.
  ForgetMameConfigProbes();
  test::WriteShowConfigMame(mame / "mame", "rompath                   roms\n"
                                           "artpath                   $HOME/mame/artwork\n"
                                           "snapshot_directory        $HOME/.mame/snap\n");
  SetReferenceMamePath(mame / "mame");
  WriteFile(home / "Tessaron.ini", "[Snapshot Folders]\r\n0=" + mine / "shots" + "\r\n1=snap\r\n");
  const PictureLists lists = Defaults();
  // The user's absolute folder and the relative "snap" come first, then MAME's snapshot_directory,
  // then its artpath with "snap" added, each with $HOME expanded to the test home and given a
  // trailing slash.
  EXPECT_EQ(lists.snapFolders, (std::vector<std::string>{mine / "shots", "snap", user / ".mame/snap/",
                                                         user / "mame/artwork/snap/"}));
  EXPECT_EQ(lists.flyerFolders, (std::vector<std::string>{"flyers", user / "mame/artwork/flyers/"}));
  WriteFile(user / ".mame/snap/pacman.png", "x");
  WriteFile(user / "mame/artwork/flyers/pacman.jpg", "x");
  EXPECT_EQ(FindPicturePath(lists, "pacman", false, MameFolder()), user / ".mame/snap/pacman.png");
  EXPECT_EQ(FindPicturePath(lists, "pacman", true, MameFolder()), user / "mame/artwork/flyers/pacman.jpg");
  WriteFile(mine / "shots/pacman.png", "x");
  // Once the user's own folder holds the picture it wins, since it heads the list.
  EXPECT_EQ(FindPicturePath(lists, "pacman", false, MameFolder()), mine / "shots/pacman.png");
  ForgetMameConfigProbes();
}

TEST(NumberedShotPath, FourCharactersOfTheNameAndFourDigits) {
  // The name is cut to four characters and the counter is shown as four digits, so 0 gives 0001
  // and 2 gives 0002; 12345 takes five digits, a short name stays whole and the extension keeps
  // its case.
  EXPECT_EQ(NumberedShotPath("/m/snap/pacman.png", "pacman", 0), "/m/snap/pacm0001.png");
  EXPECT_EQ(NumberedShotPath("/m/snap/pacman.png", "pacman", 2), "/m/snap/pacm0002.png");
  EXPECT_EQ(NumberedShotPath("/m/snap/sf2.PCX", "sf2", 12345), "/m/snap/sf212345.PCX");
}

TEST(DecideCycle, RegularShotFirstThenNumberedThenBack) {
  struct Row {
    const char* what;
    int n;
    bool exists, textMode, wasRunning;
    std::string path;
    bool runs;
    int counter;
  };
  const std::string regular = "/s/pacman.png", numbered = "/s/pacm0002.png";
  const Row rows[] = {
      {"first numbered shot exists: regular first, timer starts", 0, true, false, false, regular, true, 0},
      {"numbered shot n exists: it is shown", 2, true, false, true, numbered, true, 2},
      {"past the last numbered shot: regular again, timer keeps running", 3, false, false, true, regular, true, 0},
      {"no numbered shots at all: nothing to cycle", 0, false, false, true, regular, false, 0},
      {"text mode: timer keeps its state", 2, true, true, false, regular, false, 0},
  };
  for (const Row& r : rows) {
    const CycleDecision d = DecideCycle(regular, numbered, r.n, r.exists, r.textMode, r.wasRunning, 7);
    EXPECT_EQ(d.path, r.path) << r.what;
    EXPECT_EQ(d.timerRuns, r.runs) << r.what;
    EXPECT_EQ(d.counter, r.counter) << r.what;
  }
  // With empty paths the timer never runs, even though it was running before.
  EXPECT_FALSE(DecideCycle("", "", 0, false, false, true, 0).timerRuns);
}

TEST(FitPicture, FittingTable) {
  struct Row {
    int w, h, boxW, boxH;
    FitSize expected;
  };
  // Scaling rounds to the nearest pixel: for 224x288 fitted to height 200 the width is 224 * 200 /
  // 288 = 155.6, so 156, and for 40x300 it is 24.8, so 25.
  const Row rows[] = {
      {320, 240, 240, 200, {240, 180}},  // wide: fills the width
      {224, 288, 240, 200, {156, 200}},  // tall: fills the height
      {200, 200, 240, 180, {180, 180}},  // square: width first, too tall, so by height
      {243, 186, 243, 186, {243, 186}},  // the box's own size
      {246, 190, 243, 186, {246, 190}},  // within 6 pixels both ways: kept
      {400, 190, 243, 186, {392, 186}},  // height near the box: width follows, unchecked
      {240, 900, 243, 186, {243, 911}},  // width near the box: height follows, unchecked
      {100, 40, 243, 186, {243, 97}},    // small pictures grow
      {40, 300, 243, 186, {25, 186}},
      {1, 20000, 243, 186, {0, 186}},
      {0, 10, 243, 186, {0, 0}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(FitPicture(r.w, r.h, r.boxW, r.boxH), r.expected) << r.w << "x" << r.h << " in " << r.boxW << "x" << r.boxH;
}

TEST(FitPicture, BoxAndOriginInsideThePanel) {
  const FitSize box = PictureBox(256, 206);
  // The box is the panel less 13 pixels across and 20 down.
  EXPECT_EQ(box, (FitSize{243, 186}));
  // The origin centres the picture in the box and then adds 6: (186 - 182) / 2 + 6 = 8 down. A
  // picture wider than the box gets a negative x, since (243 - 392) / 2 + 6 = -68.5, which comes
  // back as -68.
  EXPECT_EQ(PictureOrigin(box, FitSize{243, 182}), (FitSize{6, 8}));
  EXPECT_EQ(PictureOrigin(box, FitSize{145, 186}), (FitSize{55, 6}));  // 121.5 - 72.5 + 6 = 55
  EXPECT_EQ(PictureOrigin(box, FitSize{392, 186}), (FitSize{-68, 6}));
}

TEST(ChoosePanelBlend, LevelsForPicturesAndPlaceholders) {
  struct Row {
    bool placeholder;
    int shotLevel, noShotLevel;
    PanelBlendChoice expected;
  };
  // A picture takes the shot level and a placeholder takes the no-shot level; a negative level in
  // use gives {3, 0}, and the level not in use has no effect, as the placeholder row with -256
  // shows.
  const Row rows[] = {
      {false, 5, 128, {2, 5}},     {false, 0, 128, {2, 0}},   {false, 256, 0, {2, 256}},
      {false, -1, 128, {3, 0}},    {true, 5, 128, {2, 128}},  {true, 5, -1, {3, 0}},
      {true, -256, 255, {2, 255}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ChoosePanelBlend(r.placeholder, r.shotLevel, r.noShotLevel), r.expected)
        << r.placeholder << " " << r.shotLevel << " " << r.noShotLevel;
}

TEST(PictureCaption, FlyerOnlyWhenAFlyerIsShown) {
  EXPECT_STREQ(PictureCaption(false, false, true), "Screenshot");
  EXPECT_STREQ(PictureCaption(false, false, false), "Screenshot");
  EXPECT_STREQ(PictureCaption(true, false, false), "Flyer");  // the menu's Flyer with no flyer: "No flyer"
  EXPECT_STREQ(PictureCaption(true, true, true), "Flyer");
  EXPECT_STREQ(PictureCaption(true, true, false), "Screenshot");  // quiet fallback found nothing
}

}  // namespace
}  // namespace tessaron
