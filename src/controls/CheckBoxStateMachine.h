#pragma once
// The skinned check box's behaviour without its drawing: the checked and pushed looks that follow
// the mouse and the space bar, and when its events are raised. The widget feeds it input and
// redraws whenever it is asked to.
#include <functional>

namespace tessaron {

class CheckBoxStateMachine {
 public:
  enum MouseButton : int { kLeft = 1, kRight = 2, kMiddle = 4 };
  enum Key : int { kSpace = 32 };

  struct Hooks {
    std::function<void()> click;
    std::function<void(int button, int shift, double x, double y)> mouseUp, mouseDown, mouseMove;
    std::function<void()> mouseEnter, mouseExit;
    std::function<void(int keyAscii)> keyPress;
    std::function<void(int keyCode, int shift)> keyDown, keyUp;
    std::function<void()> redraw;
  };

  explicit CheckBoxStateMachine(Hooks hooks) : h_(std::move(hooks)) {}

  bool enabled = true;

  bool Checked() const { return checked_; }
  bool Pressed() const { return pressed_; }
  bool PointerOver() const { return over_; }
  // 1 when checked, else 0; setting 1 checks, any other value clears.
  int Value() const { return checked_ ? 1 : 0; }
  void SetValue(int value);

  void MouseDown(int button, int shift, double x, double y, bool inside);
  void MouseMove(int buttonsDown, int shift, double x, double y, bool inside);
  void MouseUp(int button, int shift, double x, double y, bool inside);
  void KeyDown(int keyCode, int shift);
  void KeyPress(int keyAscii);
  void KeyUp(int keyCode, int shift);

 private:
  void Toggle();
  void Redraw() {
    if (h_.redraw) h_.redraw();
  }

  Hooks h_;
  bool checked_ = false;
  bool pressed_ = false;
  bool leftDown_ = false;
  bool over_ = false;
  bool prevOver_ = false;
  bool spaceDown_ = false;
};

}  // namespace tessaron
