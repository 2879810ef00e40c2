// The worst-case planet of the benchmarks: it never builds up within the turn
// limit (its resources are nearly gone, so industry creeps while the
// population fills the planet), under 100 valid orders spread over the run's
// turns, colonists and industry in turn. A run of it has 302 rows.
#pragma once

#include <string>

#include "engine/request.h"
#include "text/lines.h"

namespace tovrask::bench {

inline CalcRequest WorstCaseRequest() {
  return CalcRequest{.game = "Morvane",
                     .planet = "42",
                     .name = "Bench",
                     .variant = "1",
                     .turn = "0",
                     .size = "2500",
                     .res = "0.001",
                     .pop = "100",
                     .col = "0",
                     .ind = "100",
                     .cap = "0",
                     .dateTime = "01.01.2026 12:00:00"};
}

inline Lines WorstCaseSchedule() {
  Lines schedule;
  for (int k = 0; k < 100; ++k) {
    const std::string turn = std::to_string(3 * k + 1);
    schedule.push_back(k % 2 == 0 ? "ON " + turn + " COL = " + std::to_string(5 + k % 7)
                                  : "on " + turn + " cap " + std::to_string(2 + k % 5) + ".5");
  }
  return schedule;
}

}  // namespace tovrask::bench
