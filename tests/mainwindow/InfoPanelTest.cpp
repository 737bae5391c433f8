/*
 * Tests how InfoController drives an InfoPanel, its caption, its mini screenshot and its info
 * menu. They cover picture search, fitting, blending, cycling and fallbacks; game documents,
 * scrolling and zoom; MAME query output; menu enabling, favorites, deferred forms and delete
 * items. Each test builds a fresh InfoPanelRig with its own program home, MAME folder and skin
 * file, and writes picture or data files under that folder. It then moves the selection with
 * Select, which calls SelectionChanged, or triggers menu actions, and reads the panel's rendered
 * layers and the controller's held picture, caption and timers. The last test checks
 * CutStatusDescription against a reference loop, with a width of six pixels a character.
 */
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDialog>
#include <QFontInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <filesystem>

#include "mainwindow/InfoPanelRig.h"
#include "controls/SkinButton.h"
#include "mainwindow/PanelPictures.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace tessaron {
namespace {

using test::ChangedArea;
using test::InfoPanelRig;
using test::kPanelColour;
using test::PanelGeometry;
using test::ReadFile;
using test::SolidPcx;
using test::SolidPicture;
using test::WriteFile;

// Reflected CRC-32 with polynomial 0xEDB88320 and an all-ones start, the checksum every PNG chunk
// ends with.
uint32_t Crc32(const QByteArray& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) {
    crc ^= static_cast<uint8_t>(ch);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only after shifting out a one bit, with no branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  // The final complement is part of the CRC-32 definition; without it the PNG loader would reject
  // each chunk's checksum.
  return ~crc;
}

// Most significant byte first, as PNG stores chunk lengths, sizes and checksums.
QByteArray BigEndian(uint32_t v) {
  const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  return QByteArray(b, 4);
}

// A real PNG of 20000 x 20000 black and white pixels (a few kilobytes compressed).
QByteArray HugePng() {
  // The eight-byte PNG signature every file must open with.
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  auto chunk = [&png](const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    // The length field counts only the data, while the CRC covers the type and data together.
    png += BigEndian(static_cast<uint32_t>(data.size())) + body + BigEndian(Crc32(body));
  };
  // Width and height of 20000, then bit depth 1, colour type 0 (greyscale), and default
  // compression, filter and no interlace.
  chunk("IHDR", BigEndian(20000) + BigEndian(20000) + QByteArray("\x01\x00\x00\x00\x00", 5));
  // Each of the 20000 rows is one filter byte plus 2500 bytes of one-bit pixels, all zero, which
  // compresses to little. qCompress puts a four-byte length before the zlib stream, and mid(4)
  // drops it so the chunk holds a bare zlib stream.
  chunk("IDAT", qCompress(QByteArray(20000 * (1 + 2500), '\0')).mid(4));
  chunk("IEND", {});
  return png;
}

// Levels of -1 show pictures and placeholders unblended, as the blend test's rows confirm, so
// colour checks can expect the file's exact colour.
const char* kOpaqueSkin = "[Alpha blending]\r\nScreenshot level=-1\r\nNo Screenshot level=-1\r\n";

// Trace of the first row: the box is 253 - 13 = 240 wide and 220 - 20 = 200 high, starting at (6,
// 6). 320 x 240 fitted to 240 wide is 180 high, centred down to y = 6 + (200 - 180) / 2 = 16.
TEST(InfoPanelPictures, FittedPicturesLieCentredInTheBox) {
  struct Row {
    PanelGeometry panel;  // box = (width - 13) x (text top - 20)
    int w, h;
    QRect expected;
  };
  const Row rows[] = {
      {{253, 264, 220}, 320, 240, QRect(6, 16, 240, 180)},  // box 240 x 200
      {{253, 264, 220}, 224, 288, QRect(48, 6, 156, 200)},
      {{253, 264, 200}, 200, 200, QRect(36, 6, 180, 180)},  // box 240 x 180
      // Within 6 pixels of the box's height: the width follows and is cut at the panel's edge.
      {{253, 264, 200}, 600, 176, QRect(0, 6, 253, 180)},
  };
  // Each row needs its own rig, since the panel geometry is fixed when the rig is built.
  for (const Row& r : rows) {
    InfoPanelRig rig(kOpaqueSkin, r.panel);
    SolidPicture(rig.Snap("snap/pacman.png"), r.w, r.h, Qt::red);
    rig.Select(0);
    // The picture's size is streamed so a failing row can be told apart.
    EXPECT_EQ(ChangedArea(rig.panel->Shown()), r.expected) << r.w << "x" << r.h;
    EXPECT_EQ(rig.Centre(), QColor(Qt::red));
    EXPECT_TRUE(rig.panel->PanelPrepared());
  }
}

// A picture in the images folder is preferred to one in snap, and PCX files are read as well as
// PNG.
TEST(InfoPanelPictures, SearchOrderAndFormats) {
  InfoPanelRig rig(kOpaqueSkin);
  SolidPcx(rig.Snap("snap/pacman.pcx"), 64, 48, QColor(0, 0, 255));
  SolidPicture(rig.Snap("images/pacman.png"), 64, 48, QColor(0, 255, 0));
  rig.Select(0);
  EXPECT_EQ(rig.ctl->HeldPath(), rig.Snap("images/pacman.png"));
  EXPECT_EQ(rig.Centre(), QColor(0, 255, 0));
  // Selecting the same game again searches anew, so the removed file is no longer found and the
  // snap PCX takes its place.
  std::filesystem::remove(rig.Snap("images/pacman.png"));
  rig.Select(0);
  EXPECT_EQ(rig.ctl->HeldPath(), rig.Snap("snap/pacman.pcx"));
  EXPECT_EQ(rig.Centre(), QColor(0, 0, 255));
  // The caption reads Screenshot whichever folder the picture came from.
  EXPECT_EQ(rig.ctl->Caption(), "Screenshot");
  // The mini screenshot holds the picture last loaded, at its own size.
  EXPECT_EQ(rig.mini->pixmap().toImage().pixelColor(1, 1), QColor(0, 0, 255));
}

// The mini screenshot shows a picture whole and in its own shape: a tall one between black bars,
// a wide one above and below bars.
TEST(InfoPanelPictures, TheMiniScreenshotKeepsThePicturesShape) {
  // Trace of the wide row: 400 x 100 in the 96 x 72 frame becomes 96 x 24, rows 24 to 47, so (48,
  // 10) lies in the bar and (48, 36) in the picture.
  InfoPanelRig rig(kOpaqueSkin);
  SolidPicture(rig.Snap("snap/pacman.png"), 224, 288, Qt::white);
  SolidPicture(rig.Snap("snap/galaxian.png"), 400, 100, Qt::white);
  struct Row {
    size_t game;
    QPoint bar, picture;
  } rows[] = {{0, {10, 36}, {48, 36}}, {1, {48, 10}, {48, 36}}};
  for (const Row& r : rows) {
    rig.Select(r.game);
    // grab renders the label as it is drawn on screen, bars included, not just the pixmap set on
    // it.
    const QImage shown = rig.mini->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(96, 72));
    EXPECT_EQ(shown.pixelColor(r.bar), QColor(Qt::black)) << r.game;
    EXPECT_EQ(shown.pixelColor(r.picture), QColor(Qt::white)) << r.game;
  }
  // 224 x 288 is 56 x 72 in the frame: columns 20 .. 75.
  rig.Select(0);
  const QImage tall = rig.mini->grab().toImage();
  EXPECT_EQ(tall.pixelColor(19, 36), QColor(Qt::black));
  EXPECT_EQ(tall.pixelColor(20, 36), QColor(Qt::white));
  EXPECT_EQ(tall.pixelColor(75, 36), QColor(Qt::white));
  EXPECT_EQ(tall.pixelColor(76, 36), QColor(Qt::black));
}

// The placeholder in the panel is drawn at the size it is shown there, not stretched from the
// mini screenshot's: its edge is one pixel wide and its text as sharp as at the small size.
TEST(InfoPanelPictures, ThePlaceholderIsDrawnAtTheSizeThePanelShowsIt) {
  // pacman has no picture file here, so the selection falls back to the placeholder.
  InfoPanelRig rig(kOpaqueSkin);
  rig.Select(0);
  ASSERT_TRUE(rig.ctl->HeldIsPlaceholder());
  // A 96 x 72 placeholder in the 243 x 186 box: 243 x 182, from (6, 8).
  const QRect at(6, 8, 243, 182);
  EXPECT_EQ(ChangedArea(rig.panel->Shown()), at);
  const QImage shown = rig.panel->Shown().copy(at).convertToFormat(QImage::Format_RGB32);
  // Row 0 and column 0 are the light edge and row 1 and column 1 already black, so the edge is one
  // pixel wide at the panel's size.
  EXPECT_EQ(shown.pixelColor(100, 0), QColor(0xB0, 0xB0, 0xB0));
  EXPECT_EQ(shown.pixelColor(100, 1), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(0, 100), QColor(0xB0, 0xB0, 0xB0));
  EXPECT_EQ(shown.pixelColor(1, 100), QColor(Qt::black));
  // The panel's copy must equal a placeholder drawn directly at 243 x 182, pixel for pixel.
  const QImage drawn =
      MakePlaceholderPicture("No screenshot!", 243, 182, 1.0, 182.0 / 72).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, drawn);
}

// pacm0001 and pacm0002 sit beside pacman.png as its numbered shots, which is what starts the 2500
// ms cycle.
TEST(InfoPanelPictures, NumberedShotsCycleAndTheQuestionStopsThem) {
  InfoPanelRig rig(kOpaqueSkin);
  SolidPicture(rig.Snap("snap/pacman.png"), 64, 48, Qt::red);
  SolidPicture(rig.Snap("snap/pacm0001.png"), 64, 48, Qt::green);
  SolidPicture(rig.Snap("snap/pacm0002.png"), 64, 48, Qt::blue);
  rig.Select(0);
  EXPECT_TRUE(rig.ctl->CycleTimer().isActive());
  EXPECT_EQ(rig.ctl->CycleTimer().interval(), 2500);
  // Each tick moves to the next numbered shot, then back to the plain screenshot, and wraps round
  // again.
  const QColor expected[] = {Qt::green, Qt::blue, Qt::red, Qt::green};
  for (const QColor& c : expected) {
    rig.ctl->CycleTick();
    EXPECT_EQ(rig.Centre(), c);
    EXPECT_TRUE(rig.ctl->CycleTimer().isActive());
  }
  // Each double click on the panel asks whether to stop; No keeps the timer running, and only Yes
  // stops it.
  rig.prompts.answers = {MsgAnswer::No};
  QTest::mouseDClick(rig.panel, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(rig.ctl->CycleTimer().isActive());
  rig.prompts.answers = {MsgAnswer::Yes};
  QTest::mouseDClick(rig.panel, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_FALSE(rig.ctl->CycleTimer().isActive());
  // Both double clicks raised a question, so two messages were recorded.
  ASSERT_EQ(rig.prompts.messages.size(), 2u);
  EXPECT_EQ(rig.prompts.messages[1].text, "Do you want to stop the screenshots from cycling?");
  EXPECT_EQ(rig.prompts.messages[1].icon, MsgIcon::Question);

  // A game without numbered shots does not cycle; nor does a skin that turns cycling off.
  SolidPicture(rig.Snap("snap/galaxian.png"), 64, 48, Qt::red);
  // Selecting pacman and then galaxian, which has only its plain shot, leaves the timer stopped.
  rig.Select(0);
  rig.Select(1);
  EXPECT_FALSE(rig.ctl->CycleTimer().isActive());
  // With cycling turned off the timer is not started, but the skin's interval is still read into
  // it.
  InfoPanelRig still("[Screenshots]\r\nCycle Screenshots=No\r\nCycle Interval=700\r\n");
  SolidPicture(still.Snap("snap/pacman.png"), 64, 48, Qt::red);
  SolidPicture(still.Snap("snap/pacm0001.png"), 64, 48, Qt::green);
  still.Select(0);
  EXPECT_FALSE(still.ctl->CycleTimer().isActive());
  EXPECT_EQ(still.ctl->CycleTimer().interval(), 700);
}

TEST(InfoPanelPictures, FlyerStandsInForAMissingScreenshot) {
  InfoPanelRig rig(kOpaqueSkin);
  SolidPicture(rig.Snap("flyers/sf2.png"), 30, 40, Qt::yellow);
  rig.Select(2);
  EXPECT_EQ(rig.ctl->HeldPath(), rig.Snap("flyers/sf2.png"));
  EXPECT_EQ(rig.ctl->Caption(), "Flyer");
  EXPECT_EQ(rig.Centre(), QColor(Qt::yellow));
  rig.Select(1);  // neither screenshot nor flyer
  EXPECT_TRUE(rig.ctl->HeldIsPlaceholder());
  EXPECT_EQ(rig.ctl->Caption(), "Screenshot");
  EXPECT_EQ(rig.ctl->HeldPicture().size(), rig.mini->size());

  // With this option off, a game lacking a screenshot shows the placeholder even when it has a
  // flyer.
  WriteSetting("Options", "Find flyers if no screenshot", "No");
  rig.Select(2);
  EXPECT_TRUE(rig.ctl->HeldIsPlaceholder());
  EXPECT_EQ(rig.ctl->Caption(), "Screenshot");
  // The menu's Flyer shows the flyer whatever the option says, and "No flyer!" when there is none.
  rig.ctl->InfoAction(kInfoFlyer)->trigger();
  EXPECT_EQ(rig.ctl->Caption(), "Flyer");
  EXPECT_TRUE(rig.ctl->InfoAction(kInfoFlyer)->isChecked());
  EXPECT_FALSE(rig.ctl->InfoAction(kInfoScreenshot)->isChecked());
  // Setting current directly changes the game without SelectionChanged, so the Flyer action below
  // is what loads pacman, which has no flyer.
  rig.current = 0;
  rig.ctl->InfoAction(kInfoFlyer)->trigger();
  EXPECT_TRUE(rig.ctl->HeldIsPlaceholder());
  EXPECT_EQ(rig.ctl->HeldPicture(), MakePlaceholderPicture("No flyer!", 96, 72));
  EXPECT_EQ(rig.ctl->Caption(), "Flyer");
}

// Trace of the level-128 row: white 255 over panel (40, 40, 80) gives 255 * 127 / 255 + 40 * 128 /
// 255 = 127 + 20 = 147 in red and green, and 127 + 80 * 128 / 255 = 127 + 40 = 167 in blue. A
// black placeholder at 128 gives (20, 20, 40) the same way.
TEST(InfoPanelPictures, BlendLevelsOfPicturesAndPlaceholders) {
  struct Row {
    const char* skin;
    bool placeholder;
    QColor centre;
  };
  // Blend: picture * (255 - a) / 255 + panel * a / 255.
  const Row rows[] = {
      {"[Alpha blending]\r\nScreenshot level=-1\r\n", false, QColor(255, 255, 255)},
      {"[Alpha blending]\r\nScreenshot level=128\r\n", false, QColor(147, 147, 167)},
      {"[Alpha blending]\r\nScreenshot level=0\r\n", false, QColor(255, 255, 255)},
      {"[Alpha blending]\r\nNo Screenshot level=-1\r\n", true, QColor(0, 0, 0)},
      {"[Alpha blending]\r\nNo Screenshot level=128\r\n", true, QColor(20, 20, 40)},
  };
  for (const Row& r : rows) {
    InfoPanelRig rig(r.skin);
    if (!r.placeholder) SolidPicture(rig.Snap("snap/pacman.png"), 64, 48, Qt::white);
    rig.Select(0);
    EXPECT_EQ(rig.ctl->HeldIsPlaceholder(), r.placeholder) << r.skin;
    EXPECT_EQ(rig.ShownAt(30, 30), r.centre) << r.skin;  // off the placeholder's text
  }
}

// Three kinds of bad file: text that is no picture, an empty PCX, and a well-formed PNG too large
// to load.
TEST(InfoPanelPictures, BadFilesShowThePlaceholder) {
  InfoPanelRig rig(kOpaqueSkin);
  WriteFile(rig.Snap("snap/pacman.png"), "this is no picture at all");
  WriteFile(rig.Snap("snap/galaxian.pcx"), "");
  // A picture whose header claims 20000 x 20000 pixels is refused before it is decoded.
  const QByteArray png = HugePng();
  WriteFile(rig.Snap("snap/sf2.png"), png.toStdString());
  // Each bad file still leaves the Screenshot caption and a prepared panel.
  for (size_t game : {0u, 1u, 2u}) {
    rig.Select(game);
    EXPECT_TRUE(rig.ctl->HeldIsPlaceholder()) << game;
    EXPECT_EQ(rig.ctl->Caption(), "Screenshot");
    EXPECT_TRUE(rig.panel->PanelPrepared());
  }
}

TEST(InfoPanelPictures, WithoutAPlaceholderThePanelShowsItsBareBackground) {
  InfoPanelRig rig(kOpaqueSkin);
  // A mini screenshot of zero size gives no placeholder to show. Skin is called again so the
  // controller reads the new size.
  rig.mini->setGeometry(0, 0, 0, 0);  // a skin whose mini screenshot has no size
  rig.Skin();
  SolidPicture(rig.Snap("snap/pacman.png"), 64, 48, Qt::red);
  rig.Select(0);
  EXPECT_NE(ChangedArea(rig.panel->Shown()), QRect());
  rig.Select(1);
  // galaxian has no picture, so nothing is held and the panel keeps its plain colour.
  EXPECT_TRUE(rig.ctl->HeldPicture().isNull());
  EXPECT_EQ(ChangedArea(rig.panel->Shown()), QRect());
}

TEST(InfoPanelText, DocumentIsDrawnInsideTheMarginsFromAnyLine) {
  InfoPanelRig rig;
  // The MAME config names the history file, which the game information document reads pacman's
  // entry from.
  WriteFile(rig.mame + "mame.cfg", "[config]\r\nhistoryfile=history.dat\r\n");
  std::string story;
  // Forty paragraphs, each with a blank line after it, make a document far taller than the panel.
  for (int i = 0; i < 40; ++i) story += "Paragraph " + std::to_string(i) + " of a long story about the game.\r\n\r\n";
  WriteFile(rig.mame + "history.dat", "$info=pacman,\r\n$bio\r\n" + story + "$end\r\n");
  rig.ctl->InfoAction(kInfoGameInformation)->trigger();
  EXPECT_EQ(rig.ctl->Caption(), "Mame's game information");
  EXPECT_EQ(rig.panel->PanelMode(), InfoPanel::kTextMode);
  EXPECT_TRUE(rig.ctl->InfoAction(kInfoGameInformation)->isChecked());
  QScrollBar* bar = rig.panel->InfoScrollBar();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(bar->isEnabled());
  // The bar scrolls by block, one step a line, so its range ends at the last block.
  EXPECT_EQ(bar->maximum(), rig.panel->Text().Document().blockCount() - 1);
  EXPECT_EQ(bar->pageStep(), 10);

  const QRect inside = rig.panel->TextRect();
  // Text keeps 12 pixels from each side, leaves room for the scroll bar on the right, and starts 8
  // pixels down.
  EXPECT_EQ(inside, QRect(12, 8, 256 - 24 - bar->width(), 264 - 10));
  // Every pixel outside the text rectangle must keep the panel colour, whatever line drawing
  // starts from.
  auto outsideUntouched = [&] {
    const QImage layer = rig.panel->TextLayer().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < layer.height(); ++y)
      for (int x = 0; x < layer.width(); ++x)
        if (!inside.contains(x, y) && layer.pixelColor(x, y) != kPanelColour) return false;
    return true;
  };
  const QImage top = rig.panel->TextLayer();
  EXPECT_TRUE(outsideUntouched());
  EXPECT_NE(ChangedArea(top), QRect());

  // Moving the bar redraws the layer from that block, so the image changes.
  bar->setValue(30);  // the scroll bar draws from its line
  EXPECT_EQ(bar->value(), 30);
  EXPECT_NE(rig.panel->TextLayer(), top);
  EXPECT_TRUE(outsideUntouched());
  rig.ctl->DrawInfoDocument(0);
  EXPECT_EQ(rig.panel->TextLayer(), top);
  EXPECT_EQ(bar->value(), 0);

  // A document that fits leaves the scroll bar disabled; a new game rebuilds it in text mode.
  WriteSetting("Info Display", "Show History", "0");
  WriteSetting("Info Display", "Show Notes", "0");
  rig.Select(1);
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_TRUE(rig.panel->Text().PlainText().starts_with("Game galaxian"));
}

TEST(InfoPanelText, TitleOnlyAndOutsideTextStaysText) {
  InfoPanelRig rig;
  for (const char* key : {"Show Names and Stats", "Show History", "Show Notes"}) WriteSetting("Info Display", key, "0");
  // Braces and backslash words in the description must come out as literal text, not as markup.
  rig.games[0].description = "Pac {Man} \\par C:\\Games";
  rig.ctl->InfoAction(kInfoGameInformation)->trigger();
  const QTextDocument& doc = rig.panel->Text().Document();
  // With all three sections off only the title is left: one centred, bold block.
  EXPECT_EQ(doc.blockCount(), 1);
  EXPECT_EQ(doc.toPlainText(), "Pac {Man} \\par C:\\Games");
  EXPECT_EQ(doc.begin().blockFormat().alignment(), Qt::AlignHCenter);
  EXPECT_TRUE(doc.begin().begin().fragment().charFormat().font().bold());
}

TEST(InfoPanelText, LocationLineOnlyForSetsOutsideMamesFolder) {
  InfoPanelRig rig;
  // A set inside MAME's own folder gets no location line; one outside does.
  rig.games[0].locationFolder = rig.mame + "pacman.zip";
  rig.games[1].locationFolder = "/data/Roms/galaxian.zip";
  rig.ctl->InfoAction(kInfoGameInformation)->trigger();
  EXPECT_EQ(rig.panel->Text().PlainText().find("Location"), std::string::npos);
  rig.Select(1);
  // The text is lowercased so the search does not depend on the case of the path.
  const std::string text = ToLowerAscii(rig.panel->Text().PlainText());
  EXPECT_NE(text.find("location\t\t/data/roms/galaxian.zip\r\n"), std::string::npos) << text;
}

TEST(InfoPanelText, ZoomWritesTempTxtAndOpensIt) {
  InfoPanelRig rig;
  rig.ctl->InfoAction(kInfoGameInformation)->trigger();
  ASSERT_TRUE(rig.panel->ZoomButton()->isVisible());
  QTest::mouseClick(rig.panel->ZoomButton(), Qt::LeftButton);
  ASSERT_EQ(rig.opened.size(), 1u);
  EXPECT_EQ(rig.opened[0], rig.home / "Temp.txt");
  // The file holds the document's plain text with one line break added at the end.
  EXPECT_EQ(ReadFile(rig.home / "Temp.txt"), rig.panel->Text().PlainText() + "\r\n");
  // The Folder line pads the rom name with spaces after two tabs.
  EXPECT_NE(ReadFile(rig.home / "Temp.txt").find("Folder\t\tpacman      \r\n"), std::string::npos);
}

TEST(InfoPanelQueries, OutputInTheTextLayerUnderItsCaption) {
  InfoPanelRig rig;
  // A fixture shell script is copied over the mame file and made executable for its owner, so
  // queries run it and show its output.
  std::filesystem::copy_file(std::string(TESSARON_FIXTURES) + "/fakemame-launch-classic.sh", rig.mame + "mame",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(rig.mame + "mame", std::filesystem::perms::owner_all);
  struct Row {
    int item;
    const char* caption;
    const char* text;
  } rows[] = {
      {kListRoms, "Required Roms", "This is the list of the ROM files required for driver \"pacman\".\r\n"},
      {kListSamples, "Required Samples", "No samples required."},
      {kVerifyRoms, "Rom Verification", "romset pacman is good\r\n"},
      {kVerifySamples, "Sample Verification", "sampleset pacman is good\r\n"},
  };
  for (const Row& r : rows) {
    // Each query puts the panel in text mode under its own caption and marks the query output as
    // shown.
    rig.ctl->QueryAction(r.item)->trigger();
    EXPECT_EQ(rig.ctl->Caption(), r.caption);
    EXPECT_EQ(rig.panel->PanelMode(), InfoPanel::kTextMode);
    EXPECT_EQ(rig.panel->Text().PlainText(), r.text);
    EXPECT_TRUE(rig.ctl->QueryState().queryOutputShown);
  }
  // No archive: the panel stays cleared under "Rom verify" and the ticker says why.
  rig.games[0].inArchive = true;  // the item is enabled only for a set found in an archive
  emit rig.menu->aboutToShow();
  // The game has no location, so no archive is found: the panel is cleared and the ticker gives
  // the reason.
  rig.ctl->QueryAction(kTestZip)->trigger();
  EXPECT_EQ(rig.ctl->Caption(), "Rom verify");
  EXPECT_EQ(rig.panel->Text().PlainText(), "");
  EXPECT_EQ(rig.ticker, (std::vector<QString>{"Can't find the archive!"}));
  rig.games[0].locationFolder = rig.mame;  // a folder is no zip
  rig.ctl->QueryAction(kTestZip)->trigger();
  EXPECT_EQ(rig.ctl->Caption(), "Rom verify");
  EXPECT_EQ(rig.panel->Text().PlainText(), "Archive is not a zip file!\r\n\r\n");

  // A new game brings its document back; so does the info menu.
  rig.Select(1);
  EXPECT_FALSE(rig.ctl->QueryState().queryOutputShown);
  EXPECT_EQ(rig.ctl->Caption(), "Mame's game information");
  rig.ctl->QueryAction(kListRoms)->trigger();
  // The Screenshot item also leaves query output, returns to picture mode and hides the text
  // scroll bar.
  rig.ctl->InfoAction(kInfoScreenshot)->trigger();
  EXPECT_FALSE(rig.ctl->QueryState().queryOutputShown);
  EXPECT_EQ(rig.panel->PanelMode(), InfoPanel::kPictureMode);
  EXPECT_FALSE(rig.panel->InfoScrollBar()->isVisible());
  EXPECT_EQ(rig.ctl->Caption(), "Screenshot");
  // A double click on the mini screenshot is the menu's Screenshot.
  rig.ctl->QueryAction(kListRoms)->trigger();
  ASSERT_TRUE(rig.ctl->QueryState().queryOutputShown);
  // A double click on the mini screenshot does what the Screenshot item does.
  QTest::mouseDClick(rig.mini, Qt::LeftButton);
  EXPECT_FALSE(rig.ctl->QueryState().queryOutputShown);
  EXPECT_EQ(rig.panel->PanelMode(), InfoPanel::kPictureMode);
  EXPECT_EQ(rig.ctl->Caption(), "Screenshot");
  EXPECT_TRUE(rig.ctl->InfoAction(kInfoScreenshot)->isChecked());
}

// MAME's listing of a game's ROMs keeps its columns: one row a line in a fixed-width font, the
// part wider than the panel reached with a scroll bar along the bottom.
TEST(InfoPanelQueries, ARomListingIsNotWrappedAndScrollsSideways) {
  InfoPanelRig rig;
  // The script prints a header line, a column heading and six rom rows, each longer than the panel
  // is wide.
  WriteFile(rig.mame + "mame",
            "#!/bin/sh\n"
            "echo 'ROMs required for driver \"pacman\".'\n"
            "echo 'Name                                   Size Checksum'\n"
            "for r in 6e 6f 6h 6j 5e 5f; do\n"
            "  echo \"pacman.$r                              4096 CRC(c1e6ab10) "
            "SHA1(e87e059c5be45753f7e9f33dff851f16d6751181)\"\n"
            "done\n");
  std::filesystem::permissions(rig.mame + "mame", std::filesystem::perms::owner_all);
  rig.ctl->QueryAction(kListRoms)->trigger();
  const QTextDocument& doc = rig.panel->Text().Document();
  // The document has eight lines, plus the empty block after the last line break.
  ASSERT_EQ(doc.blockCount(), 9);  // eight lines and the empty one after the last line break
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // Asking for the bounding rectangle lays the block out, so its line count is set before it is
    // read.
    doc.documentLayout()->blockBoundingRect(b);
    EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
  }
  EXPECT_TRUE(QFontInfo(doc.defaultFont()).fixedPitch());

  QScrollBar* sideways = rig.panel->SidewaysScrollBar();
  ASSERT_TRUE(sideways->isVisible());
  EXPECT_GT(sideways->maximum(), 0);
  // The text area ends above the sideways bar, so the bar covers no text.
  EXPECT_LT(rig.panel->TextRect().bottom(), sideways->y());
  const QImage start = rig.panel->TextLayer();
  // A click near the right end of the bar scrolls right, and the text layer is redrawn from the
  // new offset.
  QTest::mouseClick(sideways, Qt::LeftButton, {}, QPoint(sideways->width() - 4, sideways->height() / 2));
  EXPECT_GT(sideways->value(), 0);
  EXPECT_NE(rig.panel->TextLayer(), start);

  // The game's own document wraps again, and has no sideways bar.
  rig.ctl->InfoAction(kInfoGameInformation)->trigger();
  EXPECT_FALSE(sideways->isVisible());
}

TEST(InfoPanelMenus, EnablingRulesAndFavoritesMarks) {
  InfoPanelRig rig;
  // Set 30 has a name in the settings; set 3 has none, so its item falls back to Set 3.
  WriteSetting("Favorite Set Names", "30", "Shooters");
  // An unavailable game outside any archive leaves only the first two query items enabled.
  rig.games[0].available = false;
  rig.games[0].inArchive = false;
  emit rig.menu->aboutToShow();
  for (int i = 0; i < kQueryItems; ++i) EXPECT_EQ(rig.ctl->QueryAction(i)->isEnabled(), i < 2) << i;
  EXPECT_EQ(rig.ctl->FavoriteAction(30)->text(), "Shooters");
  EXPECT_EQ(rig.ctl->FavoriteAction(3)->text(), "Set 3");
  rig.games[0].available = rig.games[0].inArchive = true;
  emit rig.menu->aboutToShow();
  for (int i = 0; i < kQueryItems; ++i) EXPECT_TRUE(rig.ctl->QueryAction(i)->isEnabled()) << i;

  rig.ctl->FavoriteAction(30)->trigger();
  EXPECT_TRUE(rig.ctl->FavoriteAction(30)->isChecked());
  // Set n is stored as bit n, so set 30 is 1 << 30 = 1073741824.
  EXPECT_EQ(rig.settings.Get(rig.games[0].romName)->favoriteSets, 1073741824u);
  // The check marks follow the selected game's own stored sets.
  rig.Select(1);
  EXPECT_FALSE(rig.ctl->FavoriteAction(30)->isChecked());
  rig.Select(0);
  EXPECT_TRUE(rig.ctl->FavoriteAction(30)->isChecked());
  rig.ctl->FavoriteAction(30)->trigger();
  EXPECT_FALSE(rig.ctl->FavoriteAction(30)->isChecked());

  // The menu's own items come before the ones the window put there.
  const QList<QAction*> actions = rig.menu->actions();
  ASSERT_EQ(actions.size(), 7);
  const char* order[] = {"&Screenshot", "&Flyer", "Mame's game &information", "&Required roms",
                         "Add to &Favorites", "&Delete", "Password protected..."};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(actions[i]->text(), order[i]);
}

TEST(InfoPanelMenus, DeferredFormOpensAfterTheMenuAndIsUnloaded) {
  InfoPanelRig rig;
  // QPointer turns null once the dialog is deleted, which is how the test sees it unloaded.
  QPointer<QDialog> dialog = new QDialog;
  // The timer accepts the dialog 200 ms after start, closing it once it has been shown.
  QTimer::singleShot(200, dialog.data(), &QDialog::accept);
  // The controller takes ownership, starts its 50 ms timer and shows nothing until that timer
  // fires.
  rig.ctl->ShowFormDeferred(std::unique_ptr<QWidget>(dialog.data()));
  EXPECT_TRUE(rig.ctl->FormTimer().isActive());
  EXPECT_EQ(rig.ctl->FormTimer().interval(), 50);
  EXPECT_FALSE(dialog->isVisible());
  // Waits up to about three seconds for the dialog to be shown, closed and deleted.
  for (int i = 0; i < 300 && dialog; ++i) QTest::qWait(10);
  EXPECT_TRUE(dialog.isNull());
  EXPECT_FALSE(rig.ctl->FormTimer().isActive());
}

TEST(InfoPanelMenus, DeleteItemsReportInTheTicker) {
  InfoPanelRig rig;
  // Without the executable, directories are read from mame.cfg, which sends cfg files to the cfg
  // folder.
  std::filesystem::remove(rig.mame + "mame");  // a DOS-era MAME, not asked for -showconfig
  WriteFile(rig.mame + "mame.cfg", "[directory]\r\ncfg=cfg\r\n");
  WriteFile(rig.mame + "cfg/pacman.cfg", "x");
  // The Yes answer confirms the deletion prompt.
  rig.prompts.answers = {MsgAnswer::Yes};
  rig.ctl->DeleteAction(0)->trigger();
  EXPECT_FALSE(std::filesystem::exists(rig.mame + "cfg/pacman.cfg"));
  ASSERT_EQ(rig.ticker.size(), 1u);
  EXPECT_TRUE(rig.ticker[0].endsWith("cfg/pacman.cfg was deleted!"));
  // Item 3 finds no file for pacman, so the ticker only says there was nothing to delete.
  rig.ctl->DeleteAction(3)->trigger();
  EXPECT_EQ(rig.ticker.back(), "No file to delete!");
  EXPECT_EQ(rig.ctl->DeleteAction(1)->text(), "Delete &high scores");
}

TEST(InfoPanelSkin, PlaceholderPictureAndSkinPictures) {
  // The placeholder's top and left edges are light grey, its bottom and right edges darker, and
  // its inside black.
  const QImage p = MakePlaceholderPicture("No screenshot!", 96, 72);
  ASSERT_EQ(p.size(), QSize(96, 72));
  EXPECT_EQ(p.pixelColor(0, 40), QColor(0xB0, 0xB0, 0xB0));
  EXPECT_EQ(p.pixelColor(50, 0), QColor(0xB0, 0xB0, 0xB0));
  EXPECT_EQ(p.pixelColor(95, 40), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(p.pixelColor(50, 71), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(p.pixelColor(5, 5), QColor(Qt::black));
  // The bounding box of all non-black inner pixels is the text, which must sit near the centre.
  QRect text;
  for (int y = 1; y < 71; ++y)
    for (int x = 1; x < 95; ++x)
      if (p.pixelColor(x, y) != QColor(Qt::black)) text |= QRect(x, y, 1, 1);
  EXPECT_NEAR(text.center().x(), 48, 2);
  EXPECT_NEAR(text.center().y(), 36, 3);

  // A skin's own picture stands in when it names one that exists.
  InfoPanelRig rig("[Images]\r\nNo screenshot=none.png\r\n[Alpha blending]\r\nNo Screenshot level=-1\r\n");
  SolidPicture(rig.home / "Bitmaps/test/none.png", 20, 10, Qt::cyan);
  rig.Skin();
  rig.Select(0);
  EXPECT_EQ(rig.ctl->HeldPicture().pixelColor(3, 3), QColor(Qt::cyan));
  EXPECT_EQ(rig.Centre(), QColor(Qt::cyan));
}

}  // namespace
}  // namespace tessaron

// The status strip's description is cut where the two-off, five-off loop stopped, for every
// space down to none, and a 65,000-character one is measured a few times on short text only.
TEST(InfoPanel, StatusDescriptionCutsLikeTheLoopInAFewMeasurements) {
  // Six pixels a character, so widths are easy to trace by hand.
  auto width = [](const QString& s) { return static_cast<int>(s.size()) * 6; };
  // Reference loop: when the text does not fit, drop two characters and add "...", then repeatedly
  // drop five and add three, a net loss of two a step, until the text fits or only "..." is left.
  // For example, "P" in 5 pixels gives "...".
  auto loop = [&](const QString& text, int space) {
    if (width(text) <= space) return text;
    QString t = text.left(std::max<qsizetype>(0, text.size() - 2)) + "...";
    do {
      t = t.left(std::max<qsizetype>(0, t.size() - 5)) + "...";
    } while (width(t) >= space && t.size() > 3);
    return t;
  };
  // Spaces from -3 through 500 cover negative and zero room as well as room for the whole text.
  for (const QString text : {QString(), QString("P"), QString("Pac-Man (Midway)"), QString(77, 'x')})
    for (int space = -3; space <= 500; ++space)
      ASSERT_EQ(tessaron::CutStatusDescription(text, space, width), loop(text, space)) << text.size() << " " << space;

  int calls = 0;
  qsizetype longest = 0;
  // The callback counts its calls and the longest string it was given.
  const QString cut = tessaron::CutStatusDescription(QString(65000, 'w'), 300, [&](const QString& s) {
    ++calls;
    longest = std::max(longest, s.size());
    return width(s);
  });
  // Trace: each step leaves two fewer w's, so the loop stops at the first length under 50
  // characters, 46 w's and "..." making 49.
  EXPECT_EQ(cut, QString(46, 'w') + "...");  // 49 x 6 = 294 px < 300
  // Few calls and short measured strings show the cut is found without stepping two characters at
  // a time or measuring the full 65,000.
  EXPECT_LT(calls, 20);
  EXPECT_LT(longest, 2000);
}
