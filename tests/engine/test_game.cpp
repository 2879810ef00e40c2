// The whole game at once: a small game worked out by hand, the best split
// against a search over every split, and the runs with an order against runs
// made from the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/game_tables.h"
#include "engine/goal_seek.h"
#include "engine/summary.h"
#include "engine/trajectory.h"
#include "game_planets.h"
#include "tests/common/error_of.h"
#include "text/errors.h"

namespace tovrask {
namespace {

// The arguments are all text in the order turn, size, res, pop, ind, so a swapped pair still
// compiles and only shows as wrong numbers. COL and CAP are "0" unless a test sets them in the
// returned input, as the overflow test does with request.cap.
PlanInput Plan(const std::string& turn, const std::string& size, const std::string& res,
               const std::string& pop, const std::string& ind, Lines schedule = {}) {
  return testing::GamePlan(turn, size, res, pop, ind, std::move(schedule));
}

// A TovraskError from the run does not leave this call: its message goes into the planet's error
// and the run stays empty. That lets a test put an unreadable planet such as one of size "abc"
// into a game. A test that reads planet.run must therefore know that the input is valid.
GamePlanet Planet(const std::string& folder, const PlanInput& input) {
  return testing::RunGamePlanet(folder, input);
}

// #1 is fully built in turn 1 with L 1050 (CAP 200, COL 10.5 aboard), #2 is an
// empty planet from turn 2 on whose L stays 0 for 301 turns, #3 is fully built
// in turn 2 with L 2100 (CAP 400, COL 21). Res 4 makes industry grow by L / 5.25.
std::vector<GamePlanet> HandGame() {
  // The planets start in turns 0, 2 and 1, so the latest start is neither the first nor the last
  // planet's. #2 mixes a comment and an unreadable line into its orders, which other tests need to
  // see that positions in the schedule still count such lines. Changing a number here changes the
  // expected values of many tests below.
  return {Planet("#1", Plan("0", "1050", "4", "1050", "1050", {"ON 1 CAP = 0"})),
          Planet("#2", Plan("2", "1000", "10", "0", "0",
                            {"ON 2 COL = 5", "; a comment", "ON 12 CAP = 1.5", "bad line",
                             "ON 400 COL = 1"})),
          Planet("#3", Plan("1", "2100", "4", "2100", "2100"))};
}

TEST(GameTest, TheTurnsRunFromTheLatestStartToTheLargestLastTurn) {
  const std::vector<GamePlanet> game = HandGame();
  // The starts are 0, 2 and 1, so the game starts in turn 2. Without a common turn it lasts as
  // long as its longest run, that of #2, which takes 301 turns from turn 2 and ends in 303.
  const GameTurns turns = *GameTurnsOf(game, std::nullopt);
  EXPECT_EQ(turns.start, 2);
  EXPECT_EQ(turns.until, 2 + 301);
  // A given N replaces the end found from the runs, even when a run goes on after it. N may equal
  // the start turn, which leaves a game of one turn; one turn less is refused with an error.
  EXPECT_EQ(GameTurnsOf(game, 10)->until, 10);
  EXPECT_EQ(GameTurnsOf(game, 2)->until, 2);
  EXPECT_EQ(testing::ErrorOf([&] { GameTurnsOf(game, 1); }),
            "The common turn 1 lies before the game's start turn 2");
  // Without planets there is no latest start, so the result is empty and not an error. Callers
  // that dereference it at once, as most tests here do, rely on having a planet that ran.
  EXPECT_FALSE(GameTurnsOf({}, std::nullopt).has_value());
}

TEST(GameTest, SumsAndProductionOfTheHandGame) {
  const std::vector<GamePlanet> game = HandGame();
  const GameTurns turns = *GameTurnsOf(game, 10);
  const std::vector<GameTurnSums> sums = TurnSumsOf(game, turns);
  ASSERT_EQ(sums.size(), 9u);  // turns 2..10
  // The rows are the same in each turn because nothing changes from turn 2 on: #1 and #3 are built
  // up and their last values carry on, while #2 stays empty. The runs of #1 and #3 end in turns 1
  // and 2, so the later rows must come from those carried values.
  for (std::size_t k = 0; k < sums.size(); ++k) {
    const GameTurnSums& row = sums[k];
    EXPECT_EQ(row.turn, static_cast<std::int32_t>(2 + k));
    EXPECT_EQ(row.planets, 3);
    EXPECT_EQ(row.built, 2);  // #1 since turn 1, #3 since turn 2
    EXPECT_EQ(row.pop, 1050 + 0 + 2100);
    // The sums 10.5 + 21 and their like have exact binary values, so a plain comparison of doubles
    // holds here.
    EXPECT_EQ(row.col, 10.5 + 0 + 21);
    EXPECT_EQ(row.l, 1050 + 0 + 2100);
    EXPECT_EQ(row.ind, 1050 + 0 + 2100);
    EXPECT_EQ(row.cap, 200 + 0 + 400);
  }
  const GameOverview overview = GameOverviewOf(game, 10);
  ASSERT_EQ(overview.planets.size(), 3u);
  // Production leaves out the start turn: the game runs from 2 to 10, but only turns 3 to 10
  // count, which are 8. So #1 gives 1050 * 8 = 8400, #3 gives 2100 * 8 = 16800 and the game 25200.
  EXPECT_EQ(overview.planets[0].production, 1050.0 * 8);  // turns 3..10
  EXPECT_EQ(overview.planets[1].production, 0);
  EXPECT_EQ(overview.planets[2].production, 2100.0 * 8);
  EXPECT_EQ(overview.production, 25200);
  EXPECT_EQ(overview.planets[0].start, 0);
  EXPECT_EQ(overview.planets[0].fullBuildTurn, 1);
  EXPECT_EQ(overview.planets[0].stop, kStopFullBuild);
  EXPECT_EQ(overview.planets[1].fullBuildTurn, std::nullopt);
  // A stop reason is shown only for a run that has ended by N. The run of #2 goes on to turn 303,
  // so at N = 10 it has none, while #1 has already stopped at its full build.
  EXPECT_EQ(overview.planets[1].stop, "");  // goes on after N
  EXPECT_EQ(overview.planets[2].fullBuildTurn, 2);
  // The game's latest full build needs every planet built by N; one that is not leaves it empty,
  // although the other two have turns of their own.
  EXPECT_EQ(overview.latestFullBuild, std::nullopt);  // #2 never builds up

  // Without #2 both planets are built, in turns 1 and 2, so the latest is 2. With no N given the
  // game also ends in turn 2, the last turn of the longer of the two runs.
  const std::vector<GamePlanet> built = {game[0], game[2]};
  EXPECT_EQ(GameOverviewOf(built, 10).latestFullBuild, 2);
  EXPECT_EQ(GameOverviewOf(built, std::nullopt).turns->until, 2);
}

// Size 1000, Res 10, Pop 1000 from turn 0: fully built at turn 11. A common
// turn N before that keeps the planet's own full build in every line of the
// game; only the game's latest full build and the count of built planets by a
// turn say what is built by then.
TEST(GameTest, APlanetsFullBuildTurnIsItsRunsOwnWhateverN) {
  const std::vector<GamePlanet> game = {Planet("#1", Plan("0", "1000", "10", "1000", "0")),
                                        Planet("#2", Plan("0", "1050", "4", "1050", "1050"))};
  // The cases below are placed around turn 11, so these two checks stop the test early if the runs
  // themselves ever change.
  ASSERT_EQ(game[0].run->fullBuildTurn, 11);
  ASSERT_EQ(game[1].run->fullBuildTurn, 1);
  struct UntilCase {
    std::int32_t until;
    std::optional<std::int32_t> latest;  // of the total line
    int builtAtN;
  };
  // The turns stand before, just before, at and well after the full build in turn 11. At 10 only
  // #2 counts as built; at 11 both do, so a build in turn N itself is already included.
  const UntilCase cases[] = {
      {.until = 5, .latest = std::nullopt, .builtAtN = 1},
      {.until = 10, .latest = std::nullopt, .builtAtN = 1},
      {.until = 11, .latest = 11, .builtAtN = 2},
      {.until = 45, .latest = 11, .builtAtN = 2},
  };
  for (const UntilCase& c : cases) {
    SCOPED_TRACE(c.until);
    const GameOverview overview = GameOverviewOf(game, c.until);
    EXPECT_EQ(overview.planets[0].fullBuildTurn, 11);
    EXPECT_EQ(overview.planets[1].fullBuildTurn, 1);
    EXPECT_EQ(overview.latestFullBuild, c.latest);
    EXPECT_EQ(TurnSumsOf(game, *overview.turns).back().built, c.builtAtN);
    // The cargo lands in turn N, the last arrival that is allowed, and its amount is 0, so the run
    // with the order must match the run without it in its full build.
    const std::vector<Destination> ranking =
        RankDestinations(game, *overview.turns, {CargoKind::CAP, "0", c.until});
    ASSERT_EQ(ranking.size(), 2u);
    for (const Destination& row : ranking) {
      const Trajectory& run = *game[row.planet].run;
      EXPECT_EQ(row.fullBuildBefore, run.fullBuildTurn) << row.planet;
      EXPECT_EQ(row.fullBuildAfter, run.fullBuildTurn) << row.planet;  // nothing lands
    }
    EXPECT_EQ(StackedL(game, ChangingTurnsOf(game, *overview.turns))[0].fullBuildTurn, 11);
  }
  // Industry landed in turn 3 makes #1's own full build come earlier, after N as well.
  const GameTurns turns = *GameTurnsOf(game, 5);
  // Here N is 5 but the run with the order is followed past it: the new full build lies after turn
  // 5 and before the old turn 11. A run cut off at N would report none.
  const std::vector<Destination> ranking =
      RankDestinations(game, turns, {CargoKind::CAP, "300", 3});
  // The rows are sorted by gain and not by planet, so the row of planet 0 is looked up and not
  // taken from a fixed place.
  const Destination& first = ranking[0].planet == 0 ? ranking[0] : ranking[1];
  // The expected turn comes from a full run from the start with the same order as the last line of
  // the schedule, which does not depend on how the ranking makes its runs.
  PlanInput withOrder = *game[0].input;
  withOrder.schedule.push_back("ON 3 CAP = 300");
  EXPECT_EQ(first.fullBuildAfter, RunTrajectory(withOrder).fullBuildTurn);
  EXPECT_LT(*first.fullBuildAfter, 11);
  EXPECT_GT(*first.fullBuildAfter, 5);

  // A planet that never builds up has none, whatever N.
  const std::vector<GamePlanet> empty = {Planet("#1", Plan("0", "1000", "10", "0", "0"))};
  EXPECT_EQ(GameOverviewOf(empty, 400).planets[0].fullBuildTurn, std::nullopt);
  EXPECT_EQ(GameOverviewOf(empty, 400).latestFullBuild, std::nullopt);
}

// A planet counts as built from its full-build turn on, not from the start.
TEST(GameTest, ThePlanetsBuiltAreCountedTurnByTurn) {
  const std::vector<GamePlanet> game = {
      Planet("a", Plan("0", "1000", "10", "1000", "0")),      // built in turn 11
      Planet("b", Plan("0", "1000", "10", "1000", "1000"))};  // built in turn 1
  // The turns are given directly and not taken from the runs, so the rows reach one turn past the
  // later full build: turns 0 to 12 make 13 rows.
  const std::vector<GameTurnSums> sums = TurnSumsOf(game, {0, 12});
  ASSERT_EQ(sums.size(), 13u);
  for (const GameTurnSums& row : sums) {
    // Expected are 0 built in turn 0, 1 in turns 1 to 10 and 2 in turns 11 and 12. The turn of the
    // full build already counts.
    EXPECT_EQ(row.built, row.turn == 0 ? 0 : row.turn < 11 ? 1 : 2) << row.turn;
  }
}

TEST(GameTest, APlanetThatStartsAtSHasTheProductionOfItsSummary) {
  // Both planets start in turn 3, which makes it the game's start turn as well. Only then do the
  // game's count and a planet's own summary cover the same turns; a planet that starts earlier has
  // turns before the game's start.
  const std::vector<GamePlanet> game = {
      Planet("a", Plan("3", "1000", "10", "200", "0", {"ON 5 CAP = 500"})),
      Planet("b", Plan("3", "1000", "10", "1000", "0"))};
  const GameOverview overview = GameOverviewOf(game, 40);
  for (std::size_t k = 0; k < game.size(); ++k) {
    EXPECT_EQ(overview.planets[k].production, Summarize(*game[k].run, 40).total_production);
  }
  // Up to the last turn there is: the built planets' L counts on without a step per turn.
  const std::int32_t last = std::numeric_limits<std::int32_t>::max();
  // The end is turn 2147483647, the largest a 32-bit turn can hold. A loop over the turns would
  // make this test very slow, and a turn counter that steps past the end would overflow.
  const GameOverview far = GameOverviewOf(game, last);
  for (std::size_t k = 0; k < game.size(); ++k) {
    EXPECT_EQ(far.planets[k].production, Summarize(*game[k].run, last).total_production);
  }
  std::vector<double> productions{overview.planets[0].production, overview.planets[1].production};
  // The game's total is compared with the sum that GameProduction makes of the planets' values, so
  // both are added in the same way and equality may be exact.
  EXPECT_EQ(overview.production, GameProduction(productions));
}

TEST(GameTest, APlanetWithAnErrorKeepsItAndTheOthersGoOn) {
  std::vector<GamePlanet> game = HandGame();
  // The faulty planet goes in the middle, at index 1, and not at the end. An index that skipped
  // planets without a run would then point at the wrong planet for #2 and #3.
  game.insert(game.begin() + 1, Planet("#15", Plan("0", "abc", "10", "0", "0")));
  const GameOverview overview = GameOverviewOf(game, 10);
  EXPECT_EQ(overview.planets[1].error, "'abc' is not a valid floating point value");
  EXPECT_FALSE(overview.planets[1].start.has_value());
  // The total is that of the hand game without the faulty planet: it adds nothing, does not move
  // the start turn, and is left out of the number of planets in the sums, 3 of 4.
  EXPECT_EQ(overview.production, 25200);
  const std::vector<GameTurnSums> sums = TurnSumsOf(game, *overview.turns);
  EXPECT_EQ(sums.front().planets, 3);
  EXPECT_EQ(sums.front().l, 3150);
  const std::vector<Destination> ranking =
      RankDestinations(game, *overview.turns, {CargoKind::COL, "20", 10});
  // The planet without a run still has its row in the ranking, after those with a gain, and the
  // row carries its error and its index in the game, which is 1.
  ASSERT_EQ(ranking.size(), 4u);
  EXPECT_EQ(ranking.back().planet, 1u);
  EXPECT_EQ(ranking.back().error, "'abc' is not a valid floating point value");
}

TEST(GameTest, TheShippingListHoldsTheValidOrdersByTurnThenPlanet) {
  std::vector<GamePlanet> game = HandGame();
  // #3 is given an order for turn 12, the same turn as one of #2. Its run ends at the full build
  // in turn 2, so the order is valid, and listed, but not used.
  game[2] = Planet("#3", Plan("1", "2100", "4", "2100", "2100", {"ON 12 COL = 2"}));
  const ShippingList list = ShippingListOf(game);
  ASSERT_EQ(list.orders.size(), 5u);
  const auto expect = [&](std::size_t k, std::int32_t turn, const std::string& planet,
                          CargoKind kind, double value, bool used, std::size_t line) {
    const ShippingOrder& order = list.orders[k];
    EXPECT_EQ(order.turn, turn) << k;
    EXPECT_EQ(order.planet, planet) << k;
    EXPECT_EQ(order.kind, kind) << k;
    EXPECT_EQ(order.value, value) << k;
    EXPECT_EQ(order.used, used) << k;
    EXPECT_EQ(order.line, line) << k;
  };
  expect(0, 1, "#1", CargoKind::CAP, 0, true, 0);   // #1 computes turn 1
  expect(1, 2, "#2", CargoKind::COL, 5, false, 0);  // #2 starts in turn 2: never computed
  expect(2, 12, "#2", CargoKind::CAP, 1.5, true, 2);
  expect(3, 12, "#3", CargoKind::COL, 2, false, 0);   // a later planet's earlier line
  expect(4, 400, "#2", CargoKind::COL, 1, false, 4);  // after its last row, 303
}

// The list follows the planets' order, which the game's reader makes "#3"
// before "#12", and keeps each schedule's order within a turn.
TEST(GameTest, TheShippingListKeepsThePlanetsOrderWithinATurn) {
  std::vector<GamePlanet> game = {
      Planet("#3", Plan("0", "1000", "10", "0", "0", {"ON 4 COL = 2", "ON 4 CAP = 1"})),
      Planet("#12", Plan("0", "1000", "10", "0", "0", {"ON 4 CAP = 3", "ON 2 COL = 9"}))};
  // Only the name changes, after the run, so the list must take the name from the planet's row.
  // The other planet keeps "P#3", the name that RunGamePlanet makes from the folder.
  game[1].name = "Brena";
  const ShippingList list = ShippingListOf(game);
  std::vector<std::string> shown;
  for (const ShippingOrder& order : list.orders)
    shown.push_back(std::to_string(order.turn) + " " + order.planet + " " + order.name + " " +
                    std::to_string(order.line));
  // Turn 2 comes first although it belongs to the later planet and to the second line of its
  // schedule. In turn 4 the two lines of #3 come before that of #12; sorting the folders as text
  // would put "#12" before "#3".
  EXPECT_EQ(shown, (std::vector<std::string>{"2 #12 Brena 1", "4 #3 P#3 0", "4 #3 P#3 1",
                                             "4 #12 Brena 0"}));
}

TEST(GameTest, WhereToSendTheHandGamesColonists) {
  const std::vector<GamePlanet> game = HandGame();
  const GameTurns turns = *GameTurnsOf(game, 10);
  // In turn 10, 20 colonists land on the empty #2 as Pop 160: L 40 that turn.
  // #1 and #3 are built up, their runs over: no turn of theirs reads the order.
  // #2 never builds up without the order; with it, it does in turn 34, after N.
  const std::vector<Destination> ranking =
      RankDestinations(game, turns, {CargoKind::COL, "20", 10}, 2);
  ASSERT_EQ(ranking.size(), 3u);
  EXPECT_EQ(ranking[0].planet, 1u);
  // Arrival in turn 10 with N = 10 leaves a single turn that counts, so the gain is just the L of
  // that turn, 40.
  EXPECT_EQ(ranking[0].gain, 40);
  EXPECT_EQ(ranking[0].fullBuildBefore, std::nullopt);
  EXPECT_EQ(ranking[0].fullBuildAfter, 34);
  EXPECT_EQ(ranking[1].planet, 0u);  // equal gains: the planets' order
  EXPECT_EQ(ranking[1].gain, 0);
  EXPECT_EQ(ranking[1].fullBuildBefore, 1);
  EXPECT_EQ(ranking[1].fullBuildAfter, 1);
  EXPECT_EQ(ranking[2].planet, 2u);
  EXPECT_EQ(ranking[2].gain, 0);

  // Both sides of the allowed range are tried. The start turn 2 is refused like turn 11, since
  // production counts only from the turn after the start; the allowed arrivals are 3 to 10.
  for (std::int32_t outside : {2, 11}) {
    EXPECT_EQ(testing::ErrorOf([&] {
                RankDestinations(game, turns, {CargoKind::COL, "20", outside});
              }),
              ArrivalOutsideGameMessage(outside, 2, 10));
  }
  // A game of a single turn has no arrival turn at all, so the message names that reason and not a
  // range, which would run from 3 to 2.
  EXPECT_EQ(testing::ErrorOf([] {
              RequireArrivalInGame(3, {2, 2});
            }),
            "The arrival turn 3 is not one of the game's turns: the game ends in its start turn 2");
}

TEST(GameTest, TheHandGamesBestSplits) {
  const std::vector<GamePlanet> game = HandGame();
  const GameTurns turns = *GameTurnsOf(game, 10);
  // The cargo is 60 in steps of 20. All three steps go to #2, the only planet that gains: 20
  // colonists give L 40 in turn 10, so 60 give 120, and 25200 + 120 = 25320.
  const SplitPlan colonists = BestSplit(game, turns, CargoKind::COL, 10, {60, 0}, {20, 0});
  ASSERT_EQ(colonists.shares.size(), 1u);
  EXPECT_EQ(colonists.shares[0].planet, 1u);
  EXPECT_EQ(colonists.shares[0].order, "ON 10 COL = 60");
  EXPECT_EQ(colonists.gain, 120);
  EXPECT_EQ(colonists.production, 25320);

  // CAP changes nothing anywhere: on a tie the first planet takes all it can.
  const SplitPlan industry = BestSplit(game, turns, CargoKind::CAP, 10, {4, 0}, {5, 1});
  ASSERT_EQ(industry.shares.size(), 1u);
  EXPECT_EQ(industry.shares[0].planet, 0u);
  EXPECT_EQ(industry.shares[0].valueText, "4");
  EXPECT_EQ(industry.gain, 0);
  EXPECT_EQ(industry.production, 25200);
}

// The amounts stand at every edge of the checks: 10000 steps and 6 decimals
// pass, one step or one decimal more does not, and the largest amounts that
// pass are counted without leaving the range.
TEST(GameTest, SplitsThatDoNotFitAreRefused) {
  struct Case {
    CargoAmount total, step;
    std::string error{};  // empty: accepted
    std::int64_t count = 0;
  };
  // The expected text is written out here and not built by a message function, so a change in its
  // wording shows up in this test.
  const std::string tooMany = "The value holds more than 10000 steps";
  // An amount is units and decimals: {105, 1} is 10.5. For the count both are brought to the
  // larger number of decimals, so 0.001 in steps of 0.000005 is 1000 / 5 = 200. The value
  // 50000000000000 in steps of 0.000001 is 5e19 units, more than 64 bits hold, and must still be
  // reported as too many steps. A value of 0 is a multiple of any step and gives 0 steps.
  const std::vector<Case> cases = {
      {.total = {10, 0}, .step = {0, 0}, .error = "The step must be greater than 0"},
      {.total = {10, 0}, .step = {3, 0}, .error = "The value 10 is not a multiple of the step 3"},
      {.total = {105, 1},
       .step = {2, 0},
       .error = "The value 10.5 is not a multiple of the step 2"},
      {.total = {105, 1}, .step = {5, 1}, .count = 21},
      {.total = {10001, 0}, .step = {1, 0}, .error = tooMany},
      {.total = {10000, 0}, .step = {1, 0}, .count = 10000},
      {.total = {1, 3}, .step = {5, 6}, .count = 200},  // 0.001 in steps of 0.000005
      {.total = {50000000000000, 0}, .step = {1, 6}, .error = tooMany},
      {.total = {999999999999999, 0}, .step = {1, 6}, .error = tooMany},
      {.total = {999999999999999, 2}, .step = {999999999999999, 6}, .count = 10000},
      {.total = {1, 6},
       .step = {999999999999999, 0},
       .error = "The value 0.000001 is not a multiple of the step 999999999999999"},
      {.total = {0, 6}, .step = {999999999999999, 0}, .count = 0},
  };
  for (const Case& c : cases) {
    const std::string shown = CargoAmountText(c.total.units, c.total.decimals) + " in steps of " +
                              CargoAmountText(c.step.units, c.step.decimals);
    // Each case may end either way, so both paths compare with c.error: a return needs it to be
    // empty, and a throw needs the same text. A case that wrongly passes or wrongly fails is
    // reported with its amounts.
    try {
      const SplitSteps steps = SplitStepsOf(c.total, c.step);
      EXPECT_EQ(c.error, "") << shown;
      EXPECT_EQ(steps.count, c.count) << shown;
      // Steps times step size must give the value back. The texts are compared and not the units,
      // because the decimals may differ: 200 steps of 5 units are 1000 at 6 decimals, shown as
      // 0.001 like the value itself.
      EXPECT_EQ(CargoAmountText(steps.stepUnits * static_cast<std::uint64_t>(steps.count),
                                steps.decimals),
                CargoAmountText(c.total.units, c.total.decimals))
          << shown;
    } catch (const TovraskError& error) {
      EXPECT_EQ(error.what(), c.error) << shown;
    }
  }
  const std::vector<GamePlanet> game = HandGame();
  EXPECT_THROW(BestSplit(game, *GameTurnsOf(game, 10), CargoKind::COL, 5, {10, 0}, {3, 0}),
               TovraskError);
  // The arrival turn is checked first, also without a planet to reach.
  for (const std::vector<GamePlanet>& planets : {game, std::vector<GamePlanet>{}}) {
    EXPECT_EQ(testing::ErrorOf([&] {
                BestSplit(planets, {2, 10}, CargoKind::COL, 11, {10, 0}, {3, 0});
              }),
              ArrivalOutsideGameMessage(11, 2, 10));
  }
}

TEST(GameTest, CargoAmountsAreDecimalsWithTheFewestDigits) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> units;
    int decimals;
    std::string shown;
  };
  // The units keep the digits as typed, so "0.250" is 250 with 3 decimals, and only the text drops
  // the last zero. The limits are on what is written: "0.0000050" is refused for its seventh
  // decimal although its value equals 0.000005, and a whole number may have 15 digits but not 16.
  for (const Case& c : std::vector<Case>{{"40", 40, 0, "40"},
                                         {"2.5", 25, 1, "2.5"},
                                         {"0.250", 250, 3, "0.25"},
                                         {".5", 5, 1, "0.5"},
                                         {"3.", std::nullopt, 0, ""},
                                         {"-1", std::nullopt, 0, ""},
                                         {"1e3", std::nullopt, 0, ""},
                                         {"", std::nullopt, 0, ""},
                                         {"0.000005", 5, 6, "0.000005"},
                                         {"0.0000050", std::nullopt, 0, ""},
                                         {"999999999999999", 999999999999999, 0, "999999999999999"},
                                         {"1000000000000000", std::nullopt, 0, ""},
                                         {"0.1234567", std::nullopt, 0, ""}}) {
    const std::optional<CargoAmount> amount = ParseCargoAmount(c.text);
    ASSERT_EQ(amount.has_value(), c.units.has_value()) << c.text;
    // A refused text has no units or decimals to compare, and reading the empty optional would be
    // undefined.
    if (!amount) continue;
    EXPECT_EQ(amount->units, *c.units) << c.text;
    EXPECT_EQ(amount->decimals, c.decimals) << c.text;
    EXPECT_EQ(CargoAmountText(amount->units, amount->decimals), c.shown) << c.text;
  }
  EXPECT_EQ(CargoAmountText(0, 2), "0");
  EXPECT_EQ(CargoAmountText(5, 2), "0.05");
  EXPECT_EQ(ParseCargoStep("0.5")->units, 5);
  // Three outcomes are kept apart: an amount, an empty result for text that is no number, and an
  // error for a number below 0.
  EXPECT_FALSE(ParseCargoStep("-x").has_value());
  EXPECT_THROW(ParseCargoStep("-2.5"), TovraskError);  // a step below 0, not a text of another kind
}

// Planets that grow, so that every amount and every planet counts.
std::vector<GamePlanet> GrowingGame() {
  // The starts are 0, 1, 0 and 2, so the game starts in turn 2 and the first possible arrival is
  // turn 3. A and C have orders of their own, one of them in turn 3, so an added order can meet an
  // existing one in the same turn.
  return {Planet("A", Plan("0", "1000", "10", "100", "0", {"ON 3 CAP = 20"})),
          Planet("B", Plan("1", "800", "2", "300", "50")),
          Planet("C", Plan("0", "1500", "5", "40", "40", {"ON 6 COL = 3"})),
          Planet("D", Plan("2", "600", "8", "590", "10"))};
}

// The production of a planet with the order appended, from a run made from the start.
double ProductionWith(const GamePlanet& planet, const GameTurns& turns, CargoKind kind,
                      std::int32_t turn, const std::string& value) {
  // The order goes at the end of a copy of the schedule, after the planet's own orders, and the
  // game stays as it was. The planet must have an input, and a failing run throws out of this
  // function, unlike in RunGamePlanet.
  PlanInput input = *planet.input;
  input.schedule.push_back(CargoOrderLine(turn, kind, value));
  return PlanetProduction(RunTrajectory(input), turns);
}

// A planet whose run with the order fails keeps its place among the others:
// the planets after it are ranked by their own gains.
TEST(GameTest, APlanetWhoseRunWithTheOrderFailsLeavesTheOthersRanked) {
  PlanInput full = Plan("0", "2000", "10", "1000", "0");
  // The starting CAP of 1.7e308 still fits a double, whose largest value is about 1.8e308, so the
  // plain run succeeds. With 1e308 more in turn 3 the sum would be 2.7e308 and the run fails, but
  // only with the order.
  full.request.cap = "1.7e308";  // one more CAP of 1e308 passes the double range
  const std::vector<GamePlanet> game = {Planet("a", full),
                                        Planet("b", Plan("0", "1000", "10", "1000", "0"))};
  const GameTurns turns{0, 20};
  const std::vector<Destination> ranking =
      RankDestinations(game, turns, {CargoKind::CAP, "1e308", 3});
  ASSERT_EQ(ranking.size(), 2u);
  EXPECT_EQ(ranking[0].planet, 1u);
  EXPECT_EQ(ranking[0].error, "");
  const std::vector<double> without{PlanetProduction(*game[0].run, turns),
                                    PlanetProduction(*game[1].run, turns)};
  // Planet a keeps its production without the order, as only the planet that receives the cargo
  // changes. The gain is the difference of two game totals and not of one planet's production, so
  // that both sides round alike.
  const std::vector<double> with{without[0],
                                 ProductionWith(game[1], turns, CargoKind::CAP, 3, "1e308")};
  EXPECT_GT(ranking[0].gain, 0);
  EXPECT_EQ(ranking[0].gain, GameProduction(with) - GameProduction(without));
  // The failing planet comes first in the game but last in the ranking, and its row holds the
  // overflow message in place of a useful gain.
  EXPECT_EQ(ranking[1].planet, 0u);
  EXPECT_EQ(ranking[1].error, kFloatOverflowMessage);
}

TEST(GameTest, TheBestSplitIsTheBestOfEverySplit) {
  const std::vector<GamePlanet> game = GrowingGame();
  const GameTurns turns = *GameTurnsOf(game, 30);
  for (const CargoKind kind : {CargoKind::COL, CargoKind::CAP}) {
    for (const std::int32_t turn : {3, 5, 12}) {
      constexpr int kSteps = 6;  // 6 steps of 2.5
      std::vector<std::vector<long double>> production(game.size());
      for (std::size_t p = 0; p < game.size(); ++p) {
        for (int k = 0; k <= kSteps; ++k) {
          // One run is made for each planet and number of steps, so the search below only adds up
          // table values. The amount is 25 * k units with one decimal: k = 3 gives 75, written
          // "7.5".
          production[p].push_back(
              ProductionWith(game[p], turns, kind, turn, CargoAmountText(25 * k, 1)));
        }
      }
      // Every split, its total summed from the last planet as the programme does.
      long double best = -1;
      std::vector<int> bestAmounts;
      std::vector<int> amounts(game.size());
      // Amounts are chosen planet by planet and the last planet takes what is left, so each split
      // hands out exactly 6 steps. For four planets that makes 84 splits.
      const std::function<void(std::size_t, int)> search = [&](std::size_t p, int left) {
        if (p + 1 == game.size()) {
          amounts[p] = left;
          long double total = 0;
          // The order of the additions matters: floating-point sums can differ in their last
          // digits when the order changes, and then another split could win or a tie could be
          // missed.
          for (std::size_t q = game.size(); q-- > 0;) total = production[q][amounts[q]] + total;
          // Equal totals: the amounts of the planets in order, largest first.
          if (total > best || (total == best && amounts > bestAmounts)) {
            best = total;
            bestAmounts = amounts;
          }
          return;
        }
        for (int k = 0; k <= left; ++k) {
          amounts[p] = k;
          search(p + 1, left - k);
        }
      };
      search(0, kSteps);

      const SplitPlan plan = BestSplit(game, turns, kind, turn, {15, 0}, {25, 1}, 3);
      // Planets without a share stay at 0 here, which matches the zeros in bestAmounts.
      std::vector<int> found(game.size());
      std::vector<double> chosen;
      for (const SplitShare& share : plan.shares) {
        // The text is turned back into a number of steps, with 0.5 added before the cut to an
        // integer so that a quotient just below a whole number is not lost: "7.5" / 2.5 + 0.5 =
        // 3.5 becomes 3.
        found[share.planet] = static_cast<int>(std::stod(share.valueText) / 2.5 + 0.5);
        EXPECT_EQ(share.order, CargoOrderLine(turn, kind, share.valueText));
      }
      EXPECT_EQ(found, bestAmounts) << "turn " << turn;
      for (std::size_t p = 0; p < game.size(); ++p) {
        chosen.push_back(static_cast<double>(production[p][bestAmounts[p]]));
      }
      EXPECT_EQ(plan.production, GameProduction(chosen));
      std::vector<double> without;
      for (const GamePlanet& planet : game) without.push_back(PlanetProduction(*planet.run, turns));
      // The plan's gain is measured against the runs without any new order, which keep the
      // planets' own schedules.
      EXPECT_EQ(plan.gain, plan.production - GameProduction(without));
      EXPECT_GT(plan.gain, 0);
    }
  }
}

TEST(GameTest, RunsWithTheOrderAreTheRunsMadeFromTheStart) {
  const std::vector<GamePlanet> game = GrowingGame();
  const GameTurns turns = *GameTurnsOf(game, 40);
  std::size_t progressed = 0;
  // The turns cover both ends of the range, 3 as the first after the start turn 2 and 40 as N, and
  // two in between. Turn 3 also meets the order that planet A already has.
  for (const std::int32_t turn : {3, 4, 17, 40}) {
    const std::vector<Destination> ranking = RankDestinations(
        game, turns, {CargoKind::CAP, "12.5", turn}, 2, [&](std::size_t done, std::size_t total) {
          EXPECT_LE(done, total);
          ++progressed;
        });
    std::vector<double> without;
    for (const GamePlanet& planet : game) without.push_back(PlanetProduction(*planet.run, turns));
    for (const Destination& row : ranking) {
      std::vector<double> with = without;
      // The planet's index may be used in this list because every planet of this game has a run;
      // with a planet left out, the places would shift.
      with[row.planet] = ProductionWith(game[row.planet], turns, CargoKind::CAP, turn, "12.5");
      EXPECT_EQ(row.gain, GameProduction(with) - GameProduction(without)) << turn;
      PlanInput input = *game[row.planet].input;
      input.schedule.push_back(CargoOrderLine(turn, CargoKind::CAP, "12.5"));
      EXPECT_EQ(row.fullBuildAfter, RunTrajectory(input).fullBuildTurn);
    }
    for (std::size_t k = 1; k < ranking.size(); ++k) {
      EXPECT_GE(ranking[k - 1].gain, ranking[k].gain);
    }
  }
  // One progress report is expected for each planet in each of the 4 rankings, 16 in all.
  EXPECT_EQ(progressed, 4 * game.size());
}

// A ship of `steps` steps of `step`, arriving at each planet in its turn (none: never).
Ship ShipOf(CargoKind kind, int steps, CargoAmount step,
            std::vector<std::optional<std::int32_t>> arrival) {
  // The value is built from the step, so it is a multiple of it by construction: 3 steps of {25,
  // 1} give {75, 1}, which is 7.5. The arrival list needs one entry for each planet of the game,
  // in the game's order.
  return {kind, {steps * step.units, step.decimals}, step, std::move(arrival)};
}

// Games of three and four planets that grow, and the hand game whose built
// planets make every amount there a tie; one with a planet that cannot be read.
TEST(GameTest, TheJointSplitIsTheBestOfEveryJointSplit) {
  const auto none = std::nullopt;
  const std::vector<GamePlanet> growing = GrowingGame();  // S = 2
  const std::vector<GamePlanet> three(growing.begin(), growing.begin() + 3);
  const std::vector<GamePlanet> hand = HandGame();  // S = 2
  const std::vector<GamePlanet> empty = {
      Planet("E", Plan("0", "1000", "10", "0", "0", {"ON 3 COL = 0.3"}))};
  std::vector<GamePlanet> unread = growing;
  // The unreadable planet sits at index 1, so the arrival lists of its case have five entries. Its
  // first ship arrives only there and can deliver nothing, and the second must skip that planet
  // though it has an arrival turn.
  unread.insert(unread.begin() + 1, Planet("#15", Plan("0", "abc", "10", "0", "0")));
  struct Case {
    std::string name;
    // A reference, so the games above must outlive the cases; a temporary game in the table would
    // leave it dangling.
    const std::vector<GamePlanet>& game;
    std::int32_t until;
    std::vector<Ship> ships;
  };
  const std::vector<Case> cases = {
      {"colonists and industry",
       growing,
       30,
       {ShipOf(CargoKind::COL, 2, {25, 1}, {3, 5, 4, 12}),
        ShipOf(CargoKind::CAP, 3, {2, 0}, {4, none, 3, 7})}},
      {"two of colonists",
       growing,
       30,
       {ShipOf(CargoKind::COL, 3, {25, 1}, {3, 3, 6, none}),
        ShipOf(CargoKind::COL, 4, {1, 0}, {none, 5, 5, 3})}},
      {"two of industry",
       growing,
       25,
       {ShipOf(CargoKind::CAP, 4, {25, 1}, {5, 8, 3, 4}),
        ShipOf(CargoKind::CAP, 3, {75, 2}, {3, 4, none, none})}},
      {"three planets",
       three,
       30,
       {ShipOf(CargoKind::COL, 4, {15, 1}, {3, 10, 4}),
        ShipOf(CargoKind::CAP, 2, {2, 0}, {6, none, 3})}},
      {"three ships",
       growing,
       20,
       {ShipOf(CargoKind::CAP, 2, {5, 0}, {3, 4, 5, 6}),
        ShipOf(CargoKind::COL, 2, {1, 0}, {6, 5, 4, 3}),
        ShipOf(CargoKind::COL, 1, {5, 1}, {none, 3, none, 9})}},
      {"ties on the hand game",
       hand,
       10,
       {ShipOf(CargoKind::COL, 2, {20, 0}, {10, 5, 3}),
        ShipOf(CargoKind::CAP, 2, {2, 0}, {4, none, 3})}},
      {"256 states of what is left, shared out among the workers",
       three,
       30,
       {ShipOf(CargoKind::COL, 15, {5, 1}, {4, 3, 6}),
        ShipOf(CargoKind::CAP, 15, {1, 0}, {3, 7, 5})}},
      // 0.3 + 0.1 + 0.2 and 0.3 + 0.2 + 0.1 differ in their last digits.
      {"orders of one turn summed in the ships' order",
       empty,
       30,
       {ShipOf(CargoKind::COL, 1, {1, 1}, {3}), ShipOf(CargoKind::COL, 1, {2, 1}, {3})}},
      {"a planet that cannot be read",
       unread,
       30,
       {ShipOf(CargoKind::COL, 3, {1, 0}, {none, 4, none, none, none}),
        ShipOf(CargoKind::CAP, 3, {25, 1}, {3, 5, 4, none, 6})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameTurns turns = *GameTurnsOf(c.game, c.until);
    // The search tries all splits and makes its runs from the start, so its cost grows quickly
    // with planets, ships and steps. It may leave cargo undelivered only for a ship that reaches
    // no planet with a run.
    const testing::JointSearch expected = testing::SearchEveryJointSplit(c.game, turns, c.ships);
    const SplitPlan plan = BestJointSplit(c.game, turns, c.ships, 3);
    std::vector<SplitShare> shares;
    for (std::size_t p = 0; p < c.game.size(); ++p) {
      for (std::size_t j = 0; j < c.ships.size(); ++j) {
        const int steps = expected.steps[p][j];
        // A plan lists only what is delivered, by planet and then by ship, so amounts of 0 get no
        // share and the loops here must run in that order.
        if (steps == 0) continue;
        const std::string text = testing::StepsText(c.ships[j], steps);
        shares.push_back(
            {p, text, CargoOrderLine(*c.ships[j].arrival[p], c.ships[j].kind, text), j});
      }
    }
    // The numbers of shares must agree before the loop below reads plan.shares by the expected
    // index, hence ASSERT and not EXPECT.
    ASSERT_EQ(plan.shares.size(), shares.size());
    for (std::size_t k = 0; k < shares.size(); ++k) {
      EXPECT_EQ(plan.shares[k].planet, shares[k].planet) << k;
      EXPECT_EQ(plan.shares[k].ship, shares[k].ship) << k;
      EXPECT_EQ(plan.shares[k].valueText, shares[k].valueText) << k;
      EXPECT_EQ(plan.shares[k].order, shares[k].order) << k;
    }
    EXPECT_EQ(plan.production, GameProduction(expected.production));
    std::vector<double> without;
    for (const GamePlanet& planet : c.game) {
      // Planets that could not be read have no production and are passed over, as in the search's
      // own list.
      if (planet.run) without.push_back(PlanetProduction(*planet.run, turns));
    }
    EXPECT_EQ(plan.gain, plan.production - GameProduction(without));
    ASSERT_EQ(plan.errors.size(), c.game.size());
    // The errors have one entry for each planet, by its index in the game, and it is empty for a
    // planet that could be read.
    for (std::size_t p = 0; p < c.game.size(); ++p) EXPECT_EQ(plan.errors[p], c.game[p].error);
  }
}

// One ship arriving everywhere in one turn is the best split of one cargo,
// field by field; the split's own tests above hold it to its old answers.
TEST(GameTest, OneShipInOneTurnIsTheBestSplit) {
  struct Case {
    std::vector<GamePlanet> game;
    std::int32_t until, turn;
    CargoKind kind;
    CargoAmount total, step;
  };
  const std::vector<Case> cases = {
      {HandGame(), 10, 10, CargoKind::COL, {60, 0}, {20, 0}},
      {HandGame(), 10, 10, CargoKind::CAP, {4, 0}, {5, 1}},
      {GrowingGame(), 30, 5, CargoKind::COL, {15, 0}, {25, 1}},
      {GrowingGame(), 30, 12, CargoKind::CAP, {150, 1}, {25, 1}},
  };
  for (const Case& c : cases) {
    const GameTurns turns = *GameTurnsOf(c.game, c.until);
    const SplitPlan split = BestSplit(c.game, turns, c.kind, c.turn, c.total, c.step, 2);
    // The arrival list repeats the one turn for every planet, which is what the split of one cargo
    // assumes.
    const Ship ship{c.kind, c.total, c.step,
                    std::vector<std::optional<std::int32_t>>(c.game.size(), c.turn)};
    const SplitPlan joint = BestJointSplit(c.game, turns, {ship});
    EXPECT_EQ(joint.production, split.production);
    EXPECT_EQ(joint.gain, split.gain);
    EXPECT_EQ(joint.errors, split.errors);
    ASSERT_EQ(joint.shares.size(), split.shares.size());
    // With two empty lists the loop below would compare nothing and the test would still pass.
    ASSERT_FALSE(split.shares.empty());
    for (std::size_t k = 0; k < split.shares.size(); ++k) {
      EXPECT_EQ(joint.shares[k].planet, split.shares[k].planet);
      EXPECT_EQ(joint.shares[k].valueText, split.shares[k].valueText);
      EXPECT_EQ(joint.shares[k].order, split.shares[k].order);
      EXPECT_EQ(joint.shares[k].ship, 0u);
    }
  }
}

// Each ship's arrivals, then its value and step, in the ships' order; then
// the combinations of amounts of two ships or more at the edge of the limit.
TEST(GameTest, ShipsThatDoNotFitAreRefused) {
  const GameTurns turns{2, 10};
  const auto none = std::nullopt;
  const auto ship = [](std::int64_t value, std::int64_t step,
                       std::vector<std::optional<std::int32_t>> arrival = {3, std::nullopt}) {
    // Value and step are whole numbers here, so the step count is simply value / step. By default
    // the ship reaches the first of two planets in turn 3 and never the second.
    return Ship{CargoKind::COL, {value, 0}, {step, 0}, std::move(arrival)};
  };
  const std::string tooMany = TooManyVectorsMessage(10000);
  struct Case {
    std::string name;
    std::vector<Ship> ships;
    std::string error{};  // empty: accepted
  };
  // A ship of n steps has n + 1 amounts, 0 included, and the amounts of several ships multiply: 99
  // and 198 / 2 = 99 steps give 100 * 100 = 10000, which passes, while 72 and 136 give 73 * 137 =
  // 10001. A single ship is held to its steps alone, so 10000 steps pass although they make 10001
  // amounts.
  const std::vector<Case> cases = {
      {"the start turn", {ship(4, 1, {none, 2})}, ArrivalOutsideGameMessage(2, 2, 10)},
      {"after N", {ship(4, 1, {11, 3})}, ArrivalOutsideGameMessage(11, 2, 10)},
      {"the first fault first",
       {ship(10, 3), ship(4, 1, {3, 11})},
       "The value 10 is not a multiple of the step 3"},
      {"arrivals before the value", {ship(10, 3, {0, 3})}, ArrivalOutsideGameMessage(0, 2, 10)},
      {"a later ship's fault",
       {ship(4, 1), ship(4, 1, {none, 1})},
       ArrivalOutsideGameMessage(1, 2, 10)},
      {"one ship of 10000 steps", {ship(10000, 1)}},
      {"one ship of 10001 steps", {ship(10001, 1)}, TooManyStepsMessage(10000)},
      {"100 x 100", {ship(99, 1), ship(198, 2)}},
      {"73 x 137", {ship(72, 1), ship(136, 1)}, tooMany},
      {"101 x 100", {ship(100, 1), ship(99, 1)}, tooMany},
      {"10 x 10 x 100", {ship(9, 1), ship(9, 1), ship(99, 1)}},
      {"10 x 10 x 101", {ship(9, 1), ship(9, 1), ship(100, 1)}, tooMany},
      {"10000 x 1", {ship(9999, 1), ship(0, 1)}},
      {"10000 x 2", {ship(9999, 1), ship(1, 1)}, tooMany},
      {"10001 x 10001", {ship(10000, 1), ship(10000, 1)}, tooMany},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A call that returns gives "no error", so an accepted case is compared with that text and not
    // with the empty one in the table.
    EXPECT_EQ(testing::ErrorOf([&] { ShipStepsOf(c.ships, turns); }),
              c.error.empty() ? testing::kNoError : c.error);
  }
  const std::vector<SplitSteps> steps = ShipStepsOf({ship(99, 1), ship(198, 2)}, turns);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].count, 99);
  EXPECT_EQ(steps[1].count, 99);
  // The second ship counts in units of its own step: 99 steps of 2 units are its 198.
  EXPECT_EQ(steps[1].stepUnits, 2u);
  // The joint split checks before it runs anything.
  const std::vector<GamePlanet> game = HandGame();
  // Every arrival here is allowed and each ship passes alone; only together are they too many,
  // with 101 * 100 = 10100 combinations.
  EXPECT_EQ(testing::ErrorOf([&] {
              BestJointSplit(game, *GameTurnsOf(game, 10),
                             {ship(100, 1, {3, 3, 3}), ship(99, 1, {3, 3, 3})});
            }),
            tooMany);
}

TEST(GameTest, ForEachIndexRunsEveryIndexOnce) {
  // One worker, two that share 100 evenly, and seven that cannot: the last case would show an
  // index lost or run twice at the edge of a share.
  for (const unsigned workers : {1u, 2u, 7u}) {
    std::vector<int> seen(100);
    // Each index changes its own int, which calls on different threads may do without a lock. The
    // packed bits of a std::vector<bool> would not allow that.
    ForEachIndex(seen.size(), workers, [&](std::size_t k) { ++seen[k]; });
    EXPECT_EQ(seen, std::vector<int>(100, 1)) << workers;
  }
  // With no indices the function must return without a call, even when there are more workers than
  // work.
  ForEachIndex(0, 4, [](std::size_t) { ADD_FAILURE(); });
}

}  // namespace
}  // namespace tovrask
