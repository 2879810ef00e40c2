// The ships table: the player's ships under way, one row per ship and planet
// that it reaches, with the turn it gets there.
//
// Data flow: the command line hands ReadShipTable the table's bytes as they
// came from the file or standard input. The table's records
// (table_records.h) take them as UTF-8 or Windows-1251 with the header's
// delimiter, as the planets table's are; the reader finds the columns ship,
// kind, value, step (optional: 1 without it or in an empty cell), planet and
// turn by name, reads each row's cells (kind COL or CAP in any case of
// letters; value and step plain decimals as ParseCargoAmount and
// ParseCargoStep read them, a comma a decimal separator too when the
// delimiter is not a comma; turn a whole number), and gathers the rows into
// ships by the ship cell, compared as typed, in the order of their first
// rows: kind, value and step must be the same on every row of one ship, and
// the value a multiple of the step (SplitStepsOf). This needs no game.
// ShipsOfGame then checks the rows against the game's planets and turns (a
// planet is its folder's name, "#12" or "Alpha", compared as typed, or its
// number: "12" names "#12"; the turn one of S+1..N; a planet once per ship;
// the vectors of amounts within kMaxSplitVectors) and builds the ships that
// BestJointSplit (game.h) shares out. Nothing touches the disk. The first
// fault throws a PlanetTableError that names its line and column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "engine/table_records.h"

namespace tovrask {

// A ship as its first row gives it.
struct TableShip {
  std::string name;      // the ship cell in Windows-1251, for messages
  std::size_t line = 0;  // its first row's line
  CargoKind kind = CargoKind::COL;
  CargoAmount value;
  CargoAmount step{1, 0};
};

// One row: a ship reaches a planet in a turn.
struct ShipTableRow {
  std::size_t line = 0;
  std::size_t ship = 0;  // its ship, by its index among the ships
  std::string planet;    // the planet cell, Windows-1251; empty when Windows-1251 cannot hold it
  std::string shown;     // the planet cell in Windows-1251, for messages
  std::int32_t turn = 0;
};

struct ShipTable {
  char delimiter = ',';
  bool utf8 = false;  // read as UTF-8; else as Windows-1251
  std::size_t headerLine = 1;
  std::vector<TableShip> ships;    // in the order of their first rows
  std::vector<ShipTableRow> rows;  // in the table's order, empty lines left out
};

// Throws PlanetTableError at the first fault; a table without a row is one.
ShipTable ReadShipTable(std::string_view bytes);

// The table's ships for BestJointSplit, each with its arrival turn at every
// planet that a row names (by the planets' index). Throws PlanetTableError
// for a planet that the game does not hold or that a ship reaches twice, for
// a turn that is not one of S+1..N, and, on the first row of the ship that
// takes them over the limit, for more vectors than ShipStepsOf allows.
std::vector<Ship> ShipsOfGame(const ShipTable& table, const std::vector<GamePlanet>& planets,
                              const GameTurns& turns);

}  // namespace tovrask
