#pragma once
// Which picture formats this machine's Qt can decode.
#include <string>

namespace tessaron {

bool ImageFormatSupported(const std::string& format);  // "png", "tga", ...
// Screenshots and flyers come as PNG and TGA: without both readers the program cannot show them.
bool PictureReadersAvailable();

}  // namespace tessaron
