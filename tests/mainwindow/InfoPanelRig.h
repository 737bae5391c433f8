#pragma once
// An information panel with its caption strip, mini screenshot and info menu on a window of
// the default skin's size, steered by an InfoController over a small game list, with a MAME
// folder and a skin file of the test's own.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "mainwindow/InfoController.h"
#include "mainwindow/InfoPanel.h"
#include "settings/GameSettingsStore.h"
#include "shell/Config.h"
#include "skin/SkinFonts.h"
#include "skin/SkinSettings.h"
#include "support/TestSupport.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace tessaron::test {

inline const QColor kPanelColour(40, 40, 80);

// A picture file in any format the image writers know; false when it could not be written.
inline bool SavePicture(const std::string& path, const QImage& img) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return img.save(QString::fromStdString(path));
}

// A picture file of one colour.
inline void SolidPicture(const std::string& path, int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  if (!SavePicture(path, img)) throw std::runtime_error("cannot write " + path);
}

// A 24-bit PCX of one colour: three planes a scanline, every byte written as a run of one.
inline void SolidPcx(const std::string& path, int w, int h, QColor colour) {
  std::string f(128, '\0');
  auto put16 = [&](size_t at, int v) {
    f[at] = static_cast<char>(v & 0xFF);
    f[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 8;
  put16(8, w - 1), put16(10, h - 1), put16(12, 96), put16(14, 96);
  f[65] = 3;
  put16(66, w), put16(68, 1);
  const int channel[3] = {colour.red(), colour.green(), colour.blue()};
  for (int y = 0; y < h; ++y)
    for (int c : channel)
      for (int x = 0; x < w; ++x) f += {static_cast<char>(0xC1), static_cast<char>(c)};
  WriteFile(path, f);
}

struct PanelGeometry {
  int width = 256, height = 264, textTop = 206;
};

struct InfoPanelRig {
  ProgramHome home;
  ScriptedPrompts prompts;
  std::string mame = home / "mame/";
  std::string skinFile = home / "Bitmaps/test/skin.ini";
  QWidget window;
  InfoPanel* panel = nullptr;
  QLabel* caption = nullptr;
  QLabel* mini = nullptr;
  QMenu* menu = nullptr;
  GameSettingsStore settings;
  std::vector<GameRecord> games;
  size_t current = 0;
  std::vector<QString> ticker;
  SkinSettings skin;
  std::unique_ptr<InfoController> ctl;
  std::vector<std::string> opened;

  explicit InfoPanelRig(const std::string& skinIni = "", PanelGeometry g = {}) {
    RegisterSkinFonts();
    WriteFile(mame + "mame", "");
    SetReferenceMamePath(mame + "mame");
    ForgetMameConfigProbes();
    WriteFile(skinFile, skinIni);
    for (const char* name : {"pacman", "galaxian", "sf2"}) {
      GameRecord r;
      r.romName = name;
      r.description = std::string("Game ") + name;
      r.driver = name;
      games.push_back(r);
    }
    window.resize(604, 454);
    panel = new InfoPanel(&window);
    panel->setGeometry(338, 60, g.width, g.height);
    caption = new QLabel(&window);
    caption->setGeometry(338, 38, g.width, 20);
    mini = new QLabel(&window);
    mini->setGeometry(338, 330, 96, 72);
    menu = new QMenu(&window);
    menu->addMenu("Password protected...");
    ctl = std::make_unique<InfoController>(
        InfoWidgets{panel, caption, mini, menu},
        InfoHost{[this] { return &games[current]; }, &settings, [this](const QString& t) { ticker.push_back(t); }},
        nullptr);
    ctl->openFile = [this](const std::string& path) { opened.push_back(path); };
    ctl->ReadPictureFolders();
    ctl->ReadPictureExtensions();
    Skin(g);
    window.show();
    QApplication::processEvents();
  }

  // What the main window does when it applies a skin: backgrounds first, then the panel's part.
  void Skin(PanelGeometry g = {}) {
    skin = ReadSkinSettings(skinFile, SkinSettings{});
    QImage background(g.width, g.height, QImage::Format_RGB32);
    background.fill(kPanelColour);
    panel->ApplySkin(background, QRect(10, g.textTop, g.width - 20, 50), FontFromTemplate(skin.fonts[2]));
    QImage strip(g.width, 20, QImage::Format_RGB32);
    strip.fill(Qt::black);
    caption->setPixmap(QPixmap::fromImage(strip));
    ctl->ApplySkin(skin, skinFile);
  }
  void Select(size_t i) {
    current = i;
    ctl->SelectionChanged();
  }
  std::string Snap(const std::string& name) const { return mame + name; }
  QColor ShownAt(int x, int y) const { return panel->Shown().pixelColor(x, y); }
  QColor Centre() const { return ShownAt(panel->width() / 2, (panel->TextArea().top() - 20) / 2 + 6); }
};

// The bounding box of the pixels that differ from the panel's own colour.
inline QRect ChangedArea(const QImage& shown) {
  QRect box;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixelColor(x, y) != kPanelColour) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace tessaron::test
