/*
 * Builds a string by copying each piece into a zero-padded buffer that grows a chunk at a time;
 * usedLength marks the written part, and the chunk size can change only before the first Concat.
 */
#include "settings/clsHyperConcat.h"

#include <algorithm>

namespace tessaron {

ClsHyperConcat::ClsHyperConcat() : sBuffer_(static_cast<size_t>(kInitialChunk), '\0') {}

void ClsHyperConcat::SetString(std::string_view text) {
  sBuffer_.assign(text);
  // A negative chunk counts as zero padding.
  sBuffer_.append(static_cast<size_t>(std::max(buffer_, 0)), '\0');
  usedLength = static_cast<int32_t>(text.size());
}

void ClsHyperConcat::Concat(std::string_view text) {
  locked_ = true;
  const size_t used = static_cast<size_t>(usedLength);
  // Growth comes when the text would reach the end: used 10 in a buffer of 16 with 6 new bytes
  // grows it, by the larger of the text's size and one chunk.
  if (used + text.size() >= sBuffer_.size()) {
    const size_t chunk = static_cast<size_t>(std::max(buffer_, 0));
    sBuffer_.append(text.size() > chunk ? text.size() : chunk, '\0');
  }
  sBuffer_.replace(used, text.size(), text);
  usedLength += static_cast<int32_t>(text.size());
}

void ClsHyperConcat::Buffer(int32_t chunk) {
  if (!locked_) buffer_ = chunk;
}

}  // namespace tessaron
