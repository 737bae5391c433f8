#pragma once
// Shared test helpers: a temporary program folder and prompts that answer from a script.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "shell/IniFile.h"
#include "shell/UserPrompts.h"

namespace tessaron::test {

// A fresh folder under the system's temporary folder, removed again at the end.
class TempDir {
 public:
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "tessaron-test-XXXXXX").string();
    path_ = ::mkdtemp(templ.data());
    path_ += "/";
  }
  ~TempDir() {
    ini_store::FlushAll();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// A temporary folder that is the program folder while it lives.
class ProgramHome : public TempDir {
 public:
  ProgramHome() { ::setenv("TESSARON_HOME", Path().c_str(), 1); }
  ~ProgramHome() { ::unsetenv("TESSARON_HOME"); }
};

// The bytes on disk, after the profile-file writes still held in memory have been stored.
std::string ReadFile(const std::string& path);

inline std::string ReadRawFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string ReadFile(const std::string& path) {
  ini_store::FlushAll();
  return ReadRawFile(path);
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// HOME names folder while it lives; what it named before comes back when it goes, also when a
// failed assertion ends the test early, so later tests never see a deleted folder as HOME.
class HomeAt {
 public:
  explicit HomeAt(const std::string& folder) {
    if (const char* old = std::getenv("HOME")) old_ = old;
    ::setenv("HOME", folder.c_str(), 1);
  }
  ~HomeAt() {
    if (old_)
      ::setenv("HOME", old_->c_str(), 1);
    else
      ::unsetenv("HOME");
  }
  HomeAt(const HomeAt&) = delete;
  HomeAt& operator=(const HomeAt&) = delete;

 private:
  std::optional<std::string> old_;
};

// HOME points at a temporary folder while it lives, so that nothing reads or writes the real one.
class TempHome : public TempDir {
 public:
  // Without the trailing "/", as a real HOME is.
  TempHome() : home_(Path().substr(0, Path().size() - 1)) {}

 private:
  HomeAt home_;
};

// A current MAME at path that answers -showconfig with the given "name  value" lines (printed as
// they stand, "$HOME" included, as MAME does) and fails at everything else.
inline void WriteShowConfigMame(const std::string& path, const std::string& showConfig) {
  WriteFile(path, "#!/bin/sh\n[ \"$1\" = -showconfig ] || exit 1\ncat <<'EOF'\n" + showConfig + "EOF\n");
  ::chmod(path.c_str(), 0755);
}

struct ShownMessage {
  std::string text, title;
  MsgIcon icon;
  MsgButtons buttons;
  MsgAnswer defaultAnswer;
};

// Records every text shown and answers from a queue (Ok / first button when the queue is empty).
class ScriptedPrompts : public UserPrompts {
 public:
  ScriptedPrompts() { SetPrompts(this); }
  ~ScriptedPrompts() override { SetPrompts(nullptr); }

  std::deque<MsgAnswer> answers;
  std::deque<std::optional<std::string>> inputs;
  std::vector<ShownMessage> messages;
  std::vector<std::string> statuses;
  std::vector<int> progress;

  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons,
                       MsgAnswer defaultAnswer) override {
    messages.push_back({text, title, icon, buttons, defaultAnswer});
    if (!answers.empty()) {
      MsgAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes : MsgAnswer::Ok;
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string&) override {
    messages.push_back({prompt, title, MsgIcon::None, MsgButtons::OkCancel, MsgAnswer::Ok});
    if (inputs.empty()) return std::nullopt;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
  }
  void Status(const std::string& text) override { statuses.push_back(text); }
  void Progress(int value) override { progress.push_back(value); }
};

// Random bytes for the bad-input tests; fixed seed so a failure can be repeated.
inline std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

}  // namespace tessaron::test
