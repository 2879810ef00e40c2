// The whole game at once: every planet's chosen run side by side over the
// game's common turns, the game's production, the shipping list, where a
// cargo does the most, and the best split of a shipment.
//
// Data flow: the game folder's reader (storage/game_folder.h) gives one
// GamePlanet per planet folder, in the planets' order (planet_label.h): its chosen variant's
// inputs and its run as data (trajectory.h), the very run its table shows, or
// the error that stopped the reading or the run. Everything here reads those
// plain values and touches no disk, so a window can run it on a worker:
// GameTurnsOf fixes S and N, GameTurnSums and GameOverviewOf read the runs'
// rows (ForEachTurnSums hands the sums on turn by turn, for a caller that
// writes them as they come), ShippingList parses each schedule with the
// schedule's own parser, RankDestinations and BestSplit run each planet again
// with one order appended as its schedule's last line ("ON T KIND = V"), and
// BestJointSplit with one order per ship that reaches it (BestSplit is its
// case of one ship arriving everywhere in one turn).
// The checks of what a player asks are here alone, for the window and the
// command line: RequireArrivalInGame for T, ParseCargoAmount, ParseCargoStep
// and SplitStepsOf for a split's value and step, which need no planet. The
// long steps run on GameWorkers threads and report each planet done through
// `progress`. Sums are made in extended precision and rounded to double once.
// A planet with an error keeps it in its row; the others go on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/request.h"
#include "engine/schedule.h"
#include "engine/trajectory.h"

namespace tovrask {

// One planet of the game: its chosen variant, read and run.
struct GamePlanet {
  std::string folder;              // the planet folder's name: "#12", "Alpha_C"
  std::string name;                // the planet's name as loading the variant gives it
  std::string variant;             // the chosen variant folder's name: "Var2"
  std::optional<PlanInput> input;  // none when the variant could not be read
  std::optional<Trajectory> run;   // none when it could not be read or run
  std::string error;               // the message then; empty otherwise
};

// The game's turns S..N: S the latest start turn of the planets' runs, N the
// largest last turn of their runs unless the player gives it.
struct GameTurns {
  std::int32_t start = 0;  // S
  std::int32_t until = 0;  // N
};

// None when no planet has a run. Throws TovraskError when the given N lies
// before S.
std::optional<GameTurns> GameTurnsOf(const std::vector<GamePlanet>& planets,
                                     std::optional<std::int32_t> until);

// A cargo arrives in one of the turns S+1..N; throws TovraskError with the
// reason when `turn` is not one of them.
void RequireArrivalInGame(std::int32_t turn, const GameTurns& turns);

// A planet's row at turn t: its run's row t, the last row after the run's end.
// Requires t >= the run's start turn.
const TrajectoryRow& RowAt(const Trajectory& run, std::int32_t turn);

// The sum of the planet's L over the turns S+1..N, rounded once.
double PlanetProduction(const Trajectory& run, const GameTurns& turns);

// The full-build turn when it is N or earlier; none otherwise. Only the game's
// own counts by a turn take this; a planet's full-build turn is its run's own,
// whatever N is (Trajectory::fullBuildTurn).
std::optional<std::int32_t> FullBuildBy(const Trajectory& run, std::int32_t until);

// One turn of the game: the planets that have a run, how many of them are fully
// built by then, and the sums of their rows.
struct GameTurnSums {
  std::int32_t turn = 0;
  int planets = 0;
  int built = 0;
  double pop = 0, col = 0, l = 0, ind = 0, cap = 0;
};
// The sums of one turn t >= S.
GameTurnSums TurnSumsAt(const std::vector<GamePlanet>& planets, std::int32_t turn);
// The sums of every turn S..N.
std::vector<GameTurnSums> TurnSumsOf(const std::vector<GamePlanet>& planets,
                                     const GameTurns& turns);
// The same sums handed to `visit` turn by turn, S first, as each is made.
void ForEachTurnSums(const std::vector<GamePlanet>& planets, const GameTurns& turns,
                     const std::function<void(const GameTurnSums&)>& visit);

// A planet's line of the overview; every field but `error` is empty then.
struct PlanetOutcome {
  std::optional<std::int32_t> start;          // its run's start turn
  std::optional<std::int32_t> fullBuildTurn;  // its run's own, whatever N; none: never
  std::string stop;                           // as the summary up to N gives it; empty: goes on
  double production = 0;                      // S+1..N
  std::string error;
};

struct GameOverview {
  std::optional<GameTurns> turns;      // none when no planet has a run
  std::vector<PlanetOutcome> planets;  // in the planets' order
  double production = 0;               // the sum of the planets' production, rounded once
  // The latest full-build turn when every planet is fully built by N; none
  // otherwise (also when a planet is fully built only after N).
  std::optional<std::int32_t> latestFullBuild;
};
GameOverview GameOverviewOf(const std::vector<GamePlanet>& planets,
                            std::optional<std::int32_t> until);

// The game's production: the planets' productions summed in their order in
// extended precision, rounded once.
double GameProduction(const std::vector<double>& productions);

// One valid order of a chosen schedule, as the run reads it.
struct ShippingOrder {
  std::int32_t turn = 0;  // the turn it acts in
  std::string planet;     // the planet folder's name
  CargoKind kind = CargoKind::COL;
  double value = 0;
  bool used = false;     // whether the planet's run reads it: a turn it computes
  std::size_t line = 0;  // its place in the schedule, from 0
  std::string name;      // the planet's name as loading its variant gives it
};

// Every order of every planet whose schedule could be read, by turn, then
// the planets' order, then place. A schedule with a value beyond double puts
// "Floating point overflow" into its planet's `errors` entry instead.
struct ShippingList {
  std::vector<ShippingOrder> orders;
  std::vector<std::string> errors;  // per planet, in the planets' order; empty: none
};
ShippingList ShippingListOf(const std::vector<GamePlanet>& planets);

// Called once a planet is done: how many are done, of how many.
using GameProgress = std::function<void(std::size_t done, std::size_t total)>;

// Calls `progress` once per finished planet, from whichever thread finished it.
class ProgressCounter {
 public:
  ProgressCounter(const GameProgress& progress, std::size_t total)
      : progress_(progress), total_(total) {}
  void PlanetDone();

 private:
  const GameProgress& progress_;
  std::size_t total_;
  std::size_t done_ = 0;
  std::mutex mutex_;
};

// Where a cargo arrives best: "ON T KIND = V" appended to one planet's schedule.
struct CargoDelivery {
  CargoKind kind = CargoKind::COL;
  std::string valueText;  // V as the order writes it
  std::int32_t turn = 0;  // T, with S < T <= N
};

struct Destination {
  std::size_t planet = 0;  // its index among the planets
  double gain = 0;         // the game's production with the order, minus without
  // The run's own full-build turns without and with the order, whatever N; none: never.
  std::optional<std::int32_t> fullBuildBefore, fullBuildAfter;
  std::string error;  // the planet could not be read or run (with the order)
};

// One row per planet, best gain first, equal gains in the planets' order; the
// planets with an error last, in the planets' order. Throws TovraskError when
// T is not in S+1..N.
std::vector<Destination> RankDestinations(const std::vector<GamePlanet>& planets,
                                          const GameTurns& turns, const CargoDelivery& delivery,
                                          unsigned workers = 1, const GameProgress& progress = {});

// An amount of cargo in fixed decimals: units of 10^-decimals.
struct CargoAmount {
  std::int64_t units = 0;
  int decimals = 0;
};
// A plain decimal text "12", "12.5", "0.25" (no sign, no exponent, up to 15
// digits, up to 6 of them decimals); none for any other text.
std::optional<CargoAmount> ParseCargoAmount(const std::string& text);
// A split's step as typed: a plain decimal as ParseCargoAmount reads it. Throws
// TovraskError(kStepNotPositiveMessage) for one with a minus sign: a step below 0.
std::optional<CargoAmount> ParseCargoStep(const std::string& text);
// The amount with the fewest decimals that show it exactly: "12", "12.5".
std::string CargoAmountText(std::uint64_t units, int decimals);

// More steps than this are refused: each planet is run once per step.
inline constexpr std::int64_t kMaxSplitSteps = 10'000;

// The amounts of a split: 0, stepUnits, 2 stepUnits, ..., count stepUnits, in
// units of 10^-decimals. Every amount that the checks accept fits: at most
// kMaxSplitSteps steps of less than 10^15 units each.
struct SplitSteps {
  int decimals = 0;
  std::uint64_t stepUnits = 1;
  std::int64_t count = 0;
};

// The steps of a split of `total` in steps of `step`, which need no planet, so
// they are checked before the game is read. Throws TovraskError when the step
// is not positive, the total holds more than kMaxSplitSteps steps, or it is no
// multiple of the step, in this order.
SplitSteps SplitStepsOf(const CargoAmount& total, const CargoAmount& step);

struct SplitShare {
  std::size_t planet = 0;  // its index among the planets
  std::string valueText;   // v, with the fewest decimals that show it
  std::string order;       // "ON T KIND = v"
  std::size_t ship = 0;    // the ship it comes from, by its index; 0 for a single cargo
};

struct SplitPlan {
  std::vector<SplitShare> shares;   // the planets that receive cargo, in the planets' order
  double production = 0;            // the game's production up to N with the split
  double gain = 0;                  // minus the production without it
  std::vector<std::string> errors;  // per planet; a planet with an error receives nothing
};

// The split of `total` into multiples of `step` over the planets that makes the
// game's production up to N the largest, by dynamic programming over the
// planets on each planet's production with 0, step, 2 step, ..., total
// appended. Ties: the planets are served in the planets' order, and each takes
// the largest amount that still leaves the best production possible for the
// planets after it. Throws TovraskError as SplitStepsOf does, and when T is
// not in S+1..N.
SplitPlan BestSplit(const std::vector<GamePlanet>& planets, const GameTurns& turns, CargoKind kind,
                    std::int32_t turn, const CargoAmount& total, const CargoAmount& step,
                    unsigned workers = 1, const GameProgress& progress = {});

// A ship under way: one cargo of one kind, V in multiples of s, shared out
// among the planets it reaches, each reached in a turn of its own.
struct Ship {
  CargoKind kind = CargoKind::COL;
  CargoAmount value;       // V
  CargoAmount step{1, 0};  // s
  // T at each planet, by the planet's index (as many as the planets, S < T <=
  // N); none where the ship does not reach the planet, which gets nothing of it.
  std::vector<std::optional<std::int32_t>> arrival;
};

// More vectors of amounts than this are refused when two ships or more share
// out their cargoes: each planet is run once per vector that it can receive. A
// single ship keeps the limit of kMaxSplitSteps steps.
inline constexpr std::int64_t kMaxSplitVectors = 10'000;

// The steps of each ship, checked in the ships' order as BestSplit checks one
// cargo: every arrival turn (RequireArrivalInGame), then SplitStepsOf; then,
// for two ships or more, the product over the ships of (V/s + 1) against
// kMaxSplitVectors. Throws TovraskError at the first fault. Needs no planet's
// run, only the game's turns.
std::vector<SplitSteps> ShipStepsOf(const std::vector<Ship>& ships, const GameTurns& turns);

// The joint split of every ship's cargo that makes the game's production up to
// N the largest: each planet gets from each ship that reaches it a multiple of
// that ship's step (appended to its schedule as "ON T KIND = A", one line per
// reaching ship in the ships' order, 0 included), and each ship's amounts add
// up to its V (where a ship reaches no planet that can take cargo, it delivers
// nothing). A dynamic programme over the planets on the vector of what is left
// of each ship, fed each planet's production for every vector of amounts it
// can receive, each an exact run from the rows before its earliest arrival.
// Ties: the planets are served in the planets' order, and each takes the
// largest amounts, ship by ship in the ships' order, that still leave the best
// production possible for the planets after it. `shares` holds the amounts
// above 0, in the planets' order, then the ships'. Throws TovraskError as
// ShipStepsOf does (std::invalid_argument when a ship's `arrival` does not
// hold one entry per planet). One ship that reaches every planet in the same
// turn is BestSplit: the same split and the same figures.
SplitPlan BestJointSplit(const std::vector<GamePlanet>& planets, const GameTurns& turns,
                         const std::vector<Ship>& ships, unsigned workers = 1,
                         const GameProgress& progress = {});

// The threads for the game's long steps: every one of `cores` (0: every core
// of the machine) but the `kept` ones that other work of the process keeps
// busy (a window keeps one for its own thread), at least one.
unsigned GameWorkers(unsigned kept = 0, unsigned cores = 0);

// Runs work(0) .. work(count - 1) on up to `workers` threads (the caller's
// among them); `work` must not throw.
void ForEachIndex(std::size_t count, unsigned workers,
                  const std::function<void(std::size_t)>& work);

}  // namespace tovrask
