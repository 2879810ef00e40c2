// The ships table's reader, its check against a game, and the joint split of
// the ships' cargoes.
//
// Input: the bytes of a ships table, as a file or standard input holds it.
//
// Properties: the reader either gives ships or throws a PlanetTableError whose
// line lies within the table, and nothing else; every ship has its value in
// whole steps of a positive step, every row a ship among them and a turn that
// its cell types as a whole number; the table written back with another
// delimiter, quoted, in UTF-8 with a byte order mark (or in Windows-1251 for a
// table read as UTF-8, where that cannot be taken for UTF-8) reads back as the
// same ships and rows. On a fixed game of three planets that grow, one fully
// built and one that could not be read, ShipsOfGame either throws a
// PlanetTableError within the table or gives ships that ShipStepsOf accepts,
// each arriving when its rows say; and where the ships' vectors of amounts
// are few, BestJointSplit gives the split that trying every split finds
// (tests/engine/game_planets.h), its production, and every ship's value
// shared out in full (nothing where it reaches no planet with a run).
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "engine/game_tables.h"
#include "engine/goal_seek.h"
#include "engine/ship_table.h"
#include "fuzz/fuzz_support.h"
#include "tests/engine/game_planets.h"
#include "text/cp1251.h"

namespace {

using tovrask::fuzz::LineCount;

using tovrask::CargoAmount;
using tovrask::GamePlanet;
using tovrask::GameTurns;
using tovrask::PlanetTableError;
using tovrask::Ship;
using tovrask::ShipTable;
using tovrask::ShipTableRow;
using tovrask::TableShip;

// The most vectors of amounts for which the split is checked against every split.
constexpr std::uint64_t kMostSearched = 64;

void CheckLine(const PlanetTableError& error, std::string_view bytes) {
  FUZZ_CHECK(error.line() >= 1 && error.line() <= LineCount(bytes), error.what());
}

std::string QuotedField(const std::string& text) {
  std::string field = "\"";
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

// The amount with every decimal that it was typed with: "12.50", "12,50".
std::string TypedAmount(const CargoAmount& amount, char point) {
  std::string digits = std::to_string(amount.units);
  if (amount.decimals == 0) return digits;
  const auto decimals = static_cast<std::size_t>(amount.decimals);
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  digits.insert(digits.size() - decimals, 1, point);
  return digits;
}

// A delimiter other than the table's own.
char OtherDelimiter(char delimiter) {
  return delimiter == '\t' ? ';' : delimiter == ';' ? ',' : '\t';
}

std::string WrittenBack(const ShipTable& table, bool utf8) {
  const char delimiter = OtherDelimiter(table.delimiter);
  const char point = delimiter == ',' ? '.' : ',';
  const auto text = [&](const std::string& cp1251) {
    return QuotedField(utf8 ? tovrask::Cp1251ToUtf8(cp1251) : cp1251);
  };
  std::string bytes = utf8 ? "\xEF\xBB\xBF" : "";
  // The columns in another order, in other cases of letters.
  bytes += std::string("Turn") + delimiter + "planet" + delimiter + "STEP" + delimiter + "value" +
           delimiter + "kind" + delimiter + "ship\r\n";
  for (const ShipTableRow& row : table.rows) {
    const TableShip& ship = table.ships[row.ship];
    bytes += QuotedField((row.turn < 0 ? "" : "+") + std::to_string(row.turn)) + delimiter +
             text(row.planet) + delimiter + QuotedField(TypedAmount(ship.step, point)) + delimiter +
             QuotedField(TypedAmount(ship.value, point)) + delimiter +
             text(tovrask::CargoKindName(ship.kind)) + delimiter + text(ship.name) + "\r\n";
  }
  return bytes;
}

// Whether the ships' names and the planets' cells were read in full: what
// Windows-1251 cannot hold leaves a planet empty and two ships the same name.
bool HeldInFull(const ShipTable& table) {
  for (const ShipTableRow& row : table.rows) {
    if (row.planet.empty()) return false;
  }
  for (std::size_t j = 0; j < table.ships.size(); ++j) {
    for (std::size_t k = 0; k < j; ++k) {
      if (table.ships[j].name == table.ships[k].name) return false;
    }
  }
  return true;
}

bool SameAmount(const CargoAmount& a, const CargoAmount& b) {
  return a.units == b.units && a.decimals == b.decimals;
}

void CheckTable(const ShipTable& table) {
  FUZZ_CHECK(!table.ships.empty() && !table.rows.empty());
  for (const TableShip& ship : table.ships) {
    FUZZ_CHECK(ship.kind == tovrask::CargoKind::COL || ship.kind == tovrask::CargoKind::CAP);
    FUZZ_CHECK(!ship.name.empty());
    const tovrask::SplitSteps steps = tovrask::SplitStepsOf(ship.value, ship.step);
    FUZZ_CHECK(ship.step.units > 0 && steps.count >= 0, ship.name);
  }
  for (const ShipTableRow& row : table.rows) {
    FUZZ_CHECK(row.ship < table.ships.size() && !row.shown.empty());
    FUZZ_CHECK(table.ships[row.ship].line <= row.line);
  }
}

// A turn's cell is a whole number: a sign, if any, and digits.
bool WholeNumber(const std::string& cell) {
  const std::size_t digits = cell.starts_with('+') || cell.starts_with('-') ? 1 : 0;
  return cell.size() > digits && cell.find_first_not_of("0123456789", digits) == std::string::npos;
}

// Each row's turn as its cell, read again from the table's records, types it.
void CheckTurnCells(std::string_view bytes, const ShipTable& table) {
  tovrask::TableReader reader(bytes);
  const int place = tovrask::ColumnPlaces(reader.header(), {"turn"})[0];
  tovrask::TableRecord record;
  for (const ShipTableRow& row : table.rows) {
    FUZZ_CHECK(reader.NextRow(record));
    const std::string cell = tovrask::CellAt(record, place).value_or("");
    FUZZ_CHECK(WholeNumber(cell), tovrask::fuzz::Quoted(cell));
    FUZZ_CHECK(std::stoll(cell) == row.turn, tovrask::fuzz::Quoted(cell));
  }
}

void CheckWrittenBack(const ShipTable& table) {
  if (!HeldInFull(table)) return;
  std::string back = WrittenBack(table, !table.utf8);
  // Windows-1251 bytes that make valid UTF-8 would be read as UTF-8.
  const bool cp1251 = table.utf8;
  if (cp1251 && tovrask::IsValidUtf8(back) && back != tovrask::Cp1251ToUtf8(back)) {
    back = WrittenBack(table, true);
  }
  ShipTable again;
  try {
    again = tovrask::ReadShipTable(back);
  } catch (const PlanetTableError& error) {
    tovrask::fuzz::Fail("the table written back reads back", error.what() + ("\n" + back));
  }
  FUZZ_CHECK(again.ships.size() == table.ships.size(), back);
  FUZZ_CHECK(again.rows.size() == table.rows.size(), back);
  for (std::size_t j = 0; j < table.ships.size(); ++j) {
    const TableShip& a = again.ships[j];
    const TableShip& b = table.ships[j];
    FUZZ_CHECK(a.name == b.name && a.kind == b.kind && SameAmount(a.value, b.value) &&
                   SameAmount(a.step, b.step),
               back);
  }
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    const ShipTableRow& a = again.rows[k];
    const ShipTableRow& b = table.rows[k];
    FUZZ_CHECK(a.ship == b.ship && a.planet == b.planet && a.shown == b.shown && a.turn == b.turn,
               back);
  }
}

// Three planets that grow, so that every amount counts, named as the game
// folder's reader names them, one that could not be read, and one fully
// built. S = 1, N = 10.
const std::vector<GamePlanet>& Game() {
  using tovrask::testing::GamePlan;
  using tovrask::testing::RunGamePlanet;
  static const std::vector<GamePlanet> game = [] {
    std::vector<GamePlanet> planets = {
        RunGamePlanet("#1", GamePlan("0", "1000", "10", "100", "0", {"ON 3 CAP = 20"})),
        RunGamePlanet("#12", GamePlan("1", "800", "2", "300", "50")),
        RunGamePlanet("\xC0\xEB\xFC\xF4\xE0",
                      GamePlan("0", "1500", "5", "40", "40", {"ON 6 COL = 3"})),
        RunGamePlanet("#7", GamePlan("0", "abc", "10", "0", "0")),
        RunGamePlanet("Built", GamePlan("0", "1050", "4", "1050", "1050"))};
    for (std::size_t p : {0, 1, 2, 4}) {
      if (!planets[p].run) tovrask::fuzz::Fail("the game's planets run", planets[p].error);
    }
    return planets;
  }();
  return game;
}

const GameTurns& Turns() {
  static const GameTurns turns = *tovrask::GameTurnsOf(Game(), 10);
  return turns;
}

// The split against every split, and each ship's value shared out.
void CheckSplit(const std::vector<Ship>& ships) {
  const std::vector<GamePlanet>& game = Game();
  const tovrask::SplitPlan plan = tovrask::BestJointSplit(game, Turns(), ships);
  const tovrask::testing::JointSearch expected =
      tovrask::testing::SearchEveryJointSplit(game, Turns(), ships);
  FUZZ_CHECK(plan.production == tovrask::GameProduction(expected.production));
  std::vector<std::vector<int>> found(game.size(), std::vector<int>(ships.size()));
  std::vector<std::uint64_t> shared(ships.size());
  for (const tovrask::SplitShare& share : plan.shares) {
    FUZZ_CHECK(share.planet < game.size() && share.ship < ships.size());
    const Ship& ship = ships[share.ship];
    FUZZ_CHECK(game[share.planet].run && ship.arrival[share.planet], share.order);
    FUZZ_CHECK(share.order ==
                   tovrask::CargoOrderLine(*ship.arrival[share.planet], ship.kind, share.valueText),
               share.order);
    const tovrask::testing::JointShipSteps steps = tovrask::testing::JointShipStepsOf(ship);
    int k = 1;
    while (k <= steps.count && tovrask::testing::StepsText(ship, k) != share.valueText) ++k;
    FUZZ_CHECK(k <= steps.count, share.valueText);
    found[share.planet][share.ship] = k;
    shared[share.ship] += static_cast<std::uint64_t>(k);
  }
  FUZZ_CHECK(found == expected.steps);
  for (std::size_t j = 0; j < ships.size(); ++j) {
    bool delivers = false;
    for (std::size_t p = 0; p < game.size(); ++p) {
      delivers = delivers || (game[p].run && ships[j].arrival[p]);
    }
    const auto count =
        static_cast<std::uint64_t>(tovrask::testing::JointShipStepsOf(ships[j]).count);
    FUZZ_CHECK(shared[j] == (delivers ? count : 0), std::to_string(j));
  }
  for (std::size_t p = 0; p < game.size(); ++p) FUZZ_CHECK(plan.errors[p] == game[p].error);
}

void CheckGame(const ShipTable& table, std::string_view bytes) {
  std::vector<Ship> ships;
  try {
    ships = tovrask::ShipsOfGame(table, Game(), Turns());
  } catch (const PlanetTableError& error) {
    CheckLine(error, bytes);
    return;
  }
  FUZZ_CHECK(ships.size() == table.ships.size());
  for (const ShipTableRow& row : table.rows) {
    const Ship& ship = ships[row.ship];
    FUZZ_CHECK(ship.arrival.size() == Game().size());
    FUZZ_CHECK(std::count(ship.arrival.begin(), ship.arrival.end(), row.turn) >= 1, row.shown);
  }
  std::vector<tovrask::SplitSteps> steps;
  try {
    steps = tovrask::ShipStepsOf(ships, Turns());
  } catch (const tovrask::TovraskError& error) {
    tovrask::fuzz::Fail("ShipStepsOf accepts the ships of the game", error.what());
  }
  std::uint64_t vectors = 1;
  for (const tovrask::SplitSteps& ship : steps) {
    vectors *= static_cast<std::uint64_t>(ship.count) + 1;
    if (vectors > kMostSearched) return;
  }
  CheckSplit(ships);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ShipTable table;
  try {
    table = tovrask::ReadShipTable(bytes);
  } catch (const PlanetTableError& error) {
    CheckLine(error, bytes);
    return 0;
  }
  CheckTable(table);
  CheckTurnCells(bytes, table);
  CheckWrittenBack(table);
  CheckGame(table, bytes);
  return 0;
}
