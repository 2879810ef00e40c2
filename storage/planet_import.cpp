// The import of a planets table: every row planned before the first folder is
// written, every folder written as auto-save writes it, undone on a failure.
#include "storage/planet_import.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/game.h"
#include "engine/planet_label.h"
#include "engine/run.h"
#include "engine/schedule.h"
#include "storage/game_folder.h"
#include "storage/textfile.h"
#include "storage/variant.h"
#include "storage/variant_files.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

constexpr const char* kVariantPrefix = "Var";
constexpr int kShownDecimals = 2;  // the digits that the comparison shows

std::string LinePrefix(std::size_t line) {
  return "line " + std::to_string(line) + ": ";
}

// The game folder's parent, the program's folder, and the game's name that
// the folder's own name gives ("!Orion" gives Orion).
struct GameFolderParts {
  std::string programDir;
  std::string name;
};

GameFolderParts SplitGameFolder(const std::string& gameDir) {
  const std::string path = gameDir.substr(0, gameDir.size() - 1);
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? path : path.substr(slash + 1);
  GameFolderParts parts{slash == std::string::npos ? "" : path.substr(0, slash + 1), ""};
  if (folder.size() > 1 && folder[0] == '!') parts.name = folder.substr(1);
  return parts;
}

// Auto-save writes into "!GAME/" with GAME cleaned; any other folder would
// hold variants that the next F9 on them saves somewhere else.
std::string NotGameFolderMessage(const std::string& gameDir) {
  return "Auto-save never writes into " + gameDir +
         ": a game folder is named ! and the game's name, without \\ : / . ? *";
}

bool SavesInto(const std::string& game, const std::string& programDir, const std::string& gameDir) {
  SavedVariant probe = DefaultVariant();
  probe.Text(Field::Game) = game;
  return GameFolderOf(probe, programDir) == gameDir;
}

// The number of a variant folder's name "Var<digits>"; none for another name
// or beyond the spin edit's range.
std::optional<std::int64_t> VariantNumber(const std::string& name) {
  const std::size_t prefix = std::char_traits<char>::length(kVariantPrefix);
  if (name.size() <= prefix || name.compare(0, prefix, kVariantPrefix) != 0) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t k = prefix; k < name.size(); ++k) {
    if (name[k] < '0' || name[k] > '9') return std::nullopt;
    value = std::min<std::int64_t>(value * 10 + (name[k] - '0'), std::int64_t{1} << 40);
  }
  return value;
}

// One more than the highest "Var<digits>" of the planet folder; 1 in a new one.
std::int32_t NextVariantNumber(const std::string& planetDir, std::size_t line) {
  if (PathMissing(planetDir)) return 1;
  bool readable = false;
  std::int64_t highest = 0;
  for (const std::string& name : SubfolderNames(planetDir, readable)) {
    highest = std::max(highest, VariantNumber(name).value_or(0));
  }
  if (!readable) throw TovraskError(LinePrefix(line) + CannotOpenFolderMessage(planetDir));
  if (highest >= INT32_MAX) {
    throw PlanetTableError(line, LinePrefix(line) + "the planet folder " + planetDir +
                                     " holds no free variant number above its highest");
  }
  return static_cast<std::int32_t>(highest + 1);
}

// The schedule less the orders of the turns up to `turn`, which have acted
// (the run from `turn` on never reads them); comments and faulty lines stay.
Lines ScheduleAfter(const Lines& schedule, std::int32_t turn) {
  Lines kept;
  for (const std::string& line : schedule) {
    try {
      const ParsedLine parsed = ParseCargoLine(line);
      if (const auto* order = std::get_if<CargoOrder>(&parsed); order && order->turn <= turn) {
        continue;
      }
    } catch (const TovraskError&) {  // a value beyond double: the run will say so
    }
    kept.push_back(line);
  }
  return kept;
}

// The number text as the window's field holds it, with the user's separator.
std::string FieldText(std::string text, char decimalSeparator) {
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

double PlannedValue(const PlanetState& state, int quantity) {
  const double values[kQuantityCount] = {state.Size, state.Res, state.Pop,
                                         state.COL,  state.IND, state.CAP};
  return values[quantity];
}

// One row on its way through the import.
struct RowWork {
  const PlanetTableRow* row = nullptr;
  std::int32_t turn = 0;
  std::string planet;                    // the planet folder's name
  const PlanetFolder* listed = nullptr;  // none: the planet has no saved variant
  GamePlanet chosen;
  ImportedVariant out;
  PlanCheck check;
  std::optional<TovraskError> error;  // of its run
};

class Preparation {
 public:
  Preparation(const std::string& gameDir, const ImportOptions& options)
      : gameDir_(gameDir), options_(options) {}

  ImportPlan Prepare(const std::string& tableBytes) {
    plan_.gameDir = gameDir_;
    plan_.table = ReadPlanetTable(tableBytes);
    const GameFolderParts parts = SplitGameFolder(gameDir_);
    if (parts.name.empty() || !SavesInto(parts.name, parts.programDir, gameDir_)) {
      throw TovraskError(NotGameFolderMessage(gameDir_));
    }
    plan_.programDir = parts.programDir;
    gameName_ = parts.name;
    app_.programDir = plan_.programDir;
    app_.maxSizePlanet = ReadMaxSizePlanet(plan_.programDir);  // as the window started there
    if (!PathMissing(gameDir_)) listed_ = ListGamePlanets(gameDir_);
    PlaceRows();
    ForEachIndex(work_.size(), options_.workers, [&](std::size_t k) { ReadPlan(work_[k]); });
    for (RowWork& work : work_) PlanVariant(work);
    ForEachIndex(work_.size(), options_.workers, [&](std::size_t k) { Calculate(work_[k]); });
    for (RowWork& work : work_) {
      if (work.error) throw TovraskError(LinePrefix(work.row->line) + work.error->what());
    }
    return Finish();
  }

 private:
  std::int32_t TurnOf(const PlanetTableRow& row) const {
    if (row.turn) return *row.turn;
    if (options_.turn) return *options_.turn;
    if (plan_.table.turnColumn) {
      throw PlanetTableError(row.line,
                             "line " + std::to_string(row.line) + ", column turn: no value");
    }
    throw PlanetTableError(plan_.table.headerLine, LinePrefix(plan_.table.headerLine) +
                                                       "the table has no column turn, and no "
                                                       "turn is given for it");
  }

  // Each row's planet folder, the one auto-save would choose; a planet twice is refused.
  void PlaceRows() {
    std::map<std::string, std::size_t> lines;
    for (const PlanetTableRow& row : plan_.table.rows) {
      RowWork work;
      work.row = &row;
      work.turn = TurnOf(row);
      SavedVariant probe = DefaultVariant();
      probe.Text(Field::Planet) = std::to_string(row.planet);
      probe.Text(Field::PlanetName) = row.name;
      work.planet = PlanetFolderName(probe);
      const auto [at, fresh] = lines.emplace(work.planet, row.line);
      if (!fresh) {
        throw PlanetTableError(row.line, LinePrefix(row.line) + "the planet " + work.planet +
                                             " stands in the table twice (lines " +
                                             std::to_string(at->second) + " and " +
                                             std::to_string(row.line) + ")");
      }
      for (const PlanetFolder& planet : listed_) {
        if (planet.name == work.planet) work.listed = &planet;
      }
      work_.push_back(std::move(work));
    }
  }

  void ReadPlan(RowWork& work) const {
    if (work.listed == nullptr) return;
    CompareOptions read;
    read.decimalSeparator = options_.env.decimalSeparator;
    work.chosen = ReadChosenVariant(gameDir_, *work.listed, read);
  }

  // The new variant's inputs: the row's values and turn, the chosen variant's
  // name, options and schedule (less the orders that have acted).
  void PlanVariant(RowWork& work) {
    const PlanetTableRow& row = *work.row;
    const std::size_t line = row.line;
    if (work.listed != nullptr && !work.listed->error.empty()) {
      throw TovraskError(LinePrefix(line) + work.listed->error);
    }
    const std::optional<PlanInput>& chosen = work.chosen.input;
    if (work.listed != nullptr && !chosen) {
      throw TovraskError(LinePrefix(line) + "the chosen variant " + work.planet + "/" +
                         work.listed->chosen + " cannot be read: " + work.chosen.error);
    }
    const std::string planetDir = gameDir_ + work.planet + "/";
    const std::int32_t number = row.variant ? *row.variant : NextVariantNumber(planetDir, line);
    SavedVariant& value = work.out.value;
    value = DefaultVariant();
    const bool chosenGame = chosen && SavesInto(chosen->request.game, app_.programDir, gameDir_);
    value.Text(Field::Game) = chosenGame ? chosen->request.game : gameName_;
    value.Text(Field::Turn) = std::to_string(work.turn);
    value.Text(Field::Planet) = std::to_string(row.planet);
    value.Text(Field::PlanetName) = !row.name.empty() ? row.name : chosen ? work.chosen.name : "";
    value.Text(Field::Variant) = std::to_string(number);
    constexpr Field kQuantityFields[kQuantityCount] = {Field::Size, Field::Res, Field::Pop,
                                                       Field::Col,  Field::Ind, Field::Cap};
    for (int q = 0; q < kQuantityCount; ++q) {
      value.Text(kQuantityFields[q]) = FieldText(row.texts[q], options_.env.decimalSeparator);
    }
    value.terraforming = row.terraforming.value_or(chosen && chosen->request.terraforming);
    value.autoSave = true;  // F9 with auto-save on
    if (chosen) value.schedule = ScheduleAfter(chosen->schedule, work.turn);
    work.out.line = line;
    work.out.planet = work.planet;
    work.out.variant = kVariantPrefix + std::to_string(number);
    work.out.folder = planetDir + work.out.variant + "/";
    if (!PathMissing(work.out.folder)) {
      throw PlanetTableError(
          line, LinePrefix(line) + "the variant folder " + work.out.folder + " exists already");
    }
    work.check = CompareWithPlan(row, work.turn, work.chosen.run);
    work.check.planet = work.planet;
    work.check.plan = work.listed ? work.listed->chosen : "";
    if (work.listed && !work.chosen.run) {
      work.check.reason = "the plan cannot be run: " + work.chosen.error;
    }
  }

  // The Calculate command's run and what it keeps, then the folder that its
  // auto-save derives, which must be the one planned.
  void Calculate(RowWork& work) const {
    try {
      SavedVariant& value = work.out.value;
      const RunResult result = CalculateTable(value, app_, options_.env);
      KeepResult(value, result);
      work.out.report = result.report;
      if (BuildVariantPath(value, app_.programDir) != work.out.folder) {
        throw TovraskError("auto-save would not write into " + work.out.folder);
      }
    } catch (const TovraskError& error) {
      work.error = error;
    }
  }

  ImportPlan Finish() {
    std::sort(work_.begin(), work_.end(), [](const RowWork& a, const RowWork& b) {
      return PlanetFolderBefore(a.planet, b.planet);
    });
    for (RowWork& work : work_) {
      plan_.checks.push_back(std::move(work.check));
      plan_.variants.push_back(std::move(work.out));
    }
    return std::move(plan_);
  }

  const std::string& gameDir_;
  const ImportOptions& options_;
  ImportPlan plan_;
  std::string gameName_;
  AppContext app_;
  std::vector<PlanetFolder> listed_;
  std::vector<RowWork> work_;
};

// The folders that a write will make: the levels from the game folder down to
// each variant folder that are missing before the first is written. They are
// removed again (the deepest first) when the write fails; the message names
// those that could not be.
class MadeFolders {
 public:
  explicit MadeFolders(const ImportPlan& plan) {
    for (const ImportedVariant& planned : plan.variants) {
      const std::string& folder = planned.folder;
      for (std::size_t at = plan.gameDir.size() - 1; at < folder.size();
           at = folder.find('/', at + 1)) {
        const std::string level = folder.substr(0, at + 1);
        if (std::find(made_.begin(), made_.end(), level) == made_.end() && PathMissing(level)) {
          made_.push_back(level);
        }
      }
    }
  }

  std::string RemoveAll() const {
    std::string failed;
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
      std::error_code error;
      std::filesystem::remove_all(OsPath(*it), error);
      if (error) failed += (failed.empty() ? "" : ", ") + *it;
    }
    return failed;
  }

 private:
  std::vector<std::string> made_;  // the game folder, then each planet's levels
};

// The variant folders are written side by side: each save syncs its files,
// and the disk serves many syncs at once in the time of one.
constexpr unsigned kWriters = 16;

void WriteVariantFolder(const ImportedVariant& planned, const Environment& env) {
  if (!PathMissing(planned.folder)) {
    throw TovraskError("The variant folder " + planned.folder + " exists already");
  }
  SavedVariant value = planned.value;
  SaveIntoVariantFolder(value, planned.folder, env, planned.report);
}

// Every folder written; the first failure in the plan's order, after all are done.
void WriteVariantFolders(const ImportPlan& plan, const Environment& env) {
  ForceDirs(plan.gameDir);
  std::vector<std::optional<TovraskError>> errors(plan.variants.size());
  ForEachIndex(plan.variants.size(), kWriters, [&](std::size_t k) {
    try {
      WriteVariantFolder(plan.variants[k], env);
    } catch (const TovraskError& error) {
      errors[k] = error;
    }
  });
  for (const std::optional<TovraskError>& error : errors) {
    if (error) throw *error;
  }
}

}  // namespace

PlanCheck CompareWithPlan(const PlanetTableRow& row, std::int32_t turn,
                          const std::optional<Trajectory>& plan) {
  PlanCheck check;
  check.line = row.line;
  check.turn = turn;
  check.actual = row.values;
  if (!plan) {
    check.reason = kNoPlanReason;
    return check;
  }
  const std::int64_t index = std::int64_t{turn} - plan->StartTurn();
  if (index < 0) {
    check.reason = kPlanStartsLaterReason;
    return check;
  }
  if (index >= static_cast<std::int64_t>(plan->rows.size())) {
    check.reason = PlanEndedReason(plan->rows.back().turn);
    return check;
  }
  check.compared = true;
  const PlanetState& state = plan->rows[static_cast<std::size_t>(index)].state;
  for (int q = 0; q < kQuantityCount; ++q) {
    const double planned = PlannedValue(state, q);
    const double actual = row.values[q];
    check.planned[q] = planned;
    if (FixedText(planned, kShownDecimals) == FixedText(actual, kShownDecimals)) continue;
    const long double difference = static_cast<long double>(actual) - planned;
    check.differences.push_back({q, planned, actual, static_cast<double>(difference)});
  }
  return check;
}

ImportPlan PrepareImport(const std::string& tableBytes, const std::string& gameDir,
                         const ImportOptions& options) {
  return Preparation(gameDir, options).Prepare(tableBytes);
}

void WriteImport(const ImportPlan& plan, const Environment& env) {
  const MadeFolders made(plan);
  try {
    WriteVariantFolders(plan, env);
    std::vector<PlanetChoice> choices;
    for (const ImportedVariant& planned : plan.variants) {
      choices.push_back({planned.planet, planned.variant});
    }
    SaveChoices(plan.gameDir, choices);
  } catch (const TovraskError& error) {
    const std::string left = made.RemoveAll();
    if (left.empty()) throw;
    throw TovraskError(std::string(error.what()) + "; these folders could not be removed: " + left);
  }
}

}  // namespace tovrask
