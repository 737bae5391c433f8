#pragma once
// Shared helpers for the window tests: acting on a window as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tessaron::test {

// A click as a user makes it: buttons ignore a press within 40 ms of their last release.
inline void Click(QWidget* w) {
  QTest::qWait(45);
  QTest::mouseMove(w, QPoint(4, w->height() / 2));
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2), 50);
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2), 60);
}

// Runs action on the modal window once its event loop runs.
template <typename Window>
void WhenShown(const std::function<void(Window&)>& action) {
  QTimer::singleShot(0, [action] {
    auto* w = qobject_cast<Window*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    action(*w);
  });
}

}  // namespace tessaron::test
