// What a calculation starts from: the inputs' texts, and for a run as data,
// the cargo schedule's lines beside them.
//
// Data flow: RequestOf and PlanInputOf (saved_variant.h) build them from a
// SavedVariant, which the window fills from its widgets and the command line
// and the comparison read from a folder. The text run (run.h) reads the
// schedule from a LineList turn by turn; the data run (trajectory.h), the goal
// seek, the comparison and the export take a PlanInput, a copy of the request
// and of the schedule's lines, and touch neither the window nor the disk.
#pragma once

#include <string>

#include "text/lines.h"

namespace tovrask {

// The terraforming size limit when the settings file gives none.
inline constexpr double kDefaultMaxSizePlanet = 2500;

struct CalcRequest {
  // Header texts, exactly as typed.
  std::string game;
  std::string planet;   // the planet's number
  std::string name;     // the planet's name; the run trims it ("None" when empty)
  std::string variant;  // the variant's number
  std::string turn;     // not an integer means turn 0
  // The number fields, converted in this order.
  std::string size, res, pop, col, ind, cap;
  bool terraforming = false;  // the option when the command starts
  double maxSizePlanet = kDefaultMaxSizePlanet;
  char decimalSeparator = '.';  // the user's locale's
  std::string dateTime;         // current date and time for the "Date : " line
};

// The inputs of a run as data: the inputs' texts and the schedule's lines,
// copied. The run marks faulty lines in its own copy only.
struct PlanInput {
  CalcRequest request;
  Lines schedule;
};

}  // namespace tovrask
