// The window's comparison view of every saved variant: each folder's run kept
// whole, so the view can be filled folder by folder on a worker thread,
// summarized again when the player picks another common turn, and drawn.
//
// Data flow: RunVariantFolder reads one listed folder as loading a variant
// does (ReadFolderPlan, planner.h) and runs it as data; a folder that cannot be
// listed, read or run keeps its error in its own row. LargestLastTurn gives the
// comparison's default common turn N, and SummarizeVariantRuns fills each
// row's summary up to N, as CompareFolders does (the rows agree with its rows
// for the same folders). Nothing is written.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/trajectory.h"
#include "storage/planner.h"

namespace tovrask {

struct VariantRun {
  FolderSummary row;                     // summary filled by SummarizeVariantRuns
  std::optional<Trajectory> trajectory;  // none when the folder could not be read or run
};

VariantRun RunVariantFolder(const ListedFolder& listed, const CompareOptions& options);

// The largest last turn among the runs that could be made; none without any.
std::optional<std::int32_t> LargestLastTurn(const std::vector<VariantRun>& runs);

// Every run's summary up to `until` (its whole run without it); a run that
// cannot be summarized there keeps the error in its row.
void SummarizeVariantRuns(std::vector<VariantRun>& runs, std::optional<std::int32_t> until);

}  // namespace tovrask
