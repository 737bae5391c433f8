#include "mainwindow/GameListView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "catalogue/Catalogue.h"
#include "graphics/Colour.h"
#include "graphics/PictureLoading.h"
#include "mainwindow/PictureSearch.h"
#include "platform/Text.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

GameListView::GameListView(QWidget* parent, QScrollBar* bar) : ScaledWidget(parent), bar_(bar) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  bar_->setMinimum(0);
  bar_->setMaximum(0);
  connect(bar_, &QScrollBar::valueChanged, this, &GameListView::ScrollBarChanged);
  bar_->installEventFilter(this);  // a notch over the bar scrolls the rows as over the list
  typeAheadTimer_.setSingleShot(true);
  typeAheadTimer_.setInterval(500);
  connect(&typeAheadTimer_, &QTimer::timeout, this, [this] { typeAhead_.clear(); });
  deferredTimer_.setSingleShot(true);
  deferredTimer_.setInterval(500);
  scrollTimer_.setInterval(kScrollFrameMs);
  scrollTimer_.setTimerType(Qt::PreciseTimer);
  connect(&scrollTimer_, &QTimer::timeout, this, &GameListView::NextScrollFrame);
  connect(&deferredTimer_, &QTimer::timeout, this, [this] {
    model_.burst = 0;
    if (!deferredUpdate_) return;
    deferredUpdate_ = false;
    emit DeferredUpdateDue();
  });
}

void GameListView::SetData(const std::vector<GameRecord>* roms, const std::vector<int>* visible) {
  roms_ = roms;
  visible_ = visible;
}

void GameListView::ApplySkin(const QImage& listBackground, const SkinSettings& skin, const QFont& font) {
  background_ = listBackground;
  skin_ = skin;
  font_ = font;
  buffer_ = NewSurface();
}

void GameListView::MeasureRowHeight() {
  model_.rowHeight = ListViewModel::RowHeightFor(QFontMetrics(font_).boundingRect("WwMm").height());
}

void GameListView::DrawRows(QImage& buffer) {
  QPainter p(&buffer);
  p.setFont(font_);
  const QFontMetrics fm(font_);
  const int h = model_.rowHeight;
  const int inset = RoundToInt(h / 2.0 - fm.height() / 2.0);
  const int width = SkinWidth();
  for (const auto& row : model_.LayoutRows(model_.offset, SkinHeight(), CatalogueUpper(), VisibleUpper())) {
    const GameRecord& g = (*roms_)[static_cast<size_t>((*visible_)[static_cast<size_t>(row.position)])];
    const bool current = row.position == current_;
    if (current) {
      const QColor sel = TranslateColour(static_cast<uint32_t>(skin_.selectionBackgroundColour));
      p.fillRect(1, row.y, width - 2, h - 1, sel);
    }
    p.setPen(TranslateColour(static_cast<uint32_t>(ListViewModel::RowTextColour(g, current, skin_))));
    const std::string text = ListViewModel::CutToWidth(g.description, width - 22, [&](const std::string& s) {
      return fm.horizontalAdvance(QString::fromStdString(s));
    });
    p.drawText(22, row.y + inset + fm.ascent(), QString::fromStdString(text));
    if (g.hasIcon) {
      const QImage& icon = Icon(g.romName);
      if (!icon.isNull()) p.drawImage(QRect(4, row.y + 1, 16, 16), icon);
    }
  }
}

// Each icon is made once at the size a row shows it, smoothly, so drawing a row only copies it.
const QImage& GameListView::Icon(const std::string& romName) {
  constexpr size_t kMostIcons = 4096;  // a few megabytes; scrolling through every game starts it afresh
  if (iconRatio_ != PixelRatio()) {  // the window's scale or its screen changed
    icons_.clear();
    iconRatio_ = PixelRatio();
  }
  auto it = icons_.find(romName);
  if (it != icons_.end()) return it->second;
  if (icons_.size() >= kMostIcons) icons_.clear();
  if (!iconFiles_) iconFiles_ = ListIcons();
  const auto file = iconFiles_->find(ToLowerAscii(romName));
  QImage icon = file == iconFiles_->end() ? QImage() : ReadImageFile(file->second, "ico");
  if (!icon.isNull()) {
    const int side = RoundToInt(16 * iconRatio_);
    icon = icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    icon.setDevicePixelRatio(iconRatio_);
  }
  return icons_.emplace(romName, std::move(icon)).first->second;
}

void GameListView::DrawList(int offset) {
  model_.offset = offset;
  if (!SurfaceFits(buffer_)) buffer_ = NewSurface();
  if (background_.isNull()) buffer_.fill(Qt::black);
  else {
    QPainter p(&buffer_);
    p.drawImage(0, 0, background_);
  }
  if (valid_ && roms_ && visible_ && !visible_->empty()) {
    DrawRows(buffer_);
    const QSignalBlocker block(bar_);
    bar_->setMaximum(VisibleUpper());
    bar_->setPageStep(std::max(1, ListViewModel::LargeChange(SkinHeight(), model_.rowHeight)));
    bar_->setEnabled(true);
  } else {
    QPainter p(&buffer_);
    p.setFont(font_);
    p.setPen(TranslateColour(static_cast<uint32_t>(skin_.disabledRomTextColour)));
    const QFontMetrics fm(font_);
    const QString nothing = "Nothing to list!";
    p.drawText(SkinWidth() / 2 - fm.horizontalAdvance(nothing) / 2, SkinHeight() / 2 + fm.ascent(), nothing);
    bar_->setEnabled(false);
  }
  DrawOutline();
  repaint();
}

// A frame one skin pixel wide round the list area.
void GameListView::DrawOutline() {
  QPainter p(&buffer_);
  const QColor grey(0x90, 0x90, 0x90);
  const int w = SkinWidth(), h = SkinHeight();
  p.fillRect(0, 0, w, 1, grey);
  p.fillRect(0, h - 1, w, 1, grey);
  p.fillRect(0, 0, 1, h, grey);
  p.fillRect(w - 1, 0, 1, h, grey);
}

// The eased scroll draws its frames from a timer, so the window keeps taking keys meanwhile; a new
// move first lands the running one where it was going, then eases on from there.
void GameListView::ScrollToCurrent() {
  FinishScroll();
  if (VisibleUpper() * model_.rowHeight < model_.offset) model_.offset = 0;
  deferredTimer_.stop();
  if (roms_ && !roms_->empty()) {
    if (model_.burst < 20) ++model_.burst;
    EaseTo(model_.TargetOffset(current_, VisibleUpper()));
  }
  deferredTimer_.start();
}

// Frames follow the clock: a frame that is due late is skipped, never queued. Keys pressed in a
// burst ease at twice the pace, so the list is where the last one sent it soon after it.
void GameListView::EaseTo(int target) {
  scrollFrames_ = model_.ScrollSteps(target);
  if (scrollFrames_.empty()) {
    DrawList(target);
    return;
  }
  framePace_ = model_.burst > 1 ? kScrollFrameMs / 2.0 : kScrollFrameMs;
  scrollTimer_.setInterval(std::max(1, static_cast<int>(framePace_)));
  scrollClock_.start();
  nextFrame_ = 0;
  NextScrollFrame();
  if (nextFrame_ < scrollFrames_.size()) scrollTimer_.start();
}

// The wheel moves the rows, not the selection: three rows a notch, eased like a key's move.
void GameListView::ScrollByWheel(const QWheelEvent& e) {
  if (!valid_ || !visible_ || visible_->empty()) return;
  wheelRemainder_ += e.angleDelta().y();
  const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
  if (notches == 0) return;
  FinishScroll();
  const int rowsFit = std::max(1, SkinHeight() / model_.rowHeight);
  const int lastTop = std::max(0, (VisibleUpper() + 1 - rowsFit) * model_.rowHeight);
  EaseTo(std::clamp(model_.offset - notches * kWheelRows * model_.rowHeight, 0, lastTop));
}

void GameListView::wheelEvent(QWheelEvent* e) {
  ScrollByWheel(*e);
  e->accept();
}

bool GameListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != bar_ || event->type() != QEvent::Wheel) return false;
  ScrollByWheel(*static_cast<QWheelEvent*>(event));
  return true;
}

void GameListView::NextScrollFrame() {
  if (nextFrame_ >= scrollFrames_.size()) {
    scrollTimer_.stop();
    return;
  }
  const size_t due = static_cast<size_t>(scrollClock_.elapsed() / framePace_);
  if (due < nextFrame_) return;  // early: this frame's time has not come
  nextFrame_ = std::min(due, scrollFrames_.size() - 1);
  DrawList(scrollFrames_[nextFrame_++]);
  if (nextFrame_ >= scrollFrames_.size()) scrollTimer_.stop();
}

void GameListView::FinishScroll() {
  if (!scrollTimer_.isActive()) return;
  scrollTimer_.stop();
  if (!scrollFrames_.empty()) DrawList(scrollFrames_.back());
  nextFrame_ = scrollFrames_.size();
}

// The list under position 0 changed even when the bar stays there: Select runs the selection
// change either way, so the panels follow the new game.
void GameListView::ResetToTop() {
  scrollTimer_.stop();  // the rows it was easing towards belong to the old list
  nextFrame_ = scrollFrames_.size();
  model_.offset = 0;
  Select(0);
}

void GameListView::Select(int position) {
  if (!visible_ || position < 0 || position > VisibleUpper()) return;
  const bool barMoves = bar_->value() != position;
  current_ = position;
  SetBarValue(position);  // a moved bar scrolls and runs the selection change itself
  if (barMoves) return;
  ScrollToCurrent();
  emit SelectionChanged();
}

void GameListView::ScrollBarChanged(int value) {
  if (mouseSelecting_) return;
  current_ = value;
  ScrollToCurrent();
  emit SelectionChanged();
}

void GameListView::SetBarValue(int value) {
  if (bar_->maximum() < value) bar_->setMaximum(std::max(value, VisibleUpper()));
  bar_->setValue(value);
}

bool IsTypedCharacter(const QString& text) {
  return text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F;
}

bool GameListView::HandleKey(int key, Qt::KeyboardModifiers mods, const QString& text) {
  if (!roms_ || roms_->empty()) return false;
  const int value = bar_->value(), max = bar_->maximum();
  const int large = std::max(1, ListViewModel::LargeChange(SkinHeight(), model_.rowHeight));
  int next = -1;
  switch (key) {
    case Qt::Key_PageUp: next = ListViewModel::PageUp(value, large); break;
    case Qt::Key_PageDown: next = ListViewModel::PageDown(value, large, max); break;
    case Qt::Key_End: next = max; break;
    case Qt::Key_Home: {
      const bool barMoves = bar_->value() != 0;
      Select(0);
      if (barMoves) FinishScroll();  // from further down the top is landed on at once, not eased to
      return true;
    }
    case Qt::Key_Up: next = current_ > 0 ? current_ - 1 : -1; break;
    case Qt::Key_Down: next = current_ < VisibleUpper() ? current_ + 1 : -1; break;
    default:
      if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
      if (IsTypedCharacter(text)) {
        TypeAhead(text);
        return true;
      }
      return false;
  }
  if (next >= 0) SetBarValue(next);
  return true;
}

void GameListView::TypeAhead(const QString& ch) {
  typeAhead_ += ch.toLower().toStdString();
  if (visible_ && roms_) {
    const int at = FindByDescriptionPrefix(*visible_, *roms_, typeAhead_);
    if (at >= 0) {
      const bool barMoves = bar_->value() != at;
      current_ = at;
      SetBarValue(at);  // a changed value scrolls and runs the selection change
      // The typed name is landed on at once, not eased to.
      if (barMoves) FinishScroll();
      else ScrollToCurrent();
    }
  }
  typeAheadTimer_.start();
}

void GameListView::SelectAtPointer(double y) {
  if (!roms_ || roms_->empty() || !valid_) return;
  current_ = model_.PositionAt(y);
  mouseSelecting_ = true;
  SetBarValue(current_);
  mouseSelecting_ = false;
  DrawList(model_.offset);
  emit SelectionChanged();
}

QPoint GameListView::MenuPointForCurrent() const {
  const int row0 = model_.rowMap.empty() ? 0 : model_.rowMap.front();
  return mapToGlobal(ToWindow(QPoint(SkinWidth() + 1, (current_ - row0) * model_.rowHeight)));
}

void GameListView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintSurface(p, buffer_);
}

void GameListView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    // The menu acts on the game it was opened over.
    if (valid_) SelectAtPointer(ToSkin(e->position()).y());
    emit InfoMenuRequested(MenuPointForCurrent());
    return;
  }
  if (e->button() != Qt::LeftButton || !valid_) return;
  bar_->setFocus();
  typeAheadTimer_.stop();
  SelectAtPointer(ToSkin(e->position()).y());
}

void GameListView::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton) || !valid_ || !rect().contains(e->position().toPoint())) return;
  const double y = ToSkin(e->position()).y();
  if (model_.PositionAt(y) != current_) SelectAtPointer(y);
}

}  // namespace tessaron
