// The summary of a run: what a player reads off the table to decide things.
//
// Data flow: Summarize reads a finished Trajectory (trajectory.h), up to an
// optional last turn N, into a Summary; SummaryLines prints it as "key: value"
// lines for the command line. The goal seek, the comparison of variant folders
// (storage/variant_folders.h) and the export take their summaries from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/trajectory.h"
#include "text/lines.h"

namespace tovrask {

struct Summary {
  std::optional<std::int32_t> full_build_turn;        // up to N; none when it did not succeed
  std::optional<std::int32_t> terraforming_end_turn;  // up to N; none when terraforming went on
  std::string terraforming_end;                       // "Size>2500.00", "Res<0"; empty: none
  std::string stop;  // the stop reason; empty (none) when the run goes on after N
  int rows = 0;      // rows up to N, the starting row included
  // The sum of L over the computed turns up to N, in turn order in extended
  // precision, stored. For the turns after the run's last row (N beyond it)
  // the last row's L is added again each turn: a fully built planet produces
  // the same every turn.
  double total_production = 0;
  TrajectoryRow final;  // the last row up to N
};

// The summary up to turn `until` (all rows without it). Throws TovraskError
// when `until` lies before the run's start turn.
Summary Summarize(const Trajectory& trajectory, std::optional<std::int32_t> until = std::nullopt);

// The summary as "key: value" lines, in the order of the Summary's fields:
// numbers with 2 decimals, "none" for what is absent, and
// "final: turn=T size=... res=... pop=... col=... l=... ind=... cap=...".
Lines SummaryLines(const Summary& summary);

// How many rows lie up to turn `until` (all of them without it), counted from
// the start turn without the 32-bit wrap. Throws TovraskError when `until`
// lies before the run's start turn.
std::size_t RowsUpTo(const Trajectory& trajectory, std::optional<std::int32_t> until);

// A turn as the summaries and the game's forms write it: its number, or
// `none` (as the summary lines write it) when there is none.
std::string TurnText(const std::optional<std::int32_t>& turn, const std::string& none = "none");

// The last turn of a trajectory, counted without the 32-bit wrap of turn numbers.
std::int64_t LastTurn(const Trajectory& trajectory);

}  // namespace tovrask
