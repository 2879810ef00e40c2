// The run as a spreadsheet takes it from the clipboard: the CSV's columns in
// the CSV's order, its numbers exactly as the CSV writes them, separated by
// tabs instead of commas.
//
// Data flow: formatted from the CSV of the trajectory (export.h), so the two
// can never disagree; the CSV holds only numbers and its header words, so no
// field needs quoting in either form.
#pragma once

#include <string>

#include "engine/trajectory.h"

namespace tovrask {

// One header line, then one line per row; every line ends with CR LF.
std::string TabSeparatedTable(const Trajectory& trajectory);

}  // namespace tovrask
