// Variant folders read as plans and runs, their summaries side by side, and
// the listing of every saved variant.
//
// Data flow: ReadFolderPlan reads a folder straight into a SavedVariant
// (LoadHeldVariant, as loading a variant does: a folder that holds none
// of the three files is refused, and the folder's own size limit comes from
// the same read of its settings file; it never writes or marks anything) and
// builds its PlanInput (PlanInputOf), which the data run, the goal seek and
// the export (engine/) take. RunVariantFolder reads one folder and runs it as
// data, keeping the run whole; LargestLastTurn gives the default common turn N
// and SummarizeVariantRuns fills each row's summary up to N. CompareFolders is
// these three over the folders given; ListVariantFolders finds the variant
// folders below a program folder (the auto-save layout "!game/planet/VarN/")
// and ListVariantSummaries compares them all. The window's comparison view
// runs the listed folders one by one on a worker and summarizes them again
// when the player picks another common turn. A folder that cannot be listed,
// read or run keeps its error in its own row; the others go on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/request.h"
#include "engine/run.h"
#include "engine/saved_variant.h"
#include "engine/summary.h"
#include "engine/trajectory.h"

namespace tovrask {

// The run of a value's inputs made in memory (nothing written, nothing marked,
// the value left alone), checked against the table the value holds.
struct ShownTableCheck {
  bool shown = false;            // the table holds a line of text; nothing is run without one
  std::optional<RunResult> run;  // none when a number field is faulty or the run overflows
  bool matches = false;          // the run prints the table shown, apart from its date line
};
ShownTableCheck CheckShownTable(const SavedVariant& variant, double maxSizePlanet,
                                char decimalSeparator);

// How folders are read for a comparison.
struct CompareOptions {
  std::optional<std::int32_t> until;  // the common turn N; none: the largest last turn
  char decimalSeparator = '.';        // of the user's locale, for the number fields
  // The terraforming size limit. None: each folder's own settings file gives
  // it (COMMON MaxSizePlanet, kDefaultMaxSizePlanet without it), as when the
  // program starts there.
  std::optional<double> maxSizePlanet;
};

// A folder read as loading a variant does. Throws the loading's errors, and
// "No saved variant in <folder>" for one that holds none of the three files.
struct FolderPlan {
  SavedVariant variant;  // as loading it gives it
  PlanInput input;
};
FolderPlan ReadFolderPlan(const std::string& folder, const CompareOptions& options);

// One line of a comparison.
struct FolderSummary {
  std::string folder;                       // as given or listed, ending in '/'
  std::string game, planet, name, variant;  // as loading the folder gives them
  // The run's own full build, terraforming end and stop; the production, rows
  // and final values up to `until`. None when the folder could not be read or run.
  std::optional<Summary> summary;
  std::string error;                  // the message then; empty otherwise
  std::optional<std::int32_t> until;  // the comparison's common turn N
};

// A folder found by the listing; `error` when it could not be listed further
// (a game or planet folder that cannot be read), empty otherwise.
struct ListedFolder {
  std::string folder;  // ending in '/'
  std::string error;
};

// A folder's run kept whole, so it can be summarized again up to another turn.
struct VariantRun {
  FolderSummary row;                     // summary filled by SummarizeVariantRuns
  std::optional<Trajectory> trajectory;  // none when the folder could not be read or run
};

// The folder read and run. A folder that does not exist gets the error
// "Cannot open folder <folder>"; one with a listing error keeps that error.
VariantRun RunVariantFolder(const ListedFolder& listed, const CompareOptions& options);

// The largest last turn among the runs that could be made; none without any.
std::optional<std::int32_t> LargestLastTurn(const std::vector<VariantRun>& runs);

// Every run's summary up to `until` (its whole run without it), the full
// build, terraforming end and stop always of the whole run; a run that cannot
// be summarized there keeps the error in its row.
void SummarizeVariantRuns(std::vector<VariantRun>& runs, std::optional<std::int32_t> until);

// The summaries of the folders, in their order, all up to the same turn N.
std::vector<FolderSummary> CompareFolders(const std::vector<std::string>& folders,
                                          const CompareOptions& options);

// Every variant folder "<programDir>!<game>/<planet>/Var<variant>/", sorted by
// path level by level in the planets' order (engine/planet_label.h: "#3"
// before "#12", "Var2" before "Var10"), and every game or planet folder that could not be read,
// with its error. Names that Windows-1251 cannot hold are left out.
std::vector<ListedFolder> ListVariantFolders(const std::string& programDir);

// CompareFolders over ListVariantFolders; the window passes its MaxSizePlanet.
std::vector<FolderSummary> ListVariantSummaries(const std::string& programDir,
                                                const CompareOptions& options);

}  // namespace tovrask
