/*
 * A skinned search box. A frameless, transparent line edit sits over a background that this widget
 * paints itself, and the game count is drawn at the right in the space that LayOut leaves free.
 * ApplySkin sets colours and fonts and then lays the field out. SetCount lays it out again only
 * when the count changes. An event filter on the line edit catches Escape.
 */
#include "mainwindow/SearchField.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include "graphics/Colour.h"

namespace tessaron {

namespace {
constexpr int kMargin = 4;
}

SearchField::SearchField(QWidget* parent) : ScaledWidget(parent), edit_(new QLineEdit(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  edit_->setFrame(false);
  edit_->setFocusPolicy(Qt::ClickFocus);  // not the window's first focus: the list keeps type-ahead
  edit_->setPlaceholderText("Search");
  edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
  // The filter sees Escape before the line edit handles it.
  edit_->installEventFilter(this);
  // The edit's signal is relayed as the field's own. Clearing the field on Escape therefore emits
  // TextChanged("") when there was text, before Escaped.
  connect(edit_, &QLineEdit::textChanged, this, &SearchField::TextChanged);
}

void SearchField::ApplySkin(const QImage& background, const QFont& font, const SearchFieldSkin& skin) {
  background_ = background;
  const QColor text = TranslateColour(static_cast<uint32_t>(skin.textColour));
  countColour_ = TranslateColour(static_cast<uint32_t>(skin.countColour));
  // The field is see-through: the skin's blended strip behind it is the field.
  edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: %1; "
                                      "selection-background-color: %2; }")
                           .arg(text.name(), countColour_.name()));
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::PlaceholderText, countColour_);
  edit_->setPalette(palette);
  // The edit draws at window scale, so it gets the zoomed font. The widget keeps the skin-sized
  // font, which LayOut and paintEvent measure in skin units.
  edit_->setFont(ZoomedFont(font, Zoom()));
  setFont(font);
  LayOut();
  update();
}

void SearchField::SetCount(const QString& count) {
  if (count == count_) return;
  count_ = count;
  LayOut();
  update();
}

void SearchField::Focus() {
  edit_->setFocus(Qt::ShortcutFocusReason);
  edit_->selectAll();
}

void SearchField::LayOut() {
  // Example: a count 50 wide gives countWidth 58. With SkinWidth 200 the edit is 200 - 4 - 58 =
  // 138 wide, starting at x 4. The max keeps the width from going negative.
  const int countWidth = count_.isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(count_) + 2 * kMargin;
  const QRect typed(kMargin, 0, std::max(0, SkinWidth() - kMargin - countWidth), SkinHeight());
  edit_->setGeometry(WindowRect(typed, Zoom()));
}

void SearchField::resizeEvent(QResizeEvent*) { LayOut(); }

void SearchField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintSurface(p, background_);
  p.setFont(font());
  p.setPen(countColour_);
  // The count ends kMargin before the right edge, inside the space LayOut kept free. An empty
  // count draws nothing.
  p.drawText(QRect(0, 0, SkinWidth() - kMargin, SkinHeight()), Qt::AlignRight | Qt::AlignVCenter, count_);
}

bool SearchField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    edit_->clear();
    emit Escaped();
    // Swallowed, so the line edit does not also act on Escape.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tessaron
