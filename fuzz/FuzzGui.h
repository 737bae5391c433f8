#pragma once
// Included by the targets whose readers need fonts or text layout (once per target): a GUI
// application on the off-screen platform, made before the first input.
#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  return 0;
}
