// Goal seek: how much cargo must arrive, and when, for the planet to be fully
// built by a given turn.
//
// Data flow: both questions run the data run (trajectory.h) again and again on
// a copy of the plan with one order appended as the schedule's last line,
// "ON T COL = V" or "ON T CAP = V", read by the schedule's own parser, and
// compare the runs' full-build turns. The answer carries the order and the run
// with it, whose summary the caller prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/request.h"
#include "engine/schedule.h"
#include "engine/trajectory.h"

namespace tovrask {

// The largest value the solver tries: 1E9.
inline constexpr std::int64_t kSolveLimitHundredths = 100'000'000'000;

struct CargoSolution {
  std::string order;      // "ON T COL = V", the line appended to the schedule
  std::int32_t turn = 0;  // T: the arrival turn
  CargoKind kind = CargoKind::COL;
  std::string valueText;  // V as the order writes it
  double value = 0;       // V as the schedule's parser reads it
  Trajectory trajectory;  // the run with the order
};

// V as the schedule reads an order's value: upper-cased, so "1e5" is 1E5.
// Nothing when it is no value; throws TovraskError("Floating point overflow")
// for a value beyond double.
std::optional<double> ReadCargoValue(const std::string& valueText);

// "ON <turn> COL = <value>" (or CAP).
std::string CargoOrderLine(std::int32_t turn, CargoKind kind, const std::string& valueText);

// The smallest V >= 0, a multiple of 0.01 written with 2 decimals, for which
// the run with the order "ON arrivalTurn KIND = V" ends on the full-build test
// in a turn <= byTurn; V works and V - 0.01 does not. None when no V up to 1E9
// works. Throws TovraskError when arrivalTurn is not a computed turn of the
// run without the order, or byTurn lies before arrivalTurn.
std::optional<CargoSolution> SolveCargo(const PlanInput& input, CargoKind kind,
                                        std::int32_t arrivalTurn, std::int32_t byTurn);

// The arrival turn, among the computed turns of the run without the order, at
// which the order "ON T KIND = valueText" gives the earliest full-build turn;
// on a tie the latest such turn; a turn whose run fails with the order (the
// cargo overflows the planet's numbers) is passed over. None when no arrival
// turn leads to a full build. Throws TovraskError when valueText is no cargo value.
std::optional<CargoSolution> BestArrivalTurn(const PlanInput& input, CargoKind kind,
                                             const std::string& valueText);

}  // namespace tovrask
