// What a calculation starts from: the window's texts, and for a run that needs
// no window, the cargo schedule's lines beside them.
//
// Data flow: the window's Calculate command and the command line fill a
// CalcRequest from the input fields (storage/planner.h builds one from any
// WindowState). The text run (run.h) reads the schedule from the window's memo
// turn by turn; the data run (trajectory.h), the goal seek, the comparison and
// the export take a PlanInput, a copy of the request and of the schedule's
// lines, and touch neither the window nor the disk.
#pragma once

#include <string>

#include "text/lines.h"

namespace tovrask {

struct CalcRequest {
  // Header texts, exactly as typed.
  std::string game;     // Edit2
  std::string planet;   // SEPlanet
  std::string name;     // EditNameP; the run trims it ("None" when empty)
  std::string variant;  // SEVar
  std::string turn;     // SETurn; not an integer means turn 0
  // The number fields, converted in this order.
  std::string size, res, pop, col, ind, cap;
  bool terraforming = false;  // CheckBox1 when the command starts
  double maxSizePlanet = 2500;
  char decimalSeparator = '.';  // the user's locale's
  std::string dateTime;         // current date and time for the "Date : " line
};

// The inputs of a run as data: the window's texts and the schedule's lines
// (Memo2), copied. The run marks faulty lines in its own copy only.
struct PlanInput {
  CalcRequest request;
  Lines schedule;
};

}  // namespace tovrask
