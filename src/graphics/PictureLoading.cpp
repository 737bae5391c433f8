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

// Larger files are not read into memory for the TGA retry.
constexpr long long kMaxTgaFileBytes = 4LL * kMaxBitmapPixels;

// Decodes one reader's picture unless its header claims a size beyond the bitmap limits.
QImage ReadChecked(QImageReader& reader) {
  const QSize size = reader.size();
  if (size.isValid() && !BitmapSizeAllowed(size.width(), size.height())) return {};
  QImage img = reader.read();
  if (!img.isNull() && !BitmapSizeAllowed(img.width(), img.height())) return {};
  return img;
}

// Qt's TGA reader accepts only files that end in the version 2 footer; many TGA files predate it.
// The same bytes with an empty footer added read as the file they are.
QImage ReadTgaWithoutFooter(const std::string& path) {
  const long long size = FileSizeOf(path);
  if (size < 18 || size > kMaxTgaFileBytes) return {};
  QByteArray bytes = QByteArray::fromStdString(ReadWholeFile(path));
  bytes.append(QByteArray(8, '\0'));
  bytes.append("TRUEVISION-XFILE.", 17);
  bytes.append('\0');
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "tga");
  return ReadChecked(reader);
}

}  // namespace

QImage ReadImageFile(const std::string& path, const char* formatHint) {
  const std::optional<std::string> real = ResolveRegularFile(path);
  if (!real) return {};
  QImageReader reader(QString::fromStdString(*real));
  QImage img = ReadChecked(reader);
  if (img.isNull() && formatHint) {
    QImageReader hinted(QString::fromStdString(*real), formatHint);
    img = ReadChecked(hinted);
  }
  if (img.isNull() && formatHint && std::string_view(formatHint) == "tga") img = ReadTgaWithoutFooter(*real);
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
