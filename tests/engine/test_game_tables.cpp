// The overview's stacked L against the game's own sums, and the shipping list
// grouped by turn with totals worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/game_tables.h"
#include "engine/summary.h"
#include "engine/trajectory.h"
#include "game_planets.h"
#include "text/errors.h"

namespace tovrask {
namespace {

GamePlanet Planet(const std::string& folder, const std::string& turn, const std::string& pop,
                  const std::string& ind, Lines schedule) {
  return testing::RunGamePlanet(
      folder, testing::GamePlan(turn, "3000", "4", pop, ind, std::move(schedule)));
}

// Three growing planets with orders, and one whose inputs are faulty.
std::vector<GamePlanet> Game() {
  return {Planet("#1", "0", "1050", "1050", {"ON 3 COL = 2.5", "ON 5 CAP = 10", "bad line"}),
          Planet("#2", "2", "400", "100", {"ON 3 CAP = 0.25", "; note", "ON 3 COL = 4"}),
          Planet("#3", "2", "abc", "1", {"ON 4 COL = 1"}),
          Planet("#4", "1", "2100", "2100", {"ON 1 COL = 7"})};
}

TEST(GameTablesTest, EachLayerStacksItsPlanetsLOnTheOnesBeforeAndTheTopIsTheGamesL) {
  const std::vector<GamePlanet> game = Game();
  ASSERT_FALSE(game[2].run.has_value());
  const GameTurns turns = *GameTurnsOf(game, 40);
  const std::vector<std::int32_t> at = ChangingTurnsOf(game, turns);
  const std::vector<LLayer> layers = StackedL(game, at);
  ASSERT_EQ(layers.size(), 3u);  // the faulty planet has none
  EXPECT_EQ(layers[0].planet, 0u);
  EXPECT_EQ(layers[1].planet, 1u);
  EXPECT_EQ(layers[2].planet, 3u);
  for (std::size_t i = 0; i < at.size(); ++i) {
    const std::int32_t turn = at[i];
    EXPECT_EQ(layers[0].bottom[i], 0.0);
    EXPECT_EQ(layers[0].top[i], RowAt(*game[0].run, turn).state.L) << turn;
    EXPECT_EQ(layers[1].bottom[i], layers[0].top[i]);
    EXPECT_EQ(layers[2].bottom[i], layers[1].top[i]);
    EXPECT_EQ(layers[1].top[i],
              static_cast<double>(static_cast<long double>(RowAt(*game[0].run, turn).state.L) +
                                  RowAt(*game[1].run, turn).state.L));
    EXPECT_EQ(layers[2].top[i], TurnSumsAt(game, turn).l) << turn;  // bit for bit
  }
  for (const LLayer& layer : layers) {
    EXPECT_EQ(layer.top.size(), at.size());
    EXPECT_EQ(layer.fullBuildTurn, game[layer.planet].run->fullBuildTurn);
  }
}

// Between two changing turns, and after the last run's end up to N, every
// turn has the values of the changing turn before it; a planet built after N
// keeps its run's own full build in its layer (the chart marks only those in S..N).
TEST(GameTablesTest, TheChangingTurnsHoldEveryTurnsValuesAndEachLayerItsOwnFullBuild) {
  const std::vector<GamePlanet> game = Game();
  std::int64_t lastRow = 0;
  for (const GamePlanet& planet : game)
    if (planet.run) lastRow = std::max(lastRow, LastTurn(*planet.run));
  const std::int32_t firstBuilt = *game[0].run->fullBuildTurn;
  const struct {
    std::int32_t until;
    std::size_t turns;  // how many changing turns
  } cases[] = {
      {.until = 2, .turns = 1},
      {.until = firstBuilt - 1, .turns = std::size_t(firstBuilt - 1 - 2 + 1)},
      {.until = std::int32_t(lastRow), .turns = std::size_t(lastRow - 2 + 1)},
      {.until = std::int32_t(lastRow) + 1, .turns = std::size_t(lastRow - 2 + 2)},
      {.until = 1'000'000, .turns = std::size_t(lastRow - 2 + 2)},
      {.until = 2147483647, .turns = std::size_t(lastRow - 2 + 2)},
  };
  for (const auto& [until, count] : cases) {
    SCOPED_TRACE(until);
    const GameTurns turns = *GameTurnsOf(game, until);
    const std::vector<std::int32_t> at = ChangingTurnsOf(game, turns);
    ASSERT_EQ(at.size(), count);
    EXPECT_EQ(at.front(), turns.start);
    EXPECT_EQ(at.back(), until);
    const std::int64_t checked = std::min<std::int64_t>(until, lastRow + 3);
    std::size_t before = 0;  // the changing turn at or before t
    for (std::int64_t t = turns.start; t <= checked; ++t) {
      while (before + 1 < at.size() && at[before + 1] <= t) ++before;
      const GameTurnSums sums = TurnSumsAt(game, std::int32_t(t));
      const GameTurnSums held = TurnSumsAt(game, at[before]);
      EXPECT_EQ(sums.l, held.l) << t;
      EXPECT_EQ(sums.ind, held.ind) << t;
      EXPECT_EQ(sums.pop, held.pop) << t;
      EXPECT_EQ(sums.built, held.built) << t;
    }
    for (const LLayer& layer : StackedL(game, at)) {
      EXPECT_EQ(layer.top.size(), at.size());
      EXPECT_EQ(layer.fullBuildTurn, game[layer.planet].run->fullBuildTurn) << layer.planet;
    }
  }
}

TEST(GameTablesTest, TheShippingListIsGroupedByTurnWithEachTurnsTotals) {
  const ShippingList list = ShippingListOf(Game());
  const std::vector<ShippingTurn> turns = ShippingTurnsOf(list);
  struct Expected {
    std::int32_t turn;
    std::size_t first, count;
    double col, cap;
  };
  const Expected expected[] = {{.turn = 1, .first = 0, .count = 1, .col = 7, .cap = 0},
                               {.turn = 3, .first = 1, .count = 3, .col = 6.5, .cap = 0.25},
                               {.turn = 4, .first = 4, .count = 1, .col = 1, .cap = 0},
                               {.turn = 5, .first = 5, .count = 1, .col = 0, .cap = 10}};
  ASSERT_EQ(turns.size(), std::size(expected));
  for (std::size_t k = 0; k < turns.size(); ++k) {
    EXPECT_EQ(turns[k].turn, expected[k].turn);
    EXPECT_EQ(turns[k].first, expected[k].first);
    EXPECT_EQ(turns[k].count, expected[k].count);
    EXPECT_EQ(turns[k].col, expected[k].col);
    EXPECT_EQ(turns[k].cap, expected[k].cap);
  }
  // #4's order of turn 1 is its start turn, which its run does not compute;
  // #3's schedule is read although its inputs are faulty, and its run reads none.
  EXPECT_EQ(ShippingListTable(list),
            "turn\tplanet\tCOL\tCAP\tused\n"
            "1\t#4\t7\t\t0\n"
            "1\ttotal\t7\t0\t\n"
            "3\t#1\t2.5\t\t1\n"
            "3\t#2\t\t0.25\t1\n"
            "3\t#2\t4\t\t1\n"
            "3\ttotal\t6.5\t0.25\t\n"
            "4\t#3\t1\t\t0\n"
            "4\ttotal\t1\t0\t\n"
            "5\t#1\t\t10\t1\n"
            "5\ttotal\t0\t10\t\n");
}

// A planet folder named with a tab or a line end (made by hand) splits no
// field and no row of the list that the window copies.
TEST(GameTablesTest, AFolderNamesControlCharactersAreShownAsQuestionMarks) {
  ShippingList list;
  list.orders = {{.turn = 3,
                  .planet = "a\tb\r\nc",
                  .kind = CargoKind::CAP,
                  .value = 2,
                  .used = true,
                  .line = 0,
                  .name = ""}};
  EXPECT_EQ(ShippingListTable(list),
            "turn\tplanet\tCOL\tCAP\tused\n"
            "3\ta?b??c\t\t2\t1\n"
            "3\ttotal\t0\t2\t\n");
}

TEST(GameTablesTest, AnEmptyListHasItsHeaderAlone) {
  EXPECT_TRUE(ShippingTurnsOf({}).empty());
  EXPECT_EQ(ShippingListTable({}), "turn\tplanet\tCOL\tCAP\tused\n");
  EXPECT_STREQ(CargoKindName(CargoKind::COL), "COL");
  EXPECT_STREQ(CargoKindName(CargoKind::CAP), "CAP");
}

}  // namespace
}  // namespace tovrask
