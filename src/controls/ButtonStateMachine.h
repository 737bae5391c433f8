#pragma once
// The skinned push button's behaviour without its drawing: the four states that follow the mouse
// and the keyboard, and when Click and the mouse events are raised. The widget feeds it input
// and draws whatever state it reports.
#include <cstdint>
#include <functional>

namespace tessaron {

class ButtonStateMachine {
 public:
  // State bits: 1 = pointer over the button, 2 = left button pressed.
  enum : int { kNormal = 0, kOver = 1, kPressedOutside = 2, kPressedOver = 3 };
  enum MouseButton : int { kLeft = 1, kRight = 2, kMiddle = 4 };
  enum Key : int { kEnter = 13, kEscape = 27, kSpace = 32 };
  static constexpr int64_t kDoubleClickGuardMs = 40;

  struct Hooks {
    std::function<void()> click;
    std::function<void(int button, int shift, double x, double y)> mouseUp, mouseDown, mouseMove;
    std::function<void()> mouseEnter, mouseExit;
    std::function<void(int state)> draw;   // redraw in this state
    std::function<void(int ms)> pause;     // the short visible pauses of a keyboard click
    std::function<int64_t()> nowMs;        // a millisecond clock
  };

  explicit ButtonStateMachine(Hooks hooks) : h_(std::move(hooks)) {}

  bool enabled = true;
  int State() const { return state_; }

  void MouseDown(int button, int shift, double x, double y, bool inside);
  void MouseMove(int buttonsDown, int shift, double x, double y, bool inside);
  void MouseUp(int button, int shift, double x, double y, bool inside);
  void KeyDown(int key);
  void KeyPress(int key);
  void KeyUp(int key);

 private:
  void SetState(int s);
  void Release(int button, int shift, double x, double y, bool inside);
  int64_t Now() const { return h_.nowMs ? h_.nowMs() : 0; }

  Hooks h_;
  int state_ = kNormal;
  bool armed_ = false;
  bool leftPressed_ = false;
  int64_t lastRelease_ = INT64_MIN / 2;
  int lastKey_ = 0;
  int savedState_ = 0;
};

}  // namespace tessaron
