#pragma once
// Little-endian fields of the catalogue's binary files (FullList.dat, Subsets.dat, the new-games
// template). Reading checks every field against the bytes that remain, so a damaged or cut file
// can never make us read past its end or allocate for a count it cannot hold.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace tessaron {

class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  size_t Remaining() const { return bytes_.size() - pos_; }

  // The next n bytes; the first read that does not fit fails the reader for good.
  std::string_view Take(size_t n) {
    if (!ok_ || n > Remaining()) {
      ok_ = false;
      return {};
    }
    std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
  }
  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Unsigned(4))); }
  bool Flag() { return U16() != 0; }  // any non-zero value is true
  std::string Text() { return std::string(Take(U16())); }
  std::string_view TextView() { return Take(U16()); }

 private:
  uint64_t Unsigned(size_t n) {
    std::string_view b = Take(n);
    uint64_t v = 0;
    for (size_t i = b.size(); i > 0; --i) v = (v << 8) | static_cast<unsigned char>(b[i - 1]);
    return v;
  }
  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

inline void PutUnsigned(std::string& out, uint64_t v, size_t n) {
  char bytes[8];
  n = n < sizeof bytes ? n : sizeof bytes;
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  out.append(bytes, n);
}
inline void PutI32(std::string& out, int32_t v) { PutUnsigned(out, static_cast<uint32_t>(v), 4); }
inline void PutFlag(std::string& out, bool v) { PutUnsigned(out, v ? 0xFFFF : 0, 2); }

// A 16-bit byte count and the text. The format cannot hold more than 65535 bytes; a longer text
// is cut rather than shifting every later field.
inline void PutText(std::string& out, std::string_view text) {
  if (text.size() > 0xFFFF) text = text.substr(0, 0xFFFF);
  PutUnsigned(out, text.size(), 2);
  out.append(text);
}

// The identification text, the byte 0x1A and zeros up to countOffset.
inline std::string FileHeader(std::string_view identification, size_t countOffset) {
  std::string out(identification);
  out.push_back('\x1A');
  out.resize(countOffset, '\0');
  return out;
}

inline bool HeaderMatches(std::string_view file, std::string_view identification, bool ignoreCase) {
  if (file.size() < identification.size()) return false;
  const std::string_view head = file.substr(0, identification.size());
  return ignoreCase ? IEquals(head, identification) : head == identification;
}

}  // namespace tessaron
