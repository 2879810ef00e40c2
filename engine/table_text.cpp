/*
 * Builds the whole table as one string, header first and then a line per row; the values are
 * listed by hand, so their order here must be kept in step with the columns of the CSV header.
 */
#include "engine/table_text.h"

#include <algorithm>

#include "engine/export.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

constexpr int kTableDecimals = 2;

}  // namespace

std::string TabSeparatedTable(const Trajectory& trajectory) {
  std::string text = kTrajectoryCsvHeader;
  std::replace(text.begin(), text.end(), ',', '\t');
  text += "\r\n";
  for (const TrajectoryRow& row : trajectory.rows) {
    const PlanetState& s = row.state;
    text += std::to_string(row.turn);
    for (double value : {s.Size, s.Res, s.Pop, s.COL, s.L, s.IND, s.CAP}) {
      text += '\t';
      text += FixedText(value, kTableDecimals);
    }
    text += row.terraforming ? "\t1\r\n" : "\t0\r\n";
  }
  return text;
}

}  // namespace tovrask
