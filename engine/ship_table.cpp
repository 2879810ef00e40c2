// The ships table's reader and its check against the game's planets and turns.
#include "engine/ship_table.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "engine/game_tables.h"
#include "text/cp1251.h"

namespace tovrask {
namespace {

// The values index both ColumnNames() and the vector of places, so this order and the order of the
// names there must change together.
enum Column { kShip, kKind, kValue, kStep, kPlanet, kTurn, kColumnCount };

const std::vector<const char*>& ColumnNames() {
  static const std::vector<const char*> names = {"ship", "kind", "value", "step", "planet", "turn"};
  return names;
}

// What a row's cells give, before the rows are gathered into ships.
struct ReadRow {
  // Two rows belong to the same ship when these bytes are equal, so "Ant" and "ant" are two ships.
  std::string ship;  // as typed
  TableShip cargo;
  ShipTableRow reach;
};

// Reads the cells of one row; every fault names the row's line and the column.
class RowReader {
 public:
  // Keeps references to the record and the places, so both must outlive the reader; ReadShipTable
  // uses it up within one expression.
  RowReader(const TableRecord& record, const std::vector<int>& places, char delimiter, bool utf8)
      : record_(record), places_(places), delimiter_(delimiter), utf8_(utf8) {}

  ReadRow Read() const {
    ReadRow row;
    row.ship = Required(kShip);
    row.cargo.name = ShownText(row.ship, utf8_);
    row.cargo.line = record_.line;
    row.cargo.kind = Kind();
    row.cargo.value = Amount(kValue, ParseCargoAmount);
    // The step is the one cell a row may leave empty: TableShip's own initial step then stands.
    if (!Cell(kStep).value_or("").empty()) row.cargo.step = Amount(kStep, ParseCargoStep);
    row.reach.line = record_.line;
    const std::string planet = Required(kPlanet);
    row.reach.shown = ShownText(planet, utf8_);
    // Text that has no Windows-1251 form becomes an empty name here. The row is not refused yet:
    // the lookup in ShipsOfGame finds no planet for it and quotes `shown` instead.
    row.reach.planet = utf8_ ? Utf8ToCp1251(planet).value_or("") : planet;
    row.reach.turn = Turn();
    return row;
  }

 private:
  std::optional<std::string> Cell(int column) const { return CellAt(record_, places_[column]); }

  [[noreturn]] void Fail(int column, const std::string& what) const {
    ThrowCellFault(record_.line, ColumnNames()[column], what);
  }

  // An absent cell and an empty one are the same fault.
  std::string Required(int column) const {
    std::string cell = Cell(column).value_or("");
    if (cell.empty()) Fail(column, "no value");
    return cell;
  }

  CargoKind Kind() const {
    const std::string cell = Required(kKind);
    const std::string word = LowerAscii(cell);
    if (word == "col") return CargoKind::COL;
    if (word == "cap") return CargoKind::CAP;
    Fail(kKind, QuotedCell(cell, utf8_) + " is not COL or CAP");
  }

  // A plain decimal; the step's parser refuses a step below 0 in words of its own.
  template <typename Parse>
  CargoAmount Amount(int column, Parse parse) const {
    // Read before the try, so that the fault of an empty cell goes out as it is and is not wrapped
    // a second time.
    const std::string cell = Required(column);
    try {
      // The parser refuses in two ways: an empty result gets the general message below, while an
      // exception keeps its own words and gains the line and column.
      if (const std::optional<CargoAmount> amount = parse(DecimalText(cell, delimiter_))) {
        return *amount;
      }
    } catch (const TovraskError& error) {
      Fail(column, error.what());
    }
    Fail(column, NotCargoValueMessage(ShownText(cell, utf8_)));
  }

  // Checks the number's form only; whether the turn lies in the game is decided in ShipsOfGame,
  // which knows the game's turns.
  std::int32_t Turn() const {
    const std::string cell = Required(kTurn);
    const std::optional<std::int32_t> value = WholeNumberCell(cell);
    if (!value) Fail(kTurn, QuotedCell(cell, utf8_) + " is not a turn number");
    return *value;
  }

  const TableRecord& record_;
  const std::vector<int>& places_;
  char delimiter_;
  bool utf8_;
};

std::vector<int> ShipColumnPlaces(const TableRecord& header) {
  const std::vector<int> places = ColumnPlaces(header, ColumnNames());
  // A negative place means that the header lacks the column. The step is left out of this list
  // because a table may do without it.
  for (int column : {kShip, kKind, kValue, kPlanet, kTurn}) {
    if (places[column] < 0) {
      throw PlanetTableError(header.line, TableLinePrefix(header.line) +
                                              "the table has no column " + ColumnNames()[column]);
    }
  }
  return places;
}

std::string AmountText(const CargoAmount& amount) {
  return CargoAmountText(static_cast<std::uint64_t>(amount.units), amount.decimals);
}

// A later row of a ship gives what its first row gave.
void RequireSameCargo(const TableShip& ship, const TableShip& row) {
  // The fault is put on the later row and quotes both values, so the user can tell which of the
  // two lines to correct.
  const auto require = [&](Column column, const std::string& first, const std::string& here) {
    if (first == here) return;
    ThrowCellFault(row.line, ColumnNames()[column],
                   "the ship '" + ship.name + "' has " + first + " on line " +
                       std::to_string(ship.line) + ", " + here + " here");
  };
  require(kKind, CargoKindName(ship.kind), CargoKindName(row.kind));
  require(kValue, AmountText(ship.value), AmountText(row.value));
  // An empty step is not taken over from the first row: it counts as the initial step and clashes
  // when the first row gives another.
  require(kStep, AmountText(ship.step), AmountText(row.step));
}

// A ship's value in multiples of its step, checked on its first row as the
// split checks one cargo.
void RequireSteps(const TableShip& ship) {
  try {
    // Called for its checks alone; the split itself is dropped.
    SplitStepsOf(ship.value, ship.step);
  } catch (const TovraskError& error) {
    // The message is all that tells a bad step from a bad value, so it must be compared with the
    // same constant that the split throws. Every other message is put on the value column.
    const bool step = error.what() == std::string(kStepNotPositiveMessage);
    ThrowCellFault(ship.line, ColumnNames()[step ? kStep : kValue], error.what());
  }
}

// The planet that a row's cell names: the folder's name as typed, else a
// number "12" for the folder "#12".
std::optional<std::size_t> PlanetNamed(const std::string& cell,
                                       const std::vector<GamePlanet>& planets) {
  std::optional<std::string> numbered;
  if (!cell.empty() && cell.find_first_not_of("0123456789") == std::string::npos) {
    // Leading zeros are dropped but the last digit is kept: "007" starts at index 2 and gives
    // "#7", and "000", where no other digit is found, also starts at 2 and gives "#0".
    const std::size_t digit = std::min(cell.find_first_not_of('0'), cell.size() - 1);
    numbered = std::string(1, '#').append(cell, digit);
  }
  std::optional<std::size_t> byNumber;
  for (std::size_t k = 0; k < planets.size(); ++k) {
    if (planets[k].folder == cell) return k;
    // The search goes on after a match by number, since a folder named exactly "12" further down
    // wins over "#12".
    if (numbered && planets[k].folder == *numbered) byNumber = k;
  }
  return byNumber;
}

}  // namespace

ShipTable ReadShipTable(std::string_view bytes) {
  TableReader reader(bytes);
  ShipTable table;
  table.utf8 = reader.utf8();
  table.delimiter = reader.delimiter();
  table.headerLine = reader.header().line;
  const std::vector<int> places = ShipColumnPlaces(reader.header());
  std::map<std::string, std::size_t> ships;  // by the ship cell as typed
  for (TableRecord record; reader.NextRow(record);) {
    ReadRow row = RowReader(record, places, table.delimiter, table.utf8).Read();
    // The index offered is the one the ship will get if it is new; for a known ship emplace
    // changes nothing and `at` leads to its first index. This holds only while each fresh ship is
    // pushed exactly once.
    const auto [at, fresh] = ships.emplace(row.ship, table.ships.size());
    if (fresh) {
      RequireSteps(row.cargo);
      table.ships.push_back(row.cargo);
    } else {
      RequireSameCargo(table.ships[at->second], row.cargo);
    }
    row.reach.ship = at->second;
    table.rows.push_back(std::move(row.reach));
  }
  if (table.rows.empty()) {
    throw PlanetTableError(table.headerLine, TableLinePrefix(table.headerLine) +
                                                 "the table holds no ship below its header");
  }
  return table;
}

std::vector<Ship> ShipsOfGame(const ShipTable& table, const std::vector<GamePlanet>& planets,
                              const GameTurns& turns) {
  std::vector<Ship> ships;
  for (const TableShip& ship : table.ships) {
    // Ships keep the table's order, so a row's ship index serves for `ships`, `lines` and
    // `table.ships` alike.
    ships.push_back({ship.kind, ship.value, ship.step, {}});
    ships.back().arrival.resize(planets.size());
  }
  // For each ship and planet, the line of the row that gave the arrival; 0 means none so far.
  std::vector<std::vector<std::size_t>> lines(ships.size(),
                                              std::vector<std::size_t>(planets.size()));
  for (const ShipTableRow& row : table.rows) {
    const std::optional<std::size_t> planet = PlanetNamed(row.planet, planets);
    if (!planet) ThrowCellFault(row.line, "planet", "the game holds no planet '" + row.shown + "'");
    std::size_t& first = lines[row.ship][*planet];
    // Compared by the planet found, not by the cell, so "7" and "07" on two rows of one ship count
    // as the same planet twice.
    if (first != 0) {
      ThrowCellFault(row.line, "planet",
                     "the ship '" + table.ships[row.ship].name + "' reaches the planet " +
                         planets[*planet].folder + " twice (lines " + std::to_string(first) +
                         " and " + std::to_string(row.line) + ")");
    }
    first = row.line;
    try {
      RequireArrivalInGame(row.turn, turns);
    } catch (const TovraskError& error) {
      ThrowCellFault(row.line, "turn", error.what());
    }
    ships[row.ship].arrival[*planet] = row.turn;
  }
  // Every turn and step is right by now: what the ships refuse from here on
  // is the vectors of amounts, which the ship that takes them over the limit
  // answers for.
  for (std::size_t k = 1; k <= ships.size(); ++k) {
    try {
      // Tries the first ship, then the first two, and so on: with three ships, a failure that
      // appears only at k = 3 is reported on the line where the third ship first stands.
      ShipStepsOf(std::vector<Ship>(ships.begin(), ships.begin() + k), turns);
    } catch (const TovraskError& error) {
      ThrowCellFault(table.ships[k - 1].line, "ship", error.what());
    }
  }
  return ships;
}

}  // namespace tovrask
