#include "settings/clsHyperConcat.h"

#include <algorithm>

namespace tessaron {

clsHyperConcat::clsHyperConcat() : sBuffer(static_cast<size_t>(kInitialChunk), '\0') {}

void clsHyperConcat::SetString(std::string_view text) {
  sBuffer.assign(text);
  sBuffer.append(static_cast<size_t>(std::max(buffer_, 0)), '\0');
  UsedLength = static_cast<int32_t>(text.size());
}

void clsHyperConcat::Concat(std::string_view text) {
  locked_ = true;
  const size_t used = static_cast<size_t>(UsedLength);
  if (used + text.size() >= sBuffer.size()) {
    const size_t chunk = static_cast<size_t>(std::max(buffer_, 0));
    sBuffer.append(text.size() > chunk ? text.size() : chunk, '\0');
  }
  sBuffer.replace(used, text.size(), text);
  UsedLength += static_cast<int32_t>(text.size());
}

void clsHyperConcat::Buffer(int32_t chunk) {
  if (!locked_) buffer_ = chunk;
}

}  // namespace tessaron
