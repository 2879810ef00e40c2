// The report: the file form of a calculation, built as lines.
//
// Data flow: at the end of a run the calculation hands ComposeReport its copy of
// the table (header block to closing separator), the schedule lines and the
// footer; Save As hands SaveAsReport the whole table memo and the schedule. Both
// return the lines that the report buffer (the hidden memo) then holds.
#pragma once

#include "text/lines.h"

namespace tovrask {

// "     GRAPHIC (COL,CAP)", a rule, each schedule line trimmed (lines empty after
// trimming left out), the rule again; nothing when the schedule has no line.
void AppendScheduleSection(Lines& report, const Lines& schedule);

// Table copy, empty line, schedule section, empty line, footer, empty line.
Lines ComposeReport(const Lines& tableCopy, const Lines& schedule, const Lines& footer);

// The whole table memo as it stands, empty line, schedule section.
Lines SaveAsReport(const Lines& table, const Lines& schedule);

}  // namespace tovrask
