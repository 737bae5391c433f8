// The windowed program: one instance per user, the optional log, the main window and its
// start-up sequence.
#include <signal.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QSocketNotifier>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/CatalogueBuild.h"
#include "catalogue/NewGamesReport.h"
#include "dialogs/QtPrompts.h"
#include "launch/RunningWindow.h"
#include "mainwindow/MainWindow.h"
#include "shell/AppLog.h"
#include "shell/IniFile.h"
#include "shell/SingleInstance.h"

namespace {
// SIGTERM (a logout, a shutdown), SIGINT and SIGHUP end the program the way closing it does, so
// everything is saved: the handler only wakes the event loop, which does the rest.
int g_signalPipe[2] = {-1, -1};

void OnEndSignal(int) { (void)!::write(g_signalPipe[1], "x", 1); }

void ShutDownOnEndSignals(QObject* owner, const std::function<void()>& shutDown) {
  if (::pipe(g_signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [shutDown] {
    char drained[16];
    (void)!::read(g_signalPipe[0], drained, sizeof drained);
    shutDown();
  });
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  ::sigemptyset(&action.sa_mask);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}
}  // namespace

int main(int argc, char** argv) {
  tessaron::ShareOneHeapAcrossThreads();
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessaron");
  QApplication::setQuitOnLastWindowClosed(false);

  // Settings written in a burst reach the disk as soon as the window has nothing else to do.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
    if (tessaron::ini_store::HasPendingWrites()) tessaron::ini_store::FlushAll();
  });

  tessaron::SingleInstance instance;
  if (instance.AskRunningInstanceToShow()) return 0;

  std::vector<std::string> args(argv + 1, argv + argc);
  tessaron::app_log::Choose(tessaron::app_log::CommandLineAsksForLog(args));
  tessaron::app_log::Start();

  tessaron::QtPrompts prompts;
  tessaron::SetPrompts(&prompts);
  int rc = 0;
  {
    tessaron::MainWindow window(prompts);
    tessaron::WindowedGameWaiter running(&window);
    tessaron::SetDocumentOpener([](const std::string& path) {
      QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    });
    instance.Listen();
    QObject::connect(&instance, &tessaron::SingleInstance::ShowRequested, &window, [&window] {
      window.showNormal();
      window.raise();
      window.activateWindow();
    });
    ShutDownOnEndSignals(&window, [&window] { window.Shutdown(); });
    if (window.Start() && !window.IsShutDown()) rc = app.exec();
    window.Shutdown();
  }
  tessaron::SetPrompts(nullptr);
  return rc;
}
