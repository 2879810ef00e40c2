/*
 * Turns listed folders into rows and trajectories, then works out summaries from the trajectories
 * it kept. A run without a trajectory carries its error in its row, and both later passes skip it.
 * Summaries can be made again for another turn, because the old summary and error are dropped
 * first.
 */
#include "storage/variant_runs.h"

#include <utility>

#include "engine/summary.h"
#include "storage/textfile.h"
#include "text/errors.h"

namespace tovrask {

VariantRun RunVariantFolder(const ListedFolder& listed, const CompareOptions& options) {
  VariantRun run;
  run.row.folder = listed.folder;
  run.row.error = listed.error;
  if (!listed.error.empty()) return run;
  try {
    if (!DirectoryExists(listed.folder)) throw TovraskError("Cannot open folder " + listed.folder);
    FolderPlan plan = ReadFolderPlan(listed.folder, options);
    // The names enter the row before the run, so a folder whose plan reads but whose run throws
    // still shows them beside its error.
    run.row.game = std::move(plan.game);
    run.row.planet = std::move(plan.planet);
    run.row.name = std::move(plan.name);
    run.row.variant = std::move(plan.variant);
    run.trajectory = RunTrajectory(plan.input);
  } catch (const TovraskError& error) {
    run.row.error = error.what();
  }
  return run;
}

std::optional<std::int32_t> LargestLastTurn(const std::vector<VariantRun>& runs) {
  std::optional<std::int32_t> turn;
  for (const VariantRun& run : runs) {
    if (!run.trajectory) continue;
    const std::int32_t last = run.trajectory->rows.back().turn;
    if (!turn || last > *turn) turn = last;
  }
  return turn;
}

void SummarizeVariantRuns(std::vector<VariantRun>& runs, std::optional<std::int32_t> until) {
  for (VariantRun& run : runs) {
    run.row.until = until;
    if (!run.trajectory) continue;  // its reading error stays
    run.row.summary.reset();
    run.row.error.clear();
    try {
      run.row.summary = Summarize(*run.trajectory, until);
    } catch (const TovraskError& error) {
      run.row.error = error.what();
    }
  }
}

}  // namespace tovrask
