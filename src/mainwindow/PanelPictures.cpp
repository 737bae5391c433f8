/*
 * Makes the info panel's pictures: a bevelled placeholder with centred text, a letterboxed fit on
 * black, and a screenshot blended into the 24-bit panel background. The blend fits and places the
 * picture in panel units with FitPicture and PictureOrigin, then scales both to device pixels. It
 * resizes the picture once and hands the part that lies inside the panel to ApplyPixelEffect.
 */
#include "mainwindow/PanelPictures.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "graphics/PixelEffect.h"
#include "graphics/PictureEffects.h"
#include "graphics/ScaledSurfaces.h"
#include "shell/Numbers.h"

namespace tessaron {

QImage MakePlaceholderPicture(const QString& text, int width, int height, double pixelRatio, double textScale) {
  QImage img = NewSurface(QSize(width, height), pixelRatio);
  if (img.isNull()) return img;
  QPainter p(&img);
  const QColor light(0xB0, 0xB0, 0xB0), dark(0x80, 0x80, 0x80);
  p.fillRect(0, 0, 1, height, light);
  p.fillRect(0, 0, width, 1, light);
  p.fillRect(width - 1, 0, 1, height, dark);
  p.fillRect(0, height - 1, width, 1, dark);
  QFont font("Tahoma");
  // 8 points at 96/72 pixels a point is about 10.67 pixels. At textScale 1.5 this becomes 16, and
  // it is never less than 1.
  font.setPixelSize(std::max(1, RoundToInt(8 * 96.0 / 72.0 * textScale)));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  const QFontMetrics fm(font);
  // The text's height as laid out across the full width; the line below uses it to centre the text
  // vertically.
  const int textHeight = fm.boundingRect(QRect(0, 0, width, height), Qt::AlignHCenter, text).height();
  const int y = RoundToInt(height / 2.0 - textHeight / 2.0);
  p.drawText(QRect(0, y, width, textHeight), Qt::AlignHCenter, text);
  return img;
}

QImage LetterboxPicture(const QImage& picture, int width, int height) {
  if (picture.isNull() || width <= 0 || height <= 0) return {};
  // The smaller ratio makes the picture fit both ways. For example, 320x240 into 200x200 gives
  // 0.625 and a 200x150 result.
  const double scale = std::min(static_cast<double>(width) / picture.width(), static_cast<double>(height) / picture.height());
  // Clamping keeps rounding from going past the canvas or down to zero.
  const int w = std::clamp(RoundToInt(picture.width() * scale), 1, width);
  const int h = std::clamp(RoundToInt(picture.height() * scale), 1, height);
  const QImage fitted = ResizePicture(picture, w, h, 1, 1, 1, 1, false);
  return CentreOnCanvas(fitted, w, h, width, height, 0, 32);
}

bool BlendPictureIntoBackground(QImage& shown, const QImage& picture, const FitSize& box,
                                const PanelBlendChoice& choice) {
  if (shown.isNull() || shown.format() != QImage::Format_BGR888 || picture.isNull()) return false;
  const QSize pictureSize = picture.deviceIndependentSize().toSize();
  const FitSize fit = FitPicture(pictureSize.width(), pictureSize.height(), box.width, box.height);
  const FitSize origin = PictureOrigin(box, fit);
  // The fitting is done in the panel's units; the picture is resized once, to the pixels it covers.
  const double ratio = shown.devicePixelRatio();
  // With a device pixel ratio of 2, a 150x100 fit at origin 6,6 becomes 300x200 pixels at 12,12.
  const FitSize fitted{RoundToInt(fit.width * ratio), RoundToInt(fit.height * ratio)};
  const FitSize at{RoundToInt(origin.width * ratio), RoundToInt(origin.height * ratio)};
  if (fitted.width <= 0 || fitted.height <= 0) return false;
  const QImage resized = Copy24Bit(ResizePicture(picture, fitted.width, fitted.height, 1, 1, 1, 1, false));
  if (resized.isNull() || resized.format() != QImage::Format_BGR888) return false;
  // ApplyPixelEffect takes no block that starts left of an image: start inside both instead.
  const int skipColumns = std::max(0, -at.width);
  // A picture placed at x = -10 skips its first 10 columns and is drawn from x = 0.
  const int columns = fitted.width - skipColumns;
  if (columns <= 0) return false;
  const int bottomRow = shown.height() - (at.height + fitted.height);  // rows are counted from the bottom
  // 3 * columns gives the block's row length at three bytes per 24-bit pixel.
  ApplyPixelEffect(resized, skipColumns, 0, 3 * columns, fitted.height, shown, at.width + skipColumns, bottomRow,
          choice.effect, choice.amount);
  return true;
}

}  // namespace tessaron
