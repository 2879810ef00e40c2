// The cargo schedule: the player's orders of deliveries, one per line.
//
// Data flow: the schedule is never compiled. In every computed turn the run
// calls ScanSchedule with the turn's number; it reads every line of the caller's
// list afresh, parses it with ParseCargoLine, sums the values of that turn's
// orders into dCOL and dCAP, and turns each faulty line into a comment that
// carries its error message, so the user sees it in the schedule itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "text/lines.h"

namespace tovrask {

enum class CargoKind { COL, CAP };

struct CargoOrder {
  std::int32_t turn = 0;
  CargoKind kind = CargoKind::COL;
  double value = 0;
  bool operator==(const CargoOrder&) const = default;
};

struct LineSkipped {
  bool operator==(const LineSkipped&) const = default;
};
struct LineError {
  std::string message;  // e.g. "Error. ON expected"
  bool operator==(const LineError&) const = default;
};

using ParsedLine = std::variant<LineSkipped, CargoOrder, LineError>;

// Skipped (empty or comment line), an order, or an error. Changes nothing.
// Throws TovraskError("Floating point overflow") for a value beyond double.
ParsedLine ParseCargoLine(const std::string& line);

struct DeliverySums {
  double dCOL = 0;
  double dCAP = 0;
};

// Sums of the orders for `turn`; marks faulty lines as ";<line> -> <message>".
// Throws TovraskError("Floating point overflow") for a value or a sum beyond
// double; the marks made before stay.
DeliverySums ScanSchedule(LineList& schedule, std::int32_t turn);

// ScanSchedule for the turns of one run, faster: the outcome of a line depends
// on its text alone, so each line's outcome is remembered by its place and used
// again while the text there is unchanged. Every turn still reads every line,
// so edits made between turns take effect from the next turn on.
class ScheduleScanner {
 public:
  DeliverySums Scan(LineList& schedule, std::int32_t turn);

 private:
  struct Remembered {
    std::string text;
    ParsedLine outcome;
  };
  // The remembered outcome of the line at `index`, parsed anew when its text
  // differs from the one remembered there.
  Remembered& Recall(std::size_t index, const std::string& text);
  std::vector<Remembered> remembered_;
};

}  // namespace tovrask
