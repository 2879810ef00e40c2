// What the game's overview window draws and lists beyond the game's own
// values (game.h): the turns its chart is drawn at, each planet's L stacked on
// the planets before it at those turns, and the shipping list grouped by turn with each turn's COL
// and CAP totals, also as tab-separated text for a spreadsheet.
//
// Data flow: the overview window hands in the planets and turns the game
// folder's reader gave (storage/game_folder.h) and the shipping list of
// ShippingListOf, on a worker; these read them and touch no disk. Sums are
// made in extended precision and rounded to double once, as the game's own
// sums are, so the stack's top layer is the game's L of TurnSumsOf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"

namespace tovrask {

// "COL" or "CAP", as an order writes the kind.
const char* CargoKindName(CargoKind kind);

// The turns at which the game's values can change: S up to the last turn of
// the run that ends last, then N. After its last row a run keeps that row's
// values (RowAt), so the values at these turns, joined by straight lines, are
// those of every turn S..N; a chart of them holds no more turns than the
// longest run has rows, whatever N is.
std::vector<std::int32_t> ChangingTurnsOf(const std::vector<GamePlanet>& planets,
                                          const GameTurns& turns);

// One planet's layer of the stacked L: at each turn asked for, the L of this
// planet and of every planet with a run before it, summed once.
struct LLayer {
  std::size_t planet = 0;                     // its index among the planets
  std::vector<double> top;                    // by the turns asked for
  std::vector<double> bottom;                 // the layer below's top; zeros for the first
  std::optional<std::int32_t> fullBuildTurn;  // its run's own, whatever N; none: never
};

// One layer per planet with a run, in the planets' order, at the turns `at`
// (each in S..N).
std::vector<LLayer> StackedL(const std::vector<GamePlanet>& planets,
                             const std::vector<std::int32_t>& at);

// One turn of the shipping list: its orders and their totals.
struct ShippingTurn {
  std::int32_t turn = 0;
  std::size_t first = 0;  // its first order in ShippingList::orders
  std::size_t count = 0;  // how many follow from there
  double col = 0;         // the sum of its COL orders' values
  double cap = 0;         // the sum of its CAP orders' values
};

// The list's turns in its order (by turn); every order counts.
std::vector<ShippingTurn> ShippingTurnsOf(const ShippingList& list);

// The header "turn	planet	COL	CAP	used"; each order with its value in its
// kind's column, the other empty, and used 1 or 0; each turn closed by the
// line "T	total	COL	CAP	" with its totals. Values are the shortest texts
// that read back to the same double; a planet folder's name is shown through
// FieldText (text/textutil.h); lines end with "\n".
std::string ShippingListTable(const ShippingList& list);

}  // namespace tovrask
