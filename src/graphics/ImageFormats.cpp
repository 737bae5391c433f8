/*
 * Asks Qt's image reader plug-ins for their formats, building the list afresh on each call.
 */
#include "graphics/ImageFormats.h"

#include <QByteArray>
#include <QImageReader>

namespace tessaron {

bool ImageFormatSupported(const std::string& format) {
  return QImageReader::supportedImageFormats().contains(QByteArray::fromStdString(format));
}

bool PictureReadersAvailable() { return ImageFormatSupported("png") && ImageFormatSupported("tga"); }

}  // namespace tessaron
