/*
 * Keeps the one UserPrompts in force, silent until a window or test installs another, and turns
 * each shorthand call into a message box with its button set and default answer.
 */
#include "shell/UserPrompts.h"

namespace tessaron {

namespace {
SilentPrompts g_silent;
// Starting at the silent instance lets Prompts() dereference with no check before any SetPrompts.
UserPrompts* g_prompts = &g_silent;
}  // namespace

MsgAnswer SilentPrompts::MessageBox(const std::string&, const std::string&, MsgIcon, MsgButtons buttons, MsgAnswer) {
  // YesNo and YesNoCancel answer Yes, RetryCancel answers Cancel, and Ok, OkCancel and anything
  // else answer Ok.
  switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
    default: return MsgAnswer::Ok;
  }
}

UserPrompts& Prompts() { return *g_prompts; }
// The pointer is only stored, never deleted, so the caller keeps the object alive until it is
// replaced.
void SetPrompts(UserPrompts* prompts) { g_prompts = prompts ? prompts : &g_silent; }

MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, const std::string& title) {
  return Prompts().MessageBox(text, title, icon, MsgButtons::Ok, MsgAnswer::Ok);
}

MsgAnswer AskYesNo(const std::string& text, const std::string& title, MsgIcon icon) {
  return Prompts().MessageBox(text, title, icon, MsgButtons::YesNo, MsgAnswer::Yes);
}

MsgAnswer AskYesNoDefaultNo(const std::string& text, const std::string& title) {
  return Prompts().MessageBox(text, title, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No);
}

}  // namespace tessaron
