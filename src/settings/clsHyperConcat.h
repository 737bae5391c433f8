#pragma once
// Append-only text builder: the buffer is allocated ahead and grows in large chunks, so texts of
// thousands of pieces are built without copying the whole text on every append.
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaron {

class ClsHyperConcat {
 public:
  static constexpr int32_t kInitialChunk = 15000;

  ClsHyperConcat();

  std::string GetString() const { return sBuffer_.substr(0, static_cast<size_t>(usedLength)); }
  std::string_view View() const { return std::string_view(sBuffer_).substr(0, static_cast<size_t>(usedLength)); }
  void SetString(std::string_view text);
  void Concat(std::string_view text);

  std::string StrCat() const { return GetString(); }
  void StrCat(std::string_view text) { SetString(text); }

  int32_t Buffer() const { return buffer_; }
  void Buffer(int32_t chunk);  // ignored once the first Concat has locked the builder

  int32_t usedLength = 0;
  bool Locked() const { return locked_; }
  size_t Capacity() const { return sBuffer_.size(); }

 protected:
  std::string sBuffer_;  // capacity = its length; unused characters are NUL

 private:
  int32_t buffer_ = kInitialChunk;
  bool locked_ = false;
};

}  // namespace tessaron
