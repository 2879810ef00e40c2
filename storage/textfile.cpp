#include "storage/textfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "text/cp1251.h"
#include "text/errors.h"

namespace tovrask {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kTempBaseLength = 64;  // keeps the temporary name short enough
constexpr int kTempNameAttempts = 100;
constexpr int kMaxLinkLevels = 40;  // as many as the system follows itself
constexpr std::size_t kLinkTextRoom = 4095;
constexpr const char* kTempSuffix = ".tmp";

// A file descriptor that is closed on every way out unless released.
class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  // Closes now and tells whether the close succeeded (a late write error shows here).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Writes every byte, going on after short writes and interrupted calls.
bool WriteAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ReadAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

// The folder part of a path, with its trailing '/', or empty for a bare name.
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name that no other writer picks at the same moment; O_EXCL settles the rest.
std::string TempNameFor(const std::string& path, int attempt) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t stamp = static_cast<std::uint64_t>(now.tv_sec) * 1000000000u +
                        static_cast<std::uint64_t>(now.tv_nsec) + static_cast<unsigned>(attempt);
  char tail[48];
  std::snprintf(tail, sizeof tail, ".%lx.%llx%s", static_cast<unsigned long>(::getpid()),
                static_cast<unsigned long long>(stamp), kTempSuffix);
  return FolderOf(path) + "." + NameOf(path).substr(0, kTempBaseLength) + tail;
}

// Hexadecimal digits only, at most `maxDigits` of them.
std::optional<std::uint64_t> HexNumber(const std::string& text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && !(c >= 'a' && c <= 'f')) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit ? c - '0' : c - 'a' + 10);
  }
  return value;
}

// The writer's process of a name that TempNameFor gives, ".<name>.<pid>.<stamp>.tmp";
// nothing for every other name.
std::optional<pid_t> TempFileWriter(const std::string& name) {
  const std::size_t suffix = std::string(kTempSuffix).size();
  if (name.size() <= suffix || name[0] != '.' ||
      name.compare(name.size() - suffix, suffix, kTempSuffix) != 0) {
    return std::nullopt;
  }
  const std::string rest = name.substr(1, name.size() - 1 - suffix);
  const std::size_t stampDot = rest.rfind('.');
  if (stampDot == std::string::npos || !HexNumber(rest.substr(stampDot + 1), 16)) {
    return std::nullopt;
  }
  const std::size_t pidDot = rest.rfind('.', stampDot - 1);
  if (pidDot == std::string::npos || pidDot == 0 || pidDot > kTempBaseLength) return std::nullopt;
  const auto pid = HexNumber(rest.substr(pidDot + 1, stampDot - pidDot - 1), 8);
  if (!pid || *pid == 0 || *pid > 0x7fffffff) return std::nullopt;
  return static_cast<pid_t>(*pid);
}

// A writer holds a lock on its temporary file from its creation until it is
// renamed or removed, so a file whose lock can be taken has no writer any more,
// whichever process, user or process-id namespace made it. The file is removed
// while the lock is held, and only when the name still names the file locked.
void RemoveIfUnlocked(int dirFd, const char* name) {
  FileHandle file(::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
  if (!file.valid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;
  struct stat locked {};
  struct stat named {};
  if (::fstat(file.get(), &locked) == 0 && S_ISREG(locked.st_mode) &&
      ::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == locked.st_dev &&
      named.st_ino == locked.st_ino) {
    ::unlinkat(dirFd, name, 0);
  }
}

// A save that was killed leaves its temporary file behind; the next save into
// the folder removes those that no writer holds. No other file is touched.
void RemoveStaleTempFiles(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (TempFileWriter(entry->d_name)) RemoveIfUnlocked(dirFd, entry->d_name);
  }
  ::closedir(dir);
}

// The file that a write in place would write: a symbolic link is followed to
// its target (which need not exist yet), so the link stays a link. Nothing for
// a link that cannot be read or a loop of links.
std::optional<std::string> ResolveLinks(std::string path) {
  for (int level = 0; level <= kMaxLinkLevels; ++level) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    const auto length = static_cast<std::size_t>(info.st_size);  // 0 for links the system makes
    std::string target(std::max<std::size_t>(length, kLinkTextRoom) + 1, '\0');
    const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(size));
    path = target[0] == '/' ? target : FolderOf(path) + target;
  }
  return std::nullopt;
}

// The writer's lock, waited for while a cleaner holds it. A file system
// without locks gives none, and then no cleaner can take one either: the file
// is safe all the same.
void LockAsWriter(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Creates the temporary file next to `path` and takes its writer's lock; 0666
// lets the umask decide a new file's mode. A cleaner may have removed the name
// between the creation and the lock: then another name is taken.
int CreateTempFile(const std::string& path, std::string& tempPath) {
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    tempPath = TempNameFor(path, attempt);
    FileHandle file(::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.valid()) {
      if (errno == EEXIST) continue;
      return -1;
    }
    LockAsWriter(file.get());
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
      ::unlink(tempPath.c_str());
      return -1;
    }
    if (info.st_nlink > 0) return file.Release();
  }
  return -1;
}

// Gives the open file or folder the owner and group of `like`, as far as the
// process may set them: the group alone when the owner cannot be given.
void TakeOwnerOf(int fd, const struct stat& like) {
  struct stat made {};
  if (::fstat(fd, &made) != 0 || (made.st_uid == like.st_uid && made.st_gid == like.st_gid)) return;
  if (::fchown(fd, like.st_uid, like.st_gid) != 0) static_cast<void>(::fchown(fd, -1, like.st_gid));
}

// The old file's owner, group and permission bits go to its replacement, as
// far as the process may set them: a save by root into a player's folder
// leaves the player's files the player's. A new file takes its folder's owner
// and group so. The owner goes first, since a change of owner clears the
// set-id bits, which a replacement never keeps.
bool KeepOldOwnerAndMode(const std::string& path, int fd) {
  struct stat old {};
  if (::stat(path.c_str(), &old) != 0) {
    if (errno != ENOENT) return false;
    const std::string folder = FolderOf(path);
    struct stat parent {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &parent) == 0) TakeOwnerOf(fd, parent);
    return true;
  }
  TakeOwnerOf(fd, old);
  return ::fchmod(fd, old.st_mode & 0777) == 0;
}

// A write-protected file stays as it is, as it would for a write in place; the
// rename alone would replace it, since that needs only the folder's permission.
// A file that cannot be read stays as well: its content never reached the
// window, so replacing it would lose the player's work unseen. So does
// anything but a regular file (a folder, a FIFO, a device a link leads to).
bool MayReplace(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 &&
         ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

bool FillTempFile(const std::string& path, FileHandle& file, const std::string& bytes) {
  return KeepOldOwnerAndMode(path, file.get()) && WriteAll(file.get(), bytes) &&
         ::fsync(file.get()) == 0 && file.Close();
}

// Makes the rename itself durable; the new content is already in place, so a
// failure here changes nothing the caller could act on.
void SyncFolder(const std::string& path) {
  std::string folder = FolderOf(path);
  FileHandle dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

}  // namespace

std::string OsPath(const std::string& path) {
  return Cp1251ToUtf8(path);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(OsPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void CreateFolder(const std::string& path) {
  std::string made = OsPath(path);
  while (made.size() > 1 && made.back() == '/') made.pop_back();
  if (::mkdir(made.c_str(), 0777) != 0) return;  // there already, or refused
  FileHandle folder(::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  const std::size_t slash = made.rfind('/');
  const std::string parent =
      slash == std::string::npos ? "." : made.substr(0, std::max<std::size_t>(slash, 1));
  struct stat above {};
  if (folder.valid() && ::stat(parent.c_str(), &above) == 0) TakeOwnerOf(folder.get(), above);
}

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(OsPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> SubfolderNames(const std::string& folder, bool& readable,
                                        std::vector<std::string>* unheld) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code failure;
  fs::directory_iterator it(OsPath(folder), failure);
  for (; !failure && it != fs::directory_iterator(); it.increment(failure)) {
    std::error_code ignored;
    if (!it->is_directory(ignored)) continue;
    const std::string osName = it->path().filename().string();
    if (const std::optional<std::string> name = Utf8ToCp1251(osName)) {
      names.push_back(*name);
    } else if (unheld != nullptr) {
      unheld->push_back(Utf8ToCp1251Shown(osName));
    }
  }
  readable = !failure;
  std::sort(names.begin(), names.end());
  if (unheld != nullptr) std::sort(unheld->begin(), unheld->end());
  return names;
}

// Opened without blocking, so a FIFO or a device cannot hold the program up;
// anything but a regular file is refused before a byte is read.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
  if (path.find('\0') != std::string::npos) return false;
  FileHandle file(::open(OsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) return false;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string content;
  if (!ReadAll(file.get(), content)) return false;
  bytes = std::move(content);
  return true;
}

bool PathMissing(const std::string& path) {
  struct stat info {};
  return path.find('\0') == std::string::npos && ::stat(OsPath(path).c_str(), &info) != 0 &&
         errno == ENOENT;
}

std::optional<std::string> ReadExistingFile(const std::string& path) {
  std::string bytes;
  if (ReadWholeFile(path, bytes)) return bytes;
  if (PathMissing(path)) return std::nullopt;
  const std::string folder = FolderOf(path);
  if (!folder.empty() && ::faccessat(AT_FDCWD, OsPath(folder).c_str(), X_OK, AT_EACCESS) != 0) {
    throw TovraskError(CannotOpenFolderMessage(folder));
  }
  throw TovraskError(CannotOpenFileMessage(path));
}

Lines SplitLines(const std::string& bytes) {
  Lines lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));  // the last line, without a line end
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

std::string JoinLines(const Lines& lines) {
  std::string bytes;
  for (const auto& line : lines) {
    bytes += line;
    bytes += kLineEnd;
  }
  return bytes;
}

Lines ReadTextFile(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) throw TovraskError(CannotOpenFileMessage(path));
  return SplitLines(bytes);
}

void WriteTextFile(const std::string& path, const Lines& lines) {
  if (!WriteFileAtomically(path, JoinLines(lines))) {
    throw TovraskError(CannotCreateFileMessage(path));
  }
}

bool WriteFileAtomically(const std::string& cp1251Path, const std::string& bytes) {
  if (cp1251Path.find('\0') != std::string::npos) return false;  // the system would cut the path
  const std::optional<std::string> resolved = ResolveLinks(OsPath(cp1251Path));
  if (!resolved) return false;
  const std::string& path = *resolved;
  RemoveStaleTempFiles(FolderOf(path));
  if (!MayReplace(path)) return false;
  std::string tempPath;
  FileHandle file(CreateTempFile(path, tempPath));
  if (!file.valid()) return false;
  // The writer's lock lives as long as this second descriptor: past the
  // checked close of the file, until the rename is done.
  const FileHandle lock(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
  if (!lock.valid()) {
    ::unlink(tempPath.c_str());
    return false;
  }
  if (!FillTempFile(path, file, bytes) || ::rename(tempPath.c_str(), path.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

}  // namespace tovrask
