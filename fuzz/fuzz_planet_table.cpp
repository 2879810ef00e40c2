// The planets table's reader.
//
// Input: the bytes of a table, as a file or the clipboard holds it.
//
// Properties: the reader either gives rows or throws a PlanetTableError whose
// line lies within the table, and nothing else; each row's values are the
// numbers of its texts, finite, as the window's fields read them; names hold
// no control character; and the rows written back as a quoted tab-separated
// table in UTF-8 (with a byte order mark, a comma for every decimal point)
// read back as the same rows.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/numbers.h"
#include "engine/planet_table.h"
#include "fuzz/fuzz_support.h"
#include "text/cp1251.h"

namespace {

using tovrask::fuzz::LineCount;

using tovrask::PlanetTable;
using tovrask::PlanetTableRow;

std::string QuotedField(const std::string& text) {
  std::string field = "\"";
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

template <typename T>
std::string Optional(const std::optional<T>& value) {
  return value ? std::to_string(static_cast<long long>(*value)) : std::string();
}

std::string WrittenBack(const PlanetTable& table) {
  std::string bytes =
      "\xEF\xBB\xBF"
      "planet\tname\tsize\tres\tpop\tcol\tind\tcap\tturn\tterraforming\tvariant\r\n";
  for (const PlanetTableRow& row : table.rows) {
    bytes += std::to_string(row.planet) + "\t" + QuotedField(tovrask::Cp1251ToUtf8(row.name));
    for (std::string text : row.texts) {
      for (char& c : text) {
        if (c == '.') c = ',';
      }
      bytes += "\t" + QuotedField(text);
    }
    bytes += "\t" + Optional(row.turn) + "\t" + Optional(row.terraforming) + "\t" +
             Optional(row.variant) + "\r\n";
  }
  return bytes;
}

void CheckRows(const PlanetTable& table) {
  for (const PlanetTableRow& row : table.rows) {
    FUZZ_CHECK(row.planet >= 0 && (row.planet > 0 || !row.name.empty()));
    for (char c : row.name) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 127, row.name);
    for (int q = 0; q < tovrask::kQuantityCount; ++q) {
      FUZZ_CHECK(std::isfinite(row.values[q]), row.texts[q]);
      FUZZ_CHECK(tovrask::FieldToDouble(row.texts[q], '.') == row.values[q], row.texts[q]);
    }
    FUZZ_CHECK(!row.variant || *row.variant >= 0);
  }
}

bool SameRow(const PlanetTableRow& a, const PlanetTableRow& b) {
  return a.planet == b.planet && a.name == b.name && a.texts == b.texts && a.values == b.values &&
         a.turn == b.turn && a.terraforming == b.terraforming && a.variant == b.variant;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PlanetTable table;
  try {
    table = tovrask::ReadPlanetTable(bytes);
  } catch (const tovrask::PlanetTableError& error) {
    FUZZ_CHECK(error.line() >= 1 && error.line() <= LineCount(bytes), error.what());
    return 0;
  }
  CheckRows(table);
  const std::string back = WrittenBack(table);
  const PlanetTable again = tovrask::ReadPlanetTable(back);
  FUZZ_CHECK(again.rows.size() == table.rows.size(), back);
  for (std::size_t k = 0; k < table.rows.size(); ++k) {
    FUZZ_CHECK(SameRow(again.rows[k], table.rows[k]), back);
  }
  return 0;
}
