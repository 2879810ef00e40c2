// The number forms of the result table: fixed point rounded half away from
// zero on the exact binary value, the exponent form, and the padded forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "text/textutil.h"

namespace tovrask {
namespace {

struct FixedCase {
  double value;
  int decimals;
  const char* expected;
};

class FloatToFixedCases : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FloatToFixedCases, WritesTheExpectedText) {
  const FixedCase& c = GetParam();
  std::string out = "old content";
  FloatToFixed(c.value, c.decimals, out);
  EXPECT_EQ(out, c.expected) << "value " << c.value << ", decimals " << c.decimals;
  FloatToFixedExact(c.value, c.decimals, out);
  EXPECT_EQ(out, c.expected) << "exact path, value " << c.value << ", decimals " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(Ordinary, FloatToFixedCases,
                         ::testing::Values(FixedCase{1234567.891, 2, "1234567.89"},
                                           FixedCase{-3, 2, "-3.00"}, FixedCase{0, 2, "0.00"},
                                           FixedCase{9.999, 2, "10.00"}, FixedCase{0.5, 0, "1"},
                                           FixedCase{7, 0, "7"}, FixedCase{0.25, 1, "0.3"},
                                           FixedCase{123.456, 4, "123.4560"},
                                           FixedCase{999999.995, 2, "999999.99"},
                                           FixedCase{0.07, 5, "0.07000"}));

// Halfway cases: the exact binary value lies on the half, and rounding goes
// away from zero, where printf's banker's rounding would go to even.
INSTANTIATE_TEST_SUITE_P(HalfAwayFromZero, FloatToFixedCases,
                         ::testing::Values(FixedCase{0.125, 2, "0.13"},
                                           FixedCase{-0.125, 2, "-0.13"}, FixedCase{2.5, 0, "3"},
                                           FixedCase{-2.5, 0, "-3"}, FixedCase{0.375, 2, "0.38"},
                                           FixedCase{1.0625, 3, "1.063"},
                                           FixedCase{2251799813685248.5, 0, "2251799813685249"},
                                           FixedCase{0.5, 0, "1"}, FixedCase{1.5, 0, "2"}));

// Values whose decimal text looks halfway but whose binary value lies below
// or above it: the exact value decides.
INSTANTIATE_TEST_SUITE_P(ExactBinaryValue, FloatToFixedCases,
                         ::testing::Values(FixedCase{1.005, 2, "1.00"},  // 1.00499999...
                                           FixedCase{2.345, 2, "2.35"},  // 2.34500000000000019...
                                           FixedCase{2.675, 2, "2.67"},  // 2.67499999...
                                           FixedCase{0.045, 2, "0.04"},  // 0.04499999...
                                           FixedCase{1e23, 0, "99999999999999991611392"},
                                           FixedCase{0.1, 20, "0.10000000000000000555"}));

INSTANTIATE_TEST_SUITE_P(NegativeKeepsMinus, FloatToFixedCases,
                         ::testing::Values(FixedCase{-0.001, 2, "-0.00"},
                                           FixedCase{-0.0, 2, "-0.00"}, FixedCase{-0.0, 0, "-0"},
                                           FixedCase{-0.4, 0, "-0"},
                                           FixedCase{-1e-300, 3, "-0.000"},
                                           FixedCase{-0.004, 12, "-0.004000000000"}));

// 18 digits: the 17 that a double carries, rounded half away from zero on
// the exact value, and a 0.
INSTANTIATE_TEST_SUITE_P(
    ExponentForm, FloatToFixedCases,
    ::testing::Values(
        // 1e40 is 10000000000000000303786028427003666890752 as a double
        FixedCase{1e40, 2, "1.00000000000000000E+0040"},
        FixedCase{-1e40, 2, "-1.00000000000000000E+0040"},
        FixedCase{0, -1, "0.00000000000000000E+0000"},
        FixedCase{-0.0, -1, "-0.00000000000000000E+0000"},
        FixedCase{1.5, -1, "1.50000000000000000E+0000"},
        FixedCase{-7, -100, "-7.00000000000000000E+0000"},
        // 2^120 = 1329227995784915872903807060280344576 exactly
        FixedCase{1329227995784915872903807060280344576.0, 2, "1.32922799578491590E+0036"},
        FixedCase{std::numeric_limits<double>::max(), 0, "1.79769313486231570E+0308"},
        FixedCase{std::numeric_limits<double>::denorm_min(), -5, "4.94065645841246540E-0324"},
        FixedCase{0.1, -1, "1.00000000000000010E-0001"},    // 0.10000000000000000555...
        FixedCase{0.001, -1, "1.00000000000000000E-0003"},  // 0.00100000000000000002...
        FixedCase{1.0 / 3.0, -1, "3.33333333333333310E-0001"},
        // 2^-25 = 2.98023223876953125E-8 exactly: a half at the 17th digit
        FixedCase{2.98023223876953125e-8, -1, "2.98023223876953130E-0008"},
        FixedCase{-2.98023223876953125e-8, -1, "-2.98023223876953130E-0008"},
        // 1e28 is 9999999999999999583119736832 as a double
        FixedCase{1e28, -1, "9.99999999999999960E+0027"},
        // 1e153 lies just below 10^153 with sixteen nines and a 9 after them:
        // the rounding carries into a new leading digit
        FixedCase{1e153, -1, "1.00000000000000000E+0153"}));

// Just below 2^120 the fixed form still applies, with every integer digit.
INSTANTIATE_TEST_SUITE_P(LargestFixed, FloatToFixedCases,
                         ::testing::Values(FixedCase{1329227995784915725329854470603931648.0, 1,
                                                     "1329227995784915725329854470603931648.0"}));

INSTANTIATE_TEST_SUITE_P(
    NotANumber, FloatToFixedCases,
    ::testing::Values(FixedCase{std::numeric_limits<double>::quiet_NaN(), 2, "NAN"},
                      FixedCase{std::numeric_limits<double>::infinity(), 2, "INF"},
                      FixedCase{-std::numeric_limits<double>::infinity(), -1, "-INF"}));

TEST(FloatToFixed, DecimalCountsAbove216ActAs216) {
  const std::string at216 = FixedText(0.1, 216);
  EXPECT_EQ(at216.size(), 2u + 216u);
  EXPECT_EQ(FixedText(0.1, 217), at216);
  EXPECT_EQ(FixedText(0.1, 100000), at216);
  EXPECT_EQ(FixedText(-2.5, std::numeric_limits<int>::max()),
            std::string("-").append(FixedText(2.5, 216)));
  // The exact expansion of 0.1 has 55 decimals; the rest are zeros.
  EXPECT_EQ(at216.substr(0, 57), "0.1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(at216.find_first_not_of('0', 57), std::string::npos);
}

TEST(FloatToFixed, TinyValuesRoundByTheirExactDigits) {
  const double tiny = std::numeric_limits<double>::denorm_min();  // 4.94065645841...e-324
  const std::string at216 = FixedText(tiny, 216);
  EXPECT_EQ(at216, "0." + std::string(216, '0'));
  // The first dropped digit far down the expansion decides the last kept one.
  EXPECT_EQ(FixedText(6e-216, 215), "0." + std::string(214, '0') + "1");
  EXPECT_EQ(FixedText(4e-216, 215), "0." + std::string(215, '0'));
}

// An oracle independent of printf: the exact value m * 2^e of the double,
// scaled by 10^decimals and rounded half away from zero in 128-bit integers.
std::string OracleFixed(double value, int decimals) {
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // value = mantissa / 2^shift
  unsigned __int128 scaled = mantissa;
  for (int i = 0; i < decimals; ++i) scaled *= 10;
  unsigned __int128 units = scaled;
  if (shift > 0) {
    units = shift >= 128 ? 0 : scaled >> shift;
    const unsigned __int128 rest = shift >= 128 ? scaled : scaled - (units << shift);
    if (shift < 128 && rest * 2 >= (static_cast<unsigned __int128>(1) << shift)) ++units;
  } else {
    units <<= -shift;
  }
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(units % 10)));
    units /= 10;
  } while (units != 0);
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, decimals + 1 - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.end() - decimals, '.');
  return (std::signbit(value) ? "-" : "") + digits;
}

// Random doubles of every magnitude the table can hold, both signs.
class RandomTableNumbers {
 public:
  explicit RandomTableNumbers(std::uint32_t seed) : engine_(seed) {}
  double Next() {
    std::uniform_real_distribution<double> unit(1.0, 2.0);
    std::uniform_int_distribution<int> binaryExponent(-40, 52);
    std::bernoulli_distribution negative(0.3);
    const double magnitude = std::ldexp(unit(engine_), binaryExponent(engine_));
    return negative(engine_) ? -magnitude : magnitude;
  }
  // A value exactly halfway between two results of the given decimals:
  // an odd number of eighths with 2 decimals, of sixteenths with 3, ...
  double NextHalfway(int decimals) {
    std::uniform_int_distribution<std::int64_t> units(0, std::int64_t{1} << 40);
    const int eighths = decimals + 1;
    return std::ldexp(static_cast<double>(units(engine_) * 2 + 1), -eighths);
  }
  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

TEST(FloatToFixed, FastPathMatchesTheExactPathOnRandomValues) {
  RandomTableNumbers numbers(20010811);
  std::string fast, exact;
  for (int i = 0; i < 200000; ++i) {
    const double value = numbers.Next();
    const int decimals = i % 6;  // 5 is beyond the fast path: checks the switch-over
    FloatToFixed(value, decimals, fast);
    FloatToFixedExact(value, decimals, exact);
    ASSERT_EQ(fast, exact) << "value " << value << ", decimals " << decimals;
  }
}

TEST(FloatToFixed, BothPathsMatchAnIntegerOracle) {
  RandomTableNumbers numbers(7);
  std::string fast, exact;
  for (int i = 0; i < 100000; ++i) {
    const double value = numbers.Next();
    const int decimals = i % 5;
    FloatToFixed(value, decimals, fast);
    FloatToFixedExact(value, decimals, exact);
    const std::string expected = OracleFixed(value, decimals);
    ASSERT_EQ(fast, expected) << "value " << value << ", decimals " << decimals;
    ASSERT_EQ(exact, expected) << "value " << value << ", decimals " << decimals;
  }
}

TEST(FloatToFixed, ExactHalvesRoundAwayFromZeroOnBothPaths) {
  RandomTableNumbers numbers(42);
  std::string fast, exact;
  for (int i = 0; i < 20000; ++i) {
    const int decimals = i % 5;
    const double value = (i % 2 ? -1 : 1) * numbers.NextHalfway(decimals);
    FloatToFixed(value, decimals, fast);
    FloatToFixedExact(value, decimals, exact);
    const std::string expected = OracleFixed(value, decimals);
    ASSERT_EQ(fast, expected) << "value " << value << ", decimals " << decimals;
    ASSERT_EQ(exact, expected) << "value " << value << ", decimals " << decimals;
  }
}

TEST(FloatToFixed, FastPathBoundaryAt2To50) {
  const double below = std::nextafter(std::ldexp(1.0, 50), 0.0);  // 1125899906842623.875
  EXPECT_EQ(FixedText(below, 4), "1125899906842623.8750");
  EXPECT_EQ(FixedText(below, 2), "1125899906842623.88");
  EXPECT_EQ(FixedText(-below, 0), "-1125899906842624");
  EXPECT_EQ(FixedText(std::ldexp(1.0, 50), 4), "1125899906842624.0000");
}

struct PaddedCase {
  double value;
  int width;
  int decimals;
  char pad;
  const char* expected;
};

TEST(FloatToPadded, PadsAtTheLeftAndNeverCuts) {
  const PaddedCase cases[] = {
      {3.14159, 7, 2, ' ', "   3.14"}, {12345678.9, 7, 2, ' ', "12345678.90"},
      {-0.125, 7, 2, '*', "**-0.13"},  {5, 0, 2, ' ', "5.00"},
      {5, -3, 2, ' ', "5.00"},         {5, 256, 0, ' ', "5"},
  };
  for (const PaddedCase& c : cases) {
    std::string out = "old";
    FloatToPadded(c.value, c.width, c.decimals, c.pad, out);
    EXPECT_EQ(out, c.expected) << c.value << " width " << c.width;
  }
  std::string out;
  FloatToPadded(1, 255, 0, '.', out);
  EXPECT_EQ(out, std::string(254, '.') + "1");
}

TEST(IntToPadded, WritesTheDecimalFormPaddedAtTheLeft) {
  struct IntCase {
    std::int32_t value;
    int width;
    char pad;
    const char* expected;
  };
  const IntCase cases[] = {
      {-5, 4, ' ', "  -5"},
      {12345, 4, ' ', "12345"},
      {0, 4, '0', "0000"},
      {std::numeric_limits<std::int32_t>::min(), 0, ' ', "-2147483648"},
      {std::numeric_limits<std::int32_t>::max(), 11, ' ', " 2147483647"},
      {7, -1, ' ', "7"},
  };
  for (const IntCase& c : cases) {
    std::string out = "old";
    IntToPadded(c.value, c.width, c.pad, out);
    EXPECT_EQ(out, c.expected) << c.value << " width " << c.width;
  }
}

}  // namespace
}  // namespace tovrask
