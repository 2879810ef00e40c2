// The planets table: a player's spreadsheet (or a report converter's table)
// of every planet's numbers at one turn, one planet a row.
//
// Data flow: the import (storage/planet_import.h) hands ReadPlanetTable the
// table's bytes as they came from the file or the clipboard. The table's
// records (table_records.h) take them as UTF-8 (a byte order mark allowed)
// when they are valid UTF-8, else as Windows-1251, and split them into
// records with the header line's delimiter (tab, semicolon or comma) and
// quoted fields as RFC 4180 has them; the reader finds the columns by their
// names in the header, and reads each row's
// cells: the six quantities as the schedule reads its values (a comma is a
// decimal separator too when the delimiter is not a comma), the whole numbers
// as the spin edits hold them. The rows come back with every text in
// Windows-1251; nothing is touched on disk. The first fault throws a
// PlanetTableError that names its line and column; a table is read whole or
// not at all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/table_records.h"

namespace tovrask {

// The six quantities of a planet in the order of the window's fields.
inline constexpr int kQuantityCount = 6;
inline constexpr const char* kQuantityColumns[kQuantityCount] = {"size", "res", "pop",
                                                                 "col",  "ind", "cap"};

struct PlanetTableRow {
  std::size_t line = 0;     // where the row begins in the table, from 1
  std::int32_t planet = 0;  // the planet's number; 0 when the row gives none
  std::string name;         // the planet's name, trimmed, Windows-1251; empty when none
  // Size, Res, Pop, COL, IND, CAP as the cells write them, with a full stop as
  // the decimal separator, and their values.
  std::array<std::string, kQuantityCount> texts;
  std::array<double, kQuantityCount> values{};
  std::optional<std::int32_t> turn;
  std::optional<bool> terraforming;
  std::optional<std::int32_t> variant;  // the number of the variant folder to write
};

struct PlanetTable {
  char delimiter = ',';
  bool utf8 = false;        // read as UTF-8; else as Windows-1251
  bool turnColumn = false;  // the header names a column turn
  std::size_t headerLine = 1;
  std::vector<PlanetTableRow> rows;  // in the table's order, empty lines left out
};

// Throws PlanetTableError at the first fault; a table without a row is one.
PlanetTable ReadPlanetTable(std::string_view bytes);

}  // namespace tovrask
