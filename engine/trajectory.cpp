// The turn loop of every run, and the run as data over a compiled schedule.
#include "engine/trajectory.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/numbers.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

constexpr int kDecimals = 2;

// A quantity past the double range (or NaN) stops the run the way the game's
// calculator stops on a floating point overflow, before it reaches the table.
void RequireFinite(const PlanetState& state) {
  if (!IsFinite(state)) throw TovraskError(kFloatOverflowMessage);
}

bool FullyBuilt(const PlanetState& state) {
  return state.Pop == state.Size && state.IND == state.Pop;
}

// The reason terraforming ends this turn, empty when it goes on. The resources
// test comes second, so it names the reason when both limits apply.
std::string TerraformLimitReason(const PlanetState& state, double maxSize) {
  std::string reason;
  if (state.Size > maxSize) reason = SizeLimitReason(maxSize);
  if (!(state.Res > 0)) reason = kStopResUsedUp;
  return reason;
}

}  // namespace

std::string SizeLimitReason(double maxSize) {
  return "Size>" + FixedText(maxSize, kDecimals);
}

std::int32_t TurnAfter(std::int32_t startTurn, std::int32_t computed) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(startTurn) +
                                   static_cast<std::uint32_t>(computed));
}

RunStart ReadRunStart(const CalcRequest& request) {
  const char separator = request.decimalSeparator;
  RunStart start;
  start.state.Size = FieldToDouble(request.size, separator);
  start.state.Res = FieldToDouble(request.res, separator);
  start.state.Pop = FieldToDouble(request.pop, separator);
  start.state.COL = FieldToDouble(request.col, separator);
  start.state.IND = FieldToDouble(request.ind, separator);
  start.state.CAP = FieldToDouble(request.cap, separator);
  start.terraforming = request.terraforming;
  start.startTurn = ParseTurnNumber(request.turn).value_or(0);
  start.maxSizePlanet = request.maxSizePlanet;
  return start;
}

TrajectoryBuilder::TrajectoryBuilder(const RunStart& start)
    : state_(start.state), terraforming_(start.terraforming), maxSizePlanet_(start.maxSizePlanet) {
  trajectory_.rows.reserve(kTurnLimit + 2);
  state_.L = Production(state_);
  trajectory_.rows.push_back({start.startTurn, state_, terraforming_});
  if (start.startTurn == kLastTurn) End(kStopLastTurn);
}

void TrajectoryBuilder::End(const char* reason) {
  ended_ = true;
  trajectory_.stop = reason;
}

bool TrajectoryBuilder::Step(DeliverySource& deliveries) {
  const std::int32_t turn = TurnAfter(trajectory_.StartTurn(), trajectory_.ComputedTurns() + 1);
  const bool terraformed = terraforming_;
  GrowPlanet(state_, terraforming_);
  RequireFinite(state_);
  const DeliverySums sums = deliveries.Deliveries(turn);
  LandCargo(state_, sums.dCOL, sums.dCAP);
  RequireFinite(state_);
  ended_ = !EndOfTurn(turn);
  if (!ended_ && turn == kLastTurn) End(kStopLastTurn);
  if (trajectory_.ComputedTurns() + 1 > kTurnLimit) End(kStopTurnLimit);  // replaces any other
  trajectory_.rows.push_back({turn, state_, terraformed});
  return !ended_;
}

// The terraforming limits while terraforming is on, else the full-build test.
bool TrajectoryBuilder::EndOfTurn(std::int32_t turn) {
  if (terraforming_) {
    const std::string reason = TerraformLimitReason(state_, maxSizePlanet_);
    ApplyTerraformLimits(state_, terraforming_, maxSizePlanet_);
    if (!reason.empty()) {
      trajectory_.terraformingEnd = reason;
      trajectory_.terraformingEndTurn = turn;
    }
    return true;
  }
  if (!FullyBuilt(state_)) return true;
  trajectory_.stop = kStopFullBuild;
  trajectory_.fullBuildTurn = turn;
  return false;
}

Trajectory RunTrajectory(const RunStart& start, const CompiledSchedule& schedule) {
  TrajectoryBuilder builder(start);
  CompiledDeliveries deliveries(schedule);
  while (!builder.Ended()) builder.Step(deliveries);
  return builder.Take();
}

Trajectory RunTrajectory(const PlanInput& input) {
  const RunStart start = ReadRunStart(input.request);
  return RunTrajectory(start, CompiledSchedule(input.schedule));
}

}  // namespace tovrask
