// The planets table's reader: the columns by name over the table's records, and
// each cell checked as the window's fields are.
#include "engine/planet_table.h"

#include <utility>

#include "engine/numbers.h"
#include "text/cp1251.h"

namespace tovrask {
namespace {

// The numbering goes on from the quantities, which hold 0 to kQuantityCount - 1, so a single int
// picks a column's name and its place. kColumnCount has to stay last, as it bounds the loop over
// the columns.
enum Column { kPlanet = kQuantityCount, kName, kTurn, kTerraforming, kVariant, kColumnCount };

const char* ColumnName(int column) {
  // These names stand in the order of Column from kPlanet on; a column added to one has to be
  // added to the other at the same position.
  static constexpr const char* kOthers[] = {"planet", "name", "turn", "terraforming", "variant"};
  return column < kQuantityCount ? kQuantityColumns[column] : kOthers[column - kQuantityCount];
}

// Reads the cells of one row; every fault names the row's line and the column.
class RowReader {
 public:
  // The record and the places are kept by reference, so both must outlive the reader;
  // ReadPlanetTable uses it within a single expression.
  RowReader(const TableRecord& record, const std::vector<int>& places, char delimiter, bool utf8)
      : record_(record), places_(places), delimiter_(delimiter), utf8_(utf8) {}

  PlanetTableRow Read() const {
    PlanetTableRow row;
    row.line = record_.line;
    for (int q = 0; q < kQuantityCount; ++q) ReadQuantity(q, row.texts[q], row.values[q]);
    // An empty planet cell and a written 0 both become 0, which is why the check below then asks
    // for a name.
    row.planet = WholeNumber(kPlanet, false, "a planet number (0 or more)").value_or(0);
    row.name = Name();
    row.turn = WholeNumber(kTurn, true, "a turn number");
    row.terraforming = YesOrNo();
    row.variant = WholeNumber(kVariant, false, "a variant number (0 or more)");
    if (row.planet == 0 && row.name.empty()) {
      throw PlanetTableError(record_.line, "line " + std::to_string(record_.line) +
                                               ": the row gives no planet number and no name");
    }
    return row;
  }

 private:
  std::optional<std::string> Cell(int column) const { return CellAt(record_, places_[column]); }

  // Being noreturn lets YesOrNo end on a call to it without returning a value.
  [[noreturn]] void Fail(int column, const std::string& what) const {
    ThrowCellFault(record_.line, ColumnName(column), what);
  }

  std::string Quoted(const std::string& cell) const { return QuotedCell(cell, utf8_); }

  void ReadQuantity(int column, std::string& text, double& value) const {
    const std::string cell = Cell(column).value_or("");
    if (cell.empty()) Fail(column, "no value");
    // The row keeps this converted text, not the raw cell, and the value is read from the same
    // text.
    text = DecimalText(cell, delimiter_);
    try {
      // The schedule's form of a value, with a digit before its exponent as
      // the window's fields need one.
      if (!ParseCargoValue(text)) Fail(column, Quoted(cell) + " is not a number");
      // This second reading is the stricter one on digits: "." passes the check above as 0 but has
      // no mantissa digit, so it throws here and is reported as not a number.
      value = FieldToDouble(text, '.');
    } catch (const PlanetTableError&) {
      // A fault raised by Fail inside the try already names line and column, so it passes on
      // unchanged.
      throw;
    } catch (const TovraskError& error) {
      // Only the message tells an overflow from a malformed number. With 80-bit extended reals
      // 1E400 can be read but not stored as double, so it is too large; 1E5000 is beyond even the
      // extended range and ends as not a number.
      if (error.what() == std::string(kFloatOverflowMessage)) {
        Fail(column, Quoted(cell) + " is too large for a number");
      }
      Fail(column, Quoted(cell) + " is not a number");
    }
  }

  // A decimal whole number of the 32-bit range; none for an empty cell.
  std::optional<std::int32_t> WholeNumber(int column, bool signedValue, const char* what) const {
    const std::optional<std::string> cell = Cell(column);
    if (!cell || cell->empty()) return std::nullopt;
    const std::optional<std::int32_t> value = WholeNumberCell(*cell);
    // The sign matters only where signedValue is false: -3 is accepted as a turn but refused as a
    // planet or variant.
    if (!value || (!signedValue && *value < 0)) Fail(column, Quoted(*cell) + " is not " + what);
    return value;
  }

  std::optional<bool> YesOrNo() const {
    const std::optional<std::string> cell = Cell(kTerraforming);
    if (!cell || cell->empty()) return std::nullopt;
    const std::string word = LowerAscii(*cell);
    if (word == "1" || word == "yes") return true;
    if (word == "0" || word == "no") return false;
    Fail(kTerraforming, Quoted(*cell) + " is not 0, 1, yes or no");
  }

  std::string Name() const {
    const std::optional<std::string> cell = Cell(kName);
    if (!cell) return {};
    for (char c : *cell) {
      // Where char is signed, bytes from 128 up would be negative and count as control characters
      // without this cast.
      const auto code = static_cast<unsigned char>(c);
      if (code < 32 || code == 127) Fail(kName, Quoted(*cell) + " holds a control character");
    }
    // Bytes of a table that is not UTF-8 are taken over unchanged; the others are converted, so a
    // name is held in one encoding.
    if (!utf8_) return *cell;
    std::optional<std::string> cp1251 = Utf8ToCp1251(*cell);
    if (!cp1251) Fail(kName, Quoted(*cell) + " holds a character that Windows-1251 cannot hold");
    return *cp1251;
  }

  const TableRecord& record_;
  const std::vector<int>& places_;
  char delimiter_;
  bool utf8_;
};

// Where each column stands in the header; -1 for a column it lacks.
std::vector<int> PlanetColumnPlaces(const TableRecord& header) {
  std::vector<const char*> names;
  // Filling the names in Column order is what lets the places be indexed by Column afterwards.
  for (int column = 0; column < kColumnCount; ++column) names.push_back(ColumnName(column));
  const std::vector<int> places = ColumnPlaces(header, names);
  const std::string line = "line " + std::to_string(header.line);
  for (int q = 0; q < kQuantityCount; ++q) {
    if (places[q] < 0) {
      throw PlanetTableError(header.line, line + ": the table has no column " + ColumnName(q));
    }
  }
  // Either column will do here; whether a given row identifies its planet is checked when that row
  // is read.
  if (places[kPlanet] < 0 && places[kName] < 0) {
    throw PlanetTableError(header.line, line + ": the table has no column planet or name");
  }
  return places;
}

}  // namespace

PlanetTable ReadPlanetTable(std::string_view bytes) {
  TableReader reader(bytes);
  PlanetTable table;
  table.utf8 = reader.utf8();
  table.delimiter = reader.delimiter();
  const TableRecord& header = reader.header();
  table.headerLine = header.line;
  const std::vector<int> places = PlanetColumnPlaces(header);
  // A row's empty turn looks the same whether the column is absent or the cell is blank; this flag
  // keeps the two apart.
  table.turnColumn = places[kTurn] >= 0;
  for (TableRecord record; reader.NextRow(record);) {
    // The first faulty row throws out of the loop, so no partly read table is returned.
    table.rows.push_back(RowReader(record, places, table.delimiter, table.utf8).Read());
  }
  if (table.rows.empty()) {
    throw PlanetTableError(header.line, "line " + std::to_string(header.line) +
                                            ": the table holds no planet below its header");
  }
  return table;
}

}  // namespace tovrask
