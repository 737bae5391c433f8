#include "controls/ButtonStateMachine.h"

namespace tessaron {

void ButtonStateMachine::SetState(int s) {
  state_ = s;
  if (h_.draw) h_.draw(state_);
}

void ButtonStateMachine::MouseDown(int button, int shift, double x, double y, bool inside) {
  if (!enabled) return;
  // A second press right after a release is the tail of a double click: it does nothing.
  if (Now() - lastRelease_ < kDoubleClickGuardMs) return;
  armed_ = false;
  if (button == kLeft) {
    leftPressed_ = true;
    // A press inside means the pointer is over the button, even when no move announced it.
    const bool wasOver = (state_ & kOver) || inside;
    SetState(state_ | kPressedOutside | (inside ? kOver : 0));
    armed_ = wasOver;
  } else if (button == kRight) {
    Release(kLeft, shift, x, y, inside);
    SetState(kNormal);
  }
  if (inside && h_.mouseDown) h_.mouseDown(button, shift, x, y);
}

void ButtonStateMachine::MouseMove(int buttonsDown, int shift, double x, double y, bool inside) {
  if (!enabled) return;
  int s = state_;
  if (buttonsDown == 0) s &= ~kPressedOutside;
  else if ((buttonsDown & kLeft) && leftPressed_) s |= kPressedOutside;
  if (inside) {
    const bool entering = !(state_ & kOver);
    s |= kOver;
    if (s != state_) SetState(s);
    if (entering && h_.mouseEnter) h_.mouseEnter();
    if (h_.mouseMove) h_.mouseMove(buttonsDown, shift, x, y);
  } else {
    if (h_.mouseExit) h_.mouseExit();
    SetState(kNormal);
  }
}

void ButtonStateMachine::Release(int button, int shift, double x, double y, bool inside) {
  if (button == kLeft) SetState(state_ & kOver);
  if (button == kLeft && armed_ && (state_ & kOver) && leftPressed_) {
    armed_ = false;
    if (Now() - lastRelease_ > kDoubleClickGuardMs && h_.click) h_.click();
  }
  if (inside && h_.mouseUp) h_.mouseUp(button, shift, x, y);
  leftPressed_ = false;
  lastRelease_ = Now();
}

void ButtonStateMachine::MouseUp(int button, int shift, double x, double y, bool inside) {
  if (!enabled) return;
  Release(button, shift, x, y, inside);
}

void ButtonStateMachine::KeyDown(int key) {
  if (!enabled || key == lastKey_) return;  // key repeat
  FinishKeyClick();
  if (key == kSpace) {
    savedState_ = state_;
    SetState(kPressedOver);
  } else if (key == kEscape) {
    // What Escape goes back to: the look before a space press it cancels, else the present one.
    stateBeforeEscape_ = lastKey_ == kSpace ? savedState_ : state_;
  }
  lastKey_ = key;
}

void ButtonStateMachine::KeyPress(int key) {
  if (!enabled || key != kEnter) return;
  FinishKeyClick();
  const int saved = state_;
  SetState(kPressedOver);
  StartKeyFrames(KeyFrame::kEnterPressed, saved);
}

void ButtonStateMachine::KeyUp(int key) {
  if (!enabled) return;
  if (key == kSpace && lastKey_ == kSpace) {
    // The key is forgotten now, so pressing it again during the frames is a new press.
    const int saved = savedState_;
    savedState_ = 0;
    lastKey_ = 0;
    SetState(kOver);
    StartKeyFrames(KeyFrame::kReleased, saved);
  } else if (key == kEscape && lastKey_ == kEscape) {
    // Only an Escape pressed on the button counts: the release of one that closed the button's
    // menu comes here too. Either way a button the pointer is not over is not lit.
    lastKey_ = 0;
    SetState(stateBeforeEscape_ & kOver);
  }
}

void ButtonStateMachine::StartKeyFrames(KeyFrame first, int stateToRestore) {
  keyFrame_ = first;
  stateAfterKeyClick_ = stateToRestore;
  if (h_.frameDue) h_.frameDue(kKeyFrameMs);
  else FinishKeyClick();
}

void ButtonStateMachine::NextKeyFrame() {
  if (ShowNextKeyFrame() && h_.frameDue) h_.frameDue(kKeyFrameMs);
}

bool ButtonStateMachine::ShowNextKeyFrame() {
  if (keyFrame_ == KeyFrame::kEnterPressed) {
    keyFrame_ = KeyFrame::kReleased;
    SetState(kOver);
    return true;
  }
  if (keyFrame_ != KeyFrame::kReleased) return false;
  keyFrame_ = KeyFrame::kNone;
  const int restore = stateAfterKeyClick_;
  if (h_.click) h_.click();
  // The look before the key comes back, unless the click began another keyboard click; a
  // button the pointer is not over does not keep the look of one it is.
  if (keyFrame_ == KeyFrame::kNone && restore != state_) SetState(restore);
  return false;
}

// A key that comes while a keyboard click is still showing its frames finishes that click first.
void ButtonStateMachine::FinishKeyClick() {
  while (keyFrame_ != KeyFrame::kNone) ShowNextKeyFrame();
}

}  // namespace tessaron
