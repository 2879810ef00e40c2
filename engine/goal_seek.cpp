// Goal seek with the exact run: each candidate order is appended to the
// schedule as text, read by the schedule's parser and run as data.
#include "engine/goal_seek.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/numbers.h"
#include "engine/summary.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

// V in hundredths, written with 2 decimals: 12345 is "123.45".
std::string HundredthsText(std::int64_t hundredths) {
  const int cents = static_cast<int>(hundredths % 100);
  std::string text = std::to_string(hundredths / 100);
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  text += static_cast<char>('0' + cents % 10);
  return text;
}

// The plan without the order and the runs with one order appended.
class OrderTrial {
 public:
  explicit OrderTrial(const PlanInput& input)
      : start_(ReadRunStart(input.request)),
        schedule_(input.schedule),
        base_(RunTrajectory(start_, schedule_)) {}

  const Trajectory& Base() const { return base_; }
  std::int64_t FirstComputedTurn() const { return static_cast<std::int64_t>(start_.startTurn) + 1; }

  CargoSolution Run(std::int32_t turn, CargoKind kind, const std::string& valueText) const {
    CargoSolution trial;
    trial.order = CargoOrderLine(turn, kind, valueText);
    trial.turn = turn;
    trial.kind = kind;
    trial.valueText = valueText;
    trial.value = ReadCargoValue(valueText).value_or(0);
    CompiledSchedule schedule = schedule_;
    schedule.AppendLine(trial.order);
    trial.trajectory = RunTrajectory(start_, schedule);
    return trial;
  }

 private:
  RunStart start_;
  CompiledSchedule schedule_;
  Trajectory base_;
};

// The full-build turn of a run without the 32-bit wrap; none when it never built up.
std::optional<std::int64_t> FullBuildTurn(const Trajectory& trajectory) {
  if (!trajectory.fullBuildTurn) return std::nullopt;
  return LastTurn(trajectory);  // the test ends the run in the turn it succeeds
}

void RequireArrivalTurn(const OrderTrial& trial, std::int32_t arrivalTurn, std::int32_t byTurn) {
  const std::int64_t first = trial.FirstComputedTurn();
  const std::int64_t last = LastTurn(trial.Base());
  if (trial.Base().ComputedTurns() == 0) {  // it starts in the last turn there is
    throw TovraskError("The arrival turn " + std::to_string(arrivalTurn) +
                       " is not a computed turn of the run: it computes none after its start "
                       "turn " +
                       std::to_string(trial.Base().StartTurn()));
  }
  if (arrivalTurn < first || arrivalTurn > last) {
    throw TovraskError("The arrival turn " + std::to_string(arrivalTurn) +
                       " is not a computed turn of the run (" + std::to_string(first) + " to " +
                       std::to_string(last) + ")");
  }
  if (byTurn < arrivalTurn) {
    throw TovraskError("The turn " + std::to_string(byTurn) + " lies before the arrival turn " +
                       std::to_string(arrivalTurn));
  }
}

// The trial of the k-th computed turn; none when its run fails (the cargo
// overflows the planet's numbers): such a turn cannot be the answer.
std::optional<CargoSolution> TrialThatRuns(const OrderTrial& trial, std::int32_t k, CargoKind kind,
                                           const std::string& valueText) {
  try {
    return trial.Run(TurnAfter(trial.Base().StartTurn(), k), kind, valueText);
  } catch (const TovraskError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<double> ReadCargoValue(const std::string& valueText) {
  std::string word = valueText;
  UpCaseText(word);  // as the schedule reads its lines
  return ParseCargoValue(word);
}

std::string CargoOrderLine(std::int32_t turn, CargoKind kind, const std::string& valueText) {
  return "ON " + std::to_string(turn) + (kind == CargoKind::COL ? " COL = " : " CAP = ") +
         valueText;
}

// Nothing promises that the rules are monotone in V: the full-build test is an
// exact equality of stored doubles, and a larger delivery changes every value
// rounded after it. The search therefore never assumes it: it keeps a
// value known to fail (lo) and one known to work (hi), doubling hi from 0.01
// until it works, then halving the gap on whole hundredths. It ends with
// hi - lo = 0.01, so the answer always works and the value 0.01 below it
// always fails, though a smaller working value may lie further down.
std::optional<CargoSolution> SolveCargo(const PlanInput& input, CargoKind kind,
                                        std::int32_t arrivalTurn, std::int32_t byTurn) {
  const OrderTrial trial(input);
  RequireArrivalTurn(trial, arrivalTurn, byTurn);
  const auto attempt = [&](std::int64_t hundredths) {
    return trial.Run(arrivalTurn, kind, HundredthsText(hundredths));
  };
  const auto works = [&](const CargoSolution& run) {
    const std::optional<std::int64_t> built = FullBuildTurn(run.trajectory);
    return built && *built <= byTurn;
  };
  CargoSolution best = attempt(0);
  if (works(best)) return best;
  std::int64_t lo = 0;
  std::int64_t hi = 1;
  for (best = attempt(hi); !works(best); best = attempt(hi)) {
    if (hi == kSolveLimitHundredths) return std::nullopt;
    lo = hi;
    hi = std::min(hi * 2, kSolveLimitHundredths);
  }
  while (hi - lo > 1) {
    const std::int64_t mid = lo + (hi - lo) / 2;
    CargoSolution run = attempt(mid);
    if (works(run)) {
      hi = mid;
      best = std::move(run);
    } else {
      lo = mid;
    }
  }
  return best;
}

std::optional<CargoSolution> BestArrivalTurn(const PlanInput& input, CargoKind kind,
                                             const std::string& valueText) {
  if (!ReadCargoValue(valueText)) {
    throw TovraskError(NotCargoValueMessage(valueText));
  }
  const OrderTrial trial(input);
  std::optional<CargoSolution> best;
  std::optional<std::int64_t> bestBuilt;
  const std::int32_t computed = trial.Base().ComputedTurns();
  for (std::int32_t k = 1; k <= computed; ++k) {
    std::optional<CargoSolution> run = TrialThatRuns(trial, k, kind, valueText);
    if (!run) continue;
    const std::optional<std::int64_t> built = FullBuildTurn(run->trajectory);
    if (!built || (bestBuilt && *built > *bestBuilt)) continue;
    bestBuilt = built;  // a tie goes to the later arrival turn
    best = std::move(run);
  }
  return best;
}

}  // namespace tovrask
