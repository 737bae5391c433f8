#include "shell/SingleInstance.h"

#include <QLocalServer>
#include <QCryptographicHash>
#include <QLocalSocket>
#include <unistd.h>

#include "shell/Config.h"

namespace tessaron {

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

// One instance per user and program folder: a second installation keeps its own data files
// and may run beside the first.
QString SingleInstance::DefaultKey() {
  const QByteArray folder = QByteArray::fromStdString(ProgramFolder());
  const QString hash = QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12));
  return QStringLiteral("tessaron-%1-%2").arg(::getuid()).arg(hash);
}

bool SingleInstance::AskRunningInstanceToShow() {
  QLocalSocket socket;
  socket.connectToServer(key_);
  if (!socket.waitForConnected(500)) return false;
  socket.write("show\n");
  socket.waitForBytesWritten(500);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::Listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(key_)) {
    // A socket left behind by a crashed instance: nobody answered on it, so it can go.
    QLocalServer::removeServer(key_);
    if (!server_->listen(key_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        if (s->readAll().startsWith("show")) emit ShowRequested();
        s->deleteLater();
      });
    }
  });
  return true;
}

}  // namespace tessaron
