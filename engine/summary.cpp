// The summary of a run up to a last turn, and its "key: value" lines.
#include "engine/summary.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/repeated_sum.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

constexpr int kDecimals = 2;
constexpr const char* kNone = "none";

std::string TextOrNone(const std::string& text) {
  return text.empty() ? kNone : text;
}

std::string Fixed(double value) {
  return FixedText(value, kDecimals);
}

std::string FinalText(const TrajectoryRow& row) {
  const PlanetState& s = row.state;
  return "turn=" + std::to_string(row.turn) + " size=" + Fixed(s.Size) + " res=" + Fixed(s.Res) +
         " pop=" + Fixed(s.Pop) + " col=" + Fixed(s.COL) + " l=" + Fixed(s.L) +
         " ind=" + Fixed(s.IND) + " cap=" + Fixed(s.CAP);
}

// The turn of the row at `index`, counted without the 32-bit wrap.
std::int64_t TurnOfRow(const Trajectory& trajectory, std::size_t index) {
  return static_cast<std::int64_t>(trajectory.StartTurn()) + static_cast<std::int64_t>(index);
}

// The unsigned difference does both range checks at once: with start turn 5, turn 7 gives index 2
// and passes when at least 3 rows are kept, while turn 4 wraps to 4294967295 and fails.
bool Within(const Trajectory& trajectory, std::optional<std::int32_t> turn, std::size_t rows) {
  if (!turn) return false;
  const std::uint32_t index =
      static_cast<std::uint32_t>(*turn) - static_cast<std::uint32_t>(trajectory.StartTurn());
  return index < rows;
}

// Requires `rows` to come from RowsUpTo with the same `until`. The sum starts at row 1 because row
// 0 is the starting row, not a computed turn, and it is rounded to double once, at the return.
double TotalProduction(const Trajectory& trajectory, std::size_t rows,
                       std::optional<std::int32_t> until) {
  long double total = 0;
  for (std::size_t k = 1; k < rows; ++k) total += trajectory.rows[k].state.L;
  // All rows being kept means `until` is at or past the last turn, so the repeat count cannot be
  // negative: a last turn of 10 and `until` 15 add the last L 5 more times, `until` 10 adds none.
  if (until && rows == trajectory.rows.size()) {
    // A fully built planet produces the same every turn after the run's end.
    total = AddRepeatedly(total, trajectory.rows.back().state.L, *until - LastTurn(trajectory));
  }
  return static_cast<double>(total);
}

}  // namespace

std::size_t RowsUpTo(const Trajectory& trajectory, std::optional<std::int32_t> until) {
  if (!until) return trajectory.rows.size();
  const std::int64_t start = trajectory.StartTurn();
  if (*until < start) {
    throw TovraskError("The turn " + std::to_string(*until) + " lies before the start turn " +
                       std::to_string(start));
  }
  // Both ends count: start 10 and `until` 12 give 3 rows. The check above makes this at least 1,
  // and 64 bits hold the difference even for a negative start and the largest turn.
  const std::int64_t wanted = static_cast<std::int64_t>(*until) - start + 1;
  return static_cast<std::size_t>(
      std::min<std::int64_t>(wanted, static_cast<std::int64_t>(trajectory.rows.size())));
}

std::string TurnText(const std::optional<std::int32_t>& turn, const std::string& none) {
  return turn ? std::to_string(*turn) : none;
}

// Needs at least the starting row, since the size minus one would wrap on an empty trajectory.
std::int64_t LastTurn(const Trajectory& trajectory) {
  return TurnOfRow(trajectory, trajectory.rows.size() - 1);
}

Summary Summarize(const Trajectory& trajectory, std::optional<std::int32_t> until) {
  const std::size_t rows = RowsUpTo(trajectory, until);
  Summary summary;
  // An event after the cut is left out, so the summary tells only what had happened by `until`.
  if (Within(trajectory, trajectory.fullBuildTurn, rows)) {
    summary.full_build_turn = trajectory.fullBuildTurn;
  }
  if (Within(trajectory, trajectory.terraformingEndTurn, rows)) {
    summary.terraforming_end_turn = trajectory.terraformingEndTurn;
    summary.terraforming_end = trajectory.terraformingEnd;
  }
  // A cut exactly at the last row still reports the stop; one row less leaves it empty.
  if (rows == trajectory.rows.size()) summary.stop = trajectory.stop;
  summary.rows = static_cast<int>(rows);
  summary.total_production = TotalProduction(trajectory, rows, until);
  // Valid because RowsUpTo returns at least 1 for a trajectory that has its starting row.
  summary.final = trajectory.rows[rows - 1];
  return summary;
}

Lines SummaryLines(const Summary& summary) {
  return {
      "full_build_turn: " + TurnText(summary.full_build_turn),
      "terraforming_end_turn: " + TurnText(summary.terraforming_end_turn),
      "terraforming_end: " + TextOrNone(summary.terraforming_end),
      "stop: " + TextOrNone(summary.stop),
      "rows: " + std::to_string(summary.rows),
      "total_production: " + Fixed(summary.total_production),
      "final: " + FinalText(summary.final),
  };
}

}  // namespace tovrask
