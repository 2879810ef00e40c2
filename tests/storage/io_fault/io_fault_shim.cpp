// A real input/output error on the temporary file of a save, for the storage
// tests' child processes: preloaded with LD_PRELOAD, it makes fsync (with
// TOVRASK_IO_FAULT=fsync) or close (with TOVRASK_IO_FAULT=close) of a file
// whose name ends in ".tmp" fail with EIO, as a failing disk would. A failed
// close still releases the descriptor, as the system's close does. With
// TOVRASK_IO_FAULT=fsync-stop the process stops itself (SIGSTOP) at that
// fsync instead, a writer caught between its write and its rename, and syncs
// once it is continued.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool FaultFor(const char* call, int fd) {
  const char* fault = std::getenv("TOVRASK_IO_FAULT");
  if (fault == nullptr || std::strcmp(fault, call) != 0) return false;
  char link[64];
  char name[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t size = ::readlink(link, name, sizeof name - 1);
  if (size < 4) return false;
  name[size] = '\0';
  return std::strcmp(name + size - 4, ".tmp") == 0;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  if (FaultFor("fsync-stop", fd)) ::raise(SIGSTOP);
  if (FaultFor("fsync", fd)) {
    errno = EIO;
    return -1;
  }
  static const auto next = Next<int (*)(int)>("fsync");
  return next(fd);
}

extern "C" int close(int fd) {
  const bool fail = FaultFor("close", fd);
  static const auto next = Next<int (*)(int)>("close");
  const int result = next(fd);
  if (!fail) return result;
  errno = EIO;
  return -1;
}
