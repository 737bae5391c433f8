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
    // Asks for NextKeyFrame after ms: a keyboard click shows its pressed and released looks for a
    // moment each, and the window goes on meanwhile.
    std::function<void(int ms)> frameDue;
    std::function<int64_t()> nowMs;        // a millisecond clock
  };
  static constexpr int kKeyFrameMs = 50;

  explicit ButtonStateMachine(Hooks hooks) : h_(std::move(hooks)) {}

  bool enabled = true;
  int State() const { return state_; }

  void MouseDown(int button, int shift, double x, double y, bool inside);
  void MouseMove(int buttonsDown, int shift, double x, double y, bool inside);
  void MouseUp(int button, int shift, double x, double y, bool inside);
  void KeyDown(int key);
  void KeyPress(int key);
  void KeyUp(int key);
  // The next look of a keyboard click, and at its end the click itself.
  void NextKeyFrame();
  bool KeyClickRunning() const { return keyFrame_ != KeyFrame::kNone; }

 private:
  // Where a keyboard click stands: Enter shows pressed, then released, then clicks; a released
  // space bar shows released, then clicks.
  enum class KeyFrame { kNone, kEnterPressed, kReleased };
  void StartKeyFrames(KeyFrame first, int stateToRestore);
  // The next look of a keyboard click, or at its end the click; true when another frame is due.
  bool ShowNextKeyFrame();
  void FinishKeyClick();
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
  int stateBeforeEscape_ = 0;
  KeyFrame keyFrame_ = KeyFrame::kNone;
  int stateAfterKeyClick_ = 0;
};

}  // namespace tessaron
