// A window's long work on a worker thread, with the progress bar that shows
// how far it is: the overview reading the game, "where to send" working out a
// cargo, goal seek searching.
//
// Data flow: Start hands the work to a worker (QtConcurrent, on a pool of its
// own whose threads, and the core's threads started from them, run at a lower
// priority than the window's thread) with a GameProgress that only stores the
// counts it is given; while the work runs, a timer of one frame on the
// window's thread copies the counts, when they have changed, into the bar
// (painted with the next frame, not at once) and `progressed`, so however
// often the work reports, the window repaints for it at most once a frame.
// Until the first report the bar shows that work goes on without a known
// length. When the worker ends, its
// result reaches `done` on the window's thread; an exception that leaves the
// work reaches `failed` there as its message instead, so Qt never sees it. One
// work at a time: Start refuses another while one runs.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QProgressBar>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/game.h"

namespace tovrask {

class BackgroundWork : public QObject {
  Q_OBJECT
 public:
  // A frame at 60 pictures a second.
  static constexpr int kFrameMilliseconds = 16;

  // `bar` (may be null) is shown while the work runs and hidden after.
  BackgroundWork(QProgressBar* bar, QObject* parent);
  ~BackgroundWork() override;  // waits for the worker

  // Runs work(progress) on a worker, then done(result) on the window's thread;
  // false when a work is running already.
  template <typename Work, typename Done>
  bool Start(Work work, Done done) {
    return StartWork(
        [work = std::move(work), done = std::move(done)](const GameProgress& progress) -> Delivery {
          auto result = std::make_shared<decltype(work(progress))>(work(progress));
          return [done, result] { done(std::move(*result)); };
        });
  }

  // From Start until `done` or `failed` has been called.
  bool Running() const { return running_; }
  // Turns the event loop until the work's end has been delivered (tests and
  // benchmarks).
  void WaitUntilDone();

  // On the window's thread, at most once a frame: how far the work is.
  std::function<void(std::size_t done, std::size_t total)> progressed;
  // On the window's thread: the message of an exception that left the work.
  std::function<void(const QString& message)> failed;
  // On the worker before the work (tests hold it there).
  std::function<void()> starting;

 private:
  using Delivery = std::function<void()>;
  // The counts the work reports, shared with the worker.
  struct Counts {
    std::mutex mutex;
    std::size_t done = 0, total = 0;
    bool reported = false;
  };

  bool StartWork(std::function<Delivery(const GameProgress&)> work);
  void ShowProgress();
  void Finished();

  QProgressBar* bar_;
  QFutureWatcher<Delivery> watcher_;
  QTimer frame_;
  std::shared_ptr<Counts> counts_;
  std::size_t shownDone_ = 0, shownTotal_ = 0;
  bool shownAny_ = false;
  bool running_ = false;
};

}  // namespace tovrask
