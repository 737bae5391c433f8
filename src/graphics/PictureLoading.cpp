#include "graphics/PictureLoading.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QString>

#include <optional>
#include <string_view>

#include "graphics/Bitmap.h"
#include "graphics/PictureEffects.h"
#include "graphics/PcxDecoder.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {

// The window picture's file: the one asked for, else the default pictures of that name.
std::optional<std::string> WindowPictureFile(const std::string& path) {
  if (FileExists(path)) return path;
  const std::string name = path.substr(FolderOf(path).size());
  for (const std::string& folder : {BitmapsFolder(), BitmapsFolder() + "Original/"})
    if (FileExists(folder + name)) return folder + name;
  return std::nullopt;
}

// The largest picture file read: a 32-megapixel picture stored without compression.
constexpr int64_t kMostPictureBytes = 4 * kMaxBitmapPixels + 4096;

// Decodes one reader's picture unless its header claims a size beyond the bitmap limits.
QImage ReadChecked(QByteArray& bytes, const char* format) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  const QSize size = reader.size();
  if (size.isValid() && !BitmapSizeAllowed(size.width(), size.height())) return {};
  QImage img = reader.read();
  if (!img.isNull() && !BitmapSizeAllowed(img.width(), img.height())) return {};
  return img;
}

// Qt's TGA reader accepts only files that end in the version 2 footer; many TGA files predate it.
// The same bytes with an empty footer added read as the file they are.
QImage ReadTgaWithoutFooter(QByteArray bytes) {
  if (bytes.size() < 18) return {};
  bytes.append(QByteArray(8, '\0'));
  bytes.append("TRUEVISION-XFILE.", 17);
  bytes.append('\0');
  return ReadChecked(bytes, "tga");
}

}  // namespace

QImage ReadImageFile(const std::string& path, const char* formatHint) {
  // Read here rather than by Qt, so that a pipe or a device is refused (and named) like any data file.
  const std::optional<std::string> real = ResolvePath(path);
  std::string file;
  if (!real || !ReadWholeFile(*real, file, kMostPictureBytes)) return {};
  QByteArray bytes = QByteArray::fromStdString(file);
  QImage img = ReadChecked(bytes, nullptr);
  if (img.isNull() && formatHint) img = ReadChecked(bytes, formatHint);
  if (img.isNull() && formatHint && std::string_view(formatHint) == "tga") img = ReadTgaWithoutFooter(bytes);
  return img;
}

QImage LoadWindowPicture(const std::string& path, double innerWidth, double innerHeight) {
  const std::optional<std::string> file = WindowPictureFile(path);
  if (!file) return {};
  QImage picture = ReadImageFile(*file);
  if (picture.isNull()) return {};
  const int w = RoundToInt(innerWidth), h = RoundToInt(innerHeight);
  if (picture.width() == w && picture.height() == h) return picture;
  return ToDisplayFormat(ResizePicture(picture, w, h, 1, 1, 1, 1, false));
}

QImage LoadPictureFile(const std::string& path) {
  const std::string type = ToLowerAscii(path.size() >= 3 ? path.substr(path.size() - 3) : path);
  if (type == "pcx") return LoadPcx(path);
  if (type == "png" || type == "tga" || type == "jpg" || type == "bmp") return ReadImageFile(path, type.c_str());
  return {};
}

}  // namespace tessaron
