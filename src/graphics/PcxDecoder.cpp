/*
 * Reads PCX screenshots from a path or from bytes in memory. ReadHeader takes the sizes from the
 * fixed 128-byte header, and PcxData bounds every read of the run-length data after it. The
 * 256-colour path decodes one scanline at a time into an Indexed8 bitmap and attaches the palette
 * from the file's tail. The 24-bit path decodes the whole stream into a planar buffer, then joins
 * red, green and blue into each pixel. DecodePcx picks a path from the header's bit depth and
 * plane count.
 */
#include "graphics/PcxDecoder.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "graphics/Bitmap.h"
#include "platform/Paths.h"
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {

constexpr size_t kHeaderBytes = 128;
constexpr size_t kPaletteBlock = 769;  // marker + 256 * 3
constexpr uint8_t kPaletteMarker = 12;

struct PcxHeader {
  int bitsPerPixel = 0;
  int planes = 0;
  int width = 0;         // 0 when the header's numbers make no picture
  int height = 0;
  int bytesPerLine = 0;  // per plane
  int scanline = 0;      // planes * bytes per line
};

// Little-endian signed 16-bit value; the header offsets used all lie within the 128 bytes checked
// by ReadHeader.
int Int16At(std::string_view f, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(f[at]) | (static_cast<uint8_t>(f[at + 1]) << 8));
}

// The header's numbers; 16-bit results that would overflow count as no size at all.
std::optional<PcxHeader> ReadHeader(std::string_view f) {
  if (f.size() < kHeaderBytes) return std::nullopt;
  PcxHeader h;
  h.bitsPerPixel = static_cast<uint8_t>(f[3]);
  h.planes = static_cast<uint8_t>(f[65]);
  h.bytesPerLine = Int16At(f, 66);
  // Keeps a result in 1..32767 and turns anything else into 0: xmin 0 and xmax 639 give width 640,
  // while xmax below xmin gives 0.
  const auto fits = [](int v) { return v >= 1 && v <= INT16_MAX ? v : 0; };
  h.width = fits(Int16At(f, 8) - Int16At(f, 4) + 1);
  h.height = fits(Int16At(f, 10) - Int16At(f, 6) + 1);
  h.scanline = fits(h.planes * h.bytesPerLine);
  return h;
}

// The run-length decoder's read side: bytes past the end of the data read as 0.
class PcxData {
 public:
  // Only built after ReadHeader has accepted the file, so it holds at least the 128 header bytes.
  explicit PcxData(std::string_view file)
      : data_(reinterpret_cast<const uint8_t*>(file.data()) + kHeaderBytes), size_(file.size() - kHeaderBytes) {}
  // Missing bytes decode as literal zeros, so a truncated file ends in index 0 or black.
  uint8_t At(size_t i) const { return i < size_ ? data_[i] : 0; }
  size_t Size() const { return size_; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// Decodes one scanline of 256-colour data from pos on; a run is cut at the scanline's end.
void DecodeCutLine(const PcxData& data, size_t& pos, uint8_t* row, int length) {
  int c = 0;
  while (c < length) {
    const uint8_t b = data.At(pos);
    // A run of C5 7A writes 0x7A five times; C0 writes nothing but still uses up two bytes.
    if (b >= 0xC0) {
      // What a run has left beyond the line's end is dropped, not carried to the next line.
      const int n = std::min<int>(b & 0x3F, length - c);
      std::memset(row + c, data.At(pos + 1), static_cast<size_t>(n));
      c += n;
      pos += 2;
    } else {
      row[c++] = b;
      pos += 1;
    }
  }
}

// Decodes the whole data as one stream (runs cross scanlines) until the buffer is full.
void DecodeStream(const PcxData& data, std::vector<uint8_t>& out) {
  size_t filled = 0, pos = 0;
  // Stopping at the data's end leaves the rest of the buffer at its initial zeros.
  while (filled < out.size() && pos < data.Size()) {
    const uint8_t b = data.At(pos);
    if (b >= 0xC0) {
      // Runs here cross scanline and plane boundaries; only the end of the buffer cuts them.
      const size_t n = std::min<size_t>(b & 0x3F, out.size() - filled);
      std::memset(out.data() + filled, data.At(pos + 1), n);
      filled += n;
      pos += 2;
    } else {
      out[filled++] = b;
      pos += 1;
    }
  }
}

QList<QRgb> PaletteOf(std::string_view f) {
  // Entry k takes three bytes (red, green, blue) of the last 768 bytes, which follow the marker at
  // size - 769.
  const auto* p = reinterpret_cast<const uint8_t*>(f.data()) + f.size() - kPaletteBlock + 1;
  QList<QRgb> table(256);
  for (int k = 0; k < 256; ++k) table[k] = qRgb(p[3 * k], p[3 * k + 1], p[3 * k + 2]);
  return table;
}

std::string ReadPcxFile(const std::string& path) {
  // An unresolvable path or an unreadable file gives an empty string, which ReadHeader rejects
  // without a message.
  const std::optional<std::string> real = ResolvePath(path);
  return real ? ReadWholeFile(*real, kMaxPcxFileBytes) : std::string();
}

}  // namespace

QImage DecodePcx256(std::string_view file) {
  const std::optional<PcxHeader> h = ReadHeader(file);
  if (!h) return {};
  // The marker is checked before the sizes, so a file with a bad size but no palette still shows
  // this message.
  if (file.size() < kPaletteBlock || static_cast<uint8_t>(file[file.size() - kPaletteBlock]) != kPaletteMarker) {
    ShowMessage("The PCX that was passed didn't have a 256 colour palette! Can't read it!", MsgIcon::Exclamation);
    return {};
  }
  // The limits are checked on the decoded scanline width, so an oversized bytes-per-line is
  // refused before any memory is allocated.
  if (h->width == 0 || h->height == 0 || h->scanline == 0 || !BitmapSizeAllowed(h->scanline, h->height)) return {};
  QImage img = NewBitmap(h->scanline, h->height, QImage::Format_Indexed8);
  if (img.isNull()) return {};
  const PcxData data(file);
  size_t pos = 0;
  // pos carries across rows, so each row starts where the previous row's data ended.
  for (int y = 0; y < h->height; ++y) DecodeCutLine(data, pos, img.scanLine(y), h->scanline);
  img.setColorTable(PaletteOf(file));
  return img;
}

QImage DecodePcx24(std::string_view file) {
  const std::optional<PcxHeader> h = ReadHeader(file);
  if (!h || h->width == 0 || h->height == 0 || h->bytesPerLine < h->width) return {};
  const int b = h->bytesPerLine;
  // Bounding b * height also bounds the 3 * b * height planar buffer below.
  if (!BitmapSizeAllowed(b, h->height)) return {};
  QImage img = NewBitmap(h->width, h->height, QImage::Format_RGB32);
  if (img.isNull()) return {};
  // Zero-initialised, so pixels with no data come out black.
  std::vector<uint8_t> planes(static_cast<size_t>(3) * b * h->height, 0);
  DecodeStream(PcxData(file), planes);
  for (int y = 0; y < h->height; ++y) {
    // Each decoded scanline holds the red plane, then the green, then the blue, each b bytes long;
    // bytes beyond the width are padding and are skipped.
    const uint8_t* red = planes.data() + static_cast<size_t>(3) * b * y;
    const uint8_t* green = red + b;
    const uint8_t* blue = green + b;
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < h->width; ++x) row[x] = qRgb(red[x], green[x], blue[x]);
  }
  return img;
}

QImage DecodePcx(std::string_view file) {
  const std::optional<PcxHeader> h = ReadHeader(file);
  if (!h) return {};
  if (h->bitsPerPixel != 8) {
    ShowMessage("Sorry, can't load that pcx file!");
    return {};
  }
  // Each decoder reads the header again for itself.
  if (h->planes == 1) return DecodePcx256(file);
  if (h->planes == 3) return DecodePcx24(file);
  return {};
}

QImage LoadPcx(const std::string& path) { return DecodePcx(ReadPcxFile(path)); }
QImage LoadPcx256(const std::string& path) { return DecodePcx256(ReadPcxFile(path)); }
QImage LoadPcx24(const std::string& path) { return DecodePcx24(ReadPcxFile(path)); }

}  // namespace tessaron
