#include "ui/platform/instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace tovrask {

namespace {

// A folder that exists, is a real folder (no link) and belongs to this user.
bool IsOwnFolder(const QString& folder) {
  struct stat info {};
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

// Empty when the temporary folder does not exist (Qt then names no folder).
QString PrivateTempFolderPath() {
  const QString temp = QDir::tempPath();
  if (temp.isEmpty() || !QDir::isAbsolutePath(temp)) return {};
  return temp + QStringLiteral("/tovrask-%1").arg(::getuid());
}

// The folder opened without following a link, as it is this user's and no one
// else's: a real folder, owned by this user, open to nobody else (a folder of
// ours that others could enter is closed to them). -1 for any other folder.
int OpenPrivateFolder(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  const bool ours = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
  if (ours && ((info.st_mode & 07777) == 0700 || ::fchmod(fd, 0700) == 0)) return fd;
  ::close(fd);
  return -1;
}

// The private folder in the temporary folder, created with mode 0700 when it
// is missing; empty when it is not this user's own (another user may have
// made it first, or made it a link).
QString PrivateTempFolder() {
  const QString folder = PrivateTempFolderPath();
  if (folder.isEmpty()) return {};
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
  const int fd = OpenPrivateFolder(path);
  if (fd < 0) return {};
  ::close(fd);
  return folder;
}

// "<runtime folder>/<file name><suffix>", empty when there is no safe folder.
QString InstanceFile(const QString& fileName, const char* suffix) {
  const QString folder = LockFolder();
  if (folder.isEmpty() || fileName.isEmpty()) return {};
  return folder + '/' + fileName + QLatin1String(suffix);
}

int OpenLockFile(const QString& path) {
  return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                0600);
}

// The address of a local socket at `path`; nothing when the path is too long.
std::optional<sockaddr_un> SocketAddress(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  sockaddr_un address{};
  if (path.isEmpty() || bytes.size() >= static_cast<int>(sizeof address.sun_path)) return {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, bytes.constData(), bytes.size());
  return address;
}

int LocalSocket() {
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsOwnFolder(runtime)) return runtime;
  return PrivateTempFolder();
}

QString UnsafeLockFolder() {
  if (!LockFolder().isEmpty()) return {};
  const QString folder = PrivateTempFolderPath();
  if (folder.isEmpty()) return {};
  struct stat info {};
  if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) return {};
  return folder;
}

// Under the guard no other copy looks at the marker: a copy that finds nobody
// holding it turns its exclusive test into a shared hold, and a refused copy
// adds its shared hold to the running copy's.
InstanceMarker::InstanceMarker(const QString& fileName) {
  const QString lock = InstanceFile(fileName, ".lock");
  if (lock.isEmpty()) {
    if (!UnsafeLockFolder().isEmpty()) state_ = InstanceState::FolderRefused;
    return;
  }
  const int guard = OpenLockFile(InstanceFile(fileName, ".guard"));
  if (guard < 0) return;
  fd_ = OpenLockFile(lock);
  if (fd_ >= 0 && ::flock(guard, LOCK_EX) == 0) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      state_ = ::flock(fd_, LOCK_SH) == 0 ? InstanceState::OnlyCopy : InstanceState::MarkerFailed;
    } else if (errno == EWOULDBLOCK) {
      ::flock(fd_, LOCK_SH | LOCK_NB);  // refused: holds the marker while its message shows
      state_ = InstanceState::AlreadyRunning;
    }
  }
  ::close(guard);  // lets go of the guard
}

InstanceMarker::~InstanceMarker() {
  if (fd_ >= 0) ::close(fd_);
}

// The only copy holds its marker until the process ends.
static void HoldUntilExit(std::unique_ptr<InstanceMarker> marker) {
  static std::vector<std::unique_ptr<InstanceMarker>> held;
  held.push_back(std::move(marker));
}

InstanceState AcquireInstanceMarker(const QString& fileName) {
  auto marker = std::make_unique<InstanceMarker>(fileName);
  const InstanceState state = marker->State();
  if (state == InstanceState::OnlyCopy) HoldUntilExit(std::move(marker));
  return state;
}

QString InstanceMessage(InstanceState state, const QString& fileName) {
  if (state == InstanceState::MarkerFailed) {
    return QCoreApplication::translate("tovrask", "Memory allocation error");
  }
  if (state == InstanceState::FolderRefused) {
    return QCoreApplication::translate(
               "tovrask",
               "The folder %1, where the copies of the program find each other, is not "
               "yours alone: another user owns it, or it is a link or no folder. Remove it, "
               "or set XDG_RUNTIME_DIR to a folder of your own.")
        .arg(UnsafeLockFolder());
  }
  return QCoreApplication::translate("tovrask",
                                     "One copy of the application : \"%1\" - is already running")
      .arg(fileName);
}

int RefusedExitStatus(InstanceState state) {
  return state == InstanceState::AlreadyRunning ? 0 : 1;
}

InstanceState CheckSingleInstance(bool showMessages) {
  const QString fileName = ExecutableFileName();
  auto marker = std::make_unique<InstanceMarker>(fileName);
  const InstanceState state = marker->State();
  if (state == InstanceState::OnlyCopy) {
    HoldUntilExit(std::move(marker));
    return state;
  }
  if (state == InstanceState::AlreadyRunning) AskRunningCopyToRaise(fileName);
  // The message names the file afresh from the executable's path.
  if (showMessages) ShowGuardMessage(InstanceMessage(state, ExecutableFileName()));
  return state;  // the message is closed: the marker lets go
}

RaiseListener::RaiseListener(const QString& fileName, std::function<void()> raise, QObject* parent)
    : QObject(parent), raise_(std::move(raise)) {
  const QString path = InstanceFile(fileName, ".socket");
  const std::optional<sockaddr_un> address = SocketAddress(path);
  if (!address) return;
  fd_ = LocalSocket();
  if (fd_ < 0) return;
  // A socket file left by a copy that did not end cleanly goes: this copy
  // holds the marker, so nobody else listens there.
  ::unlink(address->sun_path);
  const auto* where = reinterpret_cast<const sockaddr*>(&*address);
  if (::bind(fd_, where, sizeof *address) != 0 || ::chmod(address->sun_path, 0600) != 0 ||
      ::listen(fd_, 4) != 0) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  path_ = address->sun_path;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &RaiseListener::TakeRequests);
}

// This copy still holds the marker, so the socket file is its own to remove.
RaiseListener::~RaiseListener() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.constData());
}

// Each connection is one request; nothing is read from it.
void RaiseListener::TakeRequests() {
  int request;
  while ((request = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
    ::close(request);
    if (raise_) raise_();
  }
}

bool AskRunningCopyToRaise(const QString& fileName) {
  const std::optional<sockaddr_un> address = SocketAddress(InstanceFile(fileName, ".socket"));
  if (!address) return false;
  const int fd = LocalSocket();
  if (fd < 0) return false;
  const bool asked =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  ::close(fd);
  return asked;
}

void RaiseAndActivate(QWidget* window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
  if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != window) {
    dialog->raise();
    dialog->activateWindow();
  }
}

}  // namespace tovrask
