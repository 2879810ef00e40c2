#include "ui/common/background_work.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <climits>
#include <exception>
#include <new>
#include <string>

#include "text/errors.h"
#include "ui/common/translations.h"

namespace tovrask {

namespace {

// How much less the workers get of the processor than the window's thread.
constexpr int kWorkerNiceness = 10;

int BarValue(std::size_t count) {
  return static_cast<int>(std::min<std::size_t>(count, INT_MAX));
}

// The workers' own pool, apart from the one the rest of the program shares.
QThreadPool& WorkerPool() {
  static QThreadPool pool;
  return pool;
}

// The calling worker thread, and every thread it starts (the core's own
// workers), yields the processor to the window's thread whenever that wants it.
void YieldToTheWindow() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
}

}  // namespace

BackgroundWork::BackgroundWork(QProgressBar* bar, QObject* parent) : QObject(parent), bar_(bar) {
  frame_.setInterval(kFrameMilliseconds);
  connect(&frame_, &QTimer::timeout, this, &BackgroundWork::ShowProgress);
  connect(&watcher_, &QFutureWatcher<Delivery>::finished, this, &BackgroundWork::Finished);
}

BackgroundWork::~BackgroundWork() {
  watcher_.waitForFinished();
}

bool BackgroundWork::StartWork(std::function<Delivery(const GameProgress&)> work) {
  if (running_) return false;
  running_ = true;
  counts_ = std::make_shared<Counts>();
  shownAny_ = false;
  if (bar_) {
    bar_->setRange(0, 0);  // no known length until the first report
    bar_->show();
  }
  frame_.start();
  watcher_.setFuture(QtConcurrent::run(
      &WorkerPool(),
      [this, work = std::move(work), counts = counts_, starting = starting]() -> Delivery {
        YieldToTheWindow();
        if (starting) starting();
        const GameProgress progress = [counts](std::size_t done, std::size_t total) {
          const std::lock_guard<std::mutex> lock(counts->mutex);
          counts->done = done;
          counts->total = total;
          counts->reported = true;
        };
        // The message is made on the window's thread, in its language.
        std::string what;
        bool core = false, memory = false;
        try {
          return work(progress);
        } catch (const TovraskError& error) {
          what = error.what();
          core = true;
        } catch (const std::bad_alloc&) {
          memory = true;
        } catch (const std::exception& error) {
          what = error.what();
        } catch (...) {
          what = "Unknown error";
        }
        return [this, what, core, memory] {
          if (!failed) return;
          if (memory)
            failed(tr("There is not enough memory for this work."));
          else
            failed(core ? ShownCoreMessage(what) : QString::fromLocal8Bit(what.c_str()));
        };
      }));
  return true;
}

// Once a frame: the counts as the work last reported them, when they changed.
void BackgroundWork::ShowProgress() {
  std::size_t done = 0, total = 0;
  {
    const std::lock_guard<std::mutex> lock(counts_->mutex);
    if (!counts_->reported) return;
    done = counts_->done;
    total = counts_->total;
  }
  if (shownAny_ && done == shownDone_ && total == shownTotal_) return;
  shownAny_ = true;
  shownDone_ = done;
  shownTotal_ = total;
  if (bar_) {
    // QProgressBar repaints at once on a new value; painted with the next
    // frame instead, the window's thread goes on at once.
    bar_->setUpdatesEnabled(false);
    bar_->setRange(0, BarValue(total));
    bar_->setValue(BarValue(done));
    bar_->setUpdatesEnabled(true);
  }
  if (progressed) progressed(done, total);
}

// The bar goes before the result comes, so that `done` may start new work.
void BackgroundWork::Finished() {
  frame_.stop();
  if (bar_) bar_->hide();
  const Delivery delivery = watcher_.future().resultCount() ? watcher_.result() : Delivery();
  running_ = false;
  if (delivery) delivery();
}

void BackgroundWork::WaitUntilDone() {
  while (running_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace tovrask
