// The windows' long work: its result and its errors come back on the window's
// thread, and its progress reaches the window at most once a frame however
// often the work reports.
#include "ui/common/background_work.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProgressBar>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

#include "tests/ui/qt_printers.h"
#include "text/errors.h"

namespace tovrask::testing {
namespace {

// 100,000 reports over about a tenth of a second.
constexpr std::size_t kReports = 100'000;

// Counts a widget's paint events.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// The bar shows each new value with the next frame's painting, never painted
// at once from inside the report.
TEST(BackgroundWorkTest, ProgressReachesTheWindowAtMostOnceAFrame) {
  QProgressBar bar;
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  PaintCounter painted;
  bar.installEventFilter(&painted);
  BackgroundWork work(&bar, nullptr);
  int progressed = 0, repainted = 0, paintedAtOnce = 0, paintsAtValue = 0;
  std::size_t lastDone = 0;
  work.progressed = [&](std::size_t done, std::size_t total) {
    ++progressed;
    EXPECT_GT(done, lastDone);
    EXPECT_EQ(total, kReports);
    lastDone = done;
    paintedAtOnce += painted.paints - paintsAtValue;
  };
  QObject::connect(&bar, &QProgressBar::valueChanged, [&] {
    ++repainted;
    paintsAtValue = painted.paints;
  });
  const Qt::HANDLE window = QThread::currentThreadId();
  int result = 0;
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(work.Start(
      [window](const GameProgress& progress) {
        EXPECT_NE(QThread::currentThreadId(), window);
        for (std::size_t k = 1; k <= kReports; ++k) {
          progress(k, kReports);
          if (k % 1000 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 42;
      },
      [&result, window](int answer) {
        EXPECT_EQ(QThread::currentThreadId(), window);
        result = answer;
      }));
  EXPECT_TRUE(work.Running());
  EXPECT_TRUE(bar.isVisibleTo(nullptr));
  EXPECT_EQ(bar.maximum(), 0) << "no known length before the first report";
  work.WaitUntilDone();
  const qint64 frames = clock.elapsed() / BackgroundWork::kFrameMilliseconds;
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(work.Running());
  EXPECT_FALSE(bar.isVisibleTo(nullptr));
  EXPECT_GE(progressed, 1);
  EXPECT_LE(progressed, frames + 2);
  EXPECT_LE(repainted, frames + 2);
  EXPECT_EQ(paintedAtOnce, 0);
}

// An exception that leaves the work reaches `failed` as its message, in the
// window's language; `done` is not called, and the next work may start.
TEST(BackgroundWorkTest, AnErrorOfTheWorkReachesFailedAndNeverQt) {
  const struct {
    const char* what;
    std::function<int()> fail;
    QString message;
  } cases[] = {
      {.what = "core",
       .fail = []() -> int { throw TovraskError("'abc' is not a valid floating point value"); },
       .message = "'abc' is not a valid floating point value"},
      {.what = "memory",
       .fail = []() -> int { throw std::bad_alloc(); },
       .message = "There is not enough memory for this work."},
      {.what = "other",
       .fail = []() -> int { throw std::runtime_error("the disk went away"); },
       .message = "the disk went away"},
  };
  QProgressBar bar;
  BackgroundWork work(&bar, nullptr);
  for (const auto& [what, fail, message] : cases) {
    SCOPED_TRACE(what);
    QString failed;
    bool done = false;
    work.failed = [&failed](const QString& text) { failed = text; };
    ASSERT_TRUE(
        work.Start([fail](const GameProgress&) { return fail(); }, [&done](int) { done = true; }));
    work.WaitUntilDone();
    EXPECT_EQ(failed, message);
    EXPECT_FALSE(done);
    EXPECT_FALSE(bar.isVisibleTo(nullptr));
  }
}

TEST(BackgroundWorkTest, OneWorkAtATime) {
  BackgroundWork work(nullptr, nullptr);
  QSemaphore release;
  work.starting = [&release] { release.acquire(); };
  int finished = 0;
  ASSERT_TRUE(work.Start([](const GameProgress&) { return 1; }, [&finished](int) { ++finished; }));
  EXPECT_FALSE(work.Start([](const GameProgress&) { return 2; }, [&finished](int) { ++finished; }));
  release.release();
  work.WaitUntilDone();
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace tovrask::testing
