#include "mainwindow/PanelPictures.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "graphics/PixelEffect.h"
#include "graphics/PictureEffects.h"
#include "shell/Numbers.h"

namespace tessaron {

QImage MakePlaceholderPicture(const QString& text, int width, int height) {
  QImage img = BlankPicture(width, height, 32);
  if (img.isNull()) return img;
  QPainter p(&img);
  p.setPen(QColor(0xB0, 0xB0, 0xB0));
  p.drawLine(0, height - 1, 0, 0);
  p.drawLine(0, 0, width - 1, 0);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawLine(width - 1, 0, width - 1, height - 1);
  p.drawLine(width - 1, height - 1, 0, height - 1);
  QFont font("Tahoma");
  font.setPixelSize(RoundToInt(8 * 96.0 / 72.0));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  const QFontMetrics fm(font);
  const int textHeight = fm.boundingRect(QRect(0, 0, width, height), Qt::AlignHCenter, text).height();
  const int y = RoundToInt(height / 2.0 - textHeight / 2.0);
  p.drawText(QRect(0, y, width, textHeight), Qt::AlignHCenter, text);
  return img;
}

bool BlendPictureIntoBackground(QImage& shown, const QImage& picture, const FitSize& box,
                                const PanelBlendChoice& choice) {
  if (shown.isNull() || shown.format() != QImage::Format_BGR888 || picture.isNull()) return false;
  const FitSize fitted = FitPicture(picture.width(), picture.height(), box.width, box.height);
  if (fitted.width <= 0 || fitted.height <= 0) return false;
  const QImage resized = Copy24Bit(ResizePicture(picture, fitted.width, fitted.height, 1, 1, 1, 1, false));
  if (resized.isNull() || resized.format() != QImage::Format_BGR888) return false;
  const FitSize at = PictureOrigin(box, fitted);
  // ApplyPixelEffect takes no block that starts left of an image: start inside both instead.
  const int skipColumns = std::max(0, -at.width);
  const int columns = fitted.width - skipColumns;
  if (columns <= 0) return false;
  const int bottomRow = shown.height() - (at.height + fitted.height);  // rows are counted from the bottom
  ApplyPixelEffect(resized, skipColumns, 0, 3 * columns, fitted.height, shown, at.width + skipColumns, bottomRow,
          choice.effect, choice.amount);
  return true;
}

}  // namespace tessaron
