// The planets table's reader: records and fields as RFC 4180 has them, then
// the columns by name and each cell checked as the window's fields are.
#include "engine/planet_table.h"

#include <charconv>
#include <map>
#include <system_error>
#include <utility>

#include "engine/numbers.h"
#include "text/cp1251.h"

namespace tovrask {
namespace {

// Turns the bytes of a delimited text table into planet rows, or throws PlanetTableError with a
// line number at the first fault. ReadPlanetTable settles the encoding, then the delimiter.
// RecordReader then cuts the text into records front to back, counting lines as it goes, and
// stamps each record with its line for later messages. The first non-empty record is the header,
// which ColumnPlaces turns into a map from column index to field position. Each later non-empty
// record must fit the header before a RowReader converts its cells through that map.
constexpr char kQuote = '"';

// One record of the table: its fields, trimmed of blanks outside quotes.
struct Record {
  // The line the record starts on, counted from 1; line ends inside quoted fields can carry the
  // record further down.
  std::size_t line = 0;
  std::vector<std::string> fields;
  // True also for a record without fields and for a line of bare delimiters such as ";;;", so
  // spreadsheet filler rows count as blank lines.
  bool Empty() const {
    for (const std::string& field : fields) {
      if (!field.empty()) return false;
    }
    return true;
  }
};

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// Splits the text into records, counting lines as CR LF, LF or CR end them.
class RecordReader {
 public:
  RecordReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

  bool Done() const { return pos_ >= text_.size(); }

  // A delimiter at the very end of the text still yields a last empty field, because the loop
  // calls Field once more after stepping over it. A line end at the very end yields no extra
  // record, since Done is then true.
  Record Next() {
    Record record;
    record.line = line_;
    for (;;) {
      record.fields.push_back(Field());
      if (Done()) return record;
      const char c = text_[pos_];
      if (c == delimiter_) {
        ++pos_;
        continue;
      }
      SkipLineEnd();  // Field stops only at a delimiter, a line end or the end
      return record;
    }
  }

 private:
  // Needs pos_ on a line end. CR LF is taken as one end; counting it as two would shift the line
  // number of every later message.
  void SkipLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  // Skips code 32 only: a tab may be the delimiter, and swallowing it would merge two fields.
  void SkipBlanks() {
    while (!Done() && text_[pos_] == ' ') ++pos_;
  }

  bool AtFieldEnd() const { return Done() || text_[pos_] == delimiter_ || IsLineEnd(text_[pos_]); }

  std::string Field() {
    SkipBlanks();
    // Quotes have a meaning only as the first non-blank character of a field; further in, a quote
    // is kept as an ordinary character.
    if (!Done() && text_[pos_] == kQuote) return QuotedField();
    const std::size_t start = pos_;
    while (!AtFieldEnd()) ++pos_;
    std::string field(text_.substr(start, pos_ - start));
    while (!field.empty() && field.back() == ' ') field.pop_back();
    return field;
  }

  std::string QuotedField() {
    // line_ moves on with line ends inside the quotes, so the opening line is kept for the
    // message; an unclosed quote would otherwise be reported at the end of the text.
    const std::size_t openedAt = line_;
    ++pos_;
    std::string field;
    for (;;) {
      if (Done())
        throw PlanetTableError(openedAt, LinePrefix(openedAt) + "a quoted field is not closed");
      const char c = text_[pos_];
      if (c == kQuote) {
        // A doubled quote stands for one quote in the value: "a""b" in quotes reads as a"b. A
        // single one closes the field.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == kQuote) {
          field += kQuote;
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      if (c == '\r' || c == '\n') {  // a line end inside quotes is the field's
        // The line end's bytes stay in the field as they were, but CR LF must advance line_ by one
        // only, as SkipLineEnd does.
        const bool crlf = c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
        field += crlf ? std::string("\r\n") : std::string(1, c);
        pos_ += crlf ? 2 : 1;
        ++line_;
        continue;
      }
      field += c;
      ++pos_;
    }
    // Blanks between the closing quote and the delimiter are dropped, while blanks inside the
    // quotes were kept.
    SkipBlanks();
    if (!AtFieldEnd()) {
      throw PlanetTableError(line_, LinePrefix(line_) + "a field goes on after its closing quote");
    }
    return field;
  }

  static std::string LinePrefix(std::size_t line) { return "line " + std::to_string(line) + ": "; }

  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

// The header's delimiter: the first of tab, semicolon and comma that its
// first line holds outside quotes; a comma when it holds none.
char HeaderDelimiter(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsLineEnd(text[pos])) ++pos;  // empty lines before the header
  bool quoted = false;
  bool tab = false, semicolon = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    // A doubled quote flips the flag twice and so leaves it as it was. The quoted test comes
    // before the line-end test, so a line break inside a quoted column name does not end the
    // header.
    if (c == kQuote) quoted = !quoted;
    if (quoted) continue;
    if (IsLineEnd(c)) break;
    tab = tab || c == '\t';
    semicolon = semicolon || c == ';';
  }
  return tab ? '\t' : semicolon ? ';' : ',';
}

// The quantities take the indexes 0 to kQuantityCount - 1 and the other columns follow on, so one
// index serves the places array, ColumnName and the messages. kColumnCount must stay last.
enum Column { kPlanet = kQuantityCount, kName, kTurn, kTerraforming, kVariant, kColumnCount };

const char* ColumnName(int column) {
  // In the order of the Column enum from kPlanet on; a new column needs its entry in both at the
  // same position.
  static constexpr const char* kOthers[] = {"planet", "name", "turn", "terraforming", "variant"};
  return column < kQuantityCount ? kQuantityColumns[column] : kOthers[column - kQuantityCount];
}

// Changes A to Z only and uses no locale, so bytes of UTF-8 or Windows-1251 letters pass through
// unchanged.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A text of the table in Windows-1251 for a message; what it cannot hold is '?'.
std::string ShownText(const std::string& cell, bool utf8) {
  if (!utf8) return cell;
  if (std::optional<std::string> cp1251 = Utf8ToCp1251(cell)) return *cp1251;
  std::string shown;
  for (char c : cell) {
    // Continuation bytes (10xxxxxx) are skipped, so a character of several bytes gives a single
    // '?'. This path replaces every non-ASCII character, even those Windows-1251 has.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
  }
  return shown;
}

// Reads the cells of one row; every fault names the row's line and the column.
class RowReader {
 public:
  RowReader(const Record& record, const std::array<int, kColumnCount>& places, char delimiter,
            bool utf8)
      : record_(record), places_(places), delimiter_(delimiter), utf8_(utf8) {}

  PlanetTableRow Read() const {
    PlanetTableRow row;
    row.line = record_.line;
    for (int q = 0; q < kQuantityCount; ++q) ReadQuantity(q, row.texts[q], row.values[q]);
    // 0 stands for "no number", so an empty cell, a lacking column and a written 0 all come out
    // alike, and such a row needs a name.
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
  // Nothing when the header lacks the column, but an empty string when the row is merely too short
  // to reach it; a short row thus reads as if it ended in empty cells.
  std::optional<std::string> Cell(int column) const {
    const int place = places_[column];
    if (place < 0) return std::nullopt;
    if (static_cast<std::size_t>(place) >= record_.fields.size()) return std::string();
    return record_.fields[static_cast<std::size_t>(place)];
  }

  [[noreturn]] void Fail(int column, const std::string& what) const {
    throw PlanetTableError(record_.line, "line " + std::to_string(record_.line) + ", column " +
                                             ColumnName(column) + ": " + what);
  }

  std::string Quoted(const std::string& cell) const {
    std::string quoted(1, '\'');
    quoted += ShownText(cell, utf8_);
    quoted += '\'';
    return quoted;
  }

  void ReadQuantity(int column, std::string& text, double& value) const {
    const std::string cell = Cell(column).value_or("");
    if (cell.empty()) Fail(column, "no value");
    text = cell;
    // With a tab or semicolon as delimiter a comma can only be a decimal separator: "1,5" becomes
    // "1.5". In a comma-separated table a quoted "1,5" stays as it is and is refused below.
    if (delimiter_ != ',') {
      for (char& c : text) {
        if (c == ',') c = '.';
      }
    }
    try {
      // The schedule's form of a value, with a digit before its exponent as
      // the window's fields need one.
      if (!ParseCargoValue(text)) Fail(column, Quoted(cell) + " is not a number");
      // Both readers must accept the text. ParseCargoValue refuses a lower-case exponent such as
      // "1e5", which FieldToDouble would take; FieldToDouble refuses a lone ".", which
      // ParseCargoValue reads as 0.
      value = FieldToDouble(text, '.');
    } catch (const PlanetTableError&) {
      // The Fail inside the try already carries the full message, so it passes on unchanged
      // instead of being judged by the handler below.
      throw;
    } catch (const TovraskError& error) {
      // Comparing with a std::string compares the characters; two char pointers would be compared
      // by address.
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
    const char* first = cell->data();
    const char* last = first + cell->size();
    // std::from_chars takes a minus but no plus sign, so a leading plus is stepped over; a lone
    // "+" stays and fails.
    if (*first == '+' && cell->size() > 1) ++first;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The end test refuses trailing characters, so "7a" and "7.0" fail instead of reading as 7; a
    // number beyond 32 bits comes back as an error code.
    if (error != std::errc() || end != last || (!signedValue && value < 0)) {
      Fail(column, Quoted(*cell) + " is not " + what);
    }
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
      const auto code = static_cast<unsigned char>(c);
      // Quoted fields can hold line ends and tabs, and this keeps them out of names.
      if (code < 32 || code == 127) Fail(kName, Quoted(*cell) + " holds a control character");
    }
    if (!utf8_) return *cell;
    std::optional<std::string> cp1251 = Utf8ToCp1251(*cell);
    if (!cp1251) Fail(kName, Quoted(*cell) + " holds a character that Windows-1251 cannot hold");
    return *cp1251;
  }

  // Held by reference: the record and the places must outlive the reader, which ReadPlanetTable
  // uses only as a temporary within one statement.
  const Record& record_;
  const std::array<int, kColumnCount>& places_;
  char delimiter_;
  bool utf8_;
};

// Where each column stands in the header; -1 for a column it lacks.
std::array<int, kColumnCount> ColumnPlaces(const Record& header) {
  // A header name that matches no known column is passed over, so a table may carry extra columns.
  // Matching ignores ASCII case in the header.
  std::array<int, kColumnCount> places;
  places.fill(-1);
  const std::string line = "line " + std::to_string(header.line);
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    const std::string name = LowerAscii(header.fields[k]);
    for (int column = 0; column < kColumnCount; ++column) {
      if (name != ColumnName(column)) continue;
      if (places[column] >= 0) {
        throw PlanetTableError(header.line,
                               line + ", column " + name + ": the column stands twice");
      }
      places[column] = static_cast<int>(k);
    }
  }
  for (int q = 0; q < kQuantityCount; ++q) {
    if (places[q] < 0) {
      throw PlanetTableError(header.line, line + ": the table has no column " + ColumnName(q));
    }
  }
  if (places[kPlanet] < 0 && places[kName] < 0) {
    throw PlanetTableError(header.line, line + ": the table has no column planet or name");
  }
  return places;
}

// A row may end in empty fields beyond the header's (a spreadsheet's empty
// cells), but a value there means the row does not fit the header: a comma
// as a decimal separator in a comma-separated table, say.
void RequireFitsHeader(const Record& record, std::size_t columns) {
  for (std::size_t k = columns; k < record.fields.size(); ++k) {
    if (!record.fields[k].empty()) {
      throw PlanetTableError(record.line, "line " + std::to_string(record.line) + ": the row has " +
                                              std::to_string(record.fields.size()) +
                                              " fields, the header " + std::to_string(columns));
    }
  }
}

}  // namespace

// Plain ASCII and empty input count as valid. A false result makes ReadPlanetTable take the bytes
// as Windows-1251 as they stand.
bool IsValidUtf8(std::string_view bytes) {
  std::size_t k = 0;
  while (k < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[k]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++k;
      // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07;
    } else {
      return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end is refused
    // without reading past it.
    if (k + length > bytes.size()) return false;
    for (std::size_t n = 1; n < length; ++n) {
      const auto next = static_cast<unsigned char>(bytes[k + n]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: D0 96 gives 0x10, then 0x10 * 64 + 0x16 = 0x416.
      code = (code << 6) | (next & 0x3F);
    }
    // The least code that needs a sequence of each length, indexed by that length; a smaller code
    // is an overlong form, as E0 80 80 is for 0.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    k += length;
  }
  return true;
}

PlanetTable ReadPlanetTable(std::string_view bytes) {
  PlanetTable table;
  table.utf8 = IsValidUtf8(bytes);
  // A byte order mark left in place would become part of the first column's name, which would then
  // match no column.
  if (table.utf8 && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  table.delimiter = HeaderDelimiter(bytes);
  RecordReader reader(bytes, table.delimiter);
  Record header;
  while (!reader.Done() && header.Empty()) header = reader.Next();
  if (header.Empty()) throw PlanetTableError(1, "line 1: the table has no header line");
  table.headerLine = header.line;
  const std::array<int, kColumnCount> places = ColumnPlaces(header);
  // Tells a table without a turn column apart from one whose turn cells are empty; both leave a
  // row's turn unset.
  table.turnColumn = places[kTurn] >= 0;
  while (!reader.Done()) {
    const Record record = reader.Next();
    // Blank rows are dropped before the fit check, yet their lines are counted, so later messages
    // still name the right line.
    if (record.Empty()) continue;
    RequireFitsHeader(record, header.fields.size());
    table.rows.push_back(RowReader(record, places, table.delimiter, table.utf8).Read());
  }
  if (table.rows.empty()) {
    throw PlanetTableError(header.line, "line " + std::to_string(header.line) +
                                            ": the table holds no planet below its header");
  }
  return table;
}

}  // namespace tovrask
