// The overview's stacked L against the game's own sums, and the shipping list
// grouped by turn with totals worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/game_tables.h"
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
  const std::vector<LLayer> layers = StackedL(game, turns);
  ASSERT_EQ(layers.size(), 3u);  // the faulty planet has none
  EXPECT_EQ(layers[0].planet, 0u);
  EXPECT_EQ(layers[1].planet, 1u);
  EXPECT_EQ(layers[2].planet, 3u);
  const std::vector<GameTurnSums> sums = TurnSumsOf(game, turns);
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const std::int32_t turn = sums[i].turn;
    EXPECT_EQ(layers[0].bottom[i], 0.0);
    EXPECT_EQ(layers[0].top[i], RowAt(*game[0].run, turn).state.L) << turn;
    EXPECT_EQ(layers[1].bottom[i], layers[0].top[i]);
    EXPECT_EQ(layers[2].bottom[i], layers[1].top[i]);
    EXPECT_EQ(layers[1].top[i],
              static_cast<double>(static_cast<long double>(RowAt(*game[0].run, turn).state.L) +
                                  RowAt(*game[1].run, turn).state.L));
    EXPECT_EQ(layers[2].top[i], sums[i].l) << turn;  // bit for bit
  }
  for (const LLayer& layer : layers) {
    EXPECT_EQ(layer.top.size(), 40u - 2 + 1);
    EXPECT_EQ(layer.fullBuildTurn, game[layer.planet].run->fullBuildTurn);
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
  const Expected expected[] = {
      {1, 0, 1, 7, 0}, {3, 1, 3, 6.5, 0.25}, {4, 4, 1, 1, 0}, {5, 5, 1, 0, 10}};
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
