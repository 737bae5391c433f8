#pragma once
// Pictures from files: window backgrounds of the current skin, with the default pictures standing
// in for any the skin leaves out, and screenshots and flyers in the formats MAME and its users
// produce. Every picture returned belongs to the caller; a null QImage means none. A file that
// cannot be decoded, is empty or claims a size beyond the bitmap limits gives none, silently.
#include <QImage>

#include <string>

namespace tessaron {

// Window background files.
inline constexpr const char* kMainPicture = "main.jpg";
inline constexpr const char* kSplashPicture = "splash.jpg";
inline constexpr const char* kAboutPicture = "about.jpg";
inline constexpr const char* kSetupPicture = "setup.jpg";
inline constexpr const char* kSettingsPicture = "settings.jpg";
inline constexpr const char* kDriverPicture = "driver.jpg";
inline constexpr const char* kRunningPicture = "running.jpg";
inline constexpr const char* kMultiFolderPicture = "multifolder.jpg";
inline constexpr const char* kFavoritesPicture = "favorites.jpg";

// The picture at path or, when there is no such file, the first of BitmapsFolder() + name and
// BitmapsFolder() + "Original/" + name that exists, sized to the window's inner size: a picture of
// another size is replaced by a resized copy (no smoothing), so drawing never stretches it again.
QImage LoadWindowPicture(const std::string& path, double innerWidth, double innerHeight);

// A screenshot or flyer, by the last three characters of the path in any case: "pcx" through the
// PCX reader, "png", "tga", "jpg" and "bmp" through the image readers; anything else (".jpeg" and
// ".gif" included) loads nothing.
QImage LoadPictureFile(const std::string& path);

// The file decoded by the image readers (the format guessed from the contents, the hint used when
// that fails), refused before decoding when its header gives a size beyond the bitmap limits.
QImage ReadImageFile(const std::string& path, const char* formatHint = nullptr);

}  // namespace tessaron
