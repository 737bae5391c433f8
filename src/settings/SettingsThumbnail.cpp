#include "settings/SettingsThumbnail.h"

#include <QPainter>

#include "graphics/PictureLoading.h"
#include "graphics/PictureEffects.h"
#include "platform/Paths.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

std::string ThumbnailPath(const std::string& shortName) { return ThumbnailFolder() + shortName + ".bmp"; }

QImage MakeThumbnail(const QImage& screenshot) {
  if (screenshot.isNull() || screenshot.width() <= 0) return {};
  const int w = kPreviewSize - 2;
  const int h = std::max(1, RoundToInt(static_cast<double>(screenshot.height()) * w /
                                                           screenshot.width()));
  // Softened before it is made smaller: the preview is a small picture of the whole screen, where
  // single pixels of a screenshot would only flicker.
  const QImage scaled = ResizePicture(screenshot, w, std::min(h, 4 * kPreviewSize), 1.0f, 1, 1, 1, true);
  return CentreOnCanvas(scaled, scaled.width(), scaled.height(), kPreviewSize, kPreviewSize, 0, 32);
}

QImage PreviewSource(const std::string& shortName, const QImage& screenshot) {
  const std::string path = ThumbnailPath(shortName);
  if (!shortName.empty() && FileExists(path)) {
    const QImage cached = ReadImageFile(path, "BMP");
    if (cached.size() == QSize(kPreviewSize, kPreviewSize)) return cached.convertToFormat(QImage::Format_RGB32);
  }
  if (shortName.empty() || screenshot.isNull()) return PreviewPlaceholder();
  QImage thumb = MakeThumbnail(screenshot);
  if (thumb.isNull()) return PreviewPlaceholder();
  MakeFolder(ThumbnailFolder());
  thumb.save(QString::fromStdString(path), "BMP");
  return thumb.convertToFormat(QImage::Format_RGB32);
}

QImage PreviewPlaceholder() {
  // A small test card: colour bars over a grid, so every rotation and mirror is visible.
  QImage img(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
  const int barWidth = (kPreviewSize - 10) / 7;
  for (int i = 0; i < 7; ++i) p.fillRect(5 + i * barWidth, 12, barWidth, 44, bars[i]);
  p.setPen(QColor(90, 90, 90));
  for (int v = 60; v < kPreviewSize - 4; v += 10) p.drawLine(5, v, kPreviewSize - 6, v);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 62, kPreviewSize, 20), Qt::AlignCenter, "No screenshot");
  p.fillRect(5, 4, 16, 4, Qt::red);  // marks the top left corner
  return img;
}

}  // namespace tessaron
