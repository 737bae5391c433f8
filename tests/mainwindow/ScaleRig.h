#pragma once
// A main window on the shipped skin over a few games, at the scale Tessaron.ini keeps (none: the
// first start chooses), and what the scale tests measure of the pictures it shows.
#include <QApplication>
#include <QImage>
#include <QScreen>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/QtPrompts.h"
#include "mainwindow/MainWindow.h"
#include "shell/Config.h"
#include "skin/SkinSettings.h"
#include "support/ReadyMainWindow.h"
#include "support/TestSupport.h"

namespace tessaron::test {

struct ScaleRig {
  ProgramHome home;
  ScriptedPrompts scripted;
  QtPrompts prompts;
  std::unique_ptr<MainWindow> w;

  // screen: where the window is shown, the primary screen when null.
  explicit ScaleRig(int storedScale, QScreen* screen = nullptr) {
    std::filesystem::copy(std::string(TESSARON_SOURCE_DIR) + "/assets/Bitmaps", home / "Bitmaps",
                          std::filesystem::copy_options::recursive);
    if (storedScale > 0) WriteSetting("Skin", "Scale", std::to_string(storedScale));
    w = std::make_unique<MainWindow>(prompts);
    SetPrompts(&scripted);
    std::vector<GameRecord> roms;
    for (const char* name : {"Asteroids", "Bubble Bobble", "Galaxian", "Pac-Man (Midway)", "Strider", "Zaxxon"}) {
      GameRecord g;
      g.description = name;
      g.romName = std::string(name).substr(0, 3);
      roms.push_back(g);
    }
    w->Roms().Assign(roms);
    if (screen) w->move(screen->geometry().topLeft());  // a window finds its screen by where it is
    ShowReadyMainWindow(*w, home / "Bitmaps/original/skin.ini");
  }
  ~ScaleRig() { SetPrompts(&scripted); }

  // Where the skin places a control, with the search field taking the top of the list.
  QRect Placed(const std::string& control) const {
    const Placement p = PlacementsWithSearchField(w->Skin()).at(control);
    return QRect(p.left, p.top, p.width, p.height);
  }
  // A point in skin pixels where the window shows it.
  QPoint Scaled(const QPointF& skinPoint) const { return (skinPoint * w->Scale() / 100.0).toPoint(); }
  QPoint ScaledCentre(const std::string& control) const { return Scaled(QRectF(Placed(control)).center()); }
};

// Neighbouring pixels, side by side, that differ in brightness by more than a third of the range:
// the edges of text drawn at the picture's own resolution. With insideBlocks only the pairs an
// even column starts are counted, the two-pixel blocks a picture doubled from one of half the
// size is made of: such a picture has no strong edge inside them, doubled smoothly or not.
inline int StrongEdges(const QImage& picture, bool insideBlocks = false) {
  const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
  int edges = 0;
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* row = grey.constScanLine(y);
    for (int x = 0; x + 1 < grey.width(); x += insideBlocks ? 2 : 1)
      if (std::abs(row[x + 1] - row[x]) > 85) ++edges;
  }
  return edges;
}

}  // namespace tessaron::test
