// The cargo schedule: the player's orders of deliveries, one per line.
//
// Data flow: the text run (run.h) scans the schedule as a LineList in every
// computed turn (a ScheduleScanner, ScanSchedule's rule): it reads every line
// of the caller's list afresh (the window's memo, so that edits count from the
// next turn, or a copy of the saved variant's lines), parses it with
// ParseCargoLine, sums the values of that turn's orders into dCOL and dCAP, and
// turns each faulty line into a comment that carries its error message, so the
// user sees it in the schedule itself. The data run, the goal seek and the
// preview, whose lines nobody edits while they run, compile the lines once
// into a CompiledSchedule, which gives the same sums and marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

// ScanSchedule for the turns of one run over one list, faster: the outcome of a line depends
// on its text alone, so each line's outcome is remembered by its place and used
// again while the text there is unchanged. Every turn still reads every line
// (unless the list's revision shows that no line changed since the last
// turn), so edits made between turns take effect from the next turn on.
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
  // The sums of the remembered outcomes, when the list has not changed since
  // the last scan (its revision says so).
  DeliverySums SumRemembered(std::int32_t turn) const;
  std::vector<Remembered> remembered_;
  unsigned long long seenRevision_ = 0;  // the list's revision after the last scan
};

// The schedule of a run that nobody edits while it goes on (the data run, the
// goal seek): every line is parsed once, as the first computed turn's scan
// reads it, and each turn's sums add that turn's orders in the order of their
// lines, exactly as ScanSchedule does.
class CompiledSchedule {
 public:
  // Throws TovraskError("Floating point overflow") for a value beyond double.
  explicit CompiledSchedule(const Lines& lines);

  // The line added as the schedule's last line (an order of the goal seek).
  void AppendLine(const std::string& line);

  // Throws TovraskError("Floating point overflow") for a sum beyond double.
  DeliverySums Sums(std::int32_t turn) const;
  // The sums as they would be with `last` appended as the schedule's last
  // lines, in their order (orders tried again and again without copying the
  // schedule): each of that turn's added after the schedule's own, as a line
  // added by AppendLine would be.
  DeliverySums SumsWithLast(std::int32_t turn, std::span<const CargoOrder> last) const;

  // The lines as a run leaves them: each faulty line marked.
  const Lines& MarkedLines() const { return marked_; }

 private:
  std::vector<CargoOrder> orders_;  // by turn, each turn's orders in the order of their lines
  Lines marked_;
};

}  // namespace tovrask
