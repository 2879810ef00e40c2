// The overview's workers by the game's rule: every core that the program may
// run on but the window's, at least one; a program given two cores of a larger
// machine (a container's share, a `taskset`) runs one worker, as on a machine
// of two cores, and leaves the other core to the window.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "engine/game.h"
#include "ui/game/game_overview_data.h"

namespace tovrask::testing {
namespace {

TEST(GameWorkersTest, EveryCoreButTheKeptOnesAtLeastOne) {
  const struct {
    unsigned kept, cores, workers;
  } cases[] = {{0, 4, 4}, {1, 4, 3}, {1, 2, 1}, {1, 1, 1}, {3, 2, 1}};
  for (const auto& [kept, cores, workers] : cases) {
    SCOPED_TRACE(cores);
    EXPECT_EQ(GameWorkers(kept, cores), workers);
  }
  EXPECT_EQ(GameWorkers(0), std::max(1u, std::thread::hardware_concurrency()));
}

// The process's cores narrowed for the length of a test.
class OnCores {
 public:
  explicit OnCores(int count) {
    sched_getaffinity(0, sizeof(before_), &before_);
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &narrowed);
        ++taken;
      }
    sched_setaffinity(0, sizeof(narrowed), &narrowed);
  }
  ~OnCores() { sched_setaffinity(0, sizeof(before_), &before_); }
  OnCores(const OnCores&) = delete;
  OnCores& operator=(const OnCores&) = delete;

 private:
  cpu_set_t before_;
};

TEST(WorkerThreadsTest, TwoCoresOfALargerMachineRunOneWorker) {
  cpu_set_t all;
  sched_getaffinity(0, sizeof(all), &all);
  if (CPU_COUNT(&all) < 3) GTEST_SKIP() << "a machine of three cores or more";
  {
    const OnCores two(2);
    EXPECT_EQ(WorkerThreads(), 1u);
  }
  EXPECT_EQ(WorkerThreads(), static_cast<unsigned>(CPU_COUNT(&all) - 1));
}

}  // namespace
}  // namespace tovrask::testing
