// The summary of a run, up to a last turn, worked out by hand from the rows of
// the first example and the terraforming example.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/summary.h"
#include "engine/trajectory.h"
#include "tests/common/plan_inputs.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {
namespace {

// The L of turns 1 to 11 of the first example, as its table shows them.
constexpr double kFirstExampleL[] = {286.76, 328.94, 377.31, 432.80, 496.44, 569.45,
                                     653.19, 749.25, 859.43, 985.82, 1000.00};

double TableSum(int lastTurn) {
  double sum = 0;
  for (int turn = 1; turn <= lastTurn; ++turn) sum += kFirstExampleL[turn - 1];
  return sum;
}

TEST(SummaryTest, WholeRunOfTheFirstExample) {
  const Summary s = Summarize(RunTrajectory(testing::FirstExample()));
  EXPECT_EQ(s.full_build_turn, 11);
  EXPECT_EQ(s.stop, "The End.  CAP=POP");
  EXPECT_EQ(s.rows, 12);
  // The table's L values are rounded to 0.01: 11 of them differ by 0.005 at most.
  EXPECT_NEAR(s.total_production, TableSum(11), 11 * 0.005);
  EXPECT_EQ(SummaryLines(s), (Lines{
                                 "full_build_turn: 11",
                                 "terraforming_end_turn: none",
                                 "terraforming_end: none",
                                 "stop: The End.  CAP=POP",
                                 "rows: 12",
                                 "total_production: 6739.38",
                                 "final: turn=11 size=1000.00 res=10.00 pop=1000.00 col=110.00 "
                                 "l=1000.00 ind=1000.00 cap=174.39",
                             }));
}

TEST(SummaryTest, UpToATurnInsideTheRun) {
  const Trajectory run = RunTrajectory(testing::FirstExample());
  const Summary s = Summarize(run, 5);
  EXPECT_EQ(s.full_build_turn, std::nullopt);
  EXPECT_EQ(s.stop, "") << "the run goes on after turn 5";
  EXPECT_EQ(s.rows, 6);
  EXPECT_NEAR(s.total_production, TableSum(5), 5 * 0.005);
  EXPECT_EQ(s.final.turn, 5);
  EXPECT_EQ(SummaryLines(s)[3], "stop: none");
  EXPECT_EQ(SummaryLines(s)[6],
            "final: turn=5 size=1000.00 res=10.00 pop=1000.00 col=50.00 l=496.44 ind=328.59 "
            "cap=0.00");

  const Summary start = Summarize(run, 0);  // the starting row alone: nothing produced yet
  EXPECT_EQ(start.rows, 1);
  EXPECT_EQ(start.total_production, 0);
  EXPECT_THROW(Summarize(run, -1), TovraskError);
}

// After its last row the planet goes on producing its last L: 1000 a turn.
TEST(SummaryTest, UpToATurnAfterTheRunCountsTheLastProduction) {
  const Trajectory run = RunTrajectory(testing::FirstExample());
  const Summary whole = Summarize(run);
  const Summary s = Summarize(run, 30);
  EXPECT_EQ(s.full_build_turn, 11);
  EXPECT_EQ(s.stop, "The End.  CAP=POP");
  EXPECT_EQ(s.rows, 12);
  EXPECT_NEAR(s.total_production, whole.total_production + 19 * 1000.0, 1e-9);
  EXPECT_EQ(s.final.turn, 11);
  EXPECT_EQ(Summarize(run, 11).total_production, whole.total_production);
}

// The production after the last row is what adding the last L once a turn
// gives, bit for bit, and the largest common turn is summarized at once.
TEST(SummaryTest, ProductionAfterTheRunIsTheLoopsSum) {
  const Trajectory run = RunTrajectory(testing::FirstExample());
  long double inRun = 0;
  for (std::size_t k = 1; k < run.rows.size(); ++k) inRun += run.rows[k].state.L;
  const long double last = run.rows.back().state.L;
  for (const std::int32_t until : {12, 30, 1'000'000}) {
    long double loop = inRun;
    for (std::int32_t turn = 11; turn < until; ++turn) loop += last;
    EXPECT_EQ(Summarize(run, until).total_production, static_cast<double>(loop)) << until;
  }
  const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  const Summary s = Summarize(run, largest);
  EXPECT_EQ(s.final.turn, 11);
  EXPECT_NEAR(s.total_production, static_cast<double>(inRun) + 1000.0 * (largest - 11.0), 1e-3);
}

TEST(SummaryTest, TerraformingEndCountsFromItsTurn) {
  const Trajectory run = RunTrajectory(testing::TerraformingExample());
  const Summary whole = Summarize(run);
  EXPECT_EQ(whole.terraforming_end_turn, 13);
  EXPECT_EQ(whole.terraforming_end, "Size>2500.00");
  EXPECT_EQ(whole.full_build_turn, 20);
  EXPECT_EQ(whole.rows, 21);
  EXPECT_EQ(SummaryLines(whole)[1], "terraforming_end_turn: 13");
  EXPECT_EQ(SummaryLines(whole)[2], "terraforming_end: Size>2500.00");
  // Row 1: L 1020.00; row 13: L 1376.23.
  EXPECT_EQ(Summarize(run, 1).total_production, 1020);
  EXPECT_EQ(FixedText(Summarize(run, 13).total_production - Summarize(run, 12).total_production, 2),
            "1376.23");

  const Summary before = Summarize(run, 12);
  EXPECT_EQ(before.terraforming_end_turn, std::nullopt);
  EXPECT_EQ(before.terraforming_end, "");
  EXPECT_TRUE(before.final.terraforming);
}

TEST(SummaryTest, PlanetThatNeverBuildsUp) {
  PlanInput input = testing::FirstExample();
  input.request.pop = std::string("0");
  const Summary s = Summarize(RunTrajectory(input));
  EXPECT_EQ(s.full_build_turn, std::nullopt);
  EXPECT_EQ(s.stop, "OutOfRange. Turns>300");
  EXPECT_EQ(s.rows, 302);
  EXPECT_EQ(s.total_production, 0);
  EXPECT_EQ(SummaryLines(s)[0], "full_build_turn: none");
}

}  // namespace
}  // namespace tovrask
