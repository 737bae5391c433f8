#pragma once
// PcxDecoder: the two kinds of PCX screenshot MAME writes. 256-colour files have one 8-bit plane
// and a palette in their last 769 bytes (the marker 12, then 256 red-green-blue entries); 24-bit
// files have three 8-bit planes (red, green, blue) per scanline. Image data starts at byte 128 and
// is run-length encoded: a byte of 192 or more repeats the next byte (its low six bits) times.
//
// Every reader returns a picture that belongs to the caller, or a null QImage. Damaged files never
// make a reader write outside its buffers: missing bytes read as 0 and surplus bytes are dropped.
// Files that cannot be read, whose header gives a size below 1 or beyond the bitmap limits, or a
// 24-bit file whose scanline is shorter than its width, give no picture and no message.
#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaron {

// Larger files are not read at all (the largest picture the limits allow is far smaller).
inline constexpr int64_t kMaxPcxFileBytes = int64_t{128} * 1024 * 1024;

// Shows "Sorry, can't load that pcx file!" for a depth other than 8 bits per plane; one plane goes
// to LoadPcx256, three to LoadPcx24, any other number gives nothing.
QImage LoadPcx(const std::string& path);
// An 8-bit picture with the file's palette as its colour table, as wide as a decoded scanline
// (one column more than the image when bytes per line is the width plus one). Shows "The PCX that
// was passed didn't have a 256 colour palette! Can't read it!" when the marker is missing. Runs stop
// at the end of their scanline.
QImage LoadPcx256(const std::string& path);
// A 32-bit picture of the image's width; runs may cross scanlines.
QImage LoadPcx24(const std::string& path);

// The same readers on a whole file's bytes.
QImage DecodePcx(std::string_view file);
QImage DecodePcx256(std::string_view file);
QImage DecodePcx24(std::string_view file);

}  // namespace tessaron
