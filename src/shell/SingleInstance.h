#pragma once
// One Tessaron per user: a second start asks the first to bring its main window back and ends.
// The first listens on a Unix socket in a folder only its user can reach ($XDG_RUNTIME_DIR, else
// a per-user folder in the temporary folder); a later start connects and sends "show\n".
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace tessaron {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& key = DefaultKey(), QObject* parent = nullptr);
  ~SingleInstance() override;  // removes the socket file this instance listens on

  // True when another instance answered; it has been asked to show its window.
  bool AskRunningInstanceToShow();
  // Starts listening for later starts; false when the name could not be taken (another instance
  // answers on it, or no private folder could be had). A socket file nobody answers on is taken over.
  bool Listen();

  static QString DefaultKey();  // per user and program folder
  // The socket file for this key; empty when no private folder could be had.
  QString SocketPath() const;

 signals:
  void ShowRequested();

 private:
  void AcceptPending();

  QString key_;
  int listenFd_ = -1;
  QSocketNotifier* listening_ = nullptr;
  QByteArray listenPath_;
  quint64 listenInode_ = 0;  // the file bound, so a file another instance put there is left alone
};

}  // namespace tessaron
