#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "shell/SingleInstance.h"

using namespace tessaron;

TEST(SingleInstance, SecondStartReachesTheFirst) {
  const QString key = QStringLiteral("tessaron-test-%1").arg(QCoreApplication::applicationPid());
  SingleInstance first(key);
  SingleInstance second(key);
  EXPECT_FALSE(second.AskRunningInstanceToShow());  // nobody is running yet
  ASSERT_TRUE(first.Listen());
  int shown = 0;
  QObject::connect(&first, &SingleInstance::ShowRequested, [&] { ++shown; });
  EXPECT_TRUE(second.AskRunningInstanceToShow());
  QElapsedTimer t;
  t.start();
  while (shown == 0 && t.elapsed() < 3000) QCoreApplication::processEvents();
  EXPECT_EQ(shown, 1);
}
