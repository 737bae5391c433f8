#pragma once
// Pictures and PCX files made by the graphics tests.
#include <QImage>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tessaron::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline Rgb PixelAt(const QImage& img, int x, int y) {
  const QRgb p = img.pixel(x, y);
  return {qRed(p), qGreen(p), qBlue(p)};
}

// Every pixel different in red and green, so a shifted or mirrored copy shows.
inline QImage Gradient(int w, int h, QImage::Format format = QImage::Format_RGB32) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x * 7 + 11) & 0xFF, (y * 5 + 3) & 0xFF, (x + y) & 0xFF));
  return img.convertToFormat(format);
}

inline QImage Uniform(int w, int h, Rgb c, QImage::Format format = QImage::Format_RGB32) {
  QImage img(w, h, format);
  img.fill(QColor(c.r, c.g, c.b));
  return img;
}

// The same pixels (colours only), whatever the two formats.
inline bool SamePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
  return true;
}

// PCX files as MAME writes them.
struct PcxShape {
  int bitsPerPixel = 8;
  int planes = 1;
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  int bytesPerLine = 0;
};

inline std::string PcxHeader(const PcxShape& s) {
  std::string h(128, '\0');
  const auto put16 = [&](size_t at, int v) {
    h[at] = static_cast<char>(v & 0xFF);
    h[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  h[0] = 10;  // manufacturer
  h[1] = 5;   // version
  h[2] = 1;   // run-length encoding
  h[3] = static_cast<char>(s.bitsPerPixel);
  put16(4, s.xmin);
  put16(6, s.ymin);
  put16(8, s.xmax);
  put16(10, s.ymax);
  h[65] = static_cast<char>(s.planes);
  put16(66, s.bytesPerLine);
  return h;
}

// Run-length encoding: repeats as runs of up to 63, bytes of 192 and above always as runs.
inline std::string RleEncode(const std::vector<uint8_t>& raw) {
  std::string out;
  for (size_t i = 0; i < raw.size();) {
    size_t n = 1;
    while (i + n < raw.size() && raw[i + n] == raw[i] && n < 63) ++n;
    if (n > 1 || raw[i] >= 0xC0) {
      out += static_cast<char>(0xC0 | n);
      out += static_cast<char>(raw[i]);
    } else {
      out += static_cast<char>(raw[i]);
    }
    i += n;
  }
  return out;
}

inline std::string PcxPalette(const std::function<Rgb(int)>& colour, uint8_t marker = 12) {
  std::string p(1, static_cast<char>(marker));
  for (int k = 0; k < 256; ++k) {
    const Rgb c = colour(k);
    p += static_cast<char>(c.r);
    p += static_cast<char>(c.g);
    p += static_cast<char>(c.b);
  }
  return p;
}

inline Rgb TestPaletteColour(int k) { return {k, 255 - k, (k * 3) & 0xFF}; }

// A 256-colour file whose pixel (x, y) has the index index(x, y); each scanline is encoded alone.
inline std::string Pcx256File(int width, int height, int bytesPerLine, const std::function<uint8_t(int, int)>& index,
                              uint8_t marker = 12) {
  std::string f = PcxHeader({8, 1, 0, 0, width - 1, height - 1, bytesPerLine});
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine), 0);
    for (int x = 0; x < bytesPerLine; ++x) line[x] = index(x, y);
    f += RleEncode(line);
  }
  return f + PcxPalette(TestPaletteColour, marker);
}

// A 24-bit file: each scanline holds the red, green and blue planes; fill bytes past the width
// hold fill.
inline std::string Pcx24File(int width, int height, int bytesPerLine, const std::function<Rgb(int, int)>& colour,
                             uint8_t fill = 0xAB) {
  std::string f = PcxHeader({8, 3, 0, 0, width - 1, height - 1, bytesPerLine});
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> line(static_cast<size_t>(3 * bytesPerLine), fill);
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      line[x] = static_cast<uint8_t>(c.r);
      line[bytesPerLine + x] = static_cast<uint8_t>(c.g);
      line[2 * bytesPerLine + x] = static_cast<uint8_t>(c.b);
    }
    f += RleEncode(line);
  }
  return f;
}

inline Rgb TestTrueColour(int x, int y) { return {(x * 3) & 0xFF, (y * 7) & 0xFF, ((x ^ y) * 5) & 0xFF}; }

}  // namespace tessaron::test
