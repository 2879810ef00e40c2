// The records of a table that a player pastes or a spreadsheet writes: the
// part that the planets table (planet_table.h) and the ships table
// (ship_table.h) read alike.
//
// Data flow: a table's reader hands TableReader the table's bytes as they
// came from the file or the clipboard. The bytes are taken as UTF-8 (a byte
// order mark allowed) when they are valid UTF-8, else as Windows-1251; the
// header line's delimiter (tab, semicolon or comma) splits them into records
// at CR LF, LF or CR, with quoted fields as RFC 4180 has them, each record
// knowing the line it begins on. The header is the first record that is not
// empty; ColumnPlaces finds the reader's columns in it by name. NextRow then
// hands on the rows one by one, empty ones left out, each refused when it
// does not fit the header, so that a reader meets the faults in the table's
// order. Cells stay as the bytes wrote them; ShownText puts one into
// Windows-1251 for a message, WholeNumberCell reads a turn or a number as
// both readers take it. The first fault throws a PlanetTableError that
// names its line (and, for a cell, its column).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/errors.h"

namespace tovrask {

// A fault of a table: "line 7, column pop: 'abc' is not a number".
class PlanetTableError : public TovraskError {
 public:
  PlanetTableError(std::size_t line, const std::string& message)
      : TovraskError(message), line_(line) {}
  std::size_t line() const { return line_; }  // 1-based

 private:
  std::size_t line_;
};

// One record of a table: its fields, trimmed of blanks outside quotes.
struct TableRecord {
  std::size_t line = 0;  // where the record begins, from 1
  std::vector<std::string> fields;
  bool Empty() const;
};

// Reads a table's records, the header first.
class TableReader {
 public:
  // Reads up to the header; throws PlanetTableError for a table without one.
  explicit TableReader(std::string_view bytes);

  char delimiter() const { return delimiter_; }
  bool utf8() const { return utf8_; }  // read as UTF-8; else as Windows-1251
  const TableRecord& header() const { return header_; }

  // The next row that is not empty; false after the last. Throws
  // PlanetTableError for a broken quoted field and for a row that does not
  // fit the header.
  bool NextRow(TableRecord& row);

 private:
  std::string_view text_;
  char delimiter_ = ',';
  bool utf8_ = false;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  TableRecord header_;

  bool Done() const { return pos_ >= text_.size(); }
  TableRecord Next();
  void SkipLineEnd();
  void SkipBlanks();
  bool AtFieldEnd() const;
  std::string Field();
  std::string QuotedField();
};

// Where each of `names` stands in the header (compared in ASCII lower case),
// -1 for a column it lacks. Throws PlanetTableError for a column that stands
// twice.
std::vector<int> ColumnPlaces(const TableRecord& header, const std::vector<const char*>& names);

// A row's cell at `place` (-1: the table lacks the column, none); a row that
// ends before it has it empty.
std::optional<std::string> CellAt(const TableRecord& row, int place);

// "line 7: "
std::string TableLinePrefix(std::size_t line);

// A fault of a cell: "line 7, column pop: " and `what`.
[[noreturn]] void ThrowCellFault(std::size_t line, const std::string& column,
                                 const std::string& what);

// A text of the table in Windows-1251 for a message; what it cannot hold is '?'.
std::string ShownText(const std::string& cell, bool utf8);
// The same in single quotes: 'abc'.
std::string QuotedCell(const std::string& cell, bool utf8);

// A number's cell with a full stop for its decimal separator: a comma is one
// too when the table's delimiter is not a comma.
std::string DecimalText(std::string cell, char delimiter);

// A whole number's cell: digits after one sign at most, within the 32-bit
// range; none for any other text ("+-5", "1.0", "").
std::optional<std::int32_t> WholeNumberCell(const std::string& cell);

std::string LowerAscii(std::string text);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

}  // namespace tovrask
