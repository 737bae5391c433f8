#include "catalogue/ListXml.h"

#include <string>

#include "support/TestSupport.h"

namespace tessaron {
namespace {

const std::string kXml =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ELEMENT mame (machine+)>\n"
    "\t<!ATTLIST machine name CDATA #REQUIRED>\n\t<!ATTLIST machine romof CDATA #IMPLIED>\n]>\n\n"
    "<mame build=\"0.251\" debug=\"no\" mameconfig=\"10\">\n"
    "\t<machine name=\"puckman\" sourcefile=\"namco/pacman.cpp\">\n\t\t<description>PuckMan</description>\n"
    "\t\t<rom name=\"pm1.6e\" size=\"2048\"/>\n\t</machine>\n"
    "\t<machine name=\"pacman\" sourcefile=\"namco/pacman.cpp\" cloneof=\"puckman\" romof=\"puckman\">\n"
    "\t\t<description>Pac-Man &lt;Midway&gt;</description>\n\t</machine>\n"
    "\t<machine romof='neogeo' sampleof=\"x\" name='mslug'>\n\t</machine>\n"
    "\t<machine\n\t\tname = \"a&amp;b\"\n\t\tdescription=\"quote > inside\" romof=\"p&#38;q&#x21;\"/>\n"
    "\t<machines name=\"notamachine\" romof=\"nothing\"/>\n"
    "\t<machine name=\"neogeo\" isbios=\"yes\">\n\t</machine>\n"
    "</mame>\n";

const std::string kExpected =
    "game (\r\n\tname pacman\r\n\tromof puckman\r\n)\r\n"
    "game (\r\n\tname mslug\r\n\tromof neogeo\r\n)\r\n"
    "game (\r\n\tname a&b\r\n\tromof p&q!\r\n)\r\n";

TEST(ListXml, KeepsNameAndRomofOfEveryMachineThatHasOne) {
  ListXmlConverter c;
  c.Feed(kXml);
  EXPECT_EQ(c.InfoText(), kExpected);
  EXPECT_EQ(c.Machines(), 5);
  EXPECT_TRUE(c.Complete());
}

// MAME's output arrives in pieces that may end anywhere, even inside a tag or an entity.
TEST(ListXml, GivesTheSameResultHoweverTheStreamIsCut) {
  for (size_t piece : {1, 2, 3, 7, 64}) {
    for (size_t offset = 0; offset < piece; ++offset) {
      ListXmlConverter c;
      c.Feed(kXml.substr(0, offset));
      for (size_t pos = offset; pos < kXml.size(); pos += piece) c.Feed(kXml.substr(pos, piece));
      ASSERT_EQ(c.InfoText(), kExpected) << piece << " " << offset;
      ASSERT_TRUE(c.Complete());
    }
  }
}

TEST(ListXml, AListingThatStopsHalfWayIsNotComplete) {
  ListXmlConverter c;
  c.Feed(kXml.substr(0, kXml.size() - 9));
  EXPECT_FALSE(c.Complete());
  ListXmlConverter garbage;
  garbage.Feed("Error: unknown option: -listxml\n<<<>>><machine name=\"x\" romof=\"y\"");
  EXPECT_FALSE(garbage.Complete());
  EXPECT_EQ(garbage.InfoText(), "");
}

TEST(ListXml, AnUnendingTagIsDroppedInsteadOfHeld) {
  ListXmlConverter c;
  c.Feed("<machine name=\"x\" romof=\"y");
  for (int i = 0; i < 40; ++i) c.Feed(std::string(4096, 'z'));
  c.Feed("\"><machine name=\"a\" romof=\"b\"></mame>");
  EXPECT_EQ(c.InfoText(), "game (\r\n\tname a\r\n\tromof b\r\n)\r\n");
  EXPECT_TRUE(c.Complete());
}

TEST(ListXml, DecodesEntities) {
  EXPECT_EQ(DecodeXmlEntities("Tom &amp; Jerry &quot;&apos;&lt;&gt; &#233;&#x263A;"), "Tom & Jerry \"'<> \xC3\xA9\xE2\x98\xBA");
  EXPECT_EQ(DecodeXmlEntities("a & b &unknown; &#xZZ; &"), "a & b &unknown; &#xZZ; &");
}

}  // namespace
}  // namespace tessaron
