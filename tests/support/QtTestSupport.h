#pragma once
// Shared helpers for the window tests: acting on a window as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tessaron::test {

// The pointer moved to a point of w, and the left button pressed and released there.
inline void PressAndRelease(QWidget* w, const QPoint& at) {
  QTest::mouseMove(w, at);
  QTest::mousePress(w, Qt::LeftButton, {}, at, 50);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at, 60);
}

// A click as a user makes it: buttons ignore a press within 40 ms of their last release.
inline void Click(QWidget* w) {
  QTest::qWait(45);
  PressAndRelease(w, QPoint(4, w->height() / 2));
}

// A click at a point of a window, received by whatever control the pointer finds there.
inline void ClickAt(QWidget* window, const QPoint& at) {
  QWidget* target = window->childAt(at) ? window->childAt(at) : window;
  const QPoint local = target->mapFrom(window, at);
  QTest::qWait(45);
  PressAndRelease(target, local);
}

// Runs action on the modal window once its event loop runs; a click that opens it may come a
// little later (ClickAt waits first, as a user does), so the window is looked for for a second.
template <typename Window>
void WhenShown(const std::function<void(Window&)>& action, int triesLeft = 100) {
  QTimer::singleShot(0, [action, triesLeft] {
    auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (!w && triesLeft > 0) {
      QTimer::singleShot(10, [action, triesLeft] { WhenShown(action, triesLeft - 1); });
      return;
    }
    ASSERT_NE(w, nullptr);
    action(*w);
  });
}

}  // namespace tessaron::test
