// The game's forms of tovrask-calc over the game folder's reader and the game as data.
#include "cli/game_forms.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "cli/plan_options.h"
#include "engine/export.h"
#include "engine/game.h"
#include "engine/game_tables.h"
#include "storage/game_folder.h"
#include "text/cp1251.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask::cli {
namespace {

constexpr const char* kGameHeader =
    "planet\tname\tvariant\tstart\tfull_build_turn\tstop\tproduction\tfolder";
constexpr const char* kGameCsvHeader = "turn,planets,built,pop,col,l,ind,cap";
constexpr const char* kManifestHeader = "turn\tplanet\tkind\tvalue\tused";
constexpr const char* kDestinationHeader =
    "planet\tvariant\tgain\tfull_build_before\tfull_build_after";
constexpr const char* kNoRunMessage = "No planet of the game could be read and run";
constexpr int kDecimals = 2;

std::string TurnText(const std::optional<std::int32_t>& turn) {
  return turn ? std::to_string(*turn) : "none";
}

unsigned Workers() {
  return std::max(1u, std::thread::hardware_concurrency());
}

// The game as read, with the notes and planet errors for standard error.
struct ReadGameFolder {
  GameRead game;
  std::string shown;  // GAMEDIR as given, Windows-1251
  FormOutput out;     // its errors and status so far
};

ReadGameFolder ReadFolder(const FormFolder& folder, char decimalSeparator) {
  ReadGameFolder read;
  read.shown = Utf8ToCp1251(folder.shown).value_or(folder.dir);
  if (folder.dir.empty()) throw std::runtime_error(folder.error);  // UTF-8 already
  GameReadOptions options;
  options.folder.decimalSeparator = decimalSeparator;
  options.workers = Workers();
  read.game = ReadGame(folder.dir, options);
  for (const PlanetFolder& planet : read.game.folders) {
    if (!planet.note.empty()) read.out.errors.push_back(FieldText(planet.note));
  }
  return read;
}

void NoteError(FormOutput& out, const std::string& planet, const std::string& error) {
  if (error.empty()) return;
  out.errors.push_back(FieldText(planet + ": " + error));
  out.status = 1;
}

void NotePlanetErrors(ReadGameFolder& read) {
  for (const GamePlanet& planet : read.game.planets)
    NoteError(read.out, planet.folder, planet.error);
}

// The folder of a planet's chosen variant (its planet folder without one),
// below GAMEDIR as given.
std::string VariantFolderShown(const std::string& shown, const GamePlanet& planet) {
  const std::string base = !shown.empty() && shown.back() == '/' ? shown : shown + "/";
  return base + planet.folder + (planet.variant.empty() ? "" : "/" + planet.variant);
}

// The chosen variant's name; "-" for a planet folder that could not be read.
std::string VariantShown(const GamePlanet& planet) {
  return planet.variant.empty() ? "-" : planet.variant;
}

GameTurns RequireTurns(const std::vector<GamePlanet>& planets, std::optional<std::int32_t> until) {
  const std::optional<GameTurns> turns = GameTurnsOf(planets, until);
  if (!turns) throw TovraskError(kNoRunMessage);
  return *turns;
}

FormOutput GameForm(const PlanForm& form, ReadGameFolder read) {
  NotePlanetErrors(read);
  const std::vector<GamePlanet>& planets = read.game.planets;
  const GameOverview overview = GameOverviewOf(planets, form.until);
  FormOutput& out = read.out;
  out.lines.push_back(kGameHeader);
  for (std::size_t k = 0; k < planets.size(); ++k) {
    const GamePlanet& planet = planets[k];
    const PlanetOutcome& row = overview.planets[k];
    std::string line = FieldText(planet.folder) + "\t" +
                       (planet.name.empty() ? "-" : FieldText(planet.name)) + "\t" +
                       VariantShown(planet) + "\t";
    if (row.error.empty()) {
      line += std::to_string(*row.start) + "\t" + TurnText(row.fullBuildTurn) + "\t" +
              (row.stop.empty() ? "none" : row.stop) + "\t" + FixedText(row.production, kDecimals);
    } else {
      line += "-\t-\terror: " + FieldText(row.error) + "\t-";
    }
    out.lines.push_back(line + "\t" + FieldText(VariantFolderShown(read.shown, planet)));
  }
  const std::string start = overview.turns ? std::to_string(overview.turns->start) : "-";
  out.lines.push_back("total\t-\t-\t" + start + "\t" + TurnText(overview.latestFullBuild) +
                      "\t-\t" + FixedText(overview.production, kDecimals) + "\t" +
                      FieldText(read.shown));
  return std::move(out);
}

FormOutput GameCsvForm(const PlanForm& form, ReadGameFolder read) {
  NotePlanetErrors(read);
  FormOutput& out = read.out;
  out.data = std::string(kGameCsvHeader) + "\r\n";
  const std::optional<GameTurns> turns = GameTurnsOf(read.game.planets, form.until);
  if (!turns) return std::move(out);
  for (const GameTurnSums& row : TurnSumsOf(read.game.planets, *turns)) {
    out.data += std::to_string(row.turn) + "," + std::to_string(row.planets) + "," +
                std::to_string(row.built) + "," + ExactNumber(row.pop) + "," +
                ExactNumber(row.col) + "," + ExactNumber(row.l) + "," + ExactNumber(row.ind) + "," +
                ExactNumber(row.cap) + "\r\n";
  }
  return std::move(out);
}

FormOutput ManifestForm(ReadGameFolder read) {
  const ShippingList list = ShippingListOf(read.game.planets);
  FormOutput& out = read.out;
  for (std::size_t k = 0; k < list.errors.size(); ++k) {
    NoteError(out, read.game.planets[k].folder, list.errors[k]);
  }
  out.lines.push_back(kManifestHeader);
  for (const ShippingOrder& order : list.orders) {
    out.lines.push_back(std::to_string(order.turn) + "\t" + FieldText(order.planet) + "\t" +
                        CargoKindName(order.kind) + "\t" + ExactNumber(order.value) + "\t" +
                        (order.used ? "1" : "0"));
  }
  return std::move(out);
}

// T in S+1..N, or the usage error that says why not.
void RequireArrivalTurn(std::int32_t turn, const GameTurns& turns) {
  if (turn <= turns.start || turn > turns.until) {
    throw UsageError(ArrivalOutsideGameMessage(turn, turns.start, turns.until));
  }
}

FormOutput DestinationForm(const PlanForm& form, ReadGameFolder read) {
  NotePlanetErrors(read);
  const std::vector<GamePlanet>& planets = read.game.planets;
  const GameTurns turns = RequireTurns(planets, form.until);
  RequireArrivalTurn(form.turn, turns);
  const CargoDelivery delivery{form.cargo, form.value, form.turn};
  FormOutput& out = read.out;
  out.lines.push_back(kDestinationHeader);
  for (const Destination& row : RankDestinations(planets, turns, delivery, Workers())) {
    const GamePlanet& planet = planets[row.planet];
    std::string line = FieldText(planet.folder) + "\t" + VariantShown(planet) + "\t";
    if (row.error.empty()) {
      line += FixedText(row.gain, kDecimals) + "\t" + TurnText(row.fullBuildBefore) + "\t" +
              TurnText(row.fullBuildAfter);
    } else {
      line += "error: " + FieldText(row.error) + "\t-\t-";
      if (planet.error.empty()) NoteError(out, planet.folder, row.error);
    }
    out.lines.push_back(line);
  }
  return std::move(out);
}

// A decimal amount of --value or --step, or the usage error that says why not.
CargoAmount AmountArgument(const std::string& option, const std::string& text) {
  const std::optional<CargoAmount> amount = ParseCargoAmount(text);
  if (!amount) {
    throw UsageError(Quoted(option) +
                     " of '--allocate' needs a decimal number such as 40 or 2.5, not " +
                     Quoted(text));
  }
  return *amount;
}

FormOutput AllocateForm(const PlanForm& form, ReadGameFolder read) {
  const std::string stepText = form.step.value_or("1");
  if (stepText.starts_with('-')) throw UsageError(kStepNotPositiveMessage);
  const CargoAmount total = AmountArgument("--value", form.value);
  const CargoAmount step = AmountArgument("--step", stepText);
  const int decimals = std::max(total.decimals, step.decimals);
  CargoAmount scaledStep = step, scaledTotal = total;
  for (; scaledStep.decimals < decimals; ++scaledStep.decimals) scaledStep.units *= 10;
  for (; scaledTotal.decimals < decimals; ++scaledTotal.decimals) scaledTotal.units *= 10;
  if (scaledStep.units <= 0) throw UsageError(kStepNotPositiveMessage);
  if (scaledTotal.units % scaledStep.units != 0) {
    throw UsageError(NotMultipleOfStepMessage(form.value, stepText));
  }

  NotePlanetErrors(read);
  const std::vector<GamePlanet>& planets = read.game.planets;
  const GameTurns turns = RequireTurns(planets, form.until);
  RequireArrivalTurn(form.turn, turns);
  const SplitPlan plan = BestSplit(planets, turns, form.cargo, form.turn, total, step, Workers());
  FormOutput& out = read.out;
  for (std::size_t k = 0; k < plan.errors.size(); ++k) {
    if (planets[k].error.empty()) NoteError(out, planets[k].folder, plan.errors[k]);
  }
  for (const SplitShare& share : plan.shares) {
    out.lines.push_back(FieldText(planets[share.planet].folder) + "\t" + share.order);
  }
  out.lines.push_back("gain: " + FixedText(plan.gain, kDecimals));
  out.lines.push_back("production: " + FixedText(plan.production, kDecimals));
  return std::move(out);
}

FormOutput GameFormOf(const PlanForm& form, ReadGameFolder read) {
  switch (form.kind) {
    case FormKind::Game:
      return GameForm(form, std::move(read));
    case FormKind::GameCsv:
      return GameCsvForm(form, std::move(read));
    case FormKind::Manifest:
      return ManifestForm(std::move(read));
    case FormKind::Destination:
      return DestinationForm(form, std::move(read));
    default:
      return AllocateForm(form, std::move(read));
  }
}

}  // namespace

FormOutput RunGameForm(const PlanForm& form, const FormFolder& folder, char decimalSeparator) {
  try {
    return GameFormOf(form, ReadFolder(folder, decimalSeparator));
  } catch (const TovraskError& error) {
    FormOutput out;
    out.errors.push_back(error.what());
    out.status = 1;
    return out;
  }
}

}  // namespace tovrask::cli
