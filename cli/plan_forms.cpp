// The planner's forms of tovrask-calc over the core's run as data.
#include "cli/plan_forms.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "cli/game_forms.h"
#include "engine/export.h"
#include "engine/goal_seek.h"
#include "engine/summary.h"
#include "engine/trajectory.h"
#include "storage/variant_files.h"
#include "storage/variant_folders.h"
#include "text/cp1251.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask::cli {
namespace {

constexpr const char* kGoalUnreachable = "The goal cannot be reached";
// CompareLine fills these nine columns by position: four from the folder's row, three from its
// summary or error, then the turn and the folder. Change both together.
constexpr const char* kCompareHeader =
    "game\tplanet\tname\tvariant\tfull_build_turn\tstop\ttotal_production\tuntil\tfolder";

// The folder read as the window's load reads it: one without a saved variant
// is refused. One read of the settings gives the inputs and the size limit.
PlanInput ReadPlan(const std::string& dir, char decimalSeparator) {
  const VariantLoad load = LoadHeldVariant(dir);
  return PlanInputOf(load.variant, load.maxSizePlanet, decimalSeparator);
}

// No solution gives status 3 and a message with no lines. Otherwise the order comes first, then
// the summary of the solution's own trajectory, which takes no --until limit.
FormOutput SolutionOutput(const std::optional<CargoSolution>& solution) {
  FormOutput out;
  if (!solution) {
    out.status = kExitGoalUnreachable;
    out.errors.push_back(kGoalUnreachable);
    return out;
  }
  out.lines.push_back({solution->order});
  for (std::string& line : SummaryLines(Summarize(solution->trajectory))) {
    out.lines.push_back({std::move(line)});
  }
  return out;
}

FormOutput SingleFolderForm(const PlanForm& form, const PlanInput& input) {
  FormOutput out;
  switch (form.kind) {
    case FormKind::Csv:
      // RunTrajectory is not told of --until; the limit goes to the step that turns the run into
      // text or a summary.
      out.data = TrajectoryCsv(RunTrajectory(input), form.until);
      return out;
    case FormKind::Json:
      out.data = TrajectoryJson(input, RunTrajectory(input), form.until);
      return out;
    case FormKind::Summary:
      for (std::string& line : SummaryLines(Summarize(RunTrajectory(input), form.until))) {
        out.lines.push_back({std::move(line)});
      }
      return out;
    case FormKind::Solve:
      return SolutionOutput(SolveCargo(input, form.cargo, form.turn, form.by));
    case FormKind::BestTurn:
      return SolutionOutput(BestArrivalTurn(input, form.cargo, form.value));
    default:  // the comparison and the game's forms read more than one folder
      break;
  }
  return out;
}

Lines InUtf8(Lines lines) {
  for (std::string& line : lines) line = Cp1251ToUtf8(line);
  return lines;
}

std::vector<OutputLine> InUtf8(std::vector<OutputLine> lines) {
  for (OutputLine& line : lines) line = InUtf8(std::move(line));
  return lines;
}

// Converts lines and errors but leaves `data` as it is. Text must pass through here once only: "Я"
// is DF in Windows-1251 and D0 AF in UTF-8, and converting those two bytes again would give "РЇ".
FormOutput InUtf8(FormOutput out) {
  out.lines = InUtf8(std::move(out.lines));
  out.errors = InUtf8(std::move(out.errors));
  return out;
}

// A game form's answer in UTF-8, its messages naming GAMEDIR by its own path.
FormOutput InUtf8(FormOutput out, const FormFolder& folder) {
  out.lines = InUtf8(std::move(out.lines));
  // NamedByItsPath converts to UTF-8 itself, so the errors must not go through InUtf8 as well.
  for (std::string& error : out.errors) error = NamedByItsPath(error, folder);
  return out;
}

// The line in UTF-8; `error` (UTF-8) stands for a folder that could not be read.
OutputLine CompareLine(const FolderSummary& row, const std::string& error, const std::string& shown,
                       const std::string& until) {
  // Only the core's fields are converted; `error` and `shown` are already UTF-8 and are appended
  // unchanged.
  OutputLine line = InUtf8({row.game, row.planet, row.name, row.variant});
  if (row.summary) {
    const Summary& s = *row.summary;
    for (const std::string& field : {TurnText(s.full_build_turn), s.stop.empty() ? "none" : s.stop,
                                     FixedText(s.total_production, 2)}) {
      line.push_back(Cp1251ToUtf8(field));
    }
  } else {
    // Three fields here too, with the error in the stop column, so that the turn and the folder
    // stay in columns eight and nine.
    line.insert(line.end(), {"-", "error: " + error, "-"});
  }
  line.insert(line.end(), {until, shown});
  return line;
}

FormOutput CompareForm(const PlanForm& form, const std::vector<FormFolder>& folders,
                       char decimalSeparator) {
  CompareOptions options;
  options.until = form.until;
  options.decimalSeparator = decimalSeparator;
  std::vector<std::string> dirs;
  // A folder that could not be taken still adds its empty name, because rows[k] is matched with
  // folders[k] by position below.
  for (const FormFolder& folder : folders) dirs.push_back(folder.dir);
  const std::vector<FolderSummary> rows = CompareFolders(dirs, options);

  FormOutput out;
  out.lines.push_back(FieldsOf(kCompareHeader));
  const std::optional<std::int32_t> until = rows.empty() ? form.until : rows.front().until;
  const std::string untilText = until ? std::to_string(*until) : "-";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const FolderSummary& row = rows[k];
    // A folder without a `dir` keeps the reason found earlier, already in UTF-8; otherwise the
    // core's message is converted.
    const std::string error =
        folders[k].dir.empty() ? folders[k].error : NamedByItsPath(row.error, folders[k]);
    const std::string& shown = folders[k].shown;
    out.lines.push_back(CompareLine(row, error, shown, untilText));
    if (!error.empty()) {
      // The error appears in the table line and on standard error, and status becomes 1, yet the
      // remaining folders are still listed.
      out.errors.push_back(shown + ": " + error);
      out.status = 1;
    }
  }
  return out;
}

}  // namespace

OutputLine FieldsOf(const std::string& ownText) {
  OutputLine fields;
  std::size_t start = 0;
  // Each tab closes a field: in "game\tplanet" the tab at 4 yields "game" and start becomes 5. The
  // rest, even if empty, is the last field, so n tabs give n + 1 fields.
  for (std::size_t tab; (tab = ownText.find('\t', start)) != std::string::npos; start = tab + 1) {
    fields.push_back(ownText.substr(start, tab - start));
  }
  fields.push_back(ownText.substr(start));
  return fields;
}

std::string NamedByItsPath(const std::string& message, const FormFolder& folder) {
  std::string text = Cp1251ToUtf8(message);
  const std::string core = Cp1251ToUtf8(folder.dir);
  // An empty `core` would match at every position and the loop below would never end.
  if (folder.dir.empty() || core == folder.path) return text;
  // The search resumes after the inserted path, which may itself contain `core`: with "/a/"
  // replaced by "/b/a/", starting over would match again inside the new text.
  for (std::size_t at = 0; (at = text.find(core, at)) != std::string::npos;
       at += folder.path.size()) {
    text.replace(at, core.size(), folder.path);
  }
  return text;
}

FormOutput RunPlanForm(const PlanForm& form, const std::vector<FormFolder>& folders,
                       char decimalSeparator, const DataWriter& write) {
  // Returned without InUtf8, since CompareForm has already converted each field.
  if (form.kind == FormKind::Compare) return CompareForm(form, folders, decimalSeparator);
  if (IsGameForm(form.kind)) {
    return InUtf8(RunGameForm(form, folders.front(), decimalSeparator, write), folders.front());
  }
  const FormFolder& folder = folders.front();
  // Thrown as std::runtime_error because the text is UTF-8; main.cpp converts only a TovraskError.
  if (folder.dir.empty()) throw std::runtime_error(folder.error);
  return InUtf8(SingleFolderForm(form, ReadPlan(folder.dir, decimalSeparator)));
}

}  // namespace tovrask::cli
