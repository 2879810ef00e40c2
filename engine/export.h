// The run as data for other programs: CSV and JSON.
//
// Data flow: both are formatted from a Trajectory (trajectory.h) and its
// Summary (summary.h), never from the text table. Numbers are the shortest
// texts that read back to exactly the same double (std::to_chars), with a full
// stop whatever the locale. The texts of the inputs are Windows-1251 and come
// out in UTF-8.
#pragma once

#include <string>

#include "engine/request.h"
#include "engine/summary.h"
#include "engine/trajectory.h"

namespace tovrask {

// The shortest text that reads back to exactly `value`.
std::string ExactNumber(double value);

// The CSV's header: its columns in their order.
inline constexpr const char* kTrajectoryCsvHeader = "turn,size,res,pop,col,l,ind,cap,terraforming";

// RFC 4180: the header kTrajectoryCsvHeader, then one line per row; every line
// ends with CR LF; terraforming is 0 or 1.
std::string TrajectoryCsv(const Trajectory& trajectory);

// {"inputs": {...the request's texts, terraforming, max_size_planet, schedule},
//  "summary": {...the Summary's keys...}, "rows": [{turn, size, res, pop, col,
//  l, ind, cap, terraforming}, ...]}, in UTF-8, ended by a line end.
std::string TrajectoryJson(const PlanInput& input, const Trajectory& trajectory);

}  // namespace tovrask
