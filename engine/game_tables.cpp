/*
 * Turns the planets' runs and the shipping list into values ready to draw or to paste. For the
 * chart, ChangingTurnsOf picks the turns, and StackedL adds up L at such turns planet by planet.
 * For the list, ShippingTurnsOf cuts the orders into groups of equal turn, and ShippingListTable
 * uses each group's index range to walk the same list again. Nothing is kept between calls.
 */
#include "engine/game_tables.h"

#include <algorithm>

#include "engine/export.h"
#include "engine/summary.h"
#include "text/textutil.h"

namespace tovrask {

const char* CargoKindName(CargoKind kind) {
  return kind == CargoKind::COL ? "COL" : "CAP";
}

std::vector<std::int32_t> ChangingTurnsOf(const std::vector<GamePlanet>& planets,
                                          const GameTurns& turns) {
  std::int64_t last = turns.start;
  for (const GamePlanet& planet : planets) {
    if (planet.run) last = std::max(last, LastTurn(*planet.run));
  }
  // With S = 5, the longest run ending at 8 and N = 20 the result is 5, 6, 7, 8, 20; with N = 7 it
  // is 5, 6, 7, and N is not repeated.
  last = std::min<std::int64_t>(last, turns.until);
  std::vector<std::int32_t> at;
  at.reserve(static_cast<std::size_t>(last - turns.start + 2));
  // A 64-bit counter can step past the largest 32-bit turn, so the loop ends there without
  // overflow.
  for (std::int64_t t = turns.start; t <= last; ++t) at.push_back(static_cast<std::int32_t>(t));
  if (last < turns.until) at.push_back(turns.until);
  return at;
}

std::vector<LLayer> StackedL(const std::vector<GamePlanet>& planets,
                             const std::vector<std::int32_t>& at) {
  std::vector<long double> below(at.size(), 0.0L);
  std::vector<LLayer> layers;
  for (std::size_t k = 0; k < planets.size(); ++k) {
    if (!planets[k].run) continue;
    const Trajectory& run = *planets[k].run;
    LLayer layer;
    layer.planet = k;
    layer.fullBuildTurn = run.fullBuildTurn;
    layer.bottom.reserve(at.size());
    layer.top.reserve(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
      // Taken before this planet's L is added, so it equals the previous layer's top exactly and
      // the layers meet without a gap.
      layer.bottom.push_back(static_cast<double>(below[i]));
      below[i] += RowAt(run, at[i]).state.L;
      layer.top.push_back(static_cast<double>(below[i]));
    }
    layers.push_back(std::move(layer));
  }
  return layers;
}

std::vector<ShippingTurn> ShippingTurnsOf(const ShippingList& list) {
  std::vector<ShippingTurn> turns;
  long double col = 0, cap = 0;
  // Stores the sums in the newest group and clears them, so it must run before the next group is
  // pushed and needs `turns` non-empty.
  auto close = [&] {
    turns.back().col = static_cast<double>(col);
    turns.back().cap = static_cast<double>(cap);
    col = cap = 0;
  };
  for (std::size_t k = 0; k < list.orders.size(); ++k) {
    const ShippingOrder& order = list.orders[k];
    // Only neighbours are compared: orders not sorted by turn would split one turn into several
    // groups.
    if (turns.empty() || turns.back().turn != order.turn) {
      if (!turns.empty()) close();
      turns.push_back({order.turn, k, 0, 0, 0});
    }
    ++turns.back().count;
    (order.kind == CargoKind::COL ? col : cap) += order.value;
  }
  if (!turns.empty()) close();
  return turns;
}

std::string ShippingListTable(const ShippingList& list) {
  std::string text = "turn\tplanet\tCOL\tCAP\tused\n";
  for (const ShippingTurn& turn : ShippingTurnsOf(list)) {
    const std::string turnText = std::to_string(turn.turn);
    for (std::size_t k = turn.first; k < turn.first + turn.count; ++k) {
      const ShippingOrder& order = list.orders[k];
      const std::string value = ExactNumber(order.value);
      text += turnText + "\t" + FieldText(order.planet) + "\t" +
              (order.kind == CargoKind::COL ? value : "") + "\t" +
              (order.kind == CargoKind::CAP ? value : "") + "\t" + (order.used ? "1" : "0") + "\n";
    }
    text += turnText + "\ttotal\t" + ExactNumber(turn.col) + "\t" + ExactNumber(turn.cap) + "\t\n";
  }
  return text;
}

}  // namespace tovrask
