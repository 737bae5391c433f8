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

InfoPanel::InfoPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  infoScrollBar_ = new QScrollBar(Qt::Vertical, this);
  infoScrollBar_->setPageStep(kInfoLargeChange);
  infoScrollBar_->hide();
  fadeTimer_.setTimerType(Qt::PreciseTimer);
  connect(&fadeTimer_, &QTimer::timeout, this, &InfoPanel::NextFadeFrame);
  connect(infoScrollBar_, &QScrollBar::valueChanged, this, [this](int v) {
    if (!drawing_) DrawInfoDocument(v);
  });
  zoomButton_ = new SkinButton(this);
  zoomButton_->SetCaption("+");
  ButtonLook look;
  look.textColour = 0xFFFFFF;
  look.textOverColour = 0x60E0FF;
  zoomButton_->SetLook(look);
  zoomButton_->SetBackgroundProvider([this](const QRect& r, const SkinButton&) {
    if (pristine_.isNull()) return QImage();
    return ToDisplayFormat(CutBlended(pristine_, r.x(), r.y(), r.width(), r.height(), 0, 0.0f,
                                                          160, 1));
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

void InfoPanel::PlaceTextControls() {
  const int bar = infoScrollBar_->sizeHint().width();
  infoScrollBar_->setGeometry(width() - bar - 5, 6, bar, std::max(0, height() - 32));
  zoomButton_->setGeometry(width() - bar - 5, height() - 25, bar, kZoomHeight);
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
  fadeWork_ = pristine_.copy(textArea_).convertToFormat(QImage::Format_RGB32);
  // The description is cut to the strip once; every frame of the fade draws the same text.
  const QFontMetrics fm(font_);
  fadeValues_ = {lines.folder,
                 CutStatusDescription(lines.game, fadeWork_.width() - fadeLayout_.valueX,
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
  update();
}

void InfoPanel::RestorePanelBackground() {
  if (shown_.format() == QImage::Format_BGR888 && pristine_.format() == QImage::Format_BGR888) {
    shown_ = pristine_;
    prepared_ = false;
  }
}

FitSize InfoPanel::PictureBoxSize() const { return PictureBox(width(), textArea_.top()); }

bool InfoPanel::BlendPicture(const QImage& picture, const PanelBlendChoice& choice) {
  if (mode_ != kPictureMode || picture.isNull()) return false;
  RestorePanelBackground();
  shown_.detach();
  if (!BlendPictureIntoBackground(shown_, picture, PictureBoxSize(), choice)) return false;
  prepared_ = true;
  repaint();
  return true;
}

QRect InfoPanel::TextRect() const {
  const int right = width() - 12 - infoScrollBar_->width();
  return QRect(12, 8, std::max(0, right - 12), std::max(0, height() - 2 - 8));
}

void InfoPanel::IndexInfoLines() {
  text_.IndexInfoLines();
  drawing_ = true;
  infoScrollBar_->setRange(0, text_.LineBreaks());
  drawing_ = false;
}

void InfoPanel::DrawInfoDocument(int n) {
  textLayer_ = shown_.convertToFormat(QImage::Format_RGB32);
  const InfoText::Drawn drawn = text_.Draw(textLayer_, TextRect(), n);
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
  if (shown_.isNull()) {
    p.fillRect(rect(), Qt::black);
    return;
  }
  if (mode_ == kTextMode && !textLayer_.isNull()) {
    p.drawImage(0, 0, textLayer_);
    return;
  }
  p.drawImage(0, 0, shown_);
  if (mode_ != kPictureMode || strip_.isNull()) return;
  p.drawImage(textArea_.topLeft(), strip_);
  p.setPen(Qt::white);
  p.drawLine(textArea_.left(), textArea_.top() - 8, textArea_.left() + textArea_.width() - 6, textArea_.top() - 8);
}

// Over the text the wheel turns the text's own scroll bar, as it does over the bar itself.
void InfoPanel::wheelEvent(QWheelEvent* e) {
  if (mode_ == kTextMode && infoScrollBar_->isEnabled()) QApplication::sendEvent(infoScrollBar_, e);
  else e->ignore();
}

void InfoPanel::mouseDoubleClickEvent(QMouseEvent* e) {
  if (mode_ == kPictureMode && e->button() == Qt::LeftButton && onPictureDoubleClick) onPictureDoubleClick();
}

}  // namespace tessaron
