#pragma once
// What the main window's information panel shows and the menus that steer it: the current game's
// screenshot or flyer (cycling through numbered screenshots), the mini screenshot, the info
// document, the output of MAME's query commands and the archive test, the panel caption, and the
// info menu's "Required roms", "Add to Favorites" and "Delete" submenus.
#include <QImage>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "catalogue/Catalogue.h"
#include "launch/MameQuery.h"
#include "mainwindow/GameFileCleanup.h"
#include "mainwindow/PictureSearch.h"
#include "skin/SkinSettings.h"

class QAction;
class QLabel;
class QMenu;

namespace tessaron {

class GameSettingsStore;
class InfoPanel;

// The main window's controls the panel works with.
struct InfoWidgets {
  InfoPanel* panel = nullptr;
  QLabel* caption = nullptr;   // the caption strip above the panel
  QLabel* miniShot = nullptr;  // the mini screenshot beside the list
  QMenu* infoMenu = nullptr;   // the menu of "Show / Test ..." and of a right click in the list
};

// What the panel needs to know about the window's state.
struct InfoHost {
  std::function<const GameRecord*()> currentGame;
  GameSettingsStore* settings = nullptr;
  std::function<void(const QString&)> showTicker;
  // What current MAME says about the current game; null for a classic MAME.
  std::function<std::optional<MachineFacts>()> currentFacts;
};

enum InfoMenuItem { kInfoScreenshot = 0, kInfoFlyer = 1, kInfoGameInformation = 2 };

class InfoController : public QObject {
 public:
  InfoController(const InfoWidgets& widgets, InfoHost host, QObject* parent);
  ~InfoController() override;

  // Start-up: the picture folders, then the extensions.
  void ReadPictureFolders();
  void ReadPictureExtensions();
  const PictureLists& Lists() const { return lists_; }

  // After the skin's panel backgrounds have been built: placeholders, cycling, caption font,
  // text layer controls, and the panel shown again.
  void ApplySkin(const SkinSettings& skin, const std::string& skinFile);

  // The panel's part of a selection change: the document in text mode, the screenshot (or the
  // flyer), the info menu's and the favorites submenu's check marks.
  void SelectionChanged();

  bool ShowPicture(int32_t n, bool force, bool flyer, bool quiet);
  void BlendPictureIntoPanel();
  void RestorePanelBackground();
  void BuildInfoDocument();
  void DrawInfoDocument(int n);

  // Menu actions.
  void OnInfoItem(int item);
  void OnQueryItem(int item);
  void OnDeleteItem(int k);
  void OnFavoriteItem(int set);
  void PrepareInfoMenu();
  void ZoomText();
  void CycleTick();
  void PictureDoubleClicked();

  // Shows a modal window once the current menu has closed (after 50 ms), and unloads it once it
  // is hidden.
  void ShowFormDeferred(std::unique_ptr<QWidget> form);

  // State other code and tests look at.
  QString Caption() const { return caption_; }
  int32_t CycleCounter() const { return cycleCounter_; }
  QTimer& CycleTimer() { return screenshotCycleTimer_; }
  QTimer& FormTimer() { return showTimer_; }
  const QImage& HeldPicture() const { return held_; }
  bool HeldIsPlaceholder() const { return heldPlaceholder_; }
  const std::string& HeldPath() const { return heldPath_; }
  QueryPanelState& QueryState() { return query_; }
  QAction* InfoAction(int item) const { return infoActions_[static_cast<size_t>(item)]; }
  QAction* QueryAction(int item) const { return queryActions_[static_cast<size_t>(item)]; }
  QAction* DeleteAction(int k) const { return deleteActions_[static_cast<size_t>(k)]; }
  QAction* FavoriteAction(int set) const { return favoriteActions_[static_cast<size_t>(set)]; }

  // How the zoom button opens "Temp.txt" (tests replace it).
  std::function<void(const std::string& path)> openFile;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  void SetCaption(const QString& text);
  // A placeholder: the skin's picture, or one drawn with its text (drawnText not empty), which is
  // drawn afresh at whatever size it is shown.
  struct Placeholder {
    QImage picture;
    QString drawnText;
  };
  void HoldPicture(const QImage& picture, const std::string& path, bool placeholder, bool flyer);
  void HoldPlaceholder(bool flyer);
  const Placeholder& PlaceholderOf(bool flyer) const { return flyer ? noFlyer_ : noScreenshot_; }
  Placeholder LoadPlaceholder(const std::string& fileName, const QString& text) const;
  void ShowInMiniShot();
  QImage PanelPicture() const;
  void EnterTextMode();
  void ShowQueryText(const std::string& text, const QString& caption);
  void RefreshInfoChecks(int checked);
  void RefreshFavoriteChecks();

  InfoWidgets w_;
  InfoHost host_;
  PictureLists lists_;
  SkinSettings skin_;
  std::string skinFile_;
  QImage stripPicture_;
  Placeholder noScreenshot_, noFlyer_;
  QString caption_;

  QImage held_;
  std::string heldPath_;
  bool heldPlaceholder_ = false;
  bool heldFlyerPlaceholder_ = false;
  uint64_t heldKey_ = 0, blendedKey_ = 0, nextKey_ = 1;

  int32_t cycleCounter_ = 0;
  QTimer screenshotCycleTimer_;
  QTimer showTimer_;
  std::unique_ptr<QWidget> pendingForm_;
  QueryPanelState query_;

  std::array<QAction*, 3> infoActions_{};
  std::array<QAction*, kQueryItems> queryActions_{};
  std::array<QAction*, kDeleteItemCount> deleteActions_{};
  std::array<QAction*, 31> favoriteActions_{};
};

}  // namespace tessaron
