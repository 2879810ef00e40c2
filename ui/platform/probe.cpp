/*
 * Times a window's start from inside the process and then ends the event loop. Watch reads the
 * mode and sets an event filter on the window; the Show event leads the filter on to the native
 * window, whose first real expose queues the report. Watch has to come before the window is shown,
 * because the filter waits for that Show event.
 */
#include "ui/platform/probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace tovrask::probe {

namespace {

long long WallMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

long long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // A line such as "VmRSS:   51234 kB" gives 51234: the label is six characters long, and stoll
    // skips the blanks and stops before the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

// Reports once the first expose has been handled (and so painted and flushed).
class ExposeWatcher : public QObject {
 public:
  ExposeWatcher(QWidget* window, bool run, std::function<void()> work, QWidget* view)
      : QObject(window), window_(window), view_(view), run_(run), work_(std::move(work)) {
    window_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show && !windowWatched_) {
      windowWatched_ = true;
      // The native window may not exist before Show, so its filter cannot be set in the
      // constructor.
      window_->windowHandle()->installEventFilter(this);
    }
    // An expose event also comes when the window stops being visible, hence the isExposed check.
    if (watched == window_->windowHandle() && event->type() == QEvent::Expose && !reported_ &&
        window_->windowHandle()->isExposed()) {
      reported_ = true;
      // The filter runs before the window handles the event, so the report waits for a later pass
      // of the event loop.
      QTimer::singleShot(0, this, &ExposeWatcher::Report);
    }
    return false;
  }

 private:
  void Report() {
    std::printf("shown %lld %lld %dx%d\n", WallMicroseconds(), ResidentKilobytes(), view_->width(),
                view_->height());
    if (run_ && work_) {
      const auto start = std::chrono::steady_clock::now();
      work_();
      const auto took = std::chrono::steady_clock::now() - start;
      std::printf("run %lld\n",
                  static_cast<long long>(
                      std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    }
    std::fflush(stdout);
    QCoreApplication::exit(0);
  }

  QWidget* window_;
  QWidget* view_;
  bool run_;
  std::function<void()> work_;
  bool windowWatched_ = false;
  bool reported_ = false;
};

}  // namespace

void Watch(QWidget* window, std::function<void()> work, QWidget* view) {
  const QByteArray mode = qgetenv("TOVRASK_PROBE");
  if (mode != "shown" && mode != "run") return;
  if (mode == "run") window->setGeometry(window->screen()->availableGeometry());
  new ExposeWatcher(window, mode == "run", std::move(work), view ? view : window);
}

}  // namespace tovrask::probe
