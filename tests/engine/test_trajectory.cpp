// The run as data: the same rows as the text table, the stop and terraforming
// facts it records, and the compiled schedule against the scan of the memo.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/run.h"
#include "engine/schedule.h"
#include "engine/trajectory.h"
#include "tests/common/error_of.h"
#include "tests/common/plan_inputs.h"
#include "text/errors.h"
#include "text/lines.h"

namespace tovrask {
namespace {

bool SameBits(const PlanetState& a, const PlanetState& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct TextRun {
  RunResult outcome;
  Lines rows;  // the table's rows, between the column header and the separator
  Lines schedule;
};

TextRun RunAsText(const PlanInput& input, bool wide) {
  VectorLines schedule(input.schedule);
  RunHooks hooks;
  hooks.wideLayout = [wide] { return wide; };
  TextRun run;
  run.outcome = RunCalculation(input.request, schedule, hooks);
  const Lines& table = run.outcome.table;
  const std::size_t first = (input.request.terraforming ? 7 : 6) + 3;
  run.rows.assign(table.begin() + first, table.end() - 5);
  run.schedule = run.outcome.schedule;
  return run;
}

// The first example (built up 11 turns after its start) from `turn` on.
PlanInput NearTheLastTurn(const std::string& turn, const std::string& pop) {
  PlanInput input = testing::FirstExample();
  input.request.turn = turn;
  input.request.pop = pop;
  return input;
}

// Every plan gives the same rows as data as the text table shows, bit for bit,
// and the text run hands back the very trajectory the data run makes.
TEST(TrajectoryTest, DataRunMatchesTheTextTableRowForRow) {
  const struct {
    const char* name;
    PlanInput input;
  } cases[] = {
      {"first example", testing::FirstExample()},
      {"terraforming", testing::TerraformingExample()},
      {"never builds up", testing::WorstCase()},
      {"ends in the last turn there is", NearTheLastTurn("2147483640", "1000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Trajectory data = RunTrajectory(c.input);
    const TextRun text = RunAsText(c.input, true);
    ASSERT_EQ(data.rows.size(), text.rows.size());
    ASSERT_EQ(text.outcome.trajectory.rows.size(), data.rows.size());
    for (std::size_t k = 0; k < data.rows.size(); ++k) {
      const TrajectoryRow& row = data.rows[k];
      EXPECT_EQ(FormatRow(row.turn, row.state, true), text.rows[k]) << k;
      EXPECT_TRUE(SameBits(row.state, text.outcome.trajectory.rows[k].state)) << k;
      EXPECT_EQ(row.terraforming, text.outcome.trajectory.rows[k].terraforming) << k;
    }
    EXPECT_EQ(data.stop, text.outcome.stopReason);
    EXPECT_EQ(data.terraformingEnd, text.outcome.terraformEnd);
    EXPECT_EQ(data.ComputedTurns(), text.outcome.computedTurns);
    EXPECT_EQ(CompiledSchedule(c.input.schedule).MarkedLines(), text.schedule);
  }
}

TEST(TrajectoryTest, FirstExampleStopsOnTheFullBuildTest) {
  const Trajectory run = RunTrajectory(testing::FirstExample());
  ASSERT_EQ(run.rows.size(), 12u);
  EXPECT_EQ(run.stop, "The End.  CAP=POP");
  EXPECT_EQ(run.fullBuildTurn, 11);
  EXPECT_EQ(run.terraformingEndTurn, std::nullopt);
  EXPECT_EQ(run.terraformingEnd, "");
  // The starting row: the values as entered and their L.
  EXPECT_EQ(run.rows[0].turn, 0);
  EXPECT_EQ(run.rows[0].state.Pop, 1000);
  EXPECT_EQ(run.rows[0].state.L, 250);
  // Turn 1: IND = 250 / 5.1, L = 250 + 0.75 * IND.
  EXPECT_EQ(run.rows[1].state.COL, 10);
  EXPECT_DOUBLE_EQ(run.rows[1].state.IND, 250 / 5.1);
  EXPECT_DOUBLE_EQ(run.rows[1].state.L, 250 + 0.75 * (250 / 5.1));
  for (const TrajectoryRow& row : run.rows) EXPECT_FALSE(row.terraforming);
}

// Terraforming acts in turns 1 to 13; the size passes 2500 in turn 13; the
// planet builds up in ordinary mode in turn 20.
TEST(TrajectoryTest, TerraformingFlagEndTurnAndReason) {
  const Trajectory run = RunTrajectory(testing::TerraformingExample());
  ASSERT_EQ(run.rows.size(), 21u);
  for (int k = 0; k <= 13; ++k) EXPECT_TRUE(run.rows[k].terraforming) << k;
  for (int k = 14; k <= 20; ++k) EXPECT_FALSE(run.rows[k].terraforming) << k;
  EXPECT_EQ(run.terraformingEndTurn, 13);
  EXPECT_EQ(run.terraformingEnd, "Size>2500.00");
  EXPECT_EQ(run.fullBuildTurn, 20);
  EXPECT_EQ(run.rows[13].state.Size, 2500);
  EXPECT_EQ(FormatRow(13, run.rows[13].state, true),
            "  13 2500.00    0.39 2500.00   23.85 1376.23 1000.00    0.00");
}

TEST(TrajectoryTest, TurnLimitAndStartTurn) {
  PlanInput input = testing::FirstExample();
  input.request.pop = "0";  // nothing grows
  input.request.turn = "40";
  const Trajectory run = RunTrajectory(input);
  ASSERT_EQ(run.rows.size(), 302u);
  EXPECT_EQ(run.StartTurn(), 40);
  EXPECT_EQ(run.rows.back().turn, 341);
  EXPECT_EQ(run.stop, "OutOfRange. Turns>300");
  EXPECT_EQ(run.fullBuildTurn, std::nullopt);
}

// No turn comes after turn 2147483647: a run that would pass it ends there,
// and no turn number wraps to a negative one.
TEST(TrajectoryTest, ARunEndsInTheLastTurnThereIs) {
  struct Case {
    std::string turn, pop;
    std::size_t rows;
    std::string stop;
    std::optional<std::int32_t> fullBuild{};
  };
  const std::vector<Case> cases = {
      {.turn = "2147483600", .pop = "0", .rows = 48, .stop = kStopLastTurn},
      {.turn = "2147483640", .pop = "1000", .rows = 8, .stop = kStopLastTurn},
      {.turn = "2147483636",
       .pop = "1000",
       .rows = 12,
       .stop = kStopFullBuild,
       .fullBuild = 2147483647},
      {.turn = "2147483647", .pop = "1000", .rows = 1, .stop = kStopLastTurn},
      {.turn = "$7FFFFFFF", .pop = "0", .rows = 1, .stop = kStopLastTurn},
  };
  for (const Case& c : cases) {
    const PlanInput input = NearTheLastTurn(c.turn, c.pop);
    const Trajectory run = RunTrajectory(input);
    ASSERT_EQ(run.rows.size(), c.rows) << c.turn;
    EXPECT_EQ(run.rows.back().turn, 2147483647) << c.turn;
    EXPECT_EQ(run.stop, c.stop) << c.turn;
    EXPECT_EQ(run.fullBuildTurn, c.fullBuild) << c.turn;
    const TextRun text = RunAsText(input, false);
    EXPECT_EQ(text.rows.size(), c.rows) << c.turn;
    EXPECT_EQ(text.outcome.stopReason, c.stop) << c.turn;
  }
}

// The full-build test succeeds in the 301st computed turn: the turn limit
// names the stop, as in the table's run, and the full build is kept all the same.
TEST(TrajectoryTest, FullBuildInTheLastTurnKeepsTheTurnLimitAsItsStop) {
  PlanInput input = testing::WorstCase();
  input.schedule.push_back("ON 301 CAP = 1E6");  // lifts IND to Pop at once
  const Trajectory run = RunTrajectory(input);
  ASSERT_EQ(run.rows.size(), 302u);
  EXPECT_EQ(run.fullBuildTurn, 301);
  EXPECT_EQ(run.stop, "OutOfRange. Turns>300");
  EXPECT_EQ(run.rows.back().state.IND, run.rows.back().state.Pop);
  EXPECT_EQ(RunAsText(input, false).outcome.stopReason, "OutOfRange. Turns>300");
}

TEST(TrajectoryTest, FaultsAreTheTextRunsFaults) {
  PlanInput faultyField = testing::FirstExample();
  faultyField.request.res = "ten";
  EXPECT_EQ(testing::ErrorOf([&] { RunTrajectory(faultyField); }),
            "'ten' is not a valid floating point value");
  PlanInput hugeValue = testing::FirstExample();
  hugeValue.schedule.push_back("ON 3 CAP = 1E400");
  EXPECT_THROW(RunTrajectory(hugeValue), TovraskError);
}

// Orders for one turn add up in the order of their lines, each sum stored as a
// double: 1E16 + 1 + 1 stays 1E16 in double, while 1 + 1 + 1E16 does not.
TEST(CompiledScheduleTest, SumsAddEachTurnsOrdersInLineOrder) {
  const Lines lines = {"ON 5 COL = 1E16", "ON 6 COL = 3",     "ON 5 COL = 1", "ON 5 CAP 2",
                       "ON 5 COL = 1",    "; ON 5 COL = 100", "ON 5 IND = 7", "ON 4 CAP = -1.5"};
  CompiledSchedule compiled(lines);
  for (std::int32_t turn = 3; turn <= 7; ++turn) {
    VectorLines memo(lines);
    const DeliverySums scanned = ScanSchedule(memo, turn);
    const DeliverySums sums = compiled.Sums(turn);
    EXPECT_EQ(sums.dCOL, scanned.dCOL) << turn;
    EXPECT_EQ(sums.dCAP, scanned.dCAP) << turn;
  }
  EXPECT_EQ(compiled.Sums(5).dCOL, 1E16);
  EXPECT_EQ(compiled.Sums(5).dCAP, 2);
  EXPECT_EQ(compiled.Sums(4).dCAP, -1.5);
  EXPECT_EQ(compiled.MarkedLines()[6], ";ON 5 IND = 7 -> Error. Unknown TypeCargo (COL or CAP)");

  // An appended line is the last line of its turn.
  CompiledSchedule reversed({"ON 5 COL = 1", "ON 5 COL = 1"});
  reversed.AppendLine("ON 5 COL = 1E16");
  EXPECT_EQ(reversed.Sums(5).dCOL, 1E16 + 2);
}

TEST(CompiledScheduleTest, SumBeyondDoubleOverflowsOnlyInItsTurn) {
  const CompiledSchedule compiled({"ON 5 COL = 1E308", "ON 5 COL = 1E308"});
  EXPECT_NO_THROW(compiled.Sums(4));
  EXPECT_THROW(compiled.Sums(5), TovraskError);
}

}  // namespace
}  // namespace tovrask
