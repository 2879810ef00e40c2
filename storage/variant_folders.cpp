// Variant folders read as plans and runs, and compared side by side.
#include "storage/variant_folders.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/planet_label.h"
#include "engine/trajectory.h"
#include "storage/textfile.h"
#include "storage/variant_files.h"
#include "text/errors.h"

namespace tovrask {
namespace {

// The rows of the runs, summarized up to the given turn or the largest last one.
std::vector<FolderSummary> CompareRuns(std::vector<VariantRun> runs,
                                       const CompareOptions& options) {
  SummarizeVariantRuns(runs, options.until ? options.until : LargestLastTurn(runs));
  std::vector<FolderSummary> rows;
  rows.reserve(runs.size());
  for (VariantRun& run : runs) rows.push_back(std::move(run.row));
  return rows;
}

// The subfolders of `folder` whose names pass `wanted`, sorted, in the core's
// Windows-1251 form; an error when the folder cannot be read.
std::vector<std::string> Subfolders(const std::string& folder, bool (*wanted)(const std::string&),
                                    std::string& error) {
  bool readable = false;
  std::vector<std::string> found;
  for (const std::string& name : SubfolderNames(folder, readable)) {
    if (wanted(name)) found.push_back(folder + name + "/");
  }
  if (!readable) error = CannotOpenFolderMessage(folder);
  std::sort(found.begin(), found.end());
  return found;
}

// The levels of the two paths compared one after the other in the planets'
// order (engine/planet_label.h): "#3" before "#12", "Var2" before "Var10".
bool FolderPathBefore(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::size_t endA = std::min(a.find('/', i), a.size());
    const std::size_t endB = std::min(b.find('/', j), b.size());
    const std::string levelA = a.substr(i, endA - i), levelB = b.substr(j, endB - j);
    if (levelA != levelB) return PlanetFolderBefore(levelA, levelB);
    i = endA + 1;
    j = endB + 1;
  }
  return a.size() - std::min(i, a.size()) < b.size() - std::min(j, b.size());
}

bool IsGameFolder(const std::string& name) {
  return name.size() > 1 && name[0] == '!';
}
bool IsAnyFolder(const std::string&) {
  return true;
}
bool IsVariantFolder(const std::string& name) {
  return name.size() > 3 && name.compare(0, 3, "Var") == 0;
}

// The folders one level below `folders`, or each folder's listing error.
std::vector<ListedFolder> ListLevel(const std::vector<ListedFolder>& folders,
                                    bool (*wanted)(const std::string&)) {
  std::vector<ListedFolder> below;
  for (const ListedFolder& parent : folders) {
    if (!parent.error.empty()) {
      below.push_back(parent);
      continue;
    }
    std::string error;
    for (std::string& child : Subfolders(parent.folder, wanted, error)) {
      below.push_back({std::move(child), ""});
    }
    if (!error.empty()) below.push_back({parent.folder, error});
  }
  return below;
}

// A comparison's line of a run: its own full build, terraforming end and stop,
// whatever the common turn; the production, the rows and the final values up
// to that turn.
Summary ComparisonSummary(const Trajectory& trajectory, std::optional<std::int32_t> until) {
  Summary summary = Summarize(trajectory, until);
  const Summary whole = Summarize(trajectory);
  summary.full_build_turn = whole.full_build_turn;
  summary.terraforming_end_turn = whole.terraforming_end_turn;
  summary.terraforming_end = whole.terraforming_end;
  summary.stop = whole.stop;
  return summary;
}

}  // namespace

ShownTableCheck CheckShownTable(const SavedVariant& variant, double maxSizePlanet,
                                char decimalSeparator) {
  ShownTableCheck check;
  const Lines& shown = variant.table;
  check.shown = std::any_of(shown.begin(), shown.end(),
                            [](const std::string& line) { return !line.empty(); });
  if (!check.shown) return check;
  try {
    RunResult printed = PrintTable(PlanInputOf(variant, maxSizePlanet, decimalSeparator));
    check.matches = SameTableApartFromDate(shown, printed.table);
    check.run = std::move(printed);
  } catch (const TovraskError&) {
    // The inputs print no table at all: the one shown does not match them.
  }
  return check;
}

FolderPlan ReadFolderPlan(const std::string& folder, const CompareOptions& options) {
  VariantLoad load = LoadHeldVariant(folder);  // one read of the settings for both
  FolderPlan plan;
  plan.variant = std::move(load.variant);
  plan.input = PlanInputOf(plan.variant, options.maxSizePlanet.value_or(load.maxSizePlanet),
                           options.decimalSeparator);
  return plan;
}

VariantRun RunVariantFolder(const ListedFolder& listed, const CompareOptions& options) {
  VariantRun run;
  run.row.folder = listed.folder;
  run.row.error = listed.error;
  if (!listed.error.empty()) return run;
  try {
    if (!DirectoryExists(listed.folder)) {
      throw TovraskError(CannotOpenFolderMessage(listed.folder));
    }
    FolderPlan plan = ReadFolderPlan(listed.folder, options);
    run.row.game = plan.variant.Text(Field::Game);
    run.row.planet = plan.variant.Text(Field::Planet);
    run.row.name = plan.variant.Text(Field::PlanetName);
    run.row.variant = plan.variant.Text(Field::Variant);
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
      run.row.summary = ComparisonSummary(*run.trajectory, until);
    } catch (const TovraskError& error) {
      run.row.error = error.what();
    }
  }
}

std::vector<FolderSummary> CompareFolders(const std::vector<std::string>& folders,
                                          const CompareOptions& options) {
  std::vector<VariantRun> runs;
  runs.reserve(folders.size());
  for (const std::string& folder : folders) runs.push_back(RunVariantFolder({folder, ""}, options));
  return CompareRuns(std::move(runs), options);
}

std::vector<ListedFolder> ListVariantFolders(const std::string& programDir) {
  std::vector<ListedFolder> level{{programDir, ""}};
  level = ListLevel(level, IsGameFolder);
  level = ListLevel(level, IsAnyFolder);
  level = ListLevel(level, IsVariantFolder);
  std::stable_sort(level.begin(), level.end(), [](const ListedFolder& a, const ListedFolder& b) {
    return FolderPathBefore(a.folder, b.folder);
  });
  return level;
}

std::vector<FolderSummary> ListVariantSummaries(const std::string& programDir,
                                                const CompareOptions& options) {
  std::vector<VariantRun> runs;
  for (const ListedFolder& listed : ListVariantFolders(programDir)) {
    runs.push_back(RunVariantFolder(listed, options));
  }
  return CompareRuns(std::move(runs), options);
}

}  // namespace tovrask
