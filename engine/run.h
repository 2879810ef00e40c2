// The calculation run: from the window's texts to the result table.
//
// Data flow: the caller (the window or the command line, through the Calculate
// command of the storage layer) gathers the texts of the input fields and the
// header into a CalcRequest. RunCalculation converts the six number fields
// (throwing before anything changes when one is faulty), hands the trimmed
// planet name and the column header back through the hooks, clears the table
// and appends the header block, the column header and the starting row, then
// simulates turn after turn: it lets the window process its events, grows the
// planet, scans the schedule for the turn's deliveries, lands them, applies the
// terraforming limits or the full-build test (a TrajectoryBuilder step), and
// formats the turn's row from the trajectory row it appended. At
// the end it appends the closing separator, takes the report's copy of the
// table, appends the footer and fills the report buffer. Saving the variant is
// the caller's next step. PrintTable makes the same run into lists of its own,
// so a table shown in the window can be checked against the one its inputs
// print (SameTableApartFromDate) without touching the window.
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
  std::function<bool()> wideLayout;                         // CheckBox1, read at each row
  std::function<void(const std::string&)> setPlanetName;    // EditNameP := trimmed name
  std::function<void(const std::string&)> setColumnHeader;  // Label10 := "Turn|..." line
};

struct RunMemos {
  LineList& table;     // Memo1
  LineList& schedule;  // Memo2 (faulty lines are marked in it)
  LineList& report;    // Memo3
};

struct RunOutcome {
  std::string planetName;    // as written back into EditNameP
  std::string stopReason;    // the last reason formed: full build or turn limit
  std::string terraformEnd;  // why terraforming switched itself off; empty while it never did
  std::int32_t computedTurns = 0;
  Trajectory trajectory;  // the rows the table shows, as data
};

// The whole Calculate run up to (not including) the saving of the variant.
// Throws TovraskError with the field's message before changing anything, or
// "Floating point overflow" mid-run (the rows appended so far stay).
RunOutcome RunCalculation(const CalcRequest& request, RunMemos memos, const RunHooks& hooks);

// What the status bar says of a run's end: why terraforming ended, when it
// did, then why the run stopped.
std::string StopReasonOf(const RunOutcome& outcome);

// The table a Calculate of `input` prints into Memo1 (footer included), made in
// memory: the schedule's faulty lines are marked in a copy, nothing else is
// touched. The date line holds input.request.dateTime. Throws as RunCalculation.
struct PrintedTable {
  Lines table;
  RunOutcome outcome;
};
PrintedTable PrintTable(const PlanInput& input);

// Whether the table `shown` is the one `printed`, line for line, apart from
// the date line at the top of both headers.
bool SameTableApartFromDate(const Lines& shown, const Lines& printed);

// The table's pieces, shared with the window and the report.
std::string ColumnHeaderTitle(bool wide);  // the "Turn|" line: what Label10 shows
Lines ColumnHeader(bool wide);             // the three column header lines
std::string FormatRow(std::int32_t turn, const PlanetState& state, bool wide);
std::string ClosingSeparator(bool wide);
Lines FooterLines();  // program and version, copyright, web address, "e-mail: "

// The planet's name as the run shows it: trimmed, "None" when empty.
std::string TidyPlanetName(const std::string& typed);

// The integer a spin edit's text holds, 0 when it holds none.
std::int32_t SpinValue(const std::string& text);

}  // namespace tovrask
