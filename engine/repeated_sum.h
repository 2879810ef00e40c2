// The production of the turns after a run's last row: the same L added turn
// after turn, in extended precision, for up to two thousand million turns.
//
// Data flow: the summary (summary.h) hands over the sum of the computed turns,
// the last row's L and the number of turns past the run; AddRepeatedly gives
// the sum that adding L once a turn would give, bit for bit, without a step
// per turn.
#pragma once

#include <cstdint>

namespace tovrask {

// `total` + `value` + `value` + ..., `times` additions, each rounded to
// extended precision as the loop of additions rounds it. `times` <= 0 gives
// `total` unchanged.
long double AddRepeatedly(long double total, long double value, std::int64_t times);

}  // namespace tovrask
