// The number fields of the window and the numbers of the schedule's orders.
//
// Input: one text, read as a number field, as a schedule value and as a turn
// number; its first four bytes also give an integer to spell as a turn number.
//
// Properties: a field reads the same with either decimal separator once the
// full stop and the comma trade places; a field's failure carries the field's
// text, and a value is always finite; blanks around a field change nothing; a
// minus sign negates and a plus sign keeps the value; a schedule value reads
// as the field reads the same word (an empty mantissa reads 0 there alone);
// a turn number reads as an independent reader reads it, and every 32-bit
// integer, spelled in decimal or in hexadecimal, reads back as itself.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/numbers.h"
#include "fuzz/fuzz_support.h"
#include "text/errors.h"

namespace {

using tovrask::TovraskError;
using tovrask::fuzz::Quoted;

enum class Kind { Value, Invalid, Overflow };

struct Read {
  Kind kind = Kind::Value;
  double value = 0;
  bool operator==(const Read& other) const {
    return kind == other.kind && std::memcmp(&value, &other.value, sizeof value) == 0;
  }
};

Read Field(const std::string& text, char separator) {
  try {
    const double value = tovrask::FieldToDouble(text, separator);
    FUZZ_CHECK(std::isfinite(value), Quoted(text));
    return {Kind::Value, value};
  } catch (const TovraskError& error) {
    const std::string message = error.what();
    if (message == tovrask::kFloatOverflowMessage) return {Kind::Overflow, 0};
    // The message is a C string: a NUL in the field's text ends it there.
    const std::string expected = tovrask::InvalidFloatMessage(text);
    FUZZ_CHECK(message == expected.substr(0, expected.find('\0')), Quoted(message));
    return {Kind::Invalid, 0};
  }
}

std::optional<Read> CargoValue(const std::string& word) {
  try {
    const std::optional<double> value = tovrask::ParseCargoValue(word);
    if (!value) return std::nullopt;
    FUZZ_CHECK(std::isfinite(*value), Quoted(word));
    return Read{Kind::Value, *value};
  } catch (const TovraskError& error) {
    FUZZ_CHECK(std::string(error.what()) == tovrask::kFloatOverflowMessage, Quoted(word));
    return Read{Kind::Overflow, 0};
  }
}

std::string TradedSeparators(std::string text) {
  for (char& c : text) {
    if (c == '.') {
      c = ',';
    } else if (c == ',') {
      c = '.';
    }
  }
  return text;
}

std::string WithoutBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void CheckField(const std::string& text) {
  const Read point = Field(text, '.');
  FUZZ_CHECK(Field(TradedSeparators(text), ',') == point, Quoted(text));
  FUZZ_CHECK(Field("  " + text + " ", '.') == point, Quoted(text));
  const std::string number = WithoutBlanks(text);
  if (number.empty() || number[0] == '+' || number[0] == '-') return;
  Read negated = point;
  if (point.kind == Kind::Value) negated.value = -point.value;
  FUZZ_CHECK(Field("-" + number, '.') == negated, Quoted(text));
  FUZZ_CHECK(Field("+" + number, '.') == point, Quoted(text));
}

// Whether a digit stands before the exponent.
bool HasMantissaDigit(const std::string& word) {
  for (char c : word) {
    if (c == 'E') return false;
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

void CheckCargoValue(const std::string& word) {
  const std::optional<Read> cargo = CargoValue(word);
  if (word.find_first_of(" e") != std::string::npos) return;  // no field form
  const Read field = Field(word, '.');
  if (!HasMantissaDigit(word)) {
    FUZZ_CHECK(field.kind == Kind::Invalid, Quoted(word));
    FUZZ_CHECK(!cargo || *cargo == (Read{Kind::Value, 0.0}), Quoted(word));
    return;
  }
  FUZZ_CHECK(cargo ? *cargo == field : field.kind == Kind::Invalid, Quoted(word));
}

bool OnlyHexDigits(const std::string& digits) {
  return digits.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// A turn number read by other means than the schedule's reader.
std::optional<std::int32_t> ReferenceTurn(const std::string& word) {
  std::string digits = word;
  int base = 10;
  if (word.starts_with("0X")) {
    digits = word.substr(2), base = 16;
  } else if (word.starts_with('$') || word.starts_with('X')) {
    digits = word.substr(1), base = 16;
  }
  if (digits.empty() || (base == 16 && !OnlyHexDigits(digits))) return std::nullopt;
  if (base == 16) {
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
  const bool negative = digits[0] == '-';
  const std::size_t start = negative || digits[0] == '+' ? 1 : 0;
  std::uint64_t magnitude = 0;
  const char* last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data() + start, last, magnitude, 10);
  if (start == digits.size() || error != std::errc() || end != last) return std::nullopt;
  if (magnitude > (negative ? 2147483648ULL : 2147483647ULL)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude));
}

void CheckTurnNumber(const std::string& word) {
  FUZZ_CHECK(tovrask::ParseTurnNumber(word) == ReferenceTurn(word), Quoted(word));
}

void CheckTurnSpellings(std::int32_t value) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<std::uint32_t>(value));
  const std::string spellings[] = {std::to_string(value), std::string("$") + hex,
                                   std::string("X") + hex, std::string("0X00") + hex};
  for (const std::string& spelling : spellings) {
    FUZZ_CHECK(tovrask::ParseTurnNumber(spelling) == value, spelling);
  }
  if (value >= 0) FUZZ_CHECK(tovrask::ParseTurnNumber("+000" + std::to_string(value)) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckField(text);
  CheckCargoValue(text);
  CheckTurnNumber(text);
  if (size >= 4) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    CheckTurnSpellings(static_cast<std::int32_t>(bits));
  }
  return 0;
}
