#pragma once
// The one way core code talks to the user. The GUI answers with real message boxes; tests hand
// in a scripted fake that records every text and returns queued answers.
#include <optional>
#include <string>

namespace tessaron {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

inline constexpr const char* kAppTitle = "Tessaron";

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // defaultAnswer is the button Return presses; a question whose Yes destroys something makes it No.
  virtual MsgAnswer MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons,
                               MsgAnswer defaultAnswer) = 0;
  // nullopt when the user cancelled.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& initial) = 0;
  // Splash status label or ticker: short texts shown while work goes on.
  virtual void Status(const std::string& text) = 0;
  // Progress value on the splash bar (0..100) where one is shown.
  virtual void Progress(int value) {}
  // Lets pending window messages run during long work.
  virtual void PumpEvents() {}
  // Whether the user asked (with Escape) to stop the long work going on, since ClearCancel.
  // Work that can be stopped, such as a MAME listing, clears it first and asks at every poll.
  virtual bool CancelRequested() { return false; }
  virtual void ClearCancel() {}
};

// Answers every question with its first button and shows nothing; used when no window exists,
// and by the command-line program unless it installs its own.
class SilentPrompts : public UserPrompts {
 public:
  MsgAnswer MessageBox(const std::string&, const std::string&, MsgIcon, MsgButtons buttons, MsgAnswer) override;
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Status(const std::string&) override {}
};

// The prompts in force; never null. SetPrompts(nullptr) restores the silent one.
UserPrompts& Prompts();
void SetPrompts(UserPrompts* prompts);

// Shorthand: a message with an OK button and the application title.
MsgAnswer ShowMessage(const std::string& text, MsgIcon icon = MsgIcon::None,
                      const std::string& title = kAppTitle);
MsgAnswer AskYesNo(const std::string& text, const std::string& title = kAppTitle,
                   MsgIcon icon = MsgIcon::Question);
// The same with No as the default button, for questions whose Yes cannot be undone.
MsgAnswer AskYesNoDefaultNo(const std::string& text, const std::string& title = kAppTitle);

}  // namespace tessaron
