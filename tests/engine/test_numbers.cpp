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
// 2^53 exactly. From here upward neighbouring doubles lie 2 apart, so the text above can only
// become this value or 9007199254740994, and an exact comparison tells the two roundings apart.
constexpr double kTwoTo53 = 9007199254740992.0;

// Runs the conversion only for the error it raises; the number it returns is dropped. The
// qualified call inside matters, because a plain ErrorOf would find this function instead of the
// shared helper.
std::string ErrorOf(const std::string& text, char separator) {
  return testing::ErrorOf([&] { FieldToDouble(text, separator); });
}

// One row for both tables below. The separator is the decimal separator handed to FieldToDouble,
// and value is read only by the test of valid numbers; the rejecting test leaves it at 0 and
// compares the message instead.
struct FieldCase {
  const char* text;
  char separator;
  double value;
};

// Leading and trailing spaces, a sign, and a missing digit group on one side of the separator are
// accepted. The DBL_MAX row is written slightly above the largest double but rounds down to it, so
// it must not count as overflow.
TEST(FieldToDouble, ReadsValidNumbers) {
  const FieldCase cases[] = {
      {.text = "1000", .separator = '.', .value = 1000},
      {.text = "  12.5   ", .separator = '.', .value = 12.5},
      {.text = "12,5", .separator = ',', .value = 12.5},
      {.text = " -3 ", .separator = ',', .value = -3},
      {.text = "+4", .separator = '.', .value = 4},
      {.text = ".5", .separator = '.', .value = 0.5},
      {.text = ",5", .separator = ',', .value = 0.5},
      {.text = "5.", .separator = '.', .value = 5},
      {.text = "007", .separator = '.', .value = 7},
      {.text = "1e3", .separator = '.', .value = 1000},
      {.text = "1E+3", .separator = ',', .value = 1000},
      {.text = "2,5e-2", .separator = ',', .value = 0.025},
      {.text = "-0", .separator = '.', .value = 0},
      {.text = "4.9e-324", .separator = '.', .value = 4.9e-324},  // a denormal
      {.text = "1e-400", .separator = '.', .value = 0},           // underflow is zero, no error
      {.text = "1.7976931348623158e308", .separator = '.', .value = DBL_MAX},
      {.text = kRoundsDifferentlyInExtended, .separator = '.', .value = kTwoTo53},
  };
  for (const FieldCase& c : cases) {
    // The comparison is exact, so a result that is one bit off fails. It does not see the sign of
    // a zero: -0 equals 0 here.
    EXPECT_EQ(FieldToDouble(c.text, c.separator), c.value) << c.text << " sep " << c.separator;
  }
}

// Only spaces around the number are skipped: a tab or the byte A0 makes the text invalid, as does
// a space inside it. The other separator is refused too, never read as digit grouping. 1e5000 and
// -1e4933 lie beyond even the extended format, whose limit is about 1.19e4932, and so give this
// message and not the overflow one.
TEST(FieldToDouble, RejectsTextsThatAreNoNumber) {
  const FieldCase cases[] = {
      {.text = "", .separator = '.', .value = 0},
      {.text = "   ", .separator = '.', .value = 0},
      {.text = "abc", .separator = '.', .value = 0},
      {.text = "12a", .separator = '.', .value = 0},
      {.text = "1,5", .separator = '.', .value = 0},
      {.text = "1.5", .separator = ',', .value = 0},
      {.text = "1.2.3", .separator = '.', .value = 0},
      {.text = "1,2,3", .separator = ',', .value = 0},
      {.text = "inf", .separator = '.', .value = 0},
      {.text = "-INF", .separator = '.', .value = 0},
      {.text = "nan", .separator = '.', .value = 0},
      {.text = "infinity", .separator = '.', .value = 0},
      {.text = "0x1p3", .separator = '.', .value = 0},
      {.text = "0x10", .separator = '.', .value = 0},
      {.text = "1e", .separator = '.', .value = 0},
      {.text = "1e+", .separator = '.', .value = 0},
      {.text = "e5", .separator = '.', .value = 0},
      {.text = "+", .separator = '.', .value = 0},
      {.text = "-", .separator = '.', .value = 0},
      {.text = ".", .separator = '.', .value = 0},
      {.text = "+.e1", .separator = '.', .value = 0},
      {.text = "1 2", .separator = '.', .value = 0},
      {.text = "- 3", .separator = '.', .value = 0},
      {.text = "++1", .separator = '.', .value = 0},
      {.text = "1e3.5", .separator = '.', .value = 0},
      {.text = "\t1", .separator = '.', .value = 0},
      {.text = "1\t", .separator = '.', .value = 0},
      {.text = "1\xA0", .separator = '.', .value = 0},
      {.text = "1e5000", .separator = '.', .value = 0},
      {.text = "-1e4933", .separator = '.', .value = 0},
  };
  for (const FieldCase& c : cases) {
    // The message quotes the text as it was passed, with its spaces: three spaces give '   ' and
    // not ''.
    EXPECT_EQ(ErrorOf(c.text, c.separator),
              std::string("'") + c.text + "' is not a valid floating point value")
        << c.text;
  }
}

// These texts fit the extended format but not a double, which ends near 1.7977e308. The last one
// is about 1.19e4931, still inside the extended range, so the failure comes from narrowing to
// double and has its own message.
TEST(FieldToDouble, NumbersBeyondDoubleOverflow) {
  for (const char* text : {"1e400", "-1e400", " 1.8e308 ", "1189731495357231765e4913"}) {
    EXPECT_EQ(ErrorOf(text, '.'), "Floating point overflow") << text;
  }
}

TEST(FieldToDouble, IgnoresTheProcessLocale) {
  // The window's toolkit sets the process locale; only the passed separator counts.
  testing::TempFolder folder("tovrask-locale");
  // Declared after the folder so that it is destroyed first, while the folder holding the locale
  // still exists.
  const testing::ScopedCommaNumeric comma(folder.path());
  // Without an active comma locale the checks below would pass even for a parser that follows the
  // process locale, so the test has to stop here.
  ASSERT_TRUE(comma.active()) << testing::kCommaLocaleMissing;
  // A conversion that used the process locale would stop at the full stop here and see only 12.
  EXPECT_EQ(FieldToDouble("12.5", '.'), 12.5);
  EXPECT_EQ(FieldToDouble("12,5", ','), 12.5);
  EXPECT_EQ(ErrorOf("12,5", '.'), "'12,5' is not a valid floating point value");
}

// The window and the command line take the separator from the locale that
// the environment names; one the system does not have gives the full stop.
TEST(UserDecimalSeparator, FollowsTheEnvironmentsNumericLocale) {
  testing::TempFolder folder("tovrask-locale");
  // The locale is only built here, not made current: UserDecimalSeparator has to find it through
  // the environment variables set below.
  ASSERT_TRUE(testing::BuildCommaLocale(folder.path())) << testing::kCommaLocaleMissing;
  struct Case {
    const char* numeric;
    char separator;
  };
  const Case cases[] = {{.numeric = testing::kCommaLocaleName, .separator = ','},
                        {.numeric = "C", .separator = '.'},
                        {.numeric = "xx_NOWHERE", .separator = '.'}};
  // Copied into a string because a later setlocale call may overwrite the buffer behind the
  // returned pointer.
  const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
  ::setenv("LOCPATH", folder.path().c_str(), 1);
  // LC_ALL outranks LC_NUMERIC and LANG, so the outcome does not depend on what those hold on the
  // machine running the test.
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.numeric, 1);
    EXPECT_EQ(UserDecimalSeparator(), c.separator) << c.numeric;
  }
  ::unsetenv("LC_ALL");
  ::unsetenv("LOCPATH");
  // Looking up the separator must leave the process locale as it was, or number formatting
  // elsewhere in the program would change with it.
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), previousNumeric) << "no locale changed";
}

// Decimal words take a sign and must fit a signed 32-bit number. Hexadecimal words start with $, X
// or 0X, take no sign, and are read as a 32-bit pattern: $FFFFFFFF is -1, while the decimal
// 2147483648 is refused. Leading zeros do not count towards the width, so $0000000000FF is 255,
// but $100000000 needs 33 bits and fails.
TEST(ParseTurnNumber, ReadsDecimalAndHexadecimalForms) {
  struct Case {
    const char* word;
    // An empty optional stands for a word that is no turn number; such words are reported this way
    // and not by an error.
    std::optional<std::int32_t> turn;
  };
  const Case cases[] = {
      {.word = "5", .turn = 5},
      {.word = "+5", .turn = 5},
      {.word = "-5", .turn = -5},
      {.word = "0", .turn = 0},
      {.word = "007", .turn = 7},
      {.word = "2147483647", .turn = 2147483647},
      {.word = "-2147483648", .turn = INT32_MIN},
      {.word = "2147483648", .turn = std::nullopt},
      {.word = "-2147483649", .turn = std::nullopt},
      {.word = "99999999999999999999", .turn = std::nullopt},
      {.word = "$A", .turn = 10},
      {.word = "X0A", .turn = 10},
      {.word = "0X0A", .turn = 10},
      {.word = "$7FFFFFFF", .turn = 2147483647},
      {.word = "$FFFFFFFF", .turn = -1},
      {.word = "$80000000", .turn = INT32_MIN},
      {.word = "$0000000000FF", .turn = 255},
      {.word = "$100000000", .turn = std::nullopt},
      {.word = "$", .turn = std::nullopt},
      {.word = "X", .turn = std::nullopt},
      {.word = "0X", .turn = std::nullopt},
      {.word = "$G", .turn = std::nullopt},
      {.word = "-$A", .turn = std::nullopt},
      {.word = "+X1", .turn = std::nullopt},
      {.word = "$-1", .turn = std::nullopt},
      {.word = "5.0", .turn = std::nullopt},
      {.word = "5=", .turn = std::nullopt},
      {.word = "1E3", .turn = std::nullopt},
      {.word = "+", .turn = std::nullopt},
      {.word = "-", .turn = std::nullopt},
      {.word = "", .turn = std::nullopt},
      {.word = "5 ", .turn = std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTurnNumber(c.word), c.turn) << c.word;
}

// Looser than the window's fields in one respect: a mantissa without digits counts as 0, so "."
// and "E5" are numbers here. A sign alone is still none, and an E must be followed by exponent
// digits.
TEST(ParseCargoValue, ReadsTheScheduleForms) {
  struct Case {
    const char* word;
    // Empty means no number, which has to stay distinct from 0: "." yields 0, "+" yields nothing.
    std::optional<double> value;
  };
  const Case cases[] = {
      {.word = "10", .value = 10},
      {.word = "-4", .value = -4},
      {.word = "+2", .value = 2},
      {.word = ".5", .value = 0.5},
      {.word = "5.", .value = 5},
      {.word = "1E3", .value = 1000},
      {.word = "1.5E+2", .value = 150},
      {.word = "25E-1", .value = 2.5},
      {.word = "-.25E1", .value = -2.5},
      {.word = ".", .value = 0},
      {.word = "E5", .value = 0},
      {.word = "-.E3", .value = 0},
      {.word = "+E-1", .value = 0},
      {.word = "1E-400", .value = 0},
      {.word = kRoundsDifferentlyInExtended, .value = kTwoTo53},
      {.word = "+", .value = std::nullopt},
      {.word = "-", .value = std::nullopt},
      {.word = "1,5", .value = std::nullopt},
      {.word = "1.2.3", .value = std::nullopt},
      {.word = "1E", .value = std::nullopt},
      {.word = "1E+", .value = std::nullopt},
      {.word = "E", .value = std::nullopt},
      {.word = "--1", .value = std::nullopt},
      {.word = "INF", .value = std::nullopt},
      {.word = "NAN", .value = std::nullopt},
      {.word = "0X1P3", .value = std::nullopt},
      {.word = "$A", .value = std::nullopt},
      {.word = "1E5000", .value = std::nullopt},  // beyond the extended range: no number at all
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCargoValue(c.word), c.value) << c.word;
}

// Three outcomes depend on size: a value within double is returned, one beyond double but within
// the extended range raises this error, and one beyond both, such as 1E5000 above, is no number.
TEST(ParseCargoValue, ValuesBeyondDoubleOverflow) {
  for (const char* word : {"1E400", "-1E309", "1.8E308"}) {
    EXPECT_EQ(testing::ErrorOf([&] { ParseCargoValue(word); }), "Floating point overflow") << word;
  }
}

}  // namespace
}  // namespace tovrask
