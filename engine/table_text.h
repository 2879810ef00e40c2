// The run as a spreadsheet takes it from the clipboard: the CSV's columns in
// the CSV's order, separated by tabs, each number as the table prints it
// (2 decimals); the exact numbers travel beside it as the CSV (export.h).
//
// Data flow: formatted from the trajectory with the table's own number
// formatting (text/textutil.h) under the CSV's header (export.h), its commas
// made tabs; the rows hold only numbers, so no field needs quoting.
#pragma once

#include <string>

#include "engine/trajectory.h"

namespace tovrask {

// One header line, then one line per row; every line ends with CR LF.
std::string TabSeparatedTable(const Trajectory& trajectory);

}  // namespace tovrask
