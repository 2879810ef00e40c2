// The run as data for other programs: CSV and JSON.
//
// Data flow: both are formatted from a Trajectory (trajectory.h) and its
// Summary (summary.h), up to an optional last turn, never from the text table;
// the JSON's inputs are read from the PlanInput as the run reads them
// (ReadRunStart, ParseCargoLine). Numbers are the shortest texts that read back
// to exactly the same double (std::to_chars), with a full stop whatever the
// locale. The texts of the inputs are Windows-1251 and come out in UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/request.h"
#include "engine/summary.h"
#include "engine/trajectory.h"

namespace tovrask {

// The shortest text that reads back to exactly `value`.
std::string ExactNumber(double value);

// The CSV's header: its columns in their order.
inline constexpr const char* kTrajectoryCsvHeader = "turn,size,res,pop,col,l,ind,cap,terraforming";

// RFC 4180: the header kTrajectoryCsvHeader, then one line per row up to turn
// `until` (every row without it); every line ends with CR LF; terraforming is
// 0 or 1. Throws TovraskError when `until` lies before the run's start turn.
std::string TrajectoryCsv(const Trajectory& trajectory,
                          std::optional<std::int32_t> until = std::nullopt);

// {"inputs": {game, planet, name, variant, turn, size, res, pop, col, ind,
//  cap, terraforming, max_size_planet, schedule: {orders, faults}, texts},
//  "until", "summary": {...the Summary's keys...}, "rows": [{turn, size, res,
//  pop, col, l, ind, cap, terraforming}, ...]}, in UTF-8, ended by a line end.
// The inputs are read as the run reads them: numbers as numbers, the name
// trimmed; "texts" keeps every field and schedule line as typed. Each order
// gives its turn, kind, value and line number (1 for the first line), each
// faulty line its number, its text and the message the run marks it with.
// The summary and the rows end at `until` as in the CSV. The input must be one
// that runs (RunTrajectory gave `trajectory`).
std::string TrajectoryJson(const PlanInput& input, const Trajectory& trajectory,
                           std::optional<std::int32_t> until = std::nullopt);

}  // namespace tovrask
