#pragma once
// The game list: rows drawn by hand over the skin's blended list background, one copy to the
// screen per draw, with smooth scrolling, keys, type-ahead, mouse selection and its scroll bar.
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/ScaledWidget.h"
#include "mainwindow/ListViewModel.h"
#include "skin/SkinSettings.h"

namespace tessaron {

struct GameRecord;

// A printable ASCII character: what type-ahead takes, as game descriptions hold ("Pac-Man", "1942").
bool IsTypedCharacter(const QString& text);

class GameListView : public ScaledWidget {
  Q_OBJECT
 public:
  GameListView(QWidget* parent, QScrollBar* bar);

  // What the list shows; the owner keeps both alive and calls Refresh after changing them.
  void SetData(const std::vector<GameRecord>* roms, const std::vector<int>* visible);
  // After a scan or a set-up change: icons, and the folders they are found in, are looked up afresh.
  void ForgetIcons() {
    icons_.clear();
    iconFiles_.reset();
  }
  void SetListValid(bool valid) { valid_ = valid; }
  bool ListValid() const { return valid_; }
  int Current() const { return current_; }
  void SetCurrent(int position) { current_ = position; }
  // Moves the highlight to a list position, scrolling it into view, and runs the selection change.
  void Select(int position);

  void ApplySkin(const QImage& listBackground, const SkinSettings& skin, const QFont& font);
  void MeasureRowHeight();  // once, at start-up
  int RowHeight() const { return model_.rowHeight; }

  void DrawList(int offset);
  void ScrollToCurrent();
  // Lands a running eased scroll on its last frame at once.
  void FinishScroll();
  bool Scrolling() const { return scrollTimer_.isActive(); }
  // Offset 0, scroll bar 0 and position 0 after a filter; runs the selection change.
  void ResetToTop();
  // The window's navigation keys; true when the key was one of them.
  bool HandleKey(int key, Qt::KeyboardModifiers mods, const QString& text);

  bool DeferredUpdate() const { return deferredUpdate_; }
  void SetDeferredUpdate() { deferredUpdate_ = true; }
  int Burst() const { return model_.burst; }
  int ScrollOffset() const { return model_.offset; }
  QPoint MenuPointForCurrent() const;  // where the info menu opens on a right click
  const ListViewModel& Model() const { return model_; }
  std::string TypeAheadBuffer() const { return typeAhead_; }

 signals:
  void SelectionChanged();
  void DeferredUpdateDue();  // the user paused: panels catch up with the position reached
  void InfoMenuRequested(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kScrollFrameMs = 5;
  static constexpr int kWheelRows = 3;
  void EaseTo(int target);
  void NextScrollFrame();
  void ScrollByWheel(const QWheelEvent& e);
  void ScrollBarChanged(int value);
  void SetBarValue(int value);
  void SelectAtPointer(double y);
  void TypeAhead(const QString& ch);
  int VisibleUpper() const { return visible_ ? static_cast<int>(visible_->size()) - 1 : -1; }
  int CatalogueUpper() const { return roms_ ? static_cast<int>(roms_->size()) - 1 : -1; }
  void DrawRows(QImage& buffer);
  void DrawOutline();
  const QImage& Icon(const std::string& romName);  // a null picture when the game has none

  QScrollBar* bar_;
  const std::vector<GameRecord>* roms_ = nullptr;
  const std::vector<int>* visible_ = nullptr;
  bool valid_ = false;
  int current_ = 0;
  ListViewModel model_;
  SkinSettings skin_;
  QImage background_, buffer_;
  QFont font_;
  // Decoded icons by file: a held key redraws the same rows many times a second.
  std::unordered_map<std::string, QImage> icons_;  // by short name, made at iconRatio_
  double iconRatio_ = 0;
  std::optional<std::unordered_map<std::string, std::string>> iconFiles_;  // ListIcons(), once a refresh
  bool mouseSelecting_ = false;
  bool deferredUpdate_ = false;
  std::string typeAhead_;
  QTimer typeAheadTimer_;
  QTimer deferredTimer_;
  QTimer scrollTimer_;      // the eased scroll's frames
  std::vector<int> scrollFrames_;
  size_t nextFrame_ = 0;
  QElapsedTimer scrollClock_;
  double framePace_ = kScrollFrameMs;  // milliseconds a frame stays
  int wheelRemainder_ = 0;  // eighths of a degree not yet a whole notch
};

}  // namespace tessaron
