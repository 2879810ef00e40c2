#include "ui/platform/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

namespace tovrask {

namespace {

int signalPipe[2] = {-1, -1};
QPointer<QWidget> windowToClose;

void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

void Terminate() {
  char bytes[16];
  while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
  }
  // A closing sequence that fails keeps the window open, as a close by the user does.
  if (windowToClose && !windowToClose->close()) return;
  QCoreApplication::exit(0);  // every event loop, a dialog's too
}

}  // namespace

void CatchTermination() {
  if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier =
      new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, &Terminate);
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

void CloseOnTermination(QWidget* window) {
  windowToClose = window;
}

}  // namespace tovrask
