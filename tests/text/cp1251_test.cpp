// Windows-1251 <-> UTF-8 at the edge of the core.
#include "text/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrask {
namespace {

TEST(Cp1251, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  const std::string utf8 = Cp1251ToUtf8(all);
  const auto back = Utf8ToCp1251(utf8);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(Cp1251, EachByteAloneSurvivesARoundTrip) {
  for (int code = 0; code < 256; ++code) {
    const std::string one(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << "code " << code;
  }
}

TEST(Cp1251, ConvertsKnownCharactersBothWays) {
  struct Pair {
    std::string cp1251;
    std::string utf8;
  };
  const Pair pairs[] = {
      {"ON 5 COL", "ON 5 COL"},
      {"\xC0\xE0\xDF\xFF", "АаЯя"},
      {"\xA8\xB8", "Ёё"},
      {"\x88", "€"},
      {"\xB9", "№"},
      {"\x96\x97", "–—"},
      {"\xA0", "\u00A0"},
      {"\x98", "\u0098"},  // the unassigned code keeps its byte
      {"\xA5\xB4", "Ґґ"},
      {"\x80\x81\x8A\x9F", "ЂЃЉџ"},
      {"", ""},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(Cp1251ToUtf8(p.cp1251), p.utf8);
    EXPECT_EQ(Utf8ToCp1251(p.utf8), p.cp1251) << p.utf8;
  }
}

TEST(Cp1251, RefusesWhatTheCodePageCannotHold) {
  const std::string refused[] = {
      "中",
      "Planet 😀",
      "\u0099",  // a control code other than 0x98
      "\u00C4",  // Ä: Latin-1, not in the code page
      "\u0100",
      "abc\xFF",           // a lone byte that is not UTF-8
      "\xD0",              // a sequence cut short
      "\xC0\x80",          // an overlong NUL
      "\xE0\x80\xAF",      // an overlong solidus
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\x80",              // a stray continuation byte
  };
  for (const std::string& text : refused)
    EXPECT_FALSE(Utf8ToCp1251(text).has_value()) << Cp1251ToUtf8(text);
}

TEST(Cp1251, ShowsWhatTheCodePageCannotHoldAsQuestionMarks) {
  struct Case {
    std::string utf8, shown;
  };
  for (const Case& c : {
           Case{.utf8 = "\xE6\x97\xA5\xE6\x9C\xAC", .shown = "??"},  // two Japanese characters
           Case{.utf8 = "#1 \xD0\x90\xE6\x97\xA5", .shown = "#1 \xC0?"},
           Case{.utf8 = "\xF0\x9F\x9A\x80x", .shown = "?x"},  // one character beyond 16 bits
           Case{.utf8 = "a\xFF\xC3(b", .shown = "a\?\?(b"},   // bytes of no UTF-8
           Case{.utf8 = "", .shown = ""},
       }) {
    EXPECT_EQ(Utf8ToCp1251Shown(c.utf8), c.shown) << c.utf8;
  }
}

TEST(Cp1251, KnowsWhichCharactersItHolds) {
  EXPECT_TRUE(IsCp1251Char(U'A'));
  EXPECT_TRUE(IsCp1251Char(U'\0'));
  EXPECT_TRUE(IsCp1251Char(U'€'));
  EXPECT_TRUE(IsCp1251Char(U'я'));
  EXPECT_TRUE(IsCp1251Char(U'\u0098'));
  EXPECT_FALSE(IsCp1251Char(U'中'));
  EXPECT_FALSE(IsCp1251Char(U'\u0097'));
  EXPECT_FALSE(IsCp1251Char(U'\U0001F600'));
  EXPECT_FALSE(IsCp1251Char(0x110000));
}

}  // namespace
}  // namespace tovrask
