#pragma once
// The two computed pictures of the settings window: the raised panel behind the option pages, and
// the screenshot preview as MAME would present it with the chosen display options (turned right
// or left, mirrored, moved by the centring offsets, with scanlines).
#include <QImage>

#include "graphics/PictureEffects.h"

namespace tessaron {

// Item indexes of the rotation and mirror lists.
enum PreviewRotation : int { kRotateNone = 0, kRotateRight = 1, kRotateLeft = 2 };
enum PreviewInvert : int { kInvertNone = 0, kInvertHorizontal = 1, kInvertVertical = 2 };

// The panel for a placeholder: the window picture under it with a drop shadow (the uniform path:
// shadow 0.8, level 1.4), drawn onto the window's canvas at the placeholder's rounded position.
// Returns the panel picture every option page shows from its own top left corner.
QImage DrawSettingsPanels(const QImage& windowPicture, const PlaceholderRect& placeholder, QImage& windowCanvas);

// A black line on every second row of the preview, starting with the top row.
void DrawScanlines(QImage& working);

// The working preview: a copy of the untouched (square) preview, with scanlines when asked,
// turned by the rotation index (1 clockwise, 2 anticlockwise); an unknown index gives black.
// A preview that cannot be made is reported as a failed platform call.
QImage RotatePreview(const QImage& untouchedPreview, int rotationIndex, bool scanlines);

// The preview box: black, with the working preview copied at (dx, dy) as it is (index 0), mirrored
// left to right (1) or upside down (2). An unknown index copies nothing and is reported.
QImage FlipPreview(const QImage& working, int invertIndex, int dx, int dy);

// The list selections of the settings window that drive the preview.
struct PreviewSettings {
  int rotateIndex = kRotateNone;
  int invertIndex = kInvertNone;
  int xCenterIndex = 8;   // the list holds -8 .. 8
  int yCenterIndex = 16;  // the list holds -16 .. 16
  bool scanlines = false;
};

// RotatePreview, then FlipPreview with the offsets the two centring lists show.
QImage UpdatePreview(const QImage& untouchedPreview, const PreviewSettings& settings);

}  // namespace tessaron
