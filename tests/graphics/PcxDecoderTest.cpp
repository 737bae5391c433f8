#include "graphics/PcxDecoder.h"

#include <gtest/gtest.h>

#include <random>

#include "GraphicsTestSupport.h"
#include "graphics/Bitmap.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

constexpr const char* kSorry = "Sorry, can't load that pcx file!";
constexpr const char* kNoPalette = "The PCX that was passed didn't have a 256 colour palette! Can't read it!";

uint8_t TestIndex(int x, int y) { return static_cast<uint8_t>((x * 3 + y * 7) & 0xFF); }

// A 256-colour file built from raw encoded bytes, for the run tests.
std::string Raw256(int width, int height, const std::string& data) {
  return PcxHeader({8, 1, 0, 0, width - 1, height - 1, width}) + data + PcxPalette(TestPaletteColour);
}

std::vector<int> Indexes(const QImage& img, int y) {
  std::vector<int> v;
  for (int x = 0; x < img.width(); ++x) v.push_back(img.pixelIndex(x, y));
  return v;
}

TEST(PcxReader, A256ColourFileShowsThePaletteColours) {
  TempDir dir;
  WriteFile(dir / "shot.pcx", Pcx256File(320, 240, 320, TestIndex));
  ScriptedPrompts prompts;
  const QImage img = LoadPcx(dir / "shot.pcx");
  ASSERT_EQ(img.size(), QSize(320, 240));
  for (const auto& [x, y] : {std::pair{0, 0}, {319, 0}, {17, 100}, {319, 239}, {200, 13}})
    EXPECT_EQ(PixelAt(img, x, y), TestPaletteColour(TestIndex(x, y))) << x << "," << y;
  EXPECT_TRUE(prompts.messages.empty());
  // The same file through the 256-colour reader directly, and with the path in other case.
  EXPECT_EQ(LoadPcx256(dir / "shot.pcx"), img);
  EXPECT_EQ(LoadPcx(dir / "SHOT.PCX"), img);
}

TEST(PcxReader, MessagesForWrongDepthAndMissingPalette) {
  ScriptedPrompts prompts;
  std::string noMarker = Pcx256File(32, 8, 32, TestIndex, 10);
  EXPECT_TRUE(DecodePcx(noMarker).isNull());
  std::string fourBits = Pcx256File(32, 8, 32, TestIndex);
  fourBits[3] = 4;
  EXPECT_TRUE(DecodePcx(fourBits).isNull());
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[0].text, kNoPalette);
  EXPECT_EQ(prompts.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(prompts.messages[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(prompts.messages[1].text, kSorry);
  EXPECT_EQ(prompts.messages[1].icon, MsgIcon::None);
  EXPECT_EQ(prompts.messages[1].title, "Tessaron");

  // Two, four or more planes: nothing, silently.
  for (int planes : {0, 2, 4, 200}) {
    std::string f = Pcx256File(32, 8, 32, TestIndex);
    f[65] = static_cast<char>(planes);
    EXPECT_TRUE(DecodePcx(f).isNull()) << planes;
  }
  EXPECT_EQ(prompts.messages.size(), 2u);
}

TEST(PcxReader, OddWidthWithAFillByteInBothReaders) {
  // 24-bit: the picture is as wide as the image; each plane's fill byte is ignored.
  const QImage truecolour = DecodePcx(Pcx24File(321, 5, 322, TestTrueColour));
  ASSERT_EQ(truecolour.size(), QSize(321, 5));
  for (const auto& [x, y] : {std::pair{0, 0}, {320, 0}, {320, 4}, {100, 3}})
    EXPECT_EQ(PixelAt(truecolour, x, y), TestTrueColour(x, y)) << x << "," << y;
  // 256 colours: the picture is as wide as a decoded scanline, fill column included.
  const QImage indexed = DecodePcx(Pcx256File(321, 5, 322, [](int x, int y) { return x == 321 ? 9 : TestIndex(x, y); }));
  ASSERT_EQ(indexed.size(), QSize(322, 5));
  EXPECT_EQ(PixelAt(indexed, 320, 4), TestPaletteColour(TestIndex(320, 4)));
  EXPECT_EQ(PixelAt(indexed, 321, 2), TestPaletteColour(9));
}

TEST(PcxReader, RunsRepeatTheirValueAndAZeroRunIsNothing) {
  // C5 07: five sevens. C0 09: nothing, both bytes used.
  const QImage img = DecodePcx(Raw256(8, 1, "\xC5\x07\xC0\x09\x01\x02\x03"));
  ASSERT_EQ(img.size(), QSize(8, 1));
  EXPECT_EQ(Indexes(img, 0), (std::vector<int>{7, 7, 7, 7, 7, 1, 2, 3}));
}

TEST(PcxReader, A256ColourRunStopsAtTheEndOfItsScanline) {
  // Six fives for a four-byte scanline: the row is filled and the next starts after the run.
  const QImage img = DecodePcx(Raw256(4, 2, std::string("\xC6\x05\x09\x08\x07\x06", 6)));
  ASSERT_EQ(img.size(), QSize(4, 2));
  EXPECT_EQ(Indexes(img, 0), (std::vector<int>{5, 5, 5, 5}));
  EXPECT_EQ(Indexes(img, 1), (std::vector<int>{9, 8, 7, 6}));
}

TEST(PcxReader, A24BitRunCrossesScanlines) {
  // Two pixels, two rows, three two-byte planes: eight tens fill row 0 and row 0's... red plane of row 1.
  const std::string f = PcxHeader({8, 3, 0, 0, 1, 1, 2}) + std::string("\xC8\x0A\x01\x02\x03\x04", 6);
  const QImage img = DecodePcx(f);
  ASSERT_EQ(img.size(), QSize(2, 2));
  EXPECT_EQ(PixelAt(img, 0, 0), (Rgb{10, 10, 10}));
  EXPECT_EQ(PixelAt(img, 1, 0), (Rgb{10, 10, 10}));
  EXPECT_EQ(PixelAt(img, 0, 1), (Rgb{10, 1, 3}));
  EXPECT_EQ(PixelAt(img, 1, 1), (Rgb{10, 2, 4}));
}

TEST(PcxReader, MissingDataReadsAsBlack) {
  std::string f = Pcx24File(16, 16, 16, [](int, int) { return Rgb{200, 150, 100}; });
  f.resize(128 + (f.size() - 128) / 2);
  const QImage img = DecodePcx(f);
  ASSERT_EQ(img.size(), QSize(16, 16));
  EXPECT_EQ(PixelAt(img, 0, 0), (Rgb{200, 150, 100}));
  EXPECT_EQ(PixelAt(img, 15, 15), (Rgb{0, 0, 0}));
  // A 256-colour file whose data stops short: the rest of the rows read index 0.
  const QImage short256 = DecodePcx(Raw256(4, 3, "\x01\x02"));
  ASSERT_EQ(short256.size(), QSize(4, 3));
  EXPECT_EQ(short256.pixelIndex(0, 0), 1);
  EXPECT_EQ(short256.pixelIndex(1, 0), 2);
}

TEST(PcxReader, BadFilesGiveNoPictureAndAllocateNothingLarge) {
  TempDir dir;
  ScriptedPrompts prompts;
  std::string huge = Pcx256File(8, 8, 8, TestIndex);
  huge.replace(4, 8, std::string(8, '\0'));
  huge[8] = huge[9] = huge[10] = huge[11] = '\xFF';  // 65535 x 65535 in the header
  std::string huge24 = huge;
  huge24[65] = 3;
  std::string max16 = Pcx24File(8, 8, 8, TestTrueColour);
  max16[8] = max16[10] = '\xFE';  // 32767 x 32767: more than any bitmap may hold
  max16[9] = max16[11] = '\x7F';
  max16[66] = '\xFF';
  max16[67] = '\x7F';
  std::string shortLines = Pcx24File(8, 8, 8, TestTrueColour);
  shortLines[66] = 4;  // bytes per line below the width
  std::string negativeLines = Pcx256File(8, 8, 8, TestIndex);
  negativeLines[67] = '\x80';
  std::string inverted = Pcx256File(8, 8, 8, TestIndex);
  inverted[4] = 20;  // Xmin past Xmax
  const std::pair<const char*, std::string> files[] = {
      {"empty.pcx", ""},           {"short.pcx", std::string("\x0A\x05\x01\x08", 4)},
      {"huge.pcx", huge},          {"huge24.pcx", huge24},
      {"max16.pcx", max16},        {"shortlines.pcx", shortLines},
      {"negative.pcx", negativeLines}, {"inverted.pcx", inverted},
      {"random.pcx", RandomBytes(5000, 7)},
  };
  for (const auto& [name, bytes] : files) {
    WriteFile(dir / name, bytes);
    EXPECT_TRUE(LoadPcx(dir / name).isNull()) << name;
    EXPECT_TRUE(LoadPcx24(dir / name).isNull()) << name;
  }
  EXPECT_TRUE(LoadPcx(dir / "missing.pcx").isNull());
  EXPECT_TRUE(LoadPcx(dir.Path()).isNull());  // a folder
  for (const auto& m : prompts.messages) EXPECT_TRUE(m.text == kSorry || m.text == kNoPalette) << m.text;
}

// Mutations of small valid files: flipped bytes, changed header fields, cut or lengthened data.
std::string Mutate(const std::string& seed, std::mt19937& rng) {
  std::string f = seed;
  const auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  switch (rng() % 4) {
    case 0:
      for (int i = 0, n = 1 + static_cast<int>(pick(8)); i < n; ++i) f[pick(f.size())] = static_cast<char>(rng());
      break;
    case 1: {
      static const size_t kFields[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 65, 66, 67};
      f[kFields[pick(12)]] = static_cast<char>(rng());
      break;
    }
    case 2: f.resize(pick(f.size() + 1)); break;
    default:
      for (int i = 0, n = static_cast<int>(pick(64)); i < n; ++i) f.insert(f.begin() + pick(f.size() + 1), static_cast<char>(rng()));
  }
  return f;
}

TEST(PcxReader, HundredThousandMutatedFilesDecodeWithinTheirLimits) {
  const std::string seeds[] = {Pcx256File(24, 18, 24, TestIndex), Pcx256File(17, 9, 18, TestIndex),
                               Pcx24File(21, 13, 22, TestTrueColour), Pcx24File(16, 16, 16, TestTrueColour)};
  std::mt19937 rng(20240601);
  int pictures = 0;
  for (int i = 0; i < 100000; ++i) {
    const QImage img = DecodePcx(Mutate(seeds[i % 4], rng));
    if (img.isNull()) continue;
    ++pictures;
    ASSERT_TRUE(BitmapSizeAllowed(img.width(), img.height())) << "file " << i;
  }
  // Both outcomes are exercised: many mutations keep a readable file, others are refused.
  EXPECT_GT(pictures, 20000);
  EXPECT_LT(pictures, 100000);
}

}  // namespace
}  // namespace tessaron::test
