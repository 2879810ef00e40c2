/*
 * A pipe shared by the signal handler and the event loop turns signals into an ordinary `close()`
 * of the window.
 */
#include "ui/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

namespace tovrask {

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void CloseOnTermination(QWidget* window) {
  // A second call changes nothing, and if no pipe can be made the signals keep their previous
  // action. Non-blocking ends keep a full pipe from stalling the handler.
  if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window,
                   [target = QPointer<QWidget>(window)] {
                     char bytes[16];
                     // Empties the pipe, so signals that pile up cause one close.
                     while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
                     }
                     if (target) target->close();
                   });
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace tovrask
