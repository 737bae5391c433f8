// PCX screenshots: any bytes give a picture of the size the header states, or none.
#include <QImage>

#include "FuzzSupport.h"
#include "graphics/PcxDecoder.h"

using namespace tessaron;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CountingPrompts prompts;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  for (const QImage& picture : {DecodePcx(file), DecodePcx256(file), DecodePcx24(file)}) {
    if (picture.isNull()) continue;
    fuzz::Check(picture.width() > 0 && picture.height() > 0, "a picture has a size");
    // Touch every row, so a picture made bigger than its buffer shows up.
    volatile unsigned sum = 0;
    for (int y = 0; y < picture.height(); ++y) sum = sum + picture.constScanLine(y)[picture.bytesPerLine() - 1];
  }
  fuzz::Check(prompts.shown <= 3, "at most one message per reader");
  return 0;
}
