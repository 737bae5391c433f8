#pragma once
// Append-only text builder: the buffer is allocated ahead and grows in large chunks, so texts of
// thousands of pieces are built without copying the whole text on every append.
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaron {

class clsHyperConcat {
 public:
  static constexpr int32_t kInitialChunk = 15000;

  clsHyperConcat();

  std::string GetString() const { return sBuffer.substr(0, static_cast<size_t>(UsedLength)); }
  std::string_view View() const { return std::string_view(sBuffer).substr(0, static_cast<size_t>(UsedLength)); }
  void SetString(std::string_view text);
  void Concat(std::string_view text);

  std::string strCat() const { return GetString(); }
  void strCat(std::string_view text) { SetString(text); }

  int32_t Buffer() const { return buffer_; }
  void Buffer(int32_t chunk);  // ignored once the first Concat has locked the builder

  int32_t UsedLength = 0;
  bool Locked() const { return locked_; }
  size_t Capacity() const { return sBuffer.size(); }

 protected:
  std::string sBuffer;  // capacity = its length; unused characters are NUL

 private:
  int32_t buffer_ = kInitialChunk;
  bool locked_ = false;
};

}  // namespace tessaron
