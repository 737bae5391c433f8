/*
 * Implements the UserPrompts interface with Qt. Message and input boxes open over parent, and
 * status and progress go to whichever sinks are set. The enum translations map each listed value
 * to its Qt counterpart and anything else to no icon, a lone OK button or the OK answer.
 * CancelRequested stays true from the first Escape seen during PumpEvents until ClearCancel.
 */
#include "dialogs/QtPrompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>

namespace tessaron {

namespace {
QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    // Exclamation is shown with Qt's warning icon.
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons ToQt(MsgButtons b) {
  switch (b) {
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::StandardButton ToQt(MsgAnswer answer) {
  switch (answer) {
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    default: return QMessageBox::Ok;
  }
}

MsgAnswer FromQt(int button) {
  switch (button) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    // Any button not listed, Ok itself included, comes back as Ok.
    default: return MsgAnswer::Ok;
  }
}
}  // namespace

MsgAnswer QtPrompts::MessageBox(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons,
                                MsgAnswer defaultAnswer) {
  QMessageBox box(ToQt(icon), QString::fromStdString(title), QString::fromStdString(text), ToQt(buttons), parent);
  box.setDefaultButton(ToQt(defaultAnswer));
  return FromQt(box.exec());
}

std::optional<std::string> QtPrompts::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& initial) {
  bool ok = false;
  QString answer = QInputDialog::getText(parent, QString::fromStdString(title), QString::fromStdString(prompt),
                                         QLineEdit::Normal, QString::fromStdString(initial), &ok);
  // Cancel gives no value, while OK on an empty field gives an empty string, so callers can tell
  // the two apart.
  if (!ok) return std::nullopt;
  return answer.toStdString();
}

void QtPrompts::Status(const std::string& text) {
  // With no sink set, the text is dropped; the same holds for progress below.
  if (statusSink) statusSink(text);
}

void QtPrompts::Progress(int value) {
  if (progressSink) progressSink(value);
}

namespace {
// Notes an Escape key press on its way to any window; the press still reaches the window.
class EscapeWatch : public QObject {
 public:
  explicit EscapeWatch(bool& pressed) : pressed_(pressed) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) pressed_ = true;
    return false;
  }

 private:
  bool& pressed_;
};
}  // namespace

void QtPrompts::PumpEvents() {
  // Only keys pressed while long work runs count as a request to stop it.
  EscapeWatch watch(escapePressed_);
  // The filter sits on the application only while processEvents runs, and it is removed before the
  // stack object goes away, so keys pressed between pumps are not counted.
  QApplication::instance()->installEventFilter(&watch);
  QApplication::processEvents();
  QApplication::instance()->removeEventFilter(&watch);
}

bool QtPrompts::CancelRequested() { return escapePressed_; }

// Nothing else resets the flag, so a press stays recorded across any number of pumps until this
// runs.
void QtPrompts::ClearCancel() { escapePressed_ = false; }

}  // namespace tessaron
