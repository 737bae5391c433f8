#pragma once
// Message boxes and input boxes of the windowed program.
#include <functional>
#include <string>

#include "shell/UserPrompts.h"

class QWidget;

namespace tessaron {

class QtPrompts : public UserPrompts {
 public:
  MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons,
                       MsgAnswer defaultAnswer) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& initial) override;
  void Status(const std::string& text) override;
  void Progress(int value) override;
  void PumpEvents() override;
  // Escape pressed in any window while long work lets events run.
  bool CancelRequested() override;
  void ClearCancel() override;

  // Where status texts and progress go (the splash while it is up, the ticker afterwards).
  std::function<void(const std::string&)> statusSink;
  std::function<void(int)> progressSink;
  QWidget* parent = nullptr;

 private:
  bool escapePressed_ = false;
};

}  // namespace tessaron
