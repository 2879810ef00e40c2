// The production after a run's last row, added without a step per turn: bit for
// bit what the loop of additions gives, across binades, at ties, towards zero
// and through it, and for the largest common turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/repeated_sum.h"

namespace tovrask {
namespace {

long double AddInALoop(long double total, long double value, std::int64_t times) {
  for (std::int64_t k = 0; k < times; ++k) total += value;
  return total;
}

struct RepeatedCase {
  const char* name;
  long double total;
  long double value;
  std::int64_t times;
};

TEST(AddRepeatedlyTest, GivesWhatTheLoopGivesBitForBit) {
  const long double twoTo63 = std::ldexp(1.0L, 63);  // the unit of the grid is 1 here
  const RepeatedCase cases[] = {
      {.name = "none", .total = 6739.38L, .value = 1000, .times = 0},
      {.name = "one", .total = 6739.38L, .value = 1000, .times = 1},
      {.name = "a whole L on a total with a fraction",
       .total = 6739.380000000001L,
       .value = 1000,
       .times = 3'000'000},
      {.name = "a tenth from nothing", .total = 0, .value = 0.1, .times = 3'000'000},
      {.name = "a third of a double",
       .total = 12.5L,
       .value = static_cast<double>(1.0 / 3.0),
       .times = 2'500'000},
      {.name = "a small value on a large total",
       .total = 1.0e15L,
       .value = 0.001,
       .times = 2'000'000},
      {.name = "too small to change the total", .total = twoTo63, .value = 0.25, .times = 1'000},
      {"half the unit: ties to even from an odd total", twoTo63 + 1, 2.5, 1'000'000},
      {"half the unit: ties to even from an even total", twoTo63 + 2, 3.5, 1'000'000},
      {"half the unit at the grid of 2", 2 * twoTo63 + 2, 5.0, 1'000'000},
      {"negative value towards zero and past it", 1.0e6L, -0.3, 5'000'000},
      {"negative total, negative value", -7.25L, -1.0e-3, 3'000'000},
      {"zero value", 5, 0, 10},
      {"a value beyond every total", 1, std::numeric_limits<double>::max(), 1'000},
  };
  for (const RepeatedCase& c : cases) {
    const long double expected = AddInALoop(c.total, c.value, c.times);
    const long double got = AddRepeatedly(c.total, c.value, c.times);
    EXPECT_TRUE(got == expected || (std::isnan(got) && std::isnan(expected)))
        << c.name << ": " << static_cast<double>(got) << " against the loop's "
        << static_cast<double>(expected) << ", off by " << static_cast<double>(got - expected);
  }
}

// Two thousand million turns at once: the sum is exact here, so the loop's
// answer is known without the loop.
TEST(AddRepeatedlyTest, TheLargestCommonTurnAtOnce) {
  const std::int64_t turns = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(AddRepeatedly(0.5L, 1000, turns), 0.5L + 1000.0L * static_cast<long double>(turns));
  EXPECT_EQ(AddRepeatedly(0, 0.75, turns), 0.75L * static_cast<long double>(turns));
}

}  // namespace
}  // namespace tovrask
