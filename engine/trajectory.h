// The calculation run as data: one row per turn, as the table shows them.
//
// Data flow: a TrajectoryBuilder owns the planet of one run and computes its
// turns with the game's rules (planet.h) and the deliveries that a
// DeliverySource yields for each turn's number. The text run (RunCalculation,
// run.h) drives it turn by turn over a schedule LineList (the window's live
// memo, or a copy of the saved variant's lines), and formats each table row
// from the row it appends;
// the data run (RunTrajectory) drives it with a CompiledSchedule and builds no
// text and touches no disk. The summary (summary.h), the goal seek
// (goal_seek.h) and the export (export.h) read the finished Trajectory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/planet.h"
#include "engine/request.h"
#include "engine/schedule.h"

namespace tovrask {

// Why a run stopped (or terraforming switched itself off, when the run went on).
inline constexpr const char* kStopFullBuild = "The End.  CAP=POP";
inline constexpr const char* kStopTurnLimit = "OutOfRange. Turns>300";
inline constexpr const char* kStopResUsedUp = "Res<0";
// No turn comes after the largest turn number: a run ends there.
inline constexpr const char* kStopLastTurn = "OutOfRange. Turn>2147483647";
inline constexpr std::int32_t kLastTurn = 2147483647;
// "Size>" and the limit with 2 decimals: terraforming passed MaxSizePlanet.
std::string SizeLimitReason(double maxSize);

// More computed turns than this end a run: a table has at most 302 rows.
inline constexpr std::int32_t kTurnLimit = 300;

struct TrajectoryRow {
  std::int32_t turn = 0;  // T0 for the starting row, then T0 + 1, T0 + 2, ...
  PlanetState state;      // the stored state after the turn (the starting row: as entered, with L)
  // Whether terraforming acted in this turn (the flag as the turn began); in
  // the starting row, the flag as the run starts.
  bool terraforming = false;
};

struct Trajectory {
  std::vector<TrajectoryRow> rows;  // the starting row, then one per computed turn
  std::string stop;                 // kStopFullBuild, kStopTurnLimit or kStopLastTurn
  // The turn in which terraforming switched itself off, and why ("Size>2500.00"
  // or "Res<0"; the second when both limits applied); none and empty when it never did.
  std::optional<std::int32_t> terraformingEndTurn;
  std::string terraformingEnd;
  // The turn whose full-build test succeeded; none when none did. (In the
  // 301st computed turn the turn limit names the stop even then.)
  std::optional<std::int32_t> fullBuildTurn;

  std::int32_t StartTurn() const { return rows.front().turn; }
  std::int32_t ComputedTurns() const { return static_cast<std::int32_t>(rows.size()) - 1; }
};

// The start of a run, converted from the request's texts.
struct RunStart {
  PlanetState state;  // L not yet computed
  bool terraforming = false;
  std::int32_t startTurn = 0;
  double maxSizePlanet = kDefaultMaxSizePlanet;
};

// The six number fields in the order the window converts them (the first
// faulty one throws TovraskError with its message), the option, the start turn.
RunStart ReadRunStart(const CalcRequest& request);

// The deliveries of one turn, asked once per computed turn with its number.
class DeliverySource {
 public:
  virtual ~DeliverySource() = default;
  virtual DeliverySums Deliveries(std::int32_t turn) = 0;
};

// The deliveries of a compiled schedule, for a run whose lines nobody edits.
class CompiledDeliveries : public DeliverySource {
 public:
  explicit CompiledDeliveries(const CompiledSchedule& schedule) : schedule_(schedule) {}
  DeliverySums Deliveries(std::int32_t turn) override { return schedule_.Sums(turn); }

 private:
  const CompiledSchedule& schedule_;
};

// The turn loop of every run. Throws TovraskError("Floating point overflow")
// when a quantity leaves the double range; the rows so far stay. A run that
// reaches turn kLastTurn ends there (kStopLastTurn): no turn number wraps.
// Ended() tells whether the run is over, also before the first Step: a run
// that starts in turn kLastTurn computes no turn.
class TrajectoryBuilder {
 public:
  // Computes the starting L and appends the starting row.
  explicit TrajectoryBuilder(const RunStart& start);

  // Computes the next turn and appends its row; false when the run ends with
  // it. Requires !Ended().
  bool Step(DeliverySource& deliveries);
  bool Ended() const { return ended_; }

  const TrajectoryRow& LastRow() const { return trajectory_.rows.back(); }
  const Trajectory& trajectory() const { return trajectory_; }
  Trajectory Take() { return std::move(trajectory_); }

 private:
  bool EndOfTurn(std::int32_t turn);
  void End(const char* reason);

  Trajectory trajectory_;
  PlanetState state_;
  bool terraforming_ = false;
  double maxSizePlanet_ = kDefaultMaxSizePlanet;
  bool ended_ = false;
};

// The whole run as data, from the request and the schedule's lines: no text,
// no window, no disk. Throws as the window's run does: a faulty number field
// before anything, "Floating point overflow" for a schedule value or a
// quantity beyond double.
Trajectory RunTrajectory(const PlanInput& input);
Trajectory RunTrajectory(const RunStart& start, const CompiledSchedule& schedule);

// The turn number `computed` turns after `startTurn`, in 32-bit two's
// complement as the spin edit's integer runs on (a run never passes
// kLastTurn, so none of its turns wraps).
std::int32_t TurnAfter(std::int32_t startTurn, std::int32_t computed);

}  // namespace tovrask
