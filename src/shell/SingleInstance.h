#pragma once
// One Tessaron per user: a second start asks the first to bring its main window back and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace tessaron {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& key = DefaultKey(), QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when another instance answered; it has been asked to show its window.
  bool AskRunningInstanceToShow();
  // Starts listening for later starts; false when the name could not be taken.
  bool Listen();

  static QString DefaultKey();  // per user and program folder

 signals:
  void ShowRequested();

 private:
  QString key_;
  QLocalServer* server_ = nullptr;
};

}  // namespace tessaron
