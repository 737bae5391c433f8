#include "mainwindow/GameListView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

#include "catalogue/Catalogue.h"
#include "graphics/Colour.h"
#include "graphics/PictureLoading.h"
#include "shell/Config.h"
#include "shell/Numbers.h"

namespace tessaron {

GameListView::GameListView(QWidget* parent, QScrollBar* bar) : QWidget(parent), bar_(bar) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  bar_->setMinimum(0);
  bar_->setMaximum(0);
  connect(bar_, &QScrollBar::valueChanged, this, &GameListView::ScrollBarChanged);
  typeAheadTimer_.setSingleShot(true);
  typeAheadTimer_.setInterval(500);
  connect(&typeAheadTimer_, &QTimer::timeout, this, [this] { typeAhead_.clear(); });
  deferredTimer_.setSingleShot(true);
  deferredTimer_.setInterval(500);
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
  buffer_ = QImage(size(), QImage::Format_RGB32);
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
  const std::string mameFolder = MameFolder();
  for (const auto& row : model_.LayoutRows(model_.offset, height(), CatalogueUpper(), VisibleUpper())) {
    const GameRecord& g = (*roms_)[static_cast<size_t>((*visible_)[static_cast<size_t>(row.position)])];
    const bool current = row.position == current_;
    if (current) {
      const QColor sel = TranslateColour(static_cast<uint32_t>(skin_.selectionBackgroundColour));
      p.setPen(sel);
      p.setBrush(sel);
      p.drawRect(1, row.y, width() - 3, h - 2);
    }
    p.setPen(TranslateColour(static_cast<uint32_t>(ListViewModel::RowTextColour(g, current, skin_))));
    const std::string text = ListViewModel::CutToWidth(g.description, width() - 22, [&](const std::string& s) {
      return fm.horizontalAdvance(QString::fromStdString(s));
    });
    p.drawText(22, row.y + inset + fm.ascent(), QString::fromStdString(text));
    if (g.hasIcon) {
      const QImage& icon = Icon(mameFolder + "icons/" + g.romName + ".ico");
      if (!icon.isNull()) p.drawImage(QRect(4, row.y + 1, 16, 16), icon);
    }
  }
}

const QImage& GameListView::Icon(const std::string& path) {
  constexpr size_t kMostIcons = 4096;  // a few megabytes; scrolling through every game starts it afresh
  auto it = icons_.find(path);
  if (it != icons_.end()) return it->second;
  if (icons_.size() >= kMostIcons) icons_.clear();
  return icons_.emplace(path, ReadImageFile(path, "ico")).first->second;
}

void GameListView::DrawList(int offset) {
  model_.offset = offset;
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  if (background_.isNull()) buffer_.fill(Qt::black);
  else {
    QPainter p(&buffer_);
    p.drawImage(0, 0, background_);
  }
  if (valid_ && roms_ && visible_ && !visible_->empty()) {
    DrawRows(buffer_);
    const QSignalBlocker block(bar_);
    bar_->setMaximum(VisibleUpper());
    bar_->setPageStep(std::max(1, ListViewModel::LargeChange(height(), model_.rowHeight)));
    bar_->setEnabled(true);
  } else {
    QPainter p(&buffer_);
    p.setFont(font_);
    p.setPen(TranslateColour(static_cast<uint32_t>(skin_.disabledRomTextColour)));
    const QFontMetrics fm(font_);
    const QString nothing = "Nothing to list!";
    p.drawText(width() / 2 - fm.horizontalAdvance(nothing) / 2, height() / 2 + fm.ascent(), nothing);
    bar_->setEnabled(false);
  }
  QPainter outline(&buffer_);
  outline.setPen(QColor(0x90, 0x90, 0x90));
  outline.drawRect(0, 0, width() - 1, height() - 1);
  repaint();
}

void GameListView::ScrollToCurrent() {
  if (VisibleUpper() * model_.rowHeight < model_.offset) model_.offset = 0;
  deferredTimer_.stop();
  if (roms_ && !roms_->empty()) {
    if (model_.burst < 20) ++model_.burst;
    const int target = model_.TargetOffset(current_, VisibleUpper());
    const auto steps = model_.ScrollSteps(target);
    for (int at : steps) {
      DrawList(at);
      QThread::msleep(5);
    }
    if (steps.empty()) DrawList(target);
  }
  deferredTimer_.start();
}

void GameListView::ResetToTop() {
  current_ = 0;
  const bool offsetWasSet = model_.offset != 0;
  if (offsetWasSet) model_.offset = 0;
  SetBarValue(0);
  if (offsetWasSet) DrawList(0);
  ScrollToCurrent();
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

bool GameListView::HandleKey(int key, Qt::KeyboardModifiers mods, const QString& text) {
  if (!roms_ || roms_->empty()) return false;
  const int value = bar_->value(), max = bar_->maximum();
  const int large = std::max(1, ListViewModel::LargeChange(height(), model_.rowHeight));
  int next = -1;
  switch (key) {
    case Qt::Key_PageUp: next = ListViewModel::PageUp(value, large); break;
    case Qt::Key_PageDown: next = ListViewModel::PageDown(value, large, max); break;
    case Qt::Key_End: next = max; break;
    case Qt::Key_Home:
      current_ = 0;
      SetBarValue(0);
      ScrollToCurrent();
      emit SelectionChanged();
      return true;
    case Qt::Key_Up: next = current_ > 0 ? current_ - 1 : -1; break;
    case Qt::Key_Down: next = current_ < VisibleUpper() ? current_ + 1 : -1; break;
    default:
      if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
      if (text.size() == 1 && (text[0].isLetterOrNumber() || text[0] == ' ') && text[0].unicode() < 128) {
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
      current_ = at;
      SetBarValue(at);  // a changed value runs the selection change
      ScrollToCurrent();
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
  return mapToGlobal(QPoint(width() + 1, (current_ - row0) * model_.rowHeight));
}

void GameListView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (buffer_.isNull()) p.fillRect(rect(), Qt::black);
  else p.drawImage(0, 0, buffer_);
}

void GameListView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    emit InfoMenuRequested(MenuPointForCurrent());
    return;
  }
  if (e->button() != Qt::LeftButton || !valid_) return;
  bar_->setFocus();
  typeAheadTimer_.stop();
  SelectAtPointer(e->position().y());
}

void GameListView::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton) || !valid_ || !rect().contains(e->position().toPoint())) return;
  if (model_.PositionAt(e->position().y()) != current_) SelectAtPointer(e->position().y());
}

}  // namespace tessaron
