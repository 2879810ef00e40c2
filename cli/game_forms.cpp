// The game's forms of tovrask-calc over the game folder's reader and the game as data.
#include "cli/game_forms.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "cli/form_workers.h"
#include "cli/import_form.h"
#include "cli/plan_options.h"
#include "engine/export.h"
#include "engine/game.h"
#include "engine/game_tables.h"
#include "engine/ship_table.h"
#include "engine/summary.h"
#include "storage/game_folder.h"
#include "text/cp1251.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask::cli {
namespace {

// Tab-separated titles that FieldsOf turns into the first output line. The rows pushed after them
// must hold as many fields in the same order: GameForm puts down three fields, then four from
// either branch, then the folder, which makes these eight.
constexpr const char* kGameHeader =
    "planet\tname\tvariant\tstart\tfull_build_turn\tstop\tproduction\tfolder";
constexpr const char* kGameCsvHeader = "turn,planets,built,pop,col,l,ind,cap";
constexpr const char* kManifestHeader = "turn\tplanet\tkind\tvalue\tused";
constexpr const char* kDestinationHeader =
    "planet\tvariant\tgain\tfull_build_before\tfull_build_after";
constexpr const char* kNoRunMessage = "No planet of the game could be read and run";
constexpr int kDecimals = 2;
// --game-csv hands its rows on in pieces of about this many bytes.
constexpr std::size_t kCsvPiece = 64 * 1024;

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
  options.workers = FormWorkers();
  read.game = ReadGame(folder.dir, options);
  for (const PlanetFolder& planet : read.game.folders) {
    if (!planet.note.empty()) read.out.errors.push_back(FieldText(planet.note));
  }
  return read;
}

// An empty error does nothing, so callers can pass each planet's error unchecked. A real one sets
// status 1 but stops nothing: the form still gives the lines of the other planets.
void NoteError(FormOutput& out, const std::string& planet, const std::string& error) {
  if (error.empty()) return;
  out.errors.push_back(FieldText(planet + ": " + error));
  out.status = 1;
}

void NotePlanetErrors(ReadGameFolder& read) {
  for (const GamePlanet& planet : read.game.planets)
    NoteError(read.out, planet.folder, planet.error);
}

// The core's refusal of what the command line asked, as wrong usage.
template <typename Check>
auto AsUsage(Check check) {
  // Returns whatever the check returns, so it can wrap a parser as well as a plain test. The text
  // is converted here because a UsageError leaves RunGameForm in UTF-8, unlike the messages kept
  // in the output.
  try {
    return check();
  } catch (const TovraskError& error) {
    throw UsageError(Cp1251ToUtf8(error.what()));
  }
}

// The folder of a planet's chosen variant (its planet folder without one),
// below GAMEDIR as given.
std::string VariantFolderShown(const std::string& shown, const GamePlanet& planet) {
  // Adds a slash only where one is needed: "games/!A" and "games/!A/" both give
  // "games/!A/Planet/1" for variant 1 of Planet.
  const std::string base = !shown.empty() && shown.back() == '/' ? shown : shown + "/";
  return base + planet.folder + (planet.variant.empty() ? "" : "/" + planet.variant);
}

// The chosen variant's name; "-" for a planet folder that could not be read.
std::string VariantShown(const GamePlanet& planet) {
  return planet.variant.empty() ? "-" : planet.variant;
}

// For the forms that cannot answer without at least one planet that ran. The TovraskError becomes
// a status 1 message in RunGameForm; GameForm and GameCsvForm accept missing turns instead and
// print what they can.
GameTurns RequireTurns(const std::vector<GamePlanet>& planets, std::optional<std::int32_t> until) {
  const std::optional<GameTurns> turns = GameTurnsOf(planets, until);
  if (!turns) throw TovraskError(kNoRunMessage);
  return *turns;
}

// The game's turns with T one of S+1..N, or the usage error that says why not.
GameTurns RequireArrival(const PlanForm& form, const std::vector<GamePlanet>& planets) {
  // Stays outside AsUsage on purpose: a game without a run is a failure of the data with status 1,
  // while a turn outside the game is wrong usage.
  const GameTurns turns = RequireTurns(planets, form.until);
  AsUsage([&] { RequireArrivalInGame(form.turn, turns); });
  return turns;
}

FormOutput GameForm(const PlanForm& form, ReadGameFolder read) {
  NotePlanetErrors(read);
  const std::vector<GamePlanet>& planets = read.game.planets;
  const GameOverview overview = GameOverviewOf(planets, form.until);
  FormOutput& out = read.out;
  out.lines.push_back(FieldsOf(kGameHeader));
  for (std::size_t k = 0; k < planets.size(); ++k) {
    const GamePlanet& planet = planets[k];
    // The overview's rows run parallel to the planets, so index k must mean the same planet in
    // both.
    const PlanetOutcome& row = overview.planets[k];
    OutputLine line{FieldText(planet.folder), planet.name.empty() ? "-" : FieldText(planet.name),
                    VariantShown(planet)};
    // The start is dereferenced only in this branch; a row with an error shows "-" instead.
    if (row.error.empty()) {
      line.insert(line.end(),
                  {std::to_string(*row.start), TurnText(row.fullBuildTurn),
                   row.stop.empty() ? "none" : row.stop, FixedText(row.production, kDecimals)});
    } else {
      // The error text takes the stop column and the other three get "-", so the row keeps its
      // eight fields.
      line.insert(line.end(), {"-", "-", "error: " + FieldText(row.error), "-"});
    }
    line.push_back(FieldText(VariantFolderShown(read.shown, planet)));
    out.lines.push_back(std::move(line));
  }
  const std::string start = overview.turns ? std::to_string(overview.turns->start) : "-";
  out.lines.push_back({"total", "-", "-", start, TurnText(overview.latestFullBuild), "-",
                       FixedText(overview.production, kDecimals), FieldText(read.shown)});
  // `out` is a reference into the parameter, so a plain return would copy the lines; the move
  // hands them over.
  return std::move(out);
}

// The sums go through ExactNumber, not the two-decimal FixedText of the other forms, and the
// fields must follow the order of kGameCsvHeader.
std::string CsvRow(const GameTurnSums& row) {
  return std::to_string(row.turn) + "," + std::to_string(row.planets) + "," +
         std::to_string(row.built) + "," + ExactNumber(row.pop) + "," + ExactNumber(row.col) + "," +
         ExactNumber(row.l) + "," + ExactNumber(row.ind) + "," + ExactNumber(row.cap) + "\r\n";
}

// The rows go to `write` as they are made: up to the last turn there is, they
// would not fit in memory.
FormOutput GameCsvForm(const PlanForm& form, ReadGameFolder read, const DataWriter& write) {
  NotePlanetErrors(read);
  const std::optional<GameTurns> turns = GameTurnsOf(read.game.planets, form.until);
  // The header opens the first piece, so a game in which no planet ran still gives a CSV with its
  // title line.
  std::string piece = std::string(kGameCsvHeader) + "\r\n";
  if (turns) {
    ForEachTurnSums(read.game.planets, *turns, [&](const GameTurnSums& row) {
      piece += CsvRow(row);
      // The size is tested after the row is added, so rows are never split between pieces: 65,500
      // bytes plus a row of 80 make 65,580, which passes 65,536 and is written whole.
      if (piece.size() < kCsvPiece) return;
      write(piece);
      piece.clear();
    });
  }
  // Hands on the rows left below the limit, or the header alone when there were no turns.
  write(piece);
  return std::move(read.out);
}

FormOutput ManifestForm(ReadGameFolder read) {
  const ShippingList list = ShippingListOf(read.game.planets);
  FormOutput& out = read.out;
  // The list's errors run parallel to the planets and are noted here in place of NotePlanetErrors.
  for (std::size_t k = 0; k < list.errors.size(); ++k) {
    NoteError(out, read.game.planets[k].folder, list.errors[k]);
  }
  out.lines.push_back(FieldsOf(kManifestHeader));
  for (const ShippingOrder& order : list.orders) {
    out.lines.push_back({std::to_string(order.turn), FieldText(order.planet),
                         CargoKindName(order.kind), ExactNumber(order.value),
                         order.used ? "1" : "0"});
  }
  return std::move(out);
}

FormOutput DestinationForm(const PlanForm& form, ReadGameFolder read) {
  NotePlanetErrors(read);
  const std::vector<GamePlanet>& planets = read.game.planets;
  const GameTurns turns = RequireArrival(form, planets);
  const CargoDelivery delivery{form.cargo, form.value, form.turn};
  FormOutput& out = read.out;
  out.lines.push_back(FieldsOf(kDestinationHeader));
  for (const Destination& row : RankDestinations(planets, turns, delivery, FormWorkers())) {
    const GamePlanet& planet = planets[row.planet];
    OutputLine line{FieldText(planet.folder), VariantShown(planet)};
    if (row.error.empty()) {
      line.insert(line.end(), {FixedText(row.gain, kDecimals), TurnText(row.fullBuildBefore),
                               TurnText(row.fullBuildAfter)});
    } else {
      line.insert(line.end(), {"error: " + FieldText(row.error), "-", "-"});
      if (planet.error.empty()) NoteError(out, planet.folder, row.error);
    }
    out.lines.push_back(std::move(line));
  }
  return std::move(out);
}

// A decimal amount of --value or --step, or the usage error that says why not.
CargoAmount AmountArgument(const std::string& option, const std::string& text,
                           const std::optional<CargoAmount>& amount) {
  if (!amount) {
    throw UsageError(Quoted(option) +
                     " of '--allocate' needs a decimal number such as 40 or 2.5, not " +
                     Quoted(text));
  }
  return *amount;
}

// The value and the step of --allocate, which the core checks before the game is read.
struct AllocateAmounts {
  CargoAmount total, step;
};

// The two amounts are parsed first, then checked as a pair. Text that is no number ends in
// AmountArgument's message, and a refusal by the core is turned into wrong usage by AsUsage.
AllocateAmounts RequireAmounts(const PlanForm& form) {
  const std::string stepText = form.step.value_or("1");
  const AllocateAmounts amounts{
      AmountArgument("--value", form.value, ParseCargoAmount(form.value)),
      AmountArgument("--step", stepText, AsUsage([&] { return ParseCargoStep(stepText); }))};
  // The result is dropped: the call is made only for the error it throws when the value and the
  // step do not go together.
  AsUsage([&] { return SplitStepsOf(amounts.total, amounts.step); });
  return amounts;
}

// A split's lines: one per order, "PLANET<tab>ON T KIND = A", then its gain
// and the game's production with it; a planet that could be run before but
// not with its share is noted.
void AddSplit(const SplitPlan& plan, const std::vector<GamePlanet>& planets, FormOutput& out) {
  for (std::size_t k = 0; k < plan.errors.size(); ++k) {
    if (planets[k].error.empty()) NoteError(out, planets[k].folder, plan.errors[k]);
  }
  for (const SplitShare& share : plan.shares) {
    out.lines.push_back({FieldText(planets[share.planet].folder), share.order});
  }
  out.lines.push_back({"gain: " + FixedText(plan.gain, kDecimals)});
  out.lines.push_back({"production: " + FixedText(plan.production, kDecimals)});
}

FormOutput AllocateForm(const PlanForm& form, const AllocateAmounts& amounts, ReadGameFolder read) {
  NotePlanetErrors(read);
  const std::vector<GamePlanet>& planets = read.game.planets;
  const GameTurns turns = RequireArrival(form, planets);
  const SplitPlan plan =
      BestSplit(planets, turns, form.cargo, form.turn, amounts.total, amounts.step, FormWorkers());
  FormOutput& out = read.out;
  AddSplit(plan, planets, out);
  return std::move(out);
}

// The joint split of the table's ships: every fault of the table, against the
// game too, is found before the first planet is run again.
FormOutput ShipsForm(const PlanForm& form, const ShipTable& table, ReadGameFolder read) {
  NotePlanetErrors(read);
  const std::vector<GamePlanet>& planets = read.game.planets;
  const GameTurns turns = RequireTurns(planets, form.until);
  const std::vector<Ship> ships = ShipsOfGame(table, planets, turns);
  const SplitPlan plan = BestJointSplit(planets, turns, ships, FormWorkers());
  AddSplit(plan, planets, read.out);
  return std::move(read.out);
}

FormOutput GameFormOf(const PlanForm& form, const FormFolder& folder, char decimalSeparator,
                      const DataWriter& write) {
  switch (form.kind) {
    case FormKind::Game:
      return GameForm(form, ReadFolder(folder, decimalSeparator));
    case FormKind::GameCsv:
      return GameCsvForm(form, ReadFolder(folder, decimalSeparator), write);
    case FormKind::Manifest:
      return ManifestForm(ReadFolder(folder, decimalSeparator));
    case FormKind::Destination:
      return DestinationForm(form, ReadFolder(folder, decimalSeparator));
    case FormKind::Ships: {
      const ShipTable table = ReadShipTable(ReadImportFile(form.file));  // before the folder
      return ShipsForm(form, table, ReadFolder(folder, decimalSeparator));
    }
    default: {
      const AllocateAmounts amounts = RequireAmounts(form);  // before any folder is read
      return AllocateForm(form, amounts, ReadFolder(folder, decimalSeparator));
    }
  }
}

}  // namespace

FormOutput RunGameForm(const PlanForm& form, const FormFolder& folder, char decimalSeparator,
                       const DataWriter& write) {
  try {
    return GameFormOf(form, folder, decimalSeparator, write);
  } catch (const TovraskError& error) {
    // Starts from a fresh output, so notes and lines gathered before the error are dropped and its
    // message stands alone. Pieces that --game-csv already gave to `write` stay written.
    FormOutput out;
    out.errors.push_back(error.what());
    out.status = 1;
    return out;
  }
}

}  // namespace tovrask::cli
