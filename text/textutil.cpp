// The small text routines: trimming, stripping, number forms, padding,
// replacing, upper-casing and word splitting on Windows-1251 texts.
#include "text/textutil.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tovrask {

namespace {

constexpr char kBlank = ' ';
constexpr int kMaxDecimals = 216;
constexpr int kMaxPadWidth = 255;
constexpr int kCarriedDigits = 17;  // significant decimal digits that a double carries
// From this magnitude on a value is written in the exponent form: 2^120.
constexpr double kExponentFormFrom = 1329227995784915872903807060280344576.0;

// ---- Ends of a text ----------------------------------------------------------

template <typename Pred>
void StripRightWhile(std::string& text, Pred matches) {
  std::size_t end = text.size();
  while (end > 0 && matches(text[end - 1])) --end;
  text.erase(end);
}

template <typename Pred>
void StripLeftWhile(std::string& text, Pred matches) {
  std::size_t start = 0;
  while (start < text.size() && matches(text[start])) ++start;
  text.erase(0, start);
}

bool IsBlank(char c) {
  return c == kBlank;
}

// ---- Number forms ------------------------------------------------------------

// Adds one to the last digit of a number text, carrying to the left over the
// digits (a full stop is passed over); returns true when the carry runs out of
// the leftmost digit, all nines having become zeros.
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    char& d = *it;
    if (d == '.') continue;
    if (d != '9') {
      ++d;
      return false;
    }
    d = '0';
  }
  return true;
}

// The fast exact path for the table's numbers: |value| < 2^50 and at most four
// decimals. value * 10^decimals then needs at most 63 significant bits, so the
// product in the 64-bit significand of long double is exact, and its integer
// part with the half test on its fraction is the correctly rounded result.
constexpr bool kHasExactLongDouble = std::numeric_limits<long double>::digits >= 64;
constexpr double kFastPathLimit = 1125899906842624.0;  // 2^50
constexpr int kFastPathMaxDecimals = 4;
constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000};

bool FitsFastPath(double magnitude, int decimals) {
  return kHasExactLongDouble && decimals <= kFastPathMaxDecimals && magnitude < kFastPathLimit;
}

void FastFixed(bool negative, double magnitude, int decimals, std::string& dest) {
  const std::uint64_t scale = kPowersOfTen[decimals];
  const long double scaled = static_cast<long double>(magnitude) * scale;
  std::uint64_t units = static_cast<std::uint64_t>(scaled);
  if (scaled - static_cast<long double>(units) >= 0.5L) ++units;

  char buf[32];
  char* p = buf + sizeof buf;
  std::uint64_t whole = units / scale;
  std::uint64_t fraction = units % scale;
  for (int i = 0; i < decimals; ++i) {
    *--p = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--p = '-';
  dest.assign(p, buf + sizeof buf - p);
}

// How many decimals the exact decimal expansion of a finite magnitude has at
// most: a double's lowest significand bit is 2^(exponent - 53), never below
// 2^-1074, and 2^-n has exactly n decimals.
int ExactDecimals(double magnitude) {
  if (magnitude == 0.0) return 0;
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int lowestBit = std::max(exponent - 53, -1074);
  return lowestBit < 0 ? -lowestBit : 0;
}

// The general exact path: glibc prints the exact decimal expansion when given
// enough digits; the first dropped digit then decides the rounding, half away
// from zero.
void ExactFixed(bool negative, double magnitude, int decimals, std::string& dest) {
  const int precision = std::max(decimals + 1, ExactDecimals(magnitude));
  // Below 2^120 the integer part has at most 37 digits.
  char buf[40 + 1 + 1074 + 2];
  const int length = std::snprintf(buf, sizeof buf, "%.*f", precision, magnitude);
  std::string digits(buf, static_cast<std::size_t>(length));
  const std::size_t point = digits.find('.');
  const std::size_t keptEnd = point + 1 + static_cast<std::size_t>(decimals);
  const bool roundUp = digits[keptEnd] >= '5';
  digits.erase(keptEnd);
  if (decimals == 0) digits.erase(point);
  const bool carriedOut = roundUp && IncrementDigits(digits);
  dest.clear();
  if (negative) dest += '-';
  if (carriedOut) dest += '1';  // 9.99 rounded up to 10.00: one digit more
  dest += digits;
}

// The exponent form: one digit, a point, 17 digits, E, the exponent's sign
// and four exponent digits. A double carries 17 significant digits: the exact
// value is rounded half away from zero to those, and the 18th digit is 0, so
// 1e40 reads 1.00000000000000000E+0040 although its binary value is
// 1.00000000000000003037...E+40.
void ExponentForm(bool negative, double magnitude, std::string& dest) {
  // 800 digits after the point hold every double's exact expansion.
  char buf[820];
  const int length = std::snprintf(buf, sizeof buf, "%.800E", magnitude);
  const std::string text(buf, static_cast<std::size_t>(length));
  int exponent = std::atoi(text.c_str() + text.find('E') + 1);

  constexpr std::size_t kKeptLength = 2 + kCarriedDigits - 1;  // "d." and 16 digits
  std::string mantissa = text.substr(0, kKeptLength);
  if (text[kKeptLength] >= '5' && IncrementDigits(mantissa)) {
    mantissa[0] = '1';  // 9.99...9 rounded up to 10.00...0: one place more
    ++exponent;
  }
  mantissa += '0';

  char expText[16];
  std::snprintf(expText, sizeof expText, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  dest.clear();
  if (negative) dest += '-';
  dest += mantissa;
  dest += expText;
}

void NonFiniteForm(double value, std::string& dest) {
  if (std::isnan(value))
    dest = "NAN";
  else
    dest = value < 0 ? "-INF" : "INF";
}

}  // namespace

// ---- Ends of a text ----------------------------------------------------------

void TrimRightSpaces(std::string& text) {
  StripRightWhile(text, IsBlank);
}
void TrimLeftSpaces(std::string& text) {
  StripLeftWhile(text, IsBlank);
}

void TrimSpaces(std::string& text) {
  TrimRightSpaces(text);
  TrimLeftSpaces(text);
}

void AssignTrimmed(const std::string& source, std::string& dest) {
  dest = source;
  TrimSpaces(dest);
}

void StripRightChars(CharSet set, std::string& text) {
  StripRightWhile(text, [&set](char c) { return set.Contains(c); });
}

void StripLeftChars(CharSet set, std::string& text) {
  StripLeftWhile(text, [&set](char c) { return set.Contains(c); });
}

void StripChars(CharSet set, std::string& text) {
  StripRightChars(set, text);
  StripLeftChars(set, text);
}

// ---- Number forms ------------------------------------------------------------

void FloatToFixedExact(double value, int decimals, std::string& dest) {
  if (!std::isfinite(value)) return NonFiniteForm(value, dest);
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (decimals < 0 || magnitude >= kExponentFormFrom)
    return ExponentForm(negative, magnitude, dest);
  ExactFixed(negative, magnitude, std::min(decimals, kMaxDecimals), dest);
}

void FloatToFixed(double value, int decimals, std::string& dest) {
  const double magnitude = std::fabs(value);
  if (decimals >= 0 && FitsFastPath(magnitude, decimals))  // NaN fails the test
    return FastFixed(std::signbit(value), magnitude, decimals, dest);
  FloatToFixedExact(value, decimals, dest);
}

void FloatToPadded(double value, int width, int decimals, char pad, std::string& dest) {
  FloatToFixed(value, decimals, dest);
  if (width > 0) PadText(dest, pad, width, false);
}

void IntToPadded(std::int32_t value, int width, char pad, std::string& dest) {
  char buf[16];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  dest.assign(buf, result.ptr);
  if (width > 0) PadText(dest, pad, width, false);
}

void PadText(std::string& text, char pad, int width, bool atRight) {
  if (width > kMaxPadWidth) return;
  const auto length = static_cast<int>(text.size());
  if (length >= width) return;
  const auto missing = static_cast<std::size_t>(width - length);
  if (atRight)
    text.append(missing, pad);
  else
    text.insert(0, missing, pad);
}

// ---- Replacing and upper-casing ----------------------------------------------

void ReplaceChar(char oldChar, char newChar, std::string& text) {
  for (char& c : text)
    if (c == oldChar) c = newChar;
}

void AssignReplaced(char oldChar, char newChar, const std::string& source, std::string& dest) {
  dest = source;
  ReplaceChar(oldChar, newChar, dest);
}

void UpCaseChar(char& c) {
  const auto code = static_cast<unsigned char>(c);
  constexpr unsigned char kSmallYo = 0xB8;
  constexpr unsigned char kCapitalYo = 0xA8;
  if ((code >= 'a' && code <= 'z') || code >= 0xE0)
    c = static_cast<char>(code - 32);
  else if (code == kSmallYo)
    c = static_cast<char>(kCapitalYo);
}

void UpCaseText(std::string& text) {
  for (char& c : text) UpCaseChar(c);
}

// ---- Words -------------------------------------------------------------------

namespace {

// The text that ExtractWord splits: one pass each of trimming blanks,
// stripping delimiters and trimming blanks.
std::string CleanedForWords(CharSet delimiters, const std::string& text) {
  std::string cleaned = text;
  TrimSpaces(cleaned);
  StripChars(delimiters, cleaned);
  TrimSpaces(cleaned);
  return cleaned;
}

// Finds the numbered word (1 or more) of a text; on success sets its 1-based
// position and the word itself.
bool FindWord(CharSet delimiters, const std::string& text, unsigned wordNumber,
              std::int32_t& position, std::string& word) {
  unsigned count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && delimiters.Contains(text[i])) ++i;
    if (i == text.size()) break;
    const std::size_t start = i;
    while (i < text.size() && !delimiters.Contains(text[i])) ++i;
    if (++count == wordNumber) {
      position = static_cast<std::int32_t>(start + 1);
      word = text.substr(start, i - start);
      return true;
    }
  }
  return false;
}

}  // namespace

void ExtractWord(CharSet delimiters, const std::string& text, std::uint8_t wordNumber,
                 std::int32_t& position, std::string& word, std::uint16_t& status) {
  position = 0;
  word.clear();
  const std::string cleaned = CleanedForWords(delimiters, text);
  if (wordNumber == 0) {
    word = cleaned;
    status = kWordFound;
  } else if (cleaned.empty()) {
    status = kTextEmpty;
  } else {
    status = FindWord(delimiters, cleaned, wordNumber, position, word) ? kWordFound : kWordMissing;
  }
  TrimSpaces(word);
}

bool GetWord(CharSet delimiters, const std::string& text, std::int32_t wordNumber,
             std::string& word) {
  word.clear();
  std::string trimmed = text;
  TrimSpaces(trimmed);
  if (trimmed.empty()) return false;
  std::int32_t position = 0;
  std::uint16_t status = kWordFound;
  ExtractWord(delimiters, trimmed, static_cast<std::uint8_t>(wordNumber & 0xFF), position, word,
              status);
  return status == kWordFound;
}

std::string FieldText(std::string text) {
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) c = '?';
  }
  return text;
}

}  // namespace tovrask
