// Adding the same value again and again. While the running total stays within
// one binade [2^(e-1), 2^e) of one sign, every sum is rounded to the same grid
// of multiples of the binade's unit, so each addition adds the same multiple
// of the unit: the value rounded to the grid, or, when the value falls half
// way between two points of it, the neighbour that keeps the total an even
// multiple (ties go to even). After one addition inside the binade the total
// is such an even multiple, so from the second addition on the step is fixed
// until a sum would leave the binade. The additions inside a binade are
// therefore made all at once, as one exact multiple of the step; the few
// additions at the edges of each binade are made one by one.
#include "engine/repeated_sum.h"

#include <algorithm>
#include <cmath>

namespace tovrask {
namespace {

// Additions kept back from a jump, for the rounding of the jump's own count:
// the last few of a binade are always made one by one.
constexpr long double kMargin = 4;

struct Binade {
  long double low;   // 2^(e-1)
  long double high;  // 2^e
};

Binade BinadeOf(long double x) {
  int exponent = 0;
  std::frexp(std::fabs(x), &exponent);
  return {std::ldexp(1.0L, exponent - 1), std::ldexp(1.0L, exponent)};
}

bool StrictlyInside(long double x, const Binade& binade, bool negative) {
  return std::isfinite(x) && x != 0 && std::signbit(x) == negative && std::fabs(x) > binade.low &&
         std::fabs(x) < binade.high;
}

// How many more additions of the fixed step `step` from `total` keep every
// sum inside the binade, less the margin; never negative.
std::int64_t AdditionsInside(long double total, long double value, long double step,
                             const Binade& binade) {
  // In the total's own direction: away from zero or towards it.
  const long double sign = std::signbit(total) ? -1 : 1;
  const long double magnitude = total * sign;
  const long double towardsEdge = value * sign;
  const long double growth = step * sign;
  const long double room =
      growth > 0 ? binade.high - magnitude - towardsEdge : magnitude + towardsEdge - binade.low;
  const long double count = std::floor(room / std::fabs(growth)) - kMargin;
  if (!(count > 0)) return 0;
  return count >= 9.0e18L ? static_cast<std::int64_t>(9e18) : static_cast<std::int64_t>(count);
}

}  // namespace

long double AddRepeatedly(long double total, long double value, std::int64_t times) {
  while (times > 0) {
    if (!std::isfinite(total) || !std::isfinite(value) || value == 0) {
      return total + value;  // the first addition gives what every later one keeps
    }
    const long double first = total + value;
    const long double second = first + value;
    const long double third = second + value;
    if (times <= 3) return times == 1 ? first : times == 2 ? second : third;
    times -= 3;
    total = third;
    if (third == second) return third;  // the value no longer changes the total
    const Binade binade = BinadeOf(third);
    const bool negative = std::signbit(third);
    if (!StrictlyInside(first, binade, negative) || !StrictlyInside(second, binade, negative) ||
        !StrictlyInside(third, binade, negative)) {
      continue;  // a binade was left or entered: one by one until inside
    }
    const long double step = third - second;  // exact: both lie on the binade's grid
    const std::int64_t jump = std::min(times, AdditionsInside(third, value, step, binade));
    total = third + static_cast<long double>(jump) * step;  // exact: a point of the grid
    times -= jump;
  }
  return total;
}

}  // namespace tovrask
