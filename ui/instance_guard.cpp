/*
 * Lets one process per executable name and user go on, using a file lock as the marker.
 * CheckSingleInstance takes the name from the running executable, and AcquireInstanceMarker locks
 * a file of that name in the folder LockFolder picks. When no folder passes the checks or the file
 * cannot be opened, the start is refused too, with a different message from that for a running
 * copy.
 */
#include "ui/instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cerrno>
#include <cstdio>

namespace tovrask {

namespace {

// A folder that exists, is a real folder (no link) and belongs to this user.
bool IsOwnFolder(const QString& folder) {
  // lstat looks at the path itself, so a link to a folder is refused, where stat would follow it.
  struct stat info {};
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

QString PrivateTempFolder() {
  const QString folder = QDir::tempPath() + QStringLiteral("/tovrask-%1").arg(::getuid());
  // A folder left by an earlier run is expected, so EEXIST is no failure; the ownership check
  // below then decides whether that folder is used.
  if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) return {};
  if (!IsOwnFolder(folder)) return {};
  return folder;
}

void ShowGuardMessage(const QString& message) {
  if (qEnvironmentVariable("TOVRASK_NO_MESSAGE_BOX") == QLatin1String("1")) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return;
  }
  QMessageBox::information(nullptr, QStringLiteral("Tovrask"), message);
}

}  // namespace

QString ExecutableFileName() {
  const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  return QFileInfo(path).fileName();
}

QString LockFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A relative path would depend on the working directory, and two copies could then lock
  // different files.
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsOwnFolder(runtime)) return runtime;
  return PrivateTempFolder();
}

InstanceState AcquireInstanceMarker(const QString& fileName) {
  const QString folder = LockFolder();
  if (folder.isEmpty() || fileName.isEmpty()) return InstanceState::MarkerFailed;
  const QByteArray path = QFile::encodeName(folder + '/' + fileName + QStringLiteral(".lock"));
  // O_CLOEXEC keeps the descriptor out of programs this process starts; an inherited one would
  // hold the lock after this process had ended.
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return InstanceState::MarkerFailed;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceState::OnlyCopy;  // fd stays open
  // errno is read before close, which may change it. EWOULDBLOCK means that another open
  // descriptor holds the lock.
  const bool held = errno == EWOULDBLOCK;
  ::close(fd);
  return held ? InstanceState::AlreadyRunning : InstanceState::MarkerFailed;
}

QString InstanceMessage(InstanceState state, const QString& fileName) {
  if (state == InstanceState::MarkerFailed) {
    return QCoreApplication::translate("tovrask", "Ошибка выделения памяти");
  }
  return QCoreApplication::translate("tovrask", "Одна копия приложения : \"%1\" - уже работает")
      .arg(fileName);
}

bool CheckSingleInstance(bool showMessages) {
  const InstanceState state = AcquireInstanceMarker(ExecutableFileName());
  if (state == InstanceState::OnlyCopy) return true;
  // The message names the file afresh from the executable's path.
  if (showMessages) ShowGuardMessage(InstanceMessage(state, ExecutableFileName()));
  return false;
}

}  // namespace tovrask
