#pragma once
// The main window: a borderless, skinned window holding the game list, the game-name strip, the
// information panel, the ticker and the skinned buttons. It owns the catalogue, the visible list,
// the settings database and every skinned surface, and runs the start-up sequence.
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "catalogue/GameSearch.h"
#include "catalogue/Subsets.h"
#include "launch/RunGame.h"
#include "mainwindow/ListFilter.h"
#include "settings/GameSettingsStore.h"
#include "skin/SkinSettings.h"

class QKeyEvent;
class QLabel;
class QScrollBar;

namespace tessaron {

class SkinButton;
class SplashWindow;
class GameListView;
class InfoController;
class InfoPanel;
class NameStrip;
class TickerStrip;
class QtPrompts;
class SearchField;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QtPrompts& prompts);
  ~MainWindow() override;

  // The start-up sequence on the splash window; false when the program must end.
  bool Start();

  // Applies a skin file; refresh runs the selection change afterwards.
  void ApplySkin(const std::string& skinFile, bool refresh);
  // The scale the user chose (percent of the skin's size): the window is laid out afresh at it.
  void ChooseScale(int percent);
  int Scale() const { return scale_; }
  void SelectionChanged();
  void ShowTicker(const QString& text);
  // Said in the ticker when the window first shows, before what the skin has to say.
  void SetStartNote(std::string text) { startNote_ = std::move(text); }
  void ApplyListFilter();
  // After set-up's OK or "Recreate Database": the sets, icons and category file are found again
  // and the list filtered anew; selectedName, the game selected before, stays selected when it
  // is still listed.
  void RefreshFromDisk(const std::string& selectedName);

  // Everything the start-up sequence and tests look at.
  Catalogue& Roms() { return catalogue_; }
  SubsetIndex& Subsets() { return subsets_; }
  GameSettingsStore& Settings() { return settings_; }
  VisibleList& Visible() { return visible_; }
  ListMenuState& MenuState() { return menuState_; }
  const SkinSettings& Skin() const { return skin_; }
  const std::string& SkinFile() const { return skinFile_; }
  GameListView* List() const { return list_; }
  TickerStrip* Ticker() const { return ticker_; }
  NameStrip* Name() const { return name_; }
  InfoPanel* Info() const { return info_; }
  InfoController* InfoCtl() const { return infoCtl_.get(); }
  SearchField* Search() const { return search_; }
  QMenu* CategoryMenu() const { return categoryMenu_; }
  SkinButton* Button(const std::string& name) const;
  QMenu* ViewRomsMenu() const { return viewRomsMenu_; }
  QMenu* RunWithPopup() const { return runWithMenu_; }
  bool MainWindowReady() const { return ready_; }
  bool DryRun() const { return dryRun_; }
  const GameRecord* CurrentGame() const;

  // Parts of the start-up sequence the window carries out.
  void LoadEmulatorMenus();
  void MeasureRowHeight();
  void RestoreSortFilter(int entry);
  void FinishStartup();

  // The one shutdown every exit path goes through.
  void Shutdown();
  bool IsShutDown() const { return shutDown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent*) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void CreateControls();
  void CreateMenus();
  void PlaceControls();
  void BuildSurfaces();
  void ApplyButtonSkins();
  QImage Cut(const std::string& control, const PanelBlend& blend) const;
  QImage Plain(const std::string& control) const;
  QRect PlacementOf(const std::string& control) const;
  void RefreshFilterChecks();
  void IndexCatalogue();
  void FillCategoryMenu();
  void RefreshCategoryChecks();
  void OnCategory(const std::string& category);
  void ShowFound();
  void ShowGameCount();
  std::optional<bool> SearchKey(const QKeyEvent& e);
  void OnSortItem(int k);
  void OnFactFilter(FactFilter filter);
  void OnListOrder(ListOrder order);
  void OnViewFavorites(int i);
  void OnRun();
  void OnRunWithSlot(int slot);
  void OnRunWithChoose();
  LaunchTarget CurrentTarget();
  void AfterLaunch();
  void ShowRunWithMenu();
  void OnRecheckRoms();
  void ReloadSkin();
  void ToggleDryRun();
  void SetPassword();
  void DeferredUpdate();
  void ReleaseResources();
  void ReportStartupProbe();
  void ReadSkin(const std::string& requested);
  void ShowSkin(bool refresh);
  void LoadBackground();
  int StartingScale();
  QRect WorkArea() const;
  double Zoom() const { return scale_ / 100.0; }
  void SetScale(int percent);
  void ToggleLargestScale();
  void FollowScreen();
  void DrawSelectionAtOnce();
  void DrawPanelsAtOnce();  // the name and the status strip, without a fade
  void SaveSession() const;
  bool RestoreSession();  // false when no session was saved
  // Selects the game by its short name when the list shows it; otherwise the selection stays.
  void SelectByName(const std::string& romName);
  bool IsFirstKeyReceiver(const QObject* watched) const;
  int CurrentIndex() const;
  void ShowSelectedInTitle(const GameRecord* game);

  QtPrompts& prompts_;
  Catalogue catalogue_;
  SubsetIndex subsets_;
  GameSettingsStore settings_;
  QTimer settingsSave_;
  VisibleList visible_;
  ListMenuState menuState_;
  Categories categories_;
  GameSearch gameSearch_;
  std::vector<int> filtered_;  // what the filters and the category keep; the search narrows it
  std::string chosenCategory_;
  bool hideMature_ = false;
  SkinSettings skin_;
  std::map<std::string, Placement> placements_;  // the skin's, with the search field placed
  std::string skinFile_;
  std::string skinNote_;  // what the skin lacked and where it came from instead
  int scale_ = 0;               // percent of the skin's size; 0 until the first skin is shown
  int scaleBeforeLargest_ = 0;  // while the maximise button has the window at its largest
  std::string startNote_;
  QImage background_;
  bool ready_ = false;
  bool dryRun_ = false;
  bool shutDown_ = false;
  bool probeReported_ = false;
  int lastStripGame_ = -1;  // catalogue index of the game the status strip shows
  QString countText_;      // "N of M games": changes with the list, not with the selection
  std::string runWithFolder_;

  std::map<std::string, SkinButton*> buttons_;
  QScrollBar* listScrollBar_ = nullptr;
  GameListView* list_ = nullptr;
  NameStrip* name_ = nullptr;
  InfoPanel* info_ = nullptr;
  std::unique_ptr<InfoController> infoCtl_;
  QLabel* statusStrip_ = nullptr;
  QLabel* miniShot_ = nullptr;
  QWidget* header_ = nullptr;
  TickerStrip* ticker_ = nullptr;
  QMenu* viewRomsMenu_ = nullptr;
  QMenu* sortMenu_ = nullptr;
  QMenu* viewFavoritesMenu_ = nullptr;
  QMenu* categoryMenu_ = nullptr;
  SearchField* search_ = nullptr;
  QMenu* runWithMenu_ = nullptr;
  QMenu* infoMenu_ = nullptr;
  QMenu* webMenu_ = nullptr;
  QAction* passwordYesAction_ = nullptr;
  std::array<QAction*, kSortItemCount> sortActions_{};
  std::array<QAction*, kViewFavoritesCount> favoritesActions_{};
  std::array<QAction*, 3> factActions_{};   // by FactFilter
  std::array<QAction*, 4> orderActions_{};  // by ListOrder
  std::unique_ptr<SplashWindow> splash_;
};

}  // namespace tessaron
