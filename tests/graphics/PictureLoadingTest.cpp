/*
 * Checks picture file loading: LoadPictureFile picks a reader by the last three characters of the
 * name, and LoadWindowPicture looks in the skin folder, then Bitmaps, then Bitmaps/Original and
 * sizes the result to the window. Qt writes the PNG, BMP and JPEG test files into memory, while
 * TGA files and the oversized PNG, BMP and TGA headers are assembled byte by byte. ScriptedPrompts
 * collects messages so the tests can require that only the PCX reader speaks about a bad file.
 */
#include "graphics/PictureLoading.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cstdlib>

#include "GraphicsTestSupport.h"
#include "graphics/ImageFormats.h"
#include "graphics/PictureEffects.h"
#include "support/TestSupport.h"

namespace tessaron::test {
namespace {

// JPEG is lossy, so colours count as equal within 4 per channel.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4; }

void SavePicture(const std::string& path, const QImage& img, const char* format) {
  WriteFile(path, "");  // makes the folders
  // Quality 100 keeps the JPEG colours within Near's tolerance.
  ASSERT_TRUE(img.save(QString::fromStdString(path), format, 100)) << path;
}

std::string Bytes(const QImage& img, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, format);
  return data.toStdString();
}

// Bitwise CRC-32 with inverted start and end; 0u - (crc & 1u) is all ones when the low bit is set,
// so the polynomial is XORed in only then.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG stores its integers most significant byte first.
std::string BigEndian32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Qt reads TGA but does not write it: an uncompressed 24-bit file, top row first.
std::string Tga(const QImage& img) {
  std::string f(18, '\0');
  // Image type 2 is uncompressed true colour; width and height follow as 16-bit little-endian
  // values.
  f[2] = 2;
  f[12] = static_cast<char>(img.width() & 0xFF);
  f[13] = static_cast<char>(img.width() >> 8);
  f[14] = static_cast<char>(img.height() & 0xFF);
  f[15] = static_cast<char>(img.height() >> 8);
  f[16] = 24;
  // Descriptor bit 0x20 sets a top-left origin, matching the rows written top first.
  f[17] = 0x20;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgb c = PixelAt(img, x, y);
      // TGA pixels are stored blue, green, red.
      f += static_cast<char>(c.b);
      f += static_cast<char>(c.g);
      f += static_cast<char>(c.r);
    }
  return f;
}

// Headers that claim a 65535 x 65535 picture, followed by a little data.
std::string HugePng() {
  // Width and height 65535, bit depth 8, colour type 2, then three zero bytes; the CRC makes the
  // chunk consistent, so only the claimed size and the random data that follows are wrong.
  const std::string ihdr = "IHDR" + BigEndian32(65535) + BigEndian32(65535) + std::string("\x08\x02\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1A\n", 8) + BigEndian32(13) + ihdr + BigEndian32(Crc32(ihdr)) + RandomBytes(200, 3);
}

std::string HugeBmp() {
  // A 14-byte file header and a 40-byte information header; pixel data starts at 14 + 40 = 54.
  std::string h = "BM" + std::string(12, '\0') + std::string(40, '\0');
  h[10] = 54;
  h[14] = 40;
  // The low 16 bits of width and height set to 65535; one plane, 24 bits per pixel.
  h[18] = h[19] = h[22] = h[23] = '\xFF';
  h[26] = 1;
  h[28] = 24;
  return h + RandomBytes(300, 4);
}

std::string HugeTga() {
  std::string h(18, '\0');
  h[2] = 2;
  // Width and height 65535 each, with the default bottom-left origin.
  h[12] = h[13] = h[14] = h[15] = '\xFF';
  h[16] = 24;
  return h + RandomBytes(300, 5);
}

TEST(PictureLoading, ThePngAndTgaReadersAreAvailable) { EXPECT_TRUE(PictureReadersAvailable()); }

TEST(PictureLoading, WindowPicturesFallBackToTheDefaultPictures) {
  ProgramHome home;
  const std::string skin = home / "Bitmaps/Neon/";
  const std::string inSkin = skin + "about.jpg";
  const std::string bitmaps = home / "Bitmaps/about.jpg";
  const std::string original = home / "Bitmaps/Original/about.jpg";
  // Files are added from the last fallback upward: Bitmaps/Original alone gives blue, then Bitmaps
  // wins with green, then the skin's own file wins with red.
  SavePicture(original, Uniform(64, 48, {0, 0, 255}), "JPG");
  EXPECT_TRUE(Near(PixelAt(LoadWindowPicture(inSkin, 64, 48), 5, 5), {0, 0, 255}));
  SavePicture(bitmaps, Uniform(64, 48, {0, 255, 0}), "JPG");
  EXPECT_TRUE(Near(PixelAt(LoadWindowPicture(inSkin, 64, 48), 5, 5), {0, 255, 0}));
  SavePicture(inSkin, Uniform(64, 48, {255, 0, 0}), "JPG");
  EXPECT_TRUE(Near(PixelAt(LoadWindowPicture(inSkin, 64, 48), 5, 5), {255, 0, 0}));
  // The skin's file is found whatever the case of the name asked for.
  EXPECT_TRUE(Near(PixelAt(LoadWindowPicture(skin + "ABOUT.JPG", 64, 48), 5, 5), {255, 0, 0}));
  // A backslash path from a skin file finds the default pictures by its name too.
  EXPECT_TRUE(Near(PixelAt(LoadWindowPicture("C:\\Skins\\Gone\\about.jpg", 64, 48), 5, 5), {0, 255, 0}));
  // A name found in none of the three folders gives a null picture.
  EXPECT_TRUE(LoadWindowPicture(skin + "favorites.jpg", 64, 48).isNull());
}

TEST(PictureLoading, WindowPicturesAreSizedToTheWindow) {
  ProgramHome home;
  ScriptedPrompts prompts;
  const QImage main = Gradient(640, 480);
  SavePicture(home / "Bitmaps/main.jpg", main, "JPG");
  const QImage asLoaded = ReadImageFile(home / "Bitmaps/main.jpg");
  // At the window's own size the picture comes back exactly as read.
  EXPECT_EQ(LoadWindowPicture(home / "Bitmaps/main.jpg", 640, 480), asLoaded);
  const QImage bigger = LoadWindowPicture(home / "Bitmaps/main.jpg", 800, 600);
  EXPECT_EQ(bigger.size(), QSize(800, 600));
  // A different window size resizes without smoothing.
  EXPECT_TRUE(SamePixels(bigger, ResizePicture(asLoaded, 800, 600, 1, 1, 1, 1, false)));
  // 799.5 becomes 800 and 600.5 becomes 600, halves going to the even neighbour.
  EXPECT_EQ(LoadWindowPicture(home / "Bitmaps/main.jpg", 799.5, 600.5).size(), QSize(800, 600));
  EXPECT_TRUE(prompts.messages.empty());
}

TEST(PictureLoading, PictureFilesByTheLastThreeCharacters) {
  TempDir dir;
  const QImage shot = Gradient(20, 10);
  WriteFile(dir / "a.PCX", Pcx24File(20, 10, 20, TestTrueColour));
  WriteFile(dir / "a.png", Bytes(shot, "PNG"));
  WriteFile(dir / "a.TGA", Tga(shot));
  WriteFile(dir / "a.Bmp", Bytes(shot, "BMP"));
  WriteFile(dir / "a.jpg", Bytes(shot, "JPG"));
  WriteFile(dir / "a.jpeg", Bytes(shot, "JPG"));
  // PNG bytes under a .gif name are refused, since the reader is chosen by name, not content.
  WriteFile(dir / "a.gif", Bytes(shot, "PNG"));
  WriteFile(dir / "pcx", Pcx24File(20, 10, 20, TestTrueColour));
  EXPECT_EQ(PixelAt(LoadPictureFile(dir / "a.PCX"), 19, 9), TestTrueColour(19, 9));
  for (const char* lossless : {"a.png", "a.TGA", "a.Bmp"})
    EXPECT_TRUE(SamePixels(LoadPictureFile(dir / lossless), shot)) << lossless;
  EXPECT_EQ(LoadPictureFile(dir / "a.jpg").size(), QSize(20, 10));
  EXPECT_EQ(LoadPictureFile(dir / "A.JPG").size(), QSize(20, 10));
  // "peg" is not a known ending, so .jpeg is refused.
  EXPECT_TRUE(LoadPictureFile(dir / "a.jpeg").isNull());
  EXPECT_TRUE(LoadPictureFile(dir / "a.gif").isNull());
  // A file named just pcx ends in those three characters and goes to the PCX reader.
  EXPECT_FALSE(LoadPictureFile(dir / "pcx").isNull());  // three characters are all it takes
  EXPECT_TRUE(LoadPictureFile("").isNull());
  EXPECT_TRUE(LoadPictureFile(dir / "missing.png").isNull());
}

TEST(PictureLoading, BadFilesGiveNoPicture) {
  ProgramHome home;
  ScriptedPrompts prompts;
  const std::string png = Bytes(Gradient(64, 64), "PNG");
  const std::string jpg = Bytes(Gradient(64, 64), "JPG");
  const std::pair<std::string, std::string> files[] = {
      {"empty.png", ""},
      {"empty.jpg", ""},
      {"empty.tga", ""},
      {"cut.png", png.substr(0, 60)},
      {"huge.png", HugePng()},
      {"huge.bmp", HugeBmp()},
      {"huge.tga", HugeTga()},
      {"noise.png", RandomBytes(4000, 11)},
      {"noise.jpg", RandomBytes(4000, 12)},
      {"noise.bmp", RandomBytes(4000, 13)},
      {"noise.pcx", RandomBytes(4000, 14)},
  };
  // Each bad file must fail both through LoadPictureFile and through the window loader.
  for (const auto& [name, bytes] : files) {
    WriteFile(home / name, bytes);
    EXPECT_TRUE(LoadPictureFile(home / name).isNull()) << name;
    EXPECT_TRUE(LoadWindowPicture(home / name, 64, 64).isNull()) << name;
  }
  // Truncated JPEG and BMP files may still show what they have; never more than the header says.
  WriteFile(home / "cut.jpg", jpg.substr(0, jpg.size() / 2));
  WriteFile(home / "cut.bmp", Bytes(Gradient(64, 64), "BMP").substr(0, 70));
  for (const char* name : {"cut.jpg", "cut.bmp"}) {
    const QImage cut = LoadPictureFile(home / name);
    // A truncated file may load partly, but never at a size other than its header's 64 x 64.
    EXPECT_TRUE(cut.isNull() || cut.size() == QSize(64, 64)) << name;
  }
  // Only the PCX reader has words for a bad file.
  for (const auto& m : prompts.messages)
    EXPECT_TRUE(m.text == "Sorry, can't load that pcx file!" ||
                m.text == "The PCX that was passed didn't have a 256 colour palette! Can't read it!")
        << m.text;
}

}  // namespace
}  // namespace tessaron::test
