#pragma once
// The toolkit's mouse buttons and modifier keys as the skinned controls' events carry them:
// buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
#include <QMouseEvent>
#include <QWidget>
#include <Qt>

namespace tessaron {

inline int MouseButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

inline int MouseButtonsCode(Qt::MouseButtons b) {
  return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

inline int ShiftCode(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

enum class MouseStep { Down, Move, Up };

// The skinned controls' state machines take each step with the codes above, the position, and
// whether it lies on the control (its right and bottom edges count as on it).
template <class Machine>
void ForwardMouse(Machine& machine, const QWidget& control, const QMouseEvent& e, MouseStep step) {
  const QPointF pt = e.position();
  const bool inside = pt.x() >= 0 && pt.y() >= 0 && pt.x() <= control.width() && pt.y() <= control.height();
  const int shift = ShiftCode(e.modifiers());
  switch (step) {
    case MouseStep::Down: machine.MouseDown(MouseButtonCode(e.button()), shift, pt.x(), pt.y(), inside); break;
    case MouseStep::Move: machine.MouseMove(MouseButtonsCode(e.buttons()), shift, pt.x(), pt.y(), inside); break;
    case MouseStep::Up: machine.MouseUp(MouseButtonCode(e.button()), shift, pt.x(), pt.y(), inside); break;
  }
}

}  // namespace tessaron
