#pragma once
// The picture behind the settings window's preview: the game's cached thumbnail, made once from
// the screenshot the main window shows, or a test card when the game has no screenshot.
#include <QImage>

#include <string>

namespace tessaron {

inline constexpr int kPreviewSize = 110;  // the preview is square

// ThumbnailFolder + short name + ".bmp".
std::string ThumbnailPath(const std::string& shortName);
// The screenshot softened and scaled to the preview's width less two pixels, aspect kept, centred
// on a black canvas of the preview's size.
QImage MakeThumbnail(const QImage& screenshot);
// The cached thumbnail when it exists; otherwise, with a screenshot, a new thumbnail saved to the
// cache; otherwise the placeholder.
QImage PreviewSource(const std::string& shortName, const QImage& screenshot);
// The window's own picture for a game without a screenshot.
QImage PreviewPlaceholder();

}  // namespace tessaron
