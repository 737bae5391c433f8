// The windowed program.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <string>
#include <vector>

#include "dialogs/QtPrompts.h"
#include "shell/AppLog.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessaron");

  std::vector<std::string> args(argv + 1, argv + argc);
  // The log choice is made from the arguments after the program name, before the log starts.
  tessaron::AppLog::Choose(tessaron::AppLog::CommandLineAsksForLog(args));
  tessaron::AppLog::Start();

  tessaron::QtPrompts prompts;
  // Installed before the window exists, and cleared only after the event loop and the log have
  // stopped.
  tessaron::SetPrompts(&prompts);

  QMainWindow window;
  window.setWindowTitle("Tessaron");
  window.setCentralWidget(new QLabel("Tessaron"));
  window.resize(604, 454);
  window.show();
  // The event loop's return code becomes the program's exit status.
  const int rc = app.exec();

  tessaron::AppLog::Stop();
  tessaron::AppLog::Tidy();
  tessaron::SetPrompts(nullptr);
  return rc;
}
