/*
 * Builds the settings window's panel picture and the screenshot preview. UpdatePreview runs the
 * preview steps in order: it copies the untouched picture, adds scanlines when asked, rotates the
 * result, then mirrors or offsets it into a black box. The scanlines are drawn before the
 * rotation, so a turned preview shows them as columns. Failed allocations and unknown mirror
 * indexes are passed to ReportSystemError.
 */
#include "graphics/SettingsPreview.h"

#include <cerrno>

#include "graphics/Bitmap.h"
#include "graphics/DrawingSurface.h"
#include "shell/Numbers.h"
#include "shell/ReportSystemError.h"

namespace tessaron {

namespace {

// Turns a square picture by a quarter: (x, y) goes to (n - 1 - y, x) clockwise and to
// (y, n - 1 - x) anticlockwise. Pixels that would leave a picture that is not square are dropped.
QImage Rotate(const QImage& src, int rotationIndex) {
  // With no rotation the source is returned as is and no new bitmap is made.
  if (rotationIndex == kRotateNone) return src;
  QImage out = NewBitmap(src.width(), src.height(), QImage::Format_RGB32);
  // An unknown index returns the new bitmap still black.
  if (out.isNull() || (rotationIndex != kRotateRight && rotationIndex != kRotateLeft)) return out;
  // Example with n = 4, turning clockwise: the pixel at (1, 0) goes to (3, 1).
  const int n = src.width();
  for (int y = 0; y < src.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int tx = rotationIndex == kRotateRight ? n - 1 - y : y;
      const int ty = rotationIndex == kRotateRight ? x : n - 1 - x;
      // The check matters only for pictures that are not square, where some targets fall outside
      // the bitmap.
      if (tx >= 0 && tx < out.width() && ty >= 0 && ty < out.height())
        reinterpret_cast<QRgb*>(out.scanLine(ty))[tx] = row[x];
    }
  }
  return out;
}

}  // namespace

QImage DrawSettingsPanels(const QImage& windowPicture, const PlaceholderRect& placeholder, QImage& windowCanvas) {
  // The three factors are equal, so CutRaisedPanel takes its uniform path and its own fixed level
  // and shadow.
  const QImage panel = CutRaisedPanel(windowPicture, placeholder, 0.8f, 1.2f, 1.2f, 1.2f);
  if (panel.isNull()) return {};
  // The extra 7 columns and 9 rows take in the shadow that CutRaisedPanel adds to the right and
  // below.
  BitBlt(windowCanvas, RoundToInt(placeholder.left), RoundToInt(placeholder.top), RoundToInt(static_cast<double>(placeholder.width) + 7),
         RoundToInt(static_cast<double>(placeholder.height) + 9), panel, 0, 0);
  // The canvas gets the panel as it was cut; only the copy returned to the caller is converted to
  // the display format.
  return ToDisplayFormat(panel);
}

void DrawScanlines(QImage& working) {
  DrawingSurface dc;
  dc.Create();
  dc.SelectPicture(&working);
  dc.CreatePen(kPenSolid, 0);
  dc.CreateBrush(0);
  for (int r = 0; r <= dc.bitmapHeight; r += 2) dc.Rectangle(0, r, dc.bitmapWidth, r + 1);
}

QImage RotatePreview(const QImage& untouchedPreview, int rotationIndex, bool scanlines) {
  QImage working = NewBitmap(untouchedPreview.width(), untouchedPreview.height(), QImage::Format_RGB32);
  if (working.isNull()) {
    // A missing working bitmap is reported with EINVAL under the name of the rotation routine.
    ReportSystemError("frmSettings.Rotate_DoRotation()", EINVAL);
    return {};
  }
  BitBlt(working, 0, 0, working.width(), working.height(), untouchedPreview, 0, 0);
  if (scanlines) DrawScanlines(working);
  return Rotate(working, rotationIndex);
}

QImage FlipPreview(const QImage& working, int invertIndex, int dx, int dy) {
  QImage box = NewBitmap(working.width(), working.height(), QImage::Format_RGB32);
  if (box.isNull()) {
    ReportSystemError("", EINVAL);
    return {};
  }
  const int w = box.width(), h = box.height();
  bool copied = false;
  switch (invertIndex) {
    case kInvertNone: copied = BitBlt(box, dx, dy, w, h, working, 0, 0); break;
    // A negative width mirrors the picture, and starting at w + dx puts the mirrored picture's
    // left edge at dx.
    case kInvertHorizontal: copied = StretchBlt(box, w + dx, dy, -w, h, working, 0, 0, w, h); break;
    case kInvertVertical: copied = StretchBlt(box, dx, h + dy, w, -h, working, 0, 0, w, h); break;
    default: break;
  }
  // An unknown index leaves copied false, so it is reported and the box stays black.
  if (!copied) ReportSystemError("", 0);
  return box;
}

QImage UpdatePreview(const QImage& untouchedPreview, const PreviewSettings& settings) {
  const QImage working = RotatePreview(untouchedPreview, settings.rotateIndex, settings.scanlines);
  if (working.isNull()) return {};
  // The list indexes become signed offsets: x index 0 gives -8 and index 8 gives 0; y index 16
  // gives 0.
  return FlipPreview(working, settings.invertIndex, settings.xCenterIndex - 8, settings.yCenterIndex - 16);
}

}  // namespace tessaron
