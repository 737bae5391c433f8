#include "shell/SingleInstance.h"

#include <errno.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include "shell/Config.h"

namespace tessaron {
namespace {

constexpr char kShowWord[] = "show";  // a later start's message: this word and a newline
constexpr int kConnectPatienceMs = 500;  // a later start waits this long for the first to take its call
constexpr int kPeerPatienceMs = 2000;    // a connection that has said nothing by then is dropped
constexpr qsizetype kLongestMessage = 64;

// A folder only its owner can reach: a real folder (not a symlink), ours, closed to group and others.
bool IsPrivateFolder(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR when it is set and private, else tessaron-UID in the temporary folder, made
// 0700 when missing; a folder that is not private is not used.
QByteArray SocketPathFor(const QString& key) {
  const QByteArray name =
      "/tessaron-" + QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
  const auto fits = [&](const QByteArray& folder) {
    return folder.size() + name.size() < qsizetype(sizeof(sockaddr_un{}.sun_path));
  };
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && fits(runtime) && IsPrivateFolder(runtime)) return runtime + name;
  const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/tessaron-" + QByteArray::number(::getuid());
  if (!fits(own)) return {};
  if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST) return {};
  return IsPrivateFolder(own) ? own + name : QByteArray();
}

sockaddr_un AddressOf(const QByteArray& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  memcpy(address.sun_path, path.constData(), path.size());  // SocketPathFor keeps it short enough
  return address;
}

// A socket connected to path, or -1 with errno telling why (ECONNREFUSED: nobody listens there).
int ConnectTo(const QByteArray& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Bounds a connect that waits for room in a busy listener's queue, and the write after it.
  const timeval patience{0, kConnectPatienceMs * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  const sockaddr_un address = AddressOf(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

// One connection from a later start. Its message is read as it arrives, a line at most
// kLongestMessage long; a peer that says nothing is dropped after kPeerPatienceMs.
class Caller : public QObject {
 public:
  Caller(int fd, SingleInstance* instance)
      : QObject(instance), fd_(fd), readable_(fd, QSocketNotifier::Read), instance_(instance) {
    connect(&readable_, &QSocketNotifier::activated, this, &Caller::Read);
    QTimer::singleShot(kPeerPatienceMs, this, &Caller::End);
  }
  ~Caller() override {
    readable_.setEnabled(false);
    ::close(fd_);
  }

 private:
  void Read() {
    char chunk[kLongestMessage];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n > 0) message_.append(chunk, n);
    const bool complete = n <= 0 || message_.contains('\n') || message_.size() >= kLongestMessage;
    if (!complete) return;
    if (message_.startsWith(kShowWord)) emit instance_->ShowRequested();
    End();
  }
  void End() {
    readable_.setEnabled(false);
    deleteLater();
  }

  int fd_;
  QSocketNotifier readable_;
  SingleInstance* instance_;
  QByteArray message_;
};

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() {
  if (listenFd_ < 0) return;
  delete listening_;
  ::close(listenFd_);
  struct stat st {};
  if (::lstat(listenPath_.constData(), &st) == 0 && st.st_ino == listenInode_) ::unlink(listenPath_.constData());
}

// One instance per user and program folder: a second installation keeps its own data files
// and may run beside the first.
QString SingleInstance::DefaultKey() {
  const QByteArray folder = QByteArray::fromStdString(ProgramFolder());
  const QString hash = QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(12));
  return QStringLiteral("tessaron-%1-%2").arg(::getuid()).arg(hash);
}

QString SingleInstance::SocketPath() const { return QFile::decodeName(SocketPathFor(key_)); }

bool SingleInstance::AskRunningInstanceToShow() {
  const QByteArray path = SocketPathFor(key_);
  if (path.isEmpty()) return false;
  const int fd = ConnectTo(path);
  if (fd < 0) return false;
  const QByteArray message = QByteArray(kShowWord) + '\n';
  (void)!::send(fd, message.constData(), message.size(), MSG_NOSIGNAL);
  ::close(fd);
  return true;
}

bool SingleInstance::Listen() {
  if (listenFd_ >= 0) return true;
  const QByteArray path = SocketPathFor(key_);
  if (path.isEmpty()) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const sockaddr_un address = AddressOf(path);
  const auto bind = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
  const auto leftBehind = [&] {  // by an instance that ended without removing it: nobody answers
    const int probe = ConnectTo(path);
    if (probe >= 0) ::close(probe);
    return probe < 0 && errno == ECONNREFUSED;
  };
  if (!bind() && !(errno == EADDRINUSE && leftBehind() && ::unlink(path.constData()) == 0 && bind())) {
    ::close(fd);
    return false;
  }
  // The folder is private already; the file is closed to others too before anyone can connect.
  struct stat st {};
  if (::chmod(path.constData(), 0600) != 0 || ::lstat(path.constData(), &st) != 0 || ::listen(fd, 8) != 0) {
    ::unlink(path.constData());
    ::close(fd);
    return false;
  }
  listenFd_ = fd;
  listenPath_ = path;
  listenInode_ = st.st_ino;
  listening_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(listening_, &QSocketNotifier::activated, this, &SingleInstance::AcceptPending);
  return true;
}

void SingleInstance::AcceptPending() {
  for (int fd; (fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
    new Caller(fd, this);
}

}  // namespace tessaron
