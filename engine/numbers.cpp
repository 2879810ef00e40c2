// Number texts are checked against their exact form first and only then handed
// to the C library's extended-precision reader, under the "C" locale: the C
// reader alone would also take "inf", "nan", hexadecimal floats and the
// process locale's separator, none of which the game's calculator accepts.
#include "engine/numbers.h"

#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <stdexcept>

#include "text/errors.h"

namespace tovrask {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsSign(char c) {
  return c == '+' || c == '-';
}

std::size_t SkipDigits(const std::string& text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// The shape of a real: [sign] digits [separator digits] [exponent [sign] digits].
struct RealShape {
  bool valid = false;
  std::size_t mantissaDigits = 0;
};

// Reads the real's shape from `pos` to the end of `text`.
RealShape ReadRealShape(const std::string& text, std::size_t pos, char separator,
                        bool lowerCaseExponent) {
  RealShape shape;
  if (pos < text.size() && IsSign(text[pos])) ++pos;
  std::size_t next = SkipDigits(text, pos);
  shape.mantissaDigits = next - pos;
  pos = next;
  if (pos < text.size() && text[pos] == separator) {
    next = SkipDigits(text, pos + 1);
    shape.mantissaDigits += next - (pos + 1);
    pos = next;
  }
  if (pos < text.size() && (text[pos] == 'E' || (lowerCaseExponent && text[pos] == 'e'))) {
    ++pos;
    if (pos < text.size() && IsSign(text[pos])) ++pos;
    next = SkipDigits(text, pos);
    if (next == pos) return shape;  // an exponent needs a digit
    pos = next;
  }
  shape.valid = pos == text.size();
  return shape;
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// The extended value of a checked number text in C form (full stop, E or e).
// Nothing when it lies beyond the extended range.
std::optional<long double> ReadExtended(const std::string& cText) {
  const long double value = strtold_l(cText.c_str(), nullptr, CLocale());
  if (std::isinf(value)) return std::nullopt;
  return value;  // an underflow to zero or a denormal is a value like any other
}

double StoredOrOverflow(long double value) {
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) throw TovraskError(kFloatOverflowMessage);
  return stored;
}

// The text without the blanks (code 32 only) at both ends.
std::string WithoutBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::int32_t> ReadHexTurn(const std::string& word, std::size_t pos) {
  if (pos == word.size()) return std::nullopt;
  std::uint64_t value = 0;
  for (; pos < word.size(); ++pos) {
    const char c = word[pos];
    int digit = 0;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // Two's complement: $FFFFFFFF is -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ReadDecimalTurn(const std::string& word) {
  std::size_t pos = 0;
  const bool negative = !word.empty() && word[0] == '-';
  if (!word.empty() && IsSign(word[0])) ++pos;
  if (pos == word.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; pos < word.size(); ++pos) {
    if (!IsDigit(word[pos])) return std::nullopt;
    magnitude = magnitude * 10 + (word[pos] - '0');
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

double FieldToDouble(const std::string& text, char decimalSeparator) {
  std::string number = WithoutBlanks(text);
  const RealShape shape = ReadRealShape(number, 0, decimalSeparator, true);
  if (!shape.valid || shape.mantissaDigits == 0) throw TovraskError(InvalidFloatMessage(text));
  for (char& c : number) {
    if (c == decimalSeparator) c = '.';
  }
  const std::optional<long double> value = ReadExtended(number);
  if (!value) throw TovraskError(InvalidFloatMessage(text));
  return StoredOrOverflow(*value);
}

std::optional<std::int32_t> ParseTurnNumber(const std::string& word) {
  if (word.starts_with('$') || word.starts_with('X')) return ReadHexTurn(word, 1);
  if (word.starts_with("0X")) return ReadHexTurn(word, 2);
  return ReadDecimalTurn(word);
}

std::optional<double> ParseCargoValue(const std::string& word) {
  const std::size_t afterSign = !word.empty() && IsSign(word[0]) ? 1 : 0;
  if (afterSign == word.size()) return std::nullopt;  // a character must follow the sign
  const RealShape shape = ReadRealShape(word, 0, '.', false);
  if (!shape.valid) return std::nullopt;
  if (shape.mantissaDigits == 0) return 0.0;  // "", "." and the like, with any exponent
  const std::optional<long double> value = ReadExtended(word);
  if (!value) return std::nullopt;
  return StoredOrOverflow(*value);
}

char UserDecimalSeparator() {
  try {
    return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
  } catch (const std::runtime_error&) {  // the named locale is not installed
    return '.';
  }
}

}  // namespace tovrask
