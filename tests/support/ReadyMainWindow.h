#pragma once
// A main window brought to where the start-up sequence leaves it, over whatever catalogue the
// caller assigned: skinned, list measured and filled, shown with its first selection.
#include <QApplication>

#include <string>

#include "mainwindow/GameListView.h"
#include "mainwindow/ListFilter.h"
#include "mainwindow/MainWindow.h"

namespace tessaron::test {

inline void ShowReadyMainWindow(MainWindow& w, const std::string& skinFile) {
  w.ApplySkin(skinFile, false);
  w.MeasureRowHeight();
  ResetVisibleList(w.Roms(), w.Visible());
  w.List()->SetListValid(true);
  w.FinishStartup();
  QApplication::processEvents();
}

}  // namespace tessaron::test
