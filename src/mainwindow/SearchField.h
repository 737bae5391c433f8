#pragma once
// The search field of the main window: a line of typed words over the skin's blended background,
// with the list's game count at its right end. Escape empties it and hands the keys back.
#include <QImage>
#include <QLineEdit>

#include "controls/ScaledWidget.h"
#include "skin/SkinSettings.h"

namespace tessaron {

class SearchField : public ScaledWidget {
  Q_OBJECT
 public:
  explicit SearchField(QWidget* parent);

  // Placed first: the typed words are drawn by the toolkit, at the field's zoom.
  void ApplySkin(const QImage& background, const QFont& font, const SearchFieldSkin& skin);
  void SetCount(const QString& count);
  QString Count() const { return count_; }
  QString Text() const { return edit_->text(); }
  bool Focused() const { return edit_->hasFocus(); }
  void Focus();
  QLineEdit* Editor() const { return edit_; }

 signals:
  void TextChanged(const QString& text);
  void Escaped();  // emptied by Escape: the list takes the keys again

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();

  QLineEdit* edit_;
  QImage background_;
  QString count_;
  QColor countColour_;
};

}  // namespace tessaron
