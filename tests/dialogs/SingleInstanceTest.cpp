#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

#include "shell/SingleInstance.h"

using namespace tessaron;

namespace {

// Every test's sockets live in a private folder of its own, $XDG_RUNTIME_DIR; the environment is
// restored afterwards.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
  }
  void TearDown() override {
    Restore("XDG_RUNTIME_DIR", savedRuntime_);
    Restore("TMPDIR", savedTmp_);
  }

  QTemporaryDir runtime_;  // made 0700, as a runtime folder is
  const QString key_ = QStringLiteral("tessaron-test-%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(::testing::UnitTest::GetInstance()->current_test_info()->name());

 private:
  static void Restore(const char* name, const QByteArray& value) {
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
  }
  const QByteArray savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray savedTmp_ = qgetenv("TMPDIR");
};

sockaddr_un AddressOf(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
  return address;
}

// A connection of the test's own to path, as any program of the user might make; -1 when refused.
int RawConnect(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = AddressOf(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

// What a crashed instance leaves behind: a socket file nobody listens on.
void LeaveStaleSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = AddressOf(path);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// Counts an instance's ShowRequested.
struct ShowCount {
  explicit ShowCount(SingleInstance& instance) {
    QObject::connect(&instance, &SingleInstance::ShowRequested, [this] { ++shown; });
  }
  bool Reaches(int n) { return QTest::qWaitFor([&] { return shown >= n; }, 3000) && shown == n; }
  int shown = 0;
};

mode_t ModeOf(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 ? st.st_mode : 0;
}

// The instance has closed its end of the connection fd (read sees the end, or a reset when it
// left bytes unread), within ms while its events run.
bool HungUp(int fd, int ms) {
  pollfd readable{fd, POLLIN, 0};
  char c;
  return QTest::qWaitFor([&] { return ::poll(&readable, 1, 0) == 1; }, ms) && ::read(fd, &c, 1) <= 0;
}

}  // namespace

TEST_F(SingleInstanceTest, SecondStartReachesTheFirst) {
  SingleInstance first(key_);
  SingleInstance second(key_);
  EXPECT_FALSE(second.AskRunningInstanceToShow());  // nobody is running yet
  ASSERT_TRUE(first.Listen());
  ShowCount count(first);
  EXPECT_TRUE(second.AskRunningInstanceToShow());
  EXPECT_TRUE(count.Reaches(1));
}

// A file a crashed instance left is taken over; a live instance keeps its name and its calls.
TEST_F(SingleInstanceTest, ListenTakesOverOnlyAFileNobodyAnswersOn) {
  enum class Before { Nothing, StaleSocket, StaleFile, LiveInstance };
  for (const Before before : {Before::Nothing, Before::StaleSocket, Before::StaleFile, Before::LiveInstance}) {
    SCOPED_TRACE(int(before));
    SingleInstance live(key_);
    const QString path = live.SocketPath();
    if (before == Before::StaleSocket) LeaveStaleSocket(path);
    if (before == Before::StaleFile) {
      EXPECT_TRUE(QFile(path).open(QIODevice::WriteOnly));
    }
    if (before == Before::LiveInstance) {
      EXPECT_TRUE(live.Listen());
    }
    ShowCount liveCount(live);

    SingleInstance started(key_);
    ShowCount startedCount(started);
    EXPECT_EQ(started.Listen(), before != Before::LiveInstance);
    EXPECT_TRUE(SingleInstance(key_).AskRunningInstanceToShow());
    EXPECT_TRUE((before == Before::LiveInstance ? liveCount : startedCount).Reaches(1));
    EXPECT_EQ(liveCount.shown + startedCount.shown, 1);
  }
}

TEST_F(SingleInstanceTest, TheSocketFileIsTheUsersAloneAndEndsWithTheInstance) {
  QString path;
  {
    SingleInstance first(key_ + QString(500, u'x'));  // a long key still gives a path that fits
    path = first.SocketPath();
    EXPECT_LT(QFile::encodeName(path).size(), qsizetype(sizeof(sockaddr_un{}.sun_path)));
    EXPECT_EQ(QFileInfo(path).absolutePath(), runtime_.path());
    ASSERT_TRUE(first.Listen());
    EXPECT_TRUE(S_ISSOCK(ModeOf(QFile::encodeName(path))));
    EXPECT_EQ(ModeOf(QFile::encodeName(path)) & 0777, 0600u);
  }
  EXPECT_FALSE(QFileInfo::exists(path));
}

// Without a private $XDG_RUNTIME_DIR the socket goes into tessaron-UID in the temporary folder,
// made 0700 when missing and used only when it is a real folder of the user's alone.
TEST_F(SingleInstanceTest, TheFallbackFolderIsUsedOnlyWhenPrivate) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  qputenv("TMPDIR", QFile::encodeName(tmp.path()));
  const QByteArray own = QFile::encodeName(tmp.path() + QStringLiteral("/tessaron-%1").arg(::getuid()));
  const QByteArray open = QFile::encodeName(tmp.path() + "/open");  // a runtime folder others may enter
  const QByteArray elsewhere = QFile::encodeName(tmp.path() + "/elsewhere");
  ASSERT_EQ(::mkdir(open.constData(), 0755), 0);
  ASSERT_EQ(::mkdir(elsewhere.constData(), 0700), 0);
  struct Case {
    const char* name;
    const char* runtime;  // $XDG_RUNTIME_DIR, unset when null
    std::function<bool()> prepare;  // false: the case cannot be made here
    bool listens;
  };
  const std::vector<Case> cases = {
      {"made when missing", nullptr, [] { return true; }, true},
      {"runtime folder not private", open.constData(), [] { return true; }, true},
      {"a symlink to a private folder", nullptr, [&] { return ::symlink(elsewhere, own) == 0; }, false},
      {"open to others", nullptr, [&] { return ::mkdir(own, 0755) == 0; }, false},
      {"owned by someone else", nullptr,  // giving a folder away needs root
       [&] { return ::mkdir(own, 0700) == 0 && ::chown(own, 65534, 65534) == 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (::unlink(own) != 0) QDir(QFile::decodeName(own)).removeRecursively();
    if (c.runtime) qputenv("XDG_RUNTIME_DIR", c.runtime);
    else qunsetenv("XDG_RUNTIME_DIR");
    if (!c.prepare()) continue;
    SingleInstance first(key_);
    EXPECT_EQ(first.Listen(), c.listens);
    if (!c.listens) continue;
    EXPECT_EQ(QFile::encodeName(QFileInfo(first.SocketPath()).absolutePath()), own);
    EXPECT_EQ(ModeOf(own) & 0777, 0700u);
    EXPECT_TRUE(SingleInstance(key_).AskRunningInstanceToShow());
  }
}

// What a connection sends, in the pieces it may arrive in: only "show" asks for the window, and
// the instance hangs up once it has judged the message.
TEST_F(SingleInstanceTest, OnlyAShowMessageAsksForTheWindow) {
  struct Case {
    std::vector<QByteArray> pieces;
    int shown;
  };
  const std::vector<Case> cases = {
      {{"show\n"}, 1}, {{"sh", "ow\n"}, 1}, {{"show"}, 1}, {{"quit\n"}, 0}, {{}, 0}, {{QByteArray(100, 'x')}, 0},
  };
  SingleInstance first(key_);
  ASSERT_TRUE(first.Listen());
  ShowCount count(first);
  for (const Case& c : cases) {
    const int before = count.shown;
    SCOPED_TRACE(c.pieces.empty() ? std::string() : c.pieces[0].toStdString());
    const int fd = RawConnect(first.SocketPath());
    ASSERT_GE(fd, 0);
    for (const QByteArray& piece : c.pieces) {
      EXPECT_EQ(::send(fd, piece.constData(), piece.size(), MSG_NOSIGNAL), piece.size());
      QTest::qWait(20);  // read apart from the next piece
    }
    ::shutdown(fd, SHUT_WR);
    EXPECT_TRUE(HungUp(fd, 3000));
    ::close(fd);
    EXPECT_EQ(count.shown - before, c.shown);
  }
}

// A connection that never says anything holds up neither the window nor a later start, and is
// dropped after a while.
TEST_F(SingleInstanceTest, ASilentCallerIsDroppedWithoutHoldingUpOthers) {
  SingleInstance first(key_);
  ASSERT_TRUE(first.Listen());
  ShowCount count(first);
  const int silent = RawConnect(first.SocketPath());
  ASSERT_GE(silent, 0);
  QTest::qWait(20);
  EXPECT_TRUE(SingleInstance(key_).AskRunningInstanceToShow());
  EXPECT_TRUE(count.Reaches(1));
  EXPECT_TRUE(HungUp(silent, 5000));
  ::close(silent);
}
