#pragma once
// The pictures of the info panel: a screenshot or flyer fitted into the panel's picture box and
// laid over the panel's skinned background, and the placeholder drawn when a skin brings no
// "No screenshot" or "No flyer" picture of its own.
#include <QImage>
#include <QString>

#include "mainwindow/PictureSearch.h"

namespace tessaron {

// A black picture of that size with a light top-left and a dark bottom-right edge and the text
// centred in white bold Tahoma 8, its size times textScale; pixelRatio pixels to each of its
// units. A placeholder shown larger is drawn at that size, sharp, rather than stretched.
QImage MakePlaceholderPicture(const QString& text, int width, int height, double pixelRatio = 1.0,
                              double textScale = 1.0);

// The picture made as large as fits in width x height pixels with its shape kept, centred on black.
QImage LetterboxPicture(const QImage& picture, int width, int height);

// Fits picture into the box, centres it there (6 pixels in from the panel's top-left corner)
// and lays it over shown (24-bit) with the effect and amount of choice; the part of a picture
// that comes out larger than the panel is cut off. The box is in shown's units (its device pixel
// ratio applied). False when nothing could be drawn.
bool BlendPictureIntoBackground(QImage& shown, const QImage& picture, const FitSize& box,
                                const PanelBlendChoice& choice);

}  // namespace tessaron
