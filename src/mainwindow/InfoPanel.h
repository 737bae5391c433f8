#pragma once
// The information panel beside the list. It has two layers over the panel's blended background:
// the picture layer, where a screenshot or flyer is laid over the background and the three-line
// status strip fades in for every newly selected game, and the text layer, where the info
// document or a command's output is drawn from any of its lines, with a scroll bar and a zoom
// button that opens the text in an editor.
#include <QFont>
#include <QImage>
#include <QTimer>

#include <array>
#include <functional>

#include "controls/ScaledWidget.h"
#include "mainwindow/InfoText.h"
#include "mainwindow/PictureSearch.h"

class QScrollBar;

namespace tessaron {

class SkinButton;
struct GameRecord;

struct StatusLines {
  QString folder, game, played;  // values of "Folder:", "Game:" and "Played:"
};

// "No: 0 seconds." or "Yes: 3600 seconds."
QString PlayedText(int32_t secondsPlayed);
StatusLines StatusLinesOf(const GameRecord& game, int32_t secondsPlayed);
// The description cut to fit the space of the value column: two characters off and "...", then
// five at a time until it is narrower than the space.
QString CutStatusDescription(const QString& text, int space, const std::function<int(const QString&)>& widthOf);

class InfoPanel : public ScaledWidget {
 public:
  enum Mode { kPictureMode = 0, kTextMode = 1 };

  explicit InfoPanel(QWidget* parent);

  // background: the panel's blended background; textArea: the status strip's rectangle inside
  // the panel; font: the caption and status font. Placed first: the text layer's controls are
  // placed by the panel's size.
  void ApplySkin(const QImage& background, const QRect& textArea, const QFont& font);
  const QImage& PristineBackground() const { return pristine_; }
  // The background as shown, with the picture laid over it (24-bit).
  const QImage& Shown() const { return shown_; }
  QRect TextArea() const { return textArea_; }
  const StatusLines& Lines() const { return lines_; }  // what the status strip shows

  // Draws the strip at once in white, or fades it in line by line with the delay the burst
  // counter allows between frames; when that delay drops below 2 ms nothing is drawn and deferred
  // is called.
  void DrawStatusStrip(const StatusLines& lines, bool immediate, int burst, const std::function<void()>& deferred);
  bool StripFading() const { return fadeTimer_.isActive(); }
  const QImage& Strip() const { return strip_; }

  int PanelMode() const { return mode_; }
  // Brings a layer to the front; the text layer shows its scroll bar and zoom button.
  void SetPanelMode(int mode);

  // The pristine background over the shown one; the panel is no longer prepared.
  void RestorePanelBackground();
  // Restores the background and lays the picture over it; the panel is then prepared.
  bool BlendPicture(const QImage& picture, const PanelBlendChoice& choice);
  bool PanelPrepared() const { return prepared_; }
  // The box pictures are fitted into.
  FitSize PictureBoxSize() const;

  InfoText& Text() { return text_; }
  // Indexes the text's lines; the scroll bar then runs from 0 to the number of line breaks. Text
  // wider than the panel (a command's output, never wrapped) gets a scroll bar along the bottom.
  void IndexInfoLines();
  // The text layer from line n: the shown background with the text drawn inside the margins.
  void DrawInfoDocument(int n);
  QRect TextRect() const;
  const QImage& TextLayer() const { return textLayer_; }
  QScrollBar* InfoScrollBar() const { return infoScrollBar_; }
  QScrollBar* SidewaysScrollBar() const { return sidewaysScrollBar_; }
  SkinButton* ZoomButton() const { return zoomButton_; }
  // After a skin change: scroll bar and zoom button along the right edge.
  void PlaceTextControls();

  std::function<void()> onPictureDoubleClick;
  std::function<void()> onZoom;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;

 private:
  struct StripLayout {
    int valueX;      // where the value column starts
    int lineHeight;
  };
  StripLayout LayOutStrip() const;
  void DrawLine(QImage& work, const StripLayout& layout, int k, const QString& value, QColor colour) const;
  void NextFadeFrame();
  void FitSidewaysScrollBar();
  bool TextTooWide() const { return textOverflow_ > 0; }
  int SidewaysBarHeight() const;  // in skin pixels, as tall as the toolkit makes it
  static constexpr int kFadeLevels = 16;

  QImage pristine_, shown_, strip_, textLayer_;
  QRect textArea_;
  QFont font_;
  StatusLines lines_;
  int mode_ = kPictureMode;
  bool prepared_ = false;
  InfoText text_;
  QScrollBar* infoScrollBar_ = nullptr;
  QScrollBar* sidewaysScrollBar_ = nullptr;
  int textOverflow_ = 0;  // how much wider unwrapped text is than the text rectangle; 0 when it fits
  SkinButton* zoomButton_ = nullptr;
  bool drawing_ = false;  // the scroll bar is being set by DrawInfoDocument
  QTimer fadeTimer_;
  QImage fadeWork_;
  std::array<QString, 3> fadeValues_;  // the strip's lines as drawn, the description cut to fit
  StripLayout fadeLayout_{};
  int fadeLevel_ = 0, fadeLine_ = 0;
};

}  // namespace tessaron
