// The planner's forms of tovrask-calc: the run as CSV or JSON, its summary,
// goal seek and the comparison of folders; and the game's forms over a game
// folder (game_forms.h).
//
// Data flow: main.cpp parses the arguments into a PlanForm and hands it the
// program folders (absolute, in Windows-1251, ending in '/'). Each folder is
// read straight into a SavedVariant (storage/variant_files.h) as the window's
// load reads it, a folder without a saved variant refused
// (LoadHeldVariant), and its PlanInput built; the run is made as data
// (engine/), and the answer comes back as UTF-8 lines of fields for main.cpp
// to print (--game-csv hands its rows to a DataWriter as it makes them), each
// core message naming its folder by the folder's own path (NamedByItsPath).
// Nothing is written to disk.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/schedule.h"
#include "text/lines.h"

namespace tovrask::cli {

enum class FormKind {
  Csv,
  Json,
  Summary,
  Solve,
  BestTurn,
  Compare,
  Game,         // --game: one line per planet and the total
  GameCsv,      // --game-csv: the game's sums per turn
  Manifest,     // --manifest: the shipping list
  Destination,  // --destination: where a cargo does the most
  Allocate,     // --allocate: the best split of a shipment
  Ships,        // --ships: the best joint split of the ships of a table
  Import,       // --import: a planets table into the game folder (import_form.h)
};

// The forms that read a game folder "!GAME/" rather than a program folder.
bool IsGameForm(FormKind kind);

struct PlanForm {
  FormKind kind = FormKind::Summary;
  std::optional<std::int32_t> until;  // --until N (--csv, --json, --summary, --compare)
  CargoKind cargo = CargoKind::COL;   // --solve KIND, --best-turn KIND
  std::int32_t turn = 0;              // --turn T
  std::int32_t by = 0;                // --by N
  std::string value;                  // --value V
  std::optional<std::string> step;    // --step S (--allocate)
  bool turnGiven = false;             // --turn was given (optional for --import)
  std::string file;                   // --import FILE, --ships FILE; "-" is standard input
  bool dryRun = false;                // --dry-run (--import)
};

inline constexpr int kExitGoalUnreachable = 3;

// A line of standard output as its fields: printed with a tab between them,
// so that a terminal is shown the form's own tabs and only the fields' control
// characters as '?' (terminal_text.h). A plain line is a single field.
using OutputLine = std::vector<std::string>;

// Everything here is in UTF-8, ready to print: the core's Windows-1251 texts
// are converted once, and a folder's path, which Windows-1251 may not hold,
// stays as it was given.
struct FormOutput {
  std::vector<OutputLine> lines;  // lines for standard output
  std::string data;               // or bytes printed as they are (CSV, JSON)
  int status = 0;
  Lines errors;  // messages for standard error
};

// The fields of a tab-separated text that the program writes itself, such as
// a form's header line.
OutputLine FieldsOf(const std::string& ownText);

// Takes the bytes of a form that writes its rows as it makes them (--game-csv).
using DataWriter = std::function<void(const std::string& bytes)>;

struct FormFolder {
  std::string shown;  // the folder as given on the command line
  std::string dir;    // as the core names it (Windows-1251, ending in '/'); empty: none
  std::string error;  // why there is none, in UTF-8
  std::string path;   // absolute, UTF-8, ending in '/': the folder as messages name it
};

// A core message (Windows-1251) in UTF-8, naming the folder by its own path: a
// folder that Windows-1251 cannot hold is known to the core by a link of the
// program's, which the player never gave.
std::string NamedByItsPath(const std::string& message, const FormFolder& folder);

// Throws TovraskError (Windows-1251) for the core's errors of a single folder,
// std::runtime_error (UTF-8) when the folder itself could not be taken.
FormOutput RunPlanForm(const PlanForm& form, const std::vector<FormFolder>& folders,
                       char decimalSeparator, const DataWriter& write);

}  // namespace tovrask::cli
