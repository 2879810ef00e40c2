// The calculation run: from the inputs' texts to the result table and report.
//
// Data flow: the caller builds a CalcRequest from a SavedVariant
// (saved_variant.h) and hands over the schedule as a LineList: the window its
// live schedule memo, read anew in every turn so that an order typed during a
// run counts from the next turn; everyone else a VectorLines of the value's
// lines. RunCalculation converts the six number fields (throwing before
// anything changes when one is faulty), hands the trimmed planet name and the
// column header to the hooks, builds the table (the header block, the column
// header, the starting row, one row per turn, the closing separator and the
// footer) and the report, and returns them as a RunResult with the marked
// schedule and the trajectory. Each turn it lets the window process its
// events, grows the planet, scans the schedule for the turn's deliveries,
// lands them and applies the terraforming limits or the full-build test (a
// TrajectoryBuilder step). The row layout follows the wideLayout hook (the
// window's check box, read at every row) or, without it, the request's fixed
// flag. A window passes its table memo as the live table, which is cleared
// and then gets every line as it is made, so the rows appear as the run goes
// and those made before a mid-run error stay. Saving is the caller's next step.
// PrintTable makes the same run into lists of its own, so a table shown in the
// window can be checked against the one its inputs print
// (SameTableApartFromDate) without touching the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/planet.h"
#include "engine/request.h"
#include "engine/trajectory.h"
#include "text/lines.h"

namespace tovrask {

struct RunHooks {
  std::function<void()> processEvents;                      // once per computed turn
  std::function<bool()> wideLayout;                         // read at each row; none: fixed
  std::function<void(const std::string&)> setPlanetName;    // the trimmed planet name
  std::function<void(const std::string&)> setColumnHeader;  // the "Turn|..." line
  LineList* liveTable = nullptr;  // the window's table memo, filled as the run goes
};

struct RunResult {
  Trajectory trajectory;     // the rows the table shows, as data
  Lines table;               // the table with its footer, as "Result.txt" holds it
  Lines report;              // the report of the table and the schedule
  Lines schedule;            // the schedule as the run left it, faulty lines marked
  std::string planetName;    // trimmed, "None" when empty
  std::string stopReason;    // the last reason formed: full build or turn limit
  std::string terraformEnd;  // why terraforming switched itself off; empty while it never did
  std::int32_t computedTurns = 0;
};

// The whole Calculate run up to (not including) the saving of the variant.
// Throws TovraskError with the field's message before changing anything, or
// "Floating point overflow" mid-run (the live table's rows so far stay).
RunResult RunCalculation(const CalcRequest& request, LineList& schedule, const RunHooks& hooks);

// What the status bar says of a run's end: why terraforming ended, when it
// did, then why the run stopped.
std::string StopReasonOf(const RunResult& result);

// The run of a Calculate of `input` made in memory: its `table` is the one the
// window would print (footer included), the schedule's faulty lines are marked
// in a copy, nothing else is touched. The date line holds
// input.request.dateTime. Throws as RunCalculation.
RunResult PrintTable(const PlanInput& input);

// Whether the table `shown` is the one `printed`, line for line, apart from
// the date line at the top of both headers.
bool SameTableApartFromDate(const Lines& shown, const Lines& printed);

// The date and time that a table's date line (its first line) gives: the
// moment of its calculation. Empty for a table without one.
std::string TableDate(const Lines& table);

// The table's pieces, shared with the window and the report.
std::string ColumnHeaderTitle(bool wide);  // the "Turn|" line above the window's table
Lines ColumnHeader(bool wide);             // the three column header lines
std::string FormatRow(std::int32_t turn, const PlanetState& state, bool wide);
std::string ClosingSeparator(bool wide);
Lines FooterLines();  // program and version, copyright, web address, "e-mail: "

// The planet's name as the run shows it: trimmed, "None" when empty.
std::string TidyPlanetName(const std::string& typed);

// The integer a spin edit's text holds, 0 when it holds none.
std::int32_t SpinValue(const std::string& text);

}  // namespace tovrask
