// A table's records and fields as RFC 4180 has them, its encoding and its
// header's delimiter.
#include "engine/table_records.h"

#include <charconv>
#include <system_error>

#include "text/cp1251.h"

namespace tovrask {
namespace {

constexpr char kQuote = '"';

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The header's delimiter: the first of tab, semicolon and comma that its
// first line holds outside quotes; a comma when it holds none.
char HeaderDelimiter(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsLineEnd(text[pos])) ++pos;  // empty lines before the header
  // A line end inside quotes belongs to a header cell, so only one outside quotes ends the header
  // line. A doubled quote flips the flag twice and leaves it as it was.
  bool quoted = false;
  bool tab = false, semicolon = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == kQuote) quoted = !quoted;
    if (quoted) continue;
    if (IsLineEnd(c)) break;
    tab = tab || c == '\t';
    semicolon = semicolon || c == ';';
  }
  // The order here ranks the delimiters, not their places in the line: a header "a;b" with one tab
  // further on is split at tabs, and its semicolon stays in a cell.
  return tab ? '\t' : semicolon ? ';' : ',';
}

// A row may end in empty fields beyond the header's (a spreadsheet's empty
// cells), but a value there means the row does not fit the header: a comma
// as a decimal separator in a comma-separated table, say.
void RequireFitsHeader(const TableRecord& record, std::size_t columns) {
  // With a header of 3 columns, "a;b;c;;" gives 5 fields and passes because the last two are
  // empty, while "a;b;c;;x" throws. A row with fewer fields than the header passes too; CellAt
  // fills in the rest.
  for (std::size_t k = columns; k < record.fields.size(); ++k) {
    if (!record.fields[k].empty()) {
      throw PlanetTableError(record.line, TableLinePrefix(record.line) + "the row has " +
                                              std::to_string(record.fields.size()) +
                                              " fields, the header " + std::to_string(columns));
    }
  }
}

}  // namespace

// A record without fields counts as empty, which lets the constructor's loop start from the
// untouched header_. A line of nothing but delimiters is empty as well.
bool TableRecord::Empty() const {
  for (const std::string& field : fields) {
    if (!field.empty()) return false;
  }
  return true;
}

// The reader keeps a view, not a copy, so the bytes must outlive it. The delimiter must be known
// before the first call of Next, which splits by it.
TableReader::TableReader(std::string_view bytes) {
  utf8_ = IsValidUtf8(bytes);
  if (utf8_ && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  text_ = bytes;
  delimiter_ = HeaderDelimiter(bytes);
  while (!Done() && header_.Empty()) header_ = Next();
  // Reached for a text of no bytes and for one that holds only empty records.
  if (header_.Empty()) throw PlanetTableError(1, "line 1: the table has no header line");
}

// The row is overwritten even when the result is false, as empty records at the end pass through
// it.
bool TableReader::NextRow(TableRecord& row) {
  while (!Done()) {
    row = Next();
    if (row.Empty()) continue;
    RequireFitsHeader(row, header_.fields.size());
    return true;
  }
  return false;
}

// Splits the text into records, counting lines as CR LF, LF or CR end them.
TableRecord TableReader::Next() {
  TableRecord record;
  record.line = line_;
  for (;;) {
    // A delimiter is always followed by another field, even at the end of the text: "a;" gives "a"
    // and an empty field.
    record.fields.push_back(Field());
    if (Done()) return record;
    if (text_[pos_] == delimiter_) {
      ++pos_;
      continue;
    }
    SkipLineEnd();  // Field stops only at a delimiter, a line end or the end
    return record;
  }
}

void TableReader::SkipLineEnd() {
  // CR LF is stepped over as a pair, so that it counts as one line. The caller must stand on a
  // line end.
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

// Only spaces are blanks here; skipping tabs would swallow the delimiters of a tab-separated
// table.
void TableReader::SkipBlanks() {
  while (!Done() && text_[pos_] == ' ') ++pos_;
}

bool TableReader::AtFieldEnd() const {
  return Done() || text_[pos_] == delimiter_ || IsLineEnd(text_[pos_]);
}

std::string TableReader::Field() {
  SkipBlanks();
  // A quote opens a quoted field only as the first character after blanks; further on it is an
  // ordinary character of the cell.
  if (!Done() && text_[pos_] == kQuote) return QuotedField();
  const std::size_t start = pos_;
  while (!AtFieldEnd()) ++pos_;
  std::string field(text_.substr(start, pos_ - start));
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

std::string TableReader::QuotedField() {
  // line_ moves on with line ends inside the quotes, so the opening line is kept for the message
  // about a field that never closes.
  const std::size_t openedAt = line_;
  ++pos_;
  std::string field;
  for (;;) {
    if (Done()) {
      throw PlanetTableError(openedAt, TableLinePrefix(openedAt) + "a quoted field is not closed");
    }
    const char c = text_[pos_];
    if (c == kQuote) {
      // Two quotes in a row stand for one: "a""b" in the table becomes a"b in the cell.
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == kQuote) {
        field += kQuote;
        pos_ += 2;
        continue;
      }
      ++pos_;
      break;
    }
    if (IsLineEnd(c)) {  // a line end inside quotes is the field's
      const bool crlf = c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
      field += crlf ? std::string("\r\n") : std::string(1, c);
      pos_ += crlf ? 2 : 1;
      ++line_;
      continue;
    }
    field += c;
    ++pos_;
  }
  // Blanks after the closing quote are dropped, while those inside the quotes stay in the field.
  SkipBlanks();
  if (!AtFieldEnd()) {
    throw PlanetTableError(line_,
                           TableLinePrefix(line_) + "a field goes on after its closing quote");
  }
  return field;
}

// The names must be in lower case, since only the header's side is lowered. For the header
// "Ship;Note;Turn" and the names ship, step, turn the places are 0, -1, 2; a column that nobody
// asks for is passed over.
std::vector<int> ColumnPlaces(const TableRecord& header, const std::vector<const char*>& names) {
  std::vector<int> places(names.size(), -1);
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    const std::string name = LowerAscii(header.fields[k]);
    for (std::size_t column = 0; column < names.size(); ++column) {
      if (name != names[column]) continue;
      if (places[column] >= 0) {
        throw PlanetTableError(header.line, "line " + std::to_string(header.line) + ", column " +
                                                name + ": the column stands twice");
      }
      places[column] = static_cast<int>(k);
    }
  }
  return places;
}

// None means that the table lacks the column, an empty string that this row leaves it blank, so a
// reader can tell the two apart.
std::optional<std::string> CellAt(const TableRecord& row, int place) {
  if (place < 0) return std::nullopt;
  if (static_cast<std::size_t>(place) >= row.fields.size()) return std::string();
  return row.fields[static_cast<std::size_t>(place)];
}

std::string TableLinePrefix(std::size_t line) {
  return "line " + std::to_string(line) + ": ";
}

void ThrowCellFault(std::size_t line, const std::string& column, const std::string& what) {
  throw PlanetTableError(line, "line " + std::to_string(line) + ", column " + column + ": " + what);
}

std::string ShownText(const std::string& cell, bool utf8) {
  if (!utf8) return cell;
  if (std::optional<std::string> cp1251 = Utf8ToCp1251(cell)) return *cp1251;
  std::string shown;
  for (char c : cell) {
    // Continuation bytes (10xxxxxx) are skipped, so a character of several bytes yields a single
    // '?'. On this path every character beyond ASCII becomes one, as the cell could not be
    // converted as a whole.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      shown += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    }
  }
  return shown;
}

std::string QuotedCell(const std::string& cell, bool utf8) {
  // Built up rather than summed: g++ 12 at -O3 takes "'" + text for an overlap.
  std::string quoted(1, '\'');
  quoted += ShownText(cell, utf8);
  quoted += '\'';
  return quoted;
}

std::string DecimalText(std::string cell, char delimiter) {
  // In a semicolon table "2,5" becomes "2.5". In a comma table a comma can only come from a quoted
  // cell, and it is left as it is.
  if (delimiter != ',') {
    for (char& c : cell) {
      if (c == ',') c = '.';
    }
  }
  return cell;
}

std::optional<std::int32_t> WholeNumberCell(const std::string& cell) {
  const std::size_t digits = cell.starts_with('+') || cell.starts_with('-') ? 1 : 0;
  // The first test refuses an empty cell and a lone sign, which also makes cell[0] below valid to
  // read.
  if (cell.size() == digits || cell.find_first_not_of("0123456789", digits) != std::string::npos) {
    return std::nullopt;
  }
  // from_chars reads a minus sign, not a plus sign.
  const char* first = cell.data() + (cell[0] == '+' ? 1 : 0);
  const char* last = cell.data() + cell.size();
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // Digits alone can still overflow: "2147483647" is read, "2147483648" gives none.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// Bytes outside A to Z stay untouched, so letters beyond ASCII keep their case in either encoding.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t k = 0;
  while (k < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[k]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++k;
      // The lead byte gives the sequence's length and its first payload bits. 80 to C1 and F5 to
      // FF can begin no valid character and fall through to the refusal.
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
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (k + length > bytes.size()) return false;
    for (std::size_t n = 1; n < length; ++n) {
      const auto next = static_cast<unsigned char>(bytes[k + n]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // The least code for each length, indexed by the length, catches overlong forms that the lead
    // byte lets through: E0 80 80 decodes to 0, below 0x800. The upper bound is needed for F4 90
    // 80 80, which decodes to 0x110000.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    k += length;
  }
  return true;
}

}  // namespace tovrask
