#include "controls/CheckBoxStateMachine.h"

namespace tessaron {

void CheckBoxStateMachine::SetValue(int value) {
  checked_ = value == 1;
  Redraw();
}

void CheckBoxStateMachine::Toggle() {
  checked_ = !checked_;
  pressed_ = false;
}

void CheckBoxStateMachine::MouseDown(int button, int shift, double x, double y, bool inside) {
  if (!enabled) return;
  if (button == kLeft) {
    leftDown_ = true;
    over_ = inside;
    pressed_ = inside;
    Redraw();
  }
  if (h_.mouseDown) h_.mouseDown(button, shift, x, y);
}

void CheckBoxStateMachine::MouseMove(int buttonsDown, int shift, double x, double y, bool inside) {
  if (!enabled) return;
  over_ = inside;
  const bool leftHeld = (buttonsDown & kLeft) != 0;
  if (leftHeld && over_ == prevOver_) {
    if (h_.mouseMove) h_.mouseMove(buttonsDown, shift, x, y);
    return;
  }
  if (leftHeld && leftDown_) pressed_ = over_;
  if (over_ != prevOver_) {
    if (over_ && h_.mouseEnter) h_.mouseEnter();
    if (!over_ && h_.mouseExit) h_.mouseExit();
    Redraw();
  }
  prevOver_ = over_;
  if (h_.mouseMove) h_.mouseMove(buttonsDown, shift, x, y);
}

void CheckBoxStateMachine::MouseUp(int button, int shift, double x, double y, bool inside) {
  if (!enabled) return;
  // The left button is up whatever the box looked like; a later move must not push the box again.
  if (button == kLeft) leftDown_ = false;
  over_ = prevOver_ = inside;
  const bool toggled = button == kLeft && over_ && pressed_;
  if (toggled) Toggle();
  Redraw();
  if (h_.mouseUp) h_.mouseUp(button, shift, x, y);
  // The platform's click: a left press and release both inside the box.
  if (toggled && h_.click) h_.click();
}

void CheckBoxStateMachine::KeyDown(int keyCode, int shift) {
  if (!enabled) return;
  if (keyCode == kSpace) {
    spaceDown_ = true;
    pressed_ = true;
    Redraw();
  }
  if (h_.keyDown) h_.keyDown(keyCode, shift);
}

void CheckBoxStateMachine::KeyPress(int keyAscii) {
  if (!enabled) return;
  if (h_.keyPress) h_.keyPress(keyAscii);
}

void CheckBoxStateMachine::KeyUp(int keyCode, int shift) {
  if (!enabled) return;
  const bool toggled = keyCode == kSpace && spaceDown_ && pressed_;
  if (keyCode == kSpace) spaceDown_ = false;
  if (toggled) {
    Toggle();
    Redraw();
  }
  if (h_.keyUp) h_.keyUp(keyCode, shift);
  // Keyboard users get the same follow-up as a mouse click (dependent controls enabled).
  if (toggled && h_.click) h_.click();
}

}  // namespace tessaron
