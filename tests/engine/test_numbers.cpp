// The number texts of the window's fields and of the schedule's orders.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <optional>
#include <string>

#include "engine/numbers.h"
#include "tests/common/comma_locale.h"
#include "tests/common/error_of.h"
#include "tests/common/test_files.h"
#include "text/errors.h"

namespace tovrask {
namespace {

// 2^53 + 1 + 1e-10 lies just above the midpoint between two doubles, so a
// direct conversion rounds it up to 2^53 + 2. Through the extended format it
// first becomes the midpoint itself, which then rounds to even: 2^53.
constexpr const char* kRoundsDifferentlyInExtended = "9007199254740993.0000000001";
constexpr double kTwoTo53 = 9007199254740992.0;

std::string ErrorOf(const std::string& text, char separator) {
  return testing::ErrorOf([&] { FieldToDouble(text, separator); });
}

struct FieldCase {
  const char* text;
  char separator;
  double value;
};

TEST(FieldToDouble, ReadsValidNumbers) {
  const FieldCase cases[] = {
      {"1000", '.', 1000},
      {"  12.5   ", '.', 12.5},
      {"12,5", ',', 12.5},
      {" -3 ", ',', -3},
      {"+4", '.', 4},
      {".5", '.', 0.5},
      {",5", ',', 0.5},
      {"5.", '.', 5},
      {"007", '.', 7},
      {"1e3", '.', 1000},
      {"1E+3", ',', 1000},
      {"2,5e-2", ',', 0.025},
      {"-0", '.', 0},
      {"4.9e-324", '.', 4.9e-324},  // a denormal
      {"1e-400", '.', 0},           // underflow is zero, no error
      {"1.7976931348623158e308", '.', DBL_MAX},
      {kRoundsDifferentlyInExtended, '.', kTwoTo53},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(FieldToDouble(c.text, c.separator), c.value) << c.text << " sep " << c.separator;
  }
}

TEST(FieldToDouble, RejectsTextsThatAreNoNumber) {
  const FieldCase cases[] = {
      {"", '.', 0},       {"   ", '.', 0},     {"abc", '.', 0},   {"12a", '.', 0},
      {"1,5", '.', 0},    {"1.5", ',', 0},     {"1.2.3", '.', 0}, {"1,2,3", ',', 0},
      {"inf", '.', 0},    {"-INF", '.', 0},    {"nan", '.', 0},   {"infinity", '.', 0},
      {"0x1p3", '.', 0},  {"0x10", '.', 0},    {"1e", '.', 0},    {"1e+", '.', 0},
      {"e5", '.', 0},     {"+", '.', 0},       {"-", '.', 0},     {".", '.', 0},
      {"+.e1", '.', 0},   {"1 2", '.', 0},     {"- 3", '.', 0},   {"++1", '.', 0},
      {"1e3.5", '.', 0},  {"\t1", '.', 0},     {"1\t", '.', 0},   {"1\xA0", '.', 0},
      {"1e5000", '.', 0}, {"-1e4933", '.', 0},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(ErrorOf(c.text, c.separator),
              std::string("'") + c.text + "' is not a valid floating point value")
        << c.text;
  }
}

TEST(FieldToDouble, NumbersBeyondDoubleOverflow) {
  for (const char* text : {"1e400", "-1e400", " 1.8e308 ", "1189731495357231765e4913"}) {
    EXPECT_EQ(ErrorOf(text, '.'), "Floating point overflow") << text;
  }
}

TEST(FieldToDouble, IgnoresTheProcessLocale) {
  // The window's toolkit sets the process locale; only the passed separator counts.
  testing::TempFolder folder("tovrask-locale");
  const testing::ScopedCommaNumeric comma(folder.path());
  ASSERT_TRUE(comma.active()) << testing::kCommaLocaleMissing;
  EXPECT_EQ(FieldToDouble("12.5", '.'), 12.5);
  EXPECT_EQ(FieldToDouble("12,5", ','), 12.5);
  EXPECT_EQ(ErrorOf("12,5", '.'), "'12,5' is not a valid floating point value");
}

// The window and the command line take the separator from the locale that
// the environment names; one the system does not have gives the full stop.
TEST(UserDecimalSeparator, FollowsTheEnvironmentsNumericLocale) {
  testing::TempFolder folder("tovrask-locale");
  ASSERT_TRUE(testing::BuildCommaLocale(folder.path())) << testing::kCommaLocaleMissing;
  struct Case {
    const char* numeric;
    char separator;
  };
  const Case cases[] = {{testing::kCommaLocaleName, ','}, {"C", '.'}, {"xx_NOWHERE", '.'}};
  const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
  ::setenv("LOCPATH", folder.path().c_str(), 1);
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.numeric, 1);
    EXPECT_EQ(UserDecimalSeparator(), c.separator) << c.numeric;
  }
  ::unsetenv("LC_ALL");
  ::unsetenv("LOCPATH");
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), previousNumeric) << "no locale changed";
}

TEST(ParseTurnNumber, ReadsDecimalAndHexadecimalForms) {
  struct Case {
    const char* word;
    std::optional<std::int32_t> turn;
  };
  const Case cases[] = {
      {"5", 5},
      {"+5", 5},
      {"-5", -5},
      {"0", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$A", 10},
      {"X0A", 10},
      {"0X0A", 10},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$0000000000FF", 255},
      {"$100000000", std::nullopt},
      {"$", std::nullopt},
      {"X", std::nullopt},
      {"0X", std::nullopt},
      {"$G", std::nullopt},
      {"-$A", std::nullopt},
      {"+X1", std::nullopt},
      {"$-1", std::nullopt},
      {"5.0", std::nullopt},
      {"5=", std::nullopt},
      {"1E3", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"5 ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTurnNumber(c.word), c.turn) << c.word;
}

TEST(ParseCargoValue, ReadsTheScheduleForms) {
  struct Case {
    const char* word;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"10", 10},
      {"-4", -4},
      {"+2", 2},
      {".5", 0.5},
      {"5.", 5},
      {"1E3", 1000},
      {"1.5E+2", 150},
      {"25E-1", 2.5},
      {"-.25E1", -2.5},
      {".", 0},
      {"E5", 0},
      {"-.E3", 0},
      {"+E-1", 0},
      {"1E-400", 0},
      {kRoundsDifferentlyInExtended, kTwoTo53},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"1,5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1E", std::nullopt},
      {"1E+", std::nullopt},
      {"E", std::nullopt},
      {"--1", std::nullopt},
      {"INF", std::nullopt},
      {"NAN", std::nullopt},
      {"0X1P3", std::nullopt},
      {"$A", std::nullopt},
      {"1E5000", std::nullopt},  // beyond the extended range: no number at all
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCargoValue(c.word), c.value) << c.word;
}

TEST(ParseCargoValue, ValuesBeyondDoubleOverflow) {
  for (const char* word : {"1E400", "-1E309", "1.8E308"}) {
    EXPECT_EQ(testing::ErrorOf([&] { ParseCargoValue(word); }), "Floating point overflow") << word;
  }
}

}  // namespace
}  // namespace tovrask
