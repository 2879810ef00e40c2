// Goal seek: the cargo that builds the planet up by a turn, checked by running
// the order it found and the order 0.01 below it as the player would, and the
// arrival turn that builds it up earliest.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/goal_seek.h"
#include "engine/run.h"
#include "engine/summary.h"
#include "engine/trajectory.h"
#include "tests/common/error_of.h"
#include "tests/common/plan_inputs.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

// The full-build turn of the plan with `order` as the schedule's last line.
std::optional<std::int32_t> BuiltWith(PlanInput input, const std::string& order) {
  input.schedule.push_back(order);
  return RunTrajectory(input).fullBuildTurn;
}

// V works and V - 0.01 does not, each run from the order's text.
void ExpectTightAnswer(const PlanInput& input, const CargoSolution& answer, std::int32_t byTurn) {
  const std::optional<std::int32_t> built = BuiltWith(input, answer.order);
  ASSERT_TRUE(built.has_value()) << answer.order;
  EXPECT_LE(*built, byTurn) << answer.order;
  const std::int64_t hundredths = std::llround(answer.value * 100);
  EXPECT_EQ(FixedText(answer.value, 2), answer.valueText);
  if (hundredths == 0) return;
  const std::string below =
      CargoOrderLine(answer.turn, answer.kind, FixedText((hundredths - 1) / 100.0, 2));
  const std::optional<std::int32_t> builtBelow = BuiltWith(input, below);
  EXPECT_TRUE(!builtBelow || *builtBelow > byTurn) << below;
}

// Turn 1 of the first example leaves IND = 250 / 5.1 = 49.0196...; a CAP stock
// turns into industry as a whole, so IND reaches Pop = 1000 in that turn when
// 49.0196... + V > 1000: V = 950.99 (950.98 gives 999.9996...).
TEST(SolveCargoTest, HandWorkedCapForTheFirstTurn) {
  const PlanInput input = testing::FirstExample();
  const std::optional<CargoSolution> answer = SolveCargo(input, CargoKind::CAP, 1, 1);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->order, "ON 1 CAP = 950.99");
  EXPECT_EQ(answer->value, 950.99);
  EXPECT_EQ(answer->trajectory.fullBuildTurn, 1);
  ExpectTightAnswer(input, *answer, 1);

  // The text table of the plan with the order, as the window would show it.
  VectorLines schedule(input.schedule);
  schedule.Append(answer->order);
  const Lines table = RunCalculation(input.request, schedule, RunHooks{}).table;
  ASSERT_EQ(table.size(), 6u + 3 + 2 + 1 + 4);
  EXPECT_EQ(table.at(10), "   1 1000.00   10.00 1000.00 1000.00    0.01");
}

// A young colony: Pop 100 and IND 100 on a planet of 1000, built up in turn 30.
PlanInput YoungColony() {
  PlanInput input = testing::FirstExample();
  input.request.pop = "100";
  input.request.ind = "100";
  return input;
}

TEST(SolveCargoTest, FoundOrdersAreTight) {
  const struct {
    const char* name;
    PlanInput input;
    CargoKind kind;
    std::int32_t turn, by;
  } cases[] = {
      {"first example, CAP in turn 3 by 6", testing::FirstExample(), CargoKind::CAP, 3, 6},
      {"young colony, COL in turn 1 by 25", YoungColony(), CargoKind::COL, 1, 25},
      {"terraforming, CAP in turn 14 by 15", testing::TerraformingExample(), CargoKind::CAP, 14,
       15},
      {"never builds up, CAP in turn 10 by 200", testing::WorstCase(), CargoKind::CAP, 10, 200},
      {"never builds up, CAP in turn 100 by 300", testing::WorstCase(), CargoKind::CAP, 100, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CargoSolution> answer = SolveCargo(c.input, c.kind, c.turn, c.by);
    ASSERT_TRUE(answer.has_value());
    EXPECT_GT(answer->value, 0);
    ExpectTightAnswer(c.input, *answer, c.by);
  }
}

TEST(SolveCargoTest, PlanThatAlreadyWorksNeedsNothing) {
  const std::optional<CargoSolution> answer =
      SolveCargo(testing::FirstExample(), CargoKind::COL, 3, 11);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->order, "ON 3 COL = 0.00");
  EXPECT_EQ(answer->trajectory.fullBuildTurn, 11);
}

// With no population industry can never reach it, whatever CAP arrives.
TEST(SolveCargoTest, GoalThatCannotBeReached) {
  PlanInput input = testing::FirstExample();
  input.request.pop = "0";
  EXPECT_EQ(SolveCargo(input, CargoKind::CAP, 1, 300), std::nullopt);
}

TEST(SolveCargoTest, TurnsOutsideTheRunAreErrors) {
  const PlanInput input = testing::FirstExample();  // computes turns 1 to 11
  const struct {
    std::int32_t turn, by;
    const char* message;
  } cases[] = {
      {0, 5, "The arrival turn 0 is not a computed turn of the run (1 to 11)"},
      {12, 20, "The arrival turn 12 is not a computed turn of the run (1 to 11)"},
      {5, 4, "The turn 4 lies before the arrival turn 5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::ErrorOf([&] { SolveCargo(input, CargoKind::COL, c.turn, c.by); }),
              c.message);
  }
}

// 2000 CAP lifts IND to Pop at once: the planet is built up in the turn the
// cargo arrives, so the first turn is best. 100 COL can never land on the
// full first example: every arrival turn ties at turn 11, and the latest wins.
TEST(BestArrivalTurnTest, HandWorkedEarliestAndTie) {
  const PlanInput input = testing::FirstExample();
  const std::optional<CargoSolution> cap = BestArrivalTurn(input, CargoKind::CAP, "2000");
  ASSERT_TRUE(cap.has_value());
  EXPECT_EQ(cap->order, "ON 1 CAP = 2000");
  EXPECT_EQ(cap->trajectory.fullBuildTurn, 1);

  const std::optional<CargoSolution> col = BestArrivalTurn(input, CargoKind::COL, "100");
  ASSERT_TRUE(col.has_value());
  EXPECT_EQ(col->order, "ON 11 COL = 100");
  EXPECT_EQ(col->trajectory.fullBuildTurn, 11);
}

TEST(BestArrivalTurnTest, NoArrivalTurnEarlierNoneLaterAsEarly) {
  const PlanInput input = testing::WorstCase();
  const std::optional<CargoSolution> best = BestArrivalTurn(input, CargoKind::CAP, "3000");
  ASSERT_TRUE(best.has_value());
  const std::int32_t built = *best->trajectory.fullBuildTurn;
  for (std::int32_t turn = 1; turn <= 301; ++turn) {
    const std::optional<std::int32_t> other =
        BuiltWith(input, CargoOrderLine(turn, CargoKind::CAP, "3000"));
    if (!other) continue;
    EXPECT_GE(*other, built) << turn;
    if (turn > best->turn) {
      EXPECT_GT(*other, built) << turn;
    }
  }
}

TEST(BestArrivalTurnTest, UnreachableGoalAndFaultyValue) {
  PlanInput input = testing::FirstExample();
  input.request.pop = "0";
  EXPECT_EQ(BestArrivalTurn(input, CargoKind::CAP, "100"), std::nullopt);
  EXPECT_THROW(BestArrivalTurn(testing::FirstExample(), CargoKind::COL, "1,5"), TovraskError);
}

// The value is read as the schedule reads an order's value, lower-case
// exponent and all; and a turn whose run overflows with the cargo is no answer,
// so the search goes on with the other turns rather than failing.
TEST(BestArrivalTurnTest, ValueReadAsTheScheduleReadsItAndOverflowingTurnsPassedOver) {
  const PlanInput input = testing::FirstExample();
  const std::optional<CargoSolution> cap = BestArrivalTurn(input, CargoKind::CAP, "2e3");
  ASSERT_TRUE(cap.has_value());
  EXPECT_EQ(cap->order, "ON 1 CAP = 2e3");
  EXPECT_EQ(cap->value, 2000);
  EXPECT_EQ(cap->trajectory.fullBuildTurn, 1);
  EXPECT_EQ(ReadCargoValue("1.5e5"), 150000);
  EXPECT_EQ(ReadCargoValue("1e"), std::nullopt);

  EXPECT_THROW(BuiltWith(input, "ON 1 COL = 1E308"), TovraskError);
  // Landing in turn 11, the turn the planet is built up, it is never grown.
  const std::optional<CargoSolution> col = BestArrivalTurn(input, CargoKind::COL, "1E308");
  ASSERT_TRUE(col.has_value());
  EXPECT_EQ(col->order, "ON 11 COL = 1E308");
  EXPECT_EQ(col->trajectory.fullBuildTurn, 11);
}

}  // namespace
}  // namespace tovrask
