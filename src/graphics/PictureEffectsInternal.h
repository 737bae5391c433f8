#pragma once
// Steps the image operations share; not for callers outside the graphics library.
#include <QImage>

namespace tessaron {

// A black bitmap of the format holding the width x height block at (x, y) of the picture (parts
// outside the picture stay black); null when the size is not allowed.
QImage CutRegion(const QImage& picture, int x, int y, int width, int height, QImage::Format format);
// Brightens or darkens a 24-bit bitmap in place as DeriveAlphaEffect decides.
void ApplyAlphaEffect(QImage& dib, float level, int amount, int effect);
// Shows "Error creating subbitmap!" when the bitmap is null; returns it either way.
QImage ReportSubBitmap(QImage bitmap);

}  // namespace tessaron
