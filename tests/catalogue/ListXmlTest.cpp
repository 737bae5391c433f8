/*
 * Tests ListXmlConverter, which is fed MAME's XML listing in pieces. InfoText gives one "game (
 * name … romof … )" entry per clone. Facts or TakeFacts give a ListedMachine for every machine
 * element. The tests tie Complete to the closing mame tag having arrived. Also covers entity
 * decoding, numbers held at their limits, and how MachineFactsTable reports status and orientation
 * from those facts.
 */
#include "catalogue/ListXml.h"

#include <string>

#include "support/TestSupport.h"

namespace tessaron {
namespace {

// The listing mixes single and double quotes, blanks around '=', attributes over several lines, a
// self-closing machine, entities in text and attributes, and a "machines" tag that only begins
// like "machine".
const std::string kXml =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ELEMENT mame (machine+)>\n"
    "\t<!ATTLIST machine name CDATA #REQUIRED>\n\t<!ATTLIST machine romof CDATA #IMPLIED>\n]>\n\n"
    "<mame build=\"0.251\" debug=\"no\" mameconfig=\"10\">\n"
    "\t<machine name=\"puckman\" sourcefile=\"namco/pacman.cpp\">\n\t\t<description>PuckMan</description>\n"
    "\t\t<rom name=\"pm1.6e\" size=\"2048\"/>\n\t</machine>\n"
    "\t<machine name=\"pacman\" sourcefile=\"namco/pacman.cpp\" cloneof=\"puckman\" romof=\"puckman\">\n"
    "\t\t<description>Pac-Man &lt;Midway&gt;</description>\n\t\t<year>1980</year>\n"
    "\t\t<manufacturer>Namco (Midway license) &amp; co</manufacturer>\n"
    "\t\t<rom name=\"pacman.6e\" size=\"4096\" crc=\"c1e6ab10\" sha1=\"e87e\" region=\"maincpu\"/>\n"
    "\t\t<rom name=\"missing.1\" size=\"32\" status=\"nodump\"/>\n"
    // Tags nothing is read from, some alike in their first letters to ones that are.
    "\t\t<device_ref name=\"z80\"/>\n\t\t<disk name=\"d\" sha1=\"00\"/>\n\t\t<romset name=\"r\"/>\n"
    "\t\t<dipswitch name=\"Lives\" tag=\"DSW\" mask=\"3\">\n\t\t\t<diplocation name=\"SW1\" number=\"1\"/>\n"
    "\t\t\t<dipvalue name=\"3 &gt; 2\" value=\"0\" default=\"yes\"/>\n\t\t</dipswitch>\n"
    "\t\t<port tag=\":IN0\">\n\t\t\t<analog mask=\"1\"/>\n\t\t</port>\n\t\t<machinery name=\"no\"/>\n"
    "\t\t<display tag=\"screen\" type=\"raster\" rotate=\"90\" width=\"288\"/>\n"
    "\t\t<display tag=\"second\" type=\"raster\" rotate=\"0\"/>\n"
    "\t\t<input players=\"2\" coins=\"2\">\n\t\t\t<control type=\"joy\"/>\n\t\t</input>\n"
    "\t\t<driver status=\"imperfect\" emulation=\"good\" savestate=\"unsupported\"/>\n"
    "\t\t<feature type=\"sound\" status=\"imperfect\"/>\n\t\t<feature type=\"graphics\" status=\"unemulated\"/>\n"
    "\t\t<feature type=\"palette\" overall=\"imperfect\"/>\n\t\t<feature type=\"camera\"/>\n"
    "\t</machine>\n"
    "\t<machine romof='neogeo' sampleof=\"x\" name='mslug' ismechanical=\"yes\">\n\t</machine>\n"
    "\t<machine\n\t\tname = \"a&amp;b\"\n\t\tdescription=\"quote > inside\" cloneof=\"p&#38;q&#x21;\"/>\n"
    "\t<machine name=\"z80\" sourcefile=\"devices/cpu/z80/z80.cpp\" isdevice=\"yes\" runnable=\"no\">\n"
    "\t\t<description>Zilog Z80</description>\n\t</machine>\n"
    "\t<machines name=\"notamachine\" romof=\"nothing\"/>\n"
    "\t<machine name=\"neogeo\" isbios=\"yes\">\n\t</machine>\n"
    "</mame>\n";

// Only clones name a set whose archive holds them; mslug's romof is its BIOS, which does not.
const std::string kExpected =
    "game (\r\n\tname pacman\r\n\tromof puckman\r\n)\r\n"
    "game (\r\n\tname a&b\r\n\tromof p&q!\r\n)\r\n";

TEST(ListXml, NamesTheParentOfEveryClone) {
  ListXmlConverter c;
  c.Feed(kXml);
  EXPECT_EQ(c.InfoText(), kExpected);
  // Six machine elements: puckman, pacman, mslug, a&b, z80 and neogeo. The "machines" element does
  // not count.
  EXPECT_EQ(c.Machines(), 6);
  EXPECT_TRUE(c.Complete());
}

TEST(ListXml, KeepsTheFactsOfEveryMachine) {
  ListXmlConverter c;
  c.Feed(kXml);
  const auto& facts = c.Facts();
  ASSERT_EQ(facts.size(), 6u);
  // Facts follow listing order, so index 1 is pacman.
  const ListedMachine& pacman = facts[1];
  EXPECT_EQ(pacman.name, "pacman");
  EXPECT_EQ(pacman.year, "1980");
  EXPECT_EQ(pacman.manufacturer, "Namco (Midway license) & co");
  EXPECT_EQ(pacman.sourceFile, "namco/pacman.cpp");
  EXPECT_EQ(pacman.cloneOf, "puckman");
  EXPECT_EQ(pacman.romOf, "puckman");
  EXPECT_EQ(pacman.status, DriverStatus::kImperfect);
  EXPECT_EQ(pacman.emulation, DriverStatus::kGood);
  EXPECT_EQ(pacman.saveState, SaveStateSupport::kUnsupported);
  // Features whose status or overall is imperfect or unemulated are kept in listing order. camera
  // has neither, so it is left out.
  EXPECT_EQ(pacman.imperfectFeatures, (std::vector<std::string>{"sound", "graphics", "palette"}));
  EXPECT_EQ(pacman.players, 2);
  EXPECT_EQ(pacman.rotation, 90);  // the first screen decides
  ASSERT_EQ(pacman.roms.size(), 2u);
  EXPECT_EQ(pacman.roms[0].name, "pacman.6e");
  EXPECT_EQ(pacman.roms[0].size, 4096u);
  EXPECT_EQ(pacman.roms[0].crc, 0xc1e6ab10u);
  // The nodump rom has no crc attribute, so its crc stays empty.
  EXPECT_EQ(pacman.roms[1].crc, std::nullopt);

  EXPECT_EQ(facts[0].rotation, -1);  // puckman here has no screen
  EXPECT_TRUE(facts[2].isMechanical);
  EXPECT_EQ(facts[2].romOf, "neogeo");
  EXPECT_EQ(facts[3].name, "a&b");
  // runnable="no" is read as false, and a device is not a BIOS.
  EXPECT_TRUE(facts[4].isBios == false && facts[4].isDevice && !facts[4].runnable);
  EXPECT_TRUE(facts[5].isBios);

  // As the table keeps and tells them.
  const std::string device = facts[4].name;
  MachineFactsTable table;
  table.Assign(c.TakeFacts());
  // Status text is "Imperfect: " followed by the kept features joined with ", ".
  EXPECT_EQ(StatusText(*table.Find("pacman")), "Imperfect: sound, graphics, palette");
  // A rotation of 90 reads as vertical.
  EXPECT_EQ(OrientationText(*table.Find("pacman")), "Vertical");
  EXPECT_TRUE(table.Find("pacman")->IsGame());
  // With no screen (rotation -1) and no driver element, both texts are empty.
  EXPECT_EQ(OrientationText(*table.Find("puckman")), "");
  EXPECT_EQ(StatusText(*table.Find("puckman")), "");
  EXPECT_FALSE(table.Find(device)->IsGame());
}

// MAME's output arrives in pieces that may end anywhere, even inside a tag or an entity.
TEST(ListXml, GivesTheSameResultHoweverTheStreamIsCut) {
  // A piece size of 1 puts a cut at every byte. For the larger sizes, the offsets move where each
  // cut lands.
  for (size_t piece : {1, 2, 3, 7, 64}) {
    for (size_t offset = 0; offset < piece; ++offset) {
      ListXmlConverter c;
      c.Feed(kXml.substr(0, offset));
      for (size_t pos = offset; pos < kXml.size(); pos += piece) c.Feed(kXml.substr(pos, piece));
      ASSERT_EQ(c.InfoText(), kExpected) << piece << " " << offset;
      ASSERT_TRUE(c.Complete());
      ASSERT_EQ(c.Facts().size(), 6u);
      ASSERT_EQ(c.Facts()[1].manufacturer, "Namco (Midway license) & co") << piece << " " << offset;
      ASSERT_EQ(c.Facts()[1].roms.size(), 2u);
    }
  }
}

TEST(ListXml, AListingThatStopsHalfWayIsNotComplete) {
  ListXmlConverter c;
  // Dropping the last nine bytes removes "\n</mame>\n", so the closing tag never comes.
  c.Feed(kXml.substr(0, kXml.size() - 9));
  EXPECT_FALSE(c.Complete());
  ListXmlConverter garbage;
  // Text and a machine tag that never closes give neither an entry nor a complete listing.
  garbage.Feed("Error: unknown option: -listxml\n<<<>>><machine name=\"x\" romof=\"y\"");
  EXPECT_FALSE(garbage.Complete());
  EXPECT_EQ(garbage.InfoText(), "");
}

TEST(ListXml, AnUnendingTagIsDroppedInsteadOfHeld) {
  ListXmlConverter c;
  c.Feed("<machine name=\"x\" romof=\"y");
  // 40 pieces of 4096 bytes, 163,840 bytes in all, inside one unclosed attribute.
  for (int i = 0; i < 40; ++i) c.Feed(std::string(4096, 'z'));
  c.Feed("\"><machine name=\"a\" cloneof=\"b\"></mame>");
  // Machine x never appears, while the machine after the dropped tag is read as usual.
  EXPECT_EQ(c.InfoText(), "game (\r\n\tname a\r\n\tromof b\r\n)\r\n");
  EXPECT_TRUE(c.Complete());
}

TEST(ListXml, DecodesEntities) {
  // Named entities and decimal or hex character references become UTF-8, e.g. &#233; becomes the
  // two bytes C3 A9.
  EXPECT_EQ(DecodeXmlEntities("Tom &amp; Jerry &quot;&apos;&lt;&gt; &#233;&#x263A;"), "Tom & Jerry \"'<> \xC3\xA9\xE2\x98\xBA");
  // Unknown names, bad hex digits and a lone '&' are left as they stand.
  EXPECT_EQ(DecodeXmlEntities("a & b &unknown; &#xZZ; &"), "a & b &unknown; &#xZZ; &");
}

// Real listings hold ROMs of hundreds of megabytes; sizes and counts beyond their limits are cut
// to the limit, never wrapped around.
TEST(ListXml, LargeNumbersStopAtTheirLimit) {
  ListXmlConverter c;
  c.Feed("<mame>\n<machine name=\"big\">\n"
         "\t\t<rom name=\"a\" size=\"221459251\" crc=\"00000001\"/>\n"
         "\t\t<rom name=\"b\" size=\"2214592510\" crc=\"00000002\"/>\n"
         "\t\t<rom name=\"c\" size=\"99999999999999999999\" crc=\"00000003\"/>\n"
         "\t\t<input players=\"4000000000\"/>\n"
         "\t</machine>\n</mame>\n");
  ASSERT_EQ(c.Facts().size(), 1u);
  const ListedMachine& big = c.Facts()[0];
  ASSERT_EQ(big.roms.size(), 3u);
  EXPECT_EQ(big.roms[0].size, 221459251u);
  // 2214592510 is beyond 0x7FFFFFFF (2147483647), so it is held at that value. The 20-digit size
  // likewise, instead of wrapping.
  EXPECT_EQ(big.roms[1].size, 0x7FFFFFFFu);
  EXPECT_EQ(big.roms[2].size, 0x7FFFFFFFu);
  // A players count beyond a byte is held at 255.
  EXPECT_EQ(big.players, 255);
}

}  // namespace
}  // namespace tessaron
