#pragma once
// What the fuzz targets share: a scratch folder for readers that take a path, and a check that
// stops the run (so libFuzzer keeps the input) when a reader breaks one of its promises.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "shell/UserPrompts.h"

namespace tessaron::fuzz {

inline void Check(bool ok, const char* promise) {
  if (ok) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

// A folder of this process's own, removed at exit; also the program folder, so that nothing a
// reader does can touch a real installation.
inline const std::string& ScratchFolder() {
  // Never destroyed, so that the clean-up at exit can still name it.
  static const std::string* folder = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "tessaron-fuzz-XXXXXX").string();
    auto* made = new std::string(::mkdtemp(templ.data()));
    *made += "/";
    ::setenv("TESSARON_HOME", made->c_str(), 1);
    std::atexit([] { std::filesystem::remove_all(*folder); });
    return made;
  }();
  return *folder;
}

// Writes bytes to name in the scratch folder and returns the path.
inline std::string ScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchFolder() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Messages a reader shows are counted, never waited for.
class CountingPrompts : public SilentPrompts {
 public:
  CountingPrompts() { SetPrompts(this); }
  ~CountingPrompts() override { SetPrompts(nullptr); }
  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon,
                       MsgButtons buttons) override {
    Check(!text.empty(), "a message shown to the user has a text");
    ++shown;
    return SilentPrompts::MessageBox(text, title, icon, buttons);
  }
  int shown = 0;
};

}  // namespace tessaron::fuzz
