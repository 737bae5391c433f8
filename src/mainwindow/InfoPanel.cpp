#include "mainwindow/InfoPanel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "catalogue/Catalogue.h"
#include "controls/SkinButton.h"
#include "graphics/PictureEffects.h"
#include "graphics/ScaledSurfaces.h"
#include "mainwindow/ListViewModel.h"
#include "mainwindow/PanelPictures.h"
#include "shell/Numbers.h"

namespace tessaron {

namespace {
const char* kLabels[3] = {"Folder:", "Game:", "Played:"};
constexpr int kInfoLargeChange = 10;
constexpr int kZoomHeight = 20;
}  // namespace

QString PlayedText(int32_t secondsPlayed) {
  return QStringLiteral("%1: %2 seconds.").arg(secondsPlayed == 0 ? "No" : "Yes").arg(secondsPlayed);
}

StatusLines StatusLinesOf(const GameRecord& game, int32_t secondsPlayed) {
  return {QString::fromStdString(game.romName), QString::fromStdString(game.description), PlayedText(secondsPlayed)};
}

// Cut k keeps size - 2 - 2k characters before the "..." (two off, then five off each "..."-ended
// pass); the first cut narrower than the space is searched for among those of at most a few
// hundred characters, whatever the description's length.
QString CutStatusDescription(const QString& text, int space, const std::function<int(const QString&)>& widthOf) {
  const int size = static_cast<int>(text.size());
  auto cut = [&](int k) { return text.left(std::max(0, size - 2 - 2 * k)) + "..."; };
  const int chosen = CutToFit(
      size, space, 2, [&](int n) { return widthOf(text.left(n)) <= space; },
      [&](int k) { return widthOf(cut(k)) < space; });
  return chosen < 0 ? text : cut(chosen);
}

InfoPanel::InfoPanel(QWidget* parent) : ScaledWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  infoScrollBar_ = new QScrollBar(Qt::Vertical, this);
  infoScrollBar_->setPageStep(kInfoLargeChange);
  infoScrollBar_->hide();
  fadeTimer_.setTimerType(Qt::PreciseTimer);
  connect(&fadeTimer_, &QTimer::timeout, this, &InfoPanel::NextFadeFrame);
  connect(infoScrollBar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (!drawing_) DrawInfoDocument(v);
  });
  sidewaysScrollBar_ = new QScrollBar(Qt::Horizontal, this);
  sidewaysScrollBar_->hide();
  connect(sidewaysScrollBar_, &QScrollBar::valueChanged, this, [this] {
    if (!drawing_) DrawInfoDocument(infoScrollBar_->value());
  });
  zoomButton_ = new SkinButton(this);
  zoomButton_->SetCaption("+");
  ButtonLook look;
  look.textColour = 0xFFFFFF;
  look.textOverColour = 0x60E0FF;
  zoomButton_->SetLook(look);
  zoomButton_->SetBackgroundProvider([this](const QRect& r, const SkinButton&) {
    if (pristine_.isNull()) return QImage();
    return ToDisplayFormat(CutBlendedUnder(pristine_, r, 0, 160, 1));
  });
  zoomButton_->SetGetBackground(true);
  zoomButton_->hide();
  connect(zoomButton_, &SkinButton::Click, this, [this] {
    if (onZoom) onZoom();
  });
}

void InfoPanel::ApplySkin(const QImage& background, const QRect& textArea, const QFont& font) {
  pristine_ = background.convertToFormat(QImage::Format_BGR888);
  shown_ = pristine_;
  strip_ = QImage();
  textLayer_ = QImage();
  prepared_ = false;
  textArea_ = textArea;
  font_ = font;
  PlaceTextControls();
  update();
}

// The scroll bar is as wide in skin pixels as the toolkit makes it, so it grows with the window.
void InfoPanel::PlaceTextControls() {
  const int bar = infoScrollBar_->sizeHint().width();
  const int w = SkinWidth(), h = SkinHeight();
  infoScrollBar_->setGeometry(WindowRect(QRect(w - bar - 5, 6, bar, std::max(0, h - 32)), Zoom()));
  zoomButton_->Place(QRect(w - bar - 5, h - 25, bar, kZoomHeight), Zoom());
  // Along the bottom, level with the zoom button's lower edge.
  const int sideways = SidewaysBarHeight();
  sidewaysScrollBar_->setGeometry(WindowRect(QRect(6, h - 5 - sideways, std::max(0, w - bar - 13), sideways), Zoom()));
  zoomButton_->RecreateBackground();
  zoomButton_->ForceRedraw();
}

InfoPanel::StripLayout InfoPanel::LayOutStrip() const {
  const QFontMetrics fm(font_);
  int widest = 0;
  for (const char* l : kLabels) widest = std::max(widest, fm.horizontalAdvance(l));
  return {RoundToInt(1.5 * widest + 16), RoundToInt(1.2 * fm.boundingRect("Played:").height())};
}

void InfoPanel::DrawLine(QImage& work, const StripLayout& layout, int k, const QString& value, QColor colour) const {
  const QFontMetrics fm(font_);
  QPainter p(&work);
  p.setFont(font_);
  p.setPen(colour);
  const int y = k * layout.lineHeight + fm.ascent();
  p.drawText(16, y, kLabels[k]);
  p.drawText(layout.valueX, y, value);
}

// The strip is kept apart from the shown background, which pictures are blended into: it is laid
// over the picture layer whenever that layer is painted.
void InfoPanel::DrawStatusStrip(const StatusLines& lines, bool immediate, int burst,
                                const std::function<void()>& deferred) {
  lines_ = lines;
  if (pristine_.isNull() || textArea_.isEmpty()) return;
  const int delay = RoundToInt((20 - burst) / 4.0);
  if (!immediate && delay < 2) {  // keys held down: the strip waits for the deferred update
    if (deferred) deferred();
    return;
  }
  fadeTimer_.stop();
  fadeLayout_ = LayOutStrip();
  fadeWork_ = pristine_.copy(PixelsUnder(pristine_, textArea_)).convertToFormat(QImage::Format_RGB32);
  // The description is cut to the strip once; every frame of the fade draws the same text.
  const QFontMetrics fm(font_);
  fadeValues_ = {lines.folder,
                 CutStatusDescription(lines.game, textArea_.width() - fadeLayout_.valueX,
                                      [&](const QString& s) { return fm.horizontalAdvance(s); }),
                 lines.played};
  if (immediate) {
    for (int k = 0; k < 3; ++k) DrawLine(fadeWork_, fadeLayout_, k, fadeValues_[static_cast<size_t>(k)], Qt::white);
    strip_ = fadeWork_;
    repaint();
    return;
  }
  // The fade's frames come from a timer so the window keeps taking keys; the next game's strip
  // starts afresh over whatever frame this one reached.
  fadeLevel_ = 0;
  fadeLine_ = 0;
  NextFadeFrame();
  fadeTimer_.setInterval(delay);
  fadeTimer_.start();
}

// One line brighter: every line climbs through seventeen grey levels, one line per frame.
void InfoPanel::NextFadeFrame() {
  const int grey = std::min(255, 16 * fadeLevel_);
  DrawLine(fadeWork_, fadeLayout_, fadeLine_, fadeValues_[static_cast<size_t>(fadeLine_)], QColor(grey, grey, grey));
  strip_ = fadeWork_;
  repaint();
  if (++fadeLine_ < 3) return;
  fadeLine_ = 0;
  if (++fadeLevel_ > kFadeLevels) fadeTimer_.stop();
}

void InfoPanel::SetPanelMode(int mode) {
  mode_ = mode == kTextMode ? kTextMode : kPictureMode;
  if (mode_ == kPictureMode) textLayer_ = QImage();  // the text layer loses its picture
  infoScrollBar_->setVisible(mode_ == kTextMode);
  zoomButton_->setVisible(mode_ == kTextMode);
  sidewaysScrollBar_->setVisible(mode_ == kTextMode && TextTooWide());
  update();
}

void InfoPanel::RestorePanelBackground() {
  if (shown_.format() == QImage::Format_BGR888 && pristine_.format() == QImage::Format_BGR888) {
    shown_ = pristine_;
    prepared_ = false;
  }
}

FitSize InfoPanel::PictureBoxSize() const { return PictureBox(SkinWidth(), textArea_.top()); }

bool InfoPanel::BlendPicture(const QImage& picture, const PanelBlendChoice& choice) {
  if (mode_ != kPictureMode || picture.isNull()) return false;
  RestorePanelBackground();
  shown_.detach();
  if (!BlendPictureIntoBackground(shown_, picture, PictureBoxSize(), choice)) return false;
  prepared_ = true;
  repaint();
  return true;
}

int InfoPanel::SidewaysBarHeight() const { return sidewaysScrollBar_->sizeHint().height(); }

QRect InfoPanel::TextRect() const {
  const int right = SkinWidth() - 12 - RoundToInt(infoScrollBar_->width() / Zoom());
  const int bottom = SkinHeight() - 2 - (TextTooWide() ? 5 + SidewaysBarHeight() : 0);
  return QRect(12, 8, std::max(0, right - 12), std::max(0, bottom - 8));
}

void InfoPanel::IndexInfoLines() {
  text_.IndexInfoLines();
  drawing_ = true;
  infoScrollBar_->setRange(0, text_.LineBreaks());
  drawing_ = false;
  FitSidewaysScrollBar();
}

// Unwrapped text wider than the panel scrolls sideways, a character at a time with the arrows.
void InfoPanel::FitSidewaysScrollBar() {
  const int room = TextRect().width();
  textOverflow_ = std::max(0, text_.ContentWidth() - room);
  drawing_ = true;
  sidewaysScrollBar_->setRange(0, textOverflow_);
  sidewaysScrollBar_->setPageStep(std::max(1, room));
  sidewaysScrollBar_->setSingleStep(std::max(1, QFontMetrics(text_.Document().defaultFont()).averageCharWidth()));
  sidewaysScrollBar_->setValue(0);
  drawing_ = false;
  sidewaysScrollBar_->setVisible(mode_ == kTextMode && TextTooWide());
}

void InfoPanel::DrawInfoDocument(int n) {
  textLayer_ = shown_.convertToFormat(QImage::Format_RGB32);
  const InfoText::Drawn drawn = text_.Draw(textLayer_, TextRect(), n, TextTooWide() ? sidewaysScrollBar_->value() : 0);
  if (drawn.drawn) {
    drawing_ = true;
    if (n == 0) infoScrollBar_->setEnabled(drawn.overflow);
    infoScrollBar_->setValue(n);
    drawing_ = false;
  }
  update();
}

void InfoPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (mode_ == kTextMode && !textLayer_.isNull()) {
    PaintSurface(p, textLayer_);
    return;
  }
  PaintSurface(p, shown_);
  if (shown_.isNull() || mode_ != kPictureMode || strip_.isNull()) return;
  p.drawImage(textArea_.topLeft(), strip_);
  p.fillRect(textArea_.left(), textArea_.top() - 8, textArea_.width() - 5, 1, Qt::white);
}

// Over the text the wheel turns the text's own scroll bar, as it does over the bar itself; a
// sideways wheel turns the bar along the bottom.
void InfoPanel::wheelEvent(QWheelEvent* e) {
  QScrollBar* bar = e->angleDelta().x() != 0 && sidewaysScrollBar_->isVisible() ? sidewaysScrollBar_ : infoScrollBar_;
  if (mode_ == kTextMode && bar->isEnabled()) QApplication::sendEvent(bar, e);
  else e->ignore();
}

void InfoPanel::mouseDoubleClickEvent(QMouseEvent* e) {
  if (mode_ == kPictureMode && e->button() == Qt::LeftButton && onPictureDoubleClick) onPictureDoubleClick();
}

}  // namespace tessaron
