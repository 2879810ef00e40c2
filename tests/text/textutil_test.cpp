// Trimming, stripping, padding, replacing and upper-casing of 8-bit texts.
#include "text/textutil.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrask {
namespace {

// Runs the 8-bit text helpers over tables of inputs and expected results, compared byte by byte in
// Windows-1251 codes. Most helpers change their argument in place, so the loops give each call a
// fresh copy of the text. The Assign forms write to a separate destination, which starts with old
// content to show that it is replaced and not appended to.
struct TrimCase {
  const char* text;
  const char* right;
  const char* left;
  const char* both;
};

TEST(TrimSpaces, RemovesOnlyBlanksAtTheEnds) {
  const TrimCase cases[] = {
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"  a b  ", "  a b", "a b  ", "a b"},
      {" a\t ", " a\t", "a\t ", "a\t"},                      // a tab is an ordinary character
      {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},  // so is the no-break space
      {" line\r\n", " line\r\n", "line\r\n", "line\r\n"},
  };
  for (const TrimCase& c : cases) {
    std::string right = c.text, left = c.text, both = c.text, assigned = "old";
    TrimRightSpaces(right);
    TrimLeftSpaces(left);
    TrimSpaces(both);
    AssignTrimmed(c.text, assigned);
    EXPECT_EQ(right, c.right) << '"' << c.text << '"';
    EXPECT_EQ(left, c.left) << '"' << c.text << '"';
    EXPECT_EQ(both, c.both) << '"' << c.text << '"';
    EXPECT_EQ(assigned, c.both) << '"' << c.text << '"';
  }
}

TEST(StripChars, RemovesRunsOfSetMembersAtTheEnds) {
  const CharSet equalsAndDot{'=', '.'};
  struct StripCase {
    CharSet set;
    const char* text;
    const char* right;
    const char* left;
    const char* both;
  };
  // Stripping stops at the first character outside the set. From "=.=a=b.=" the left end loses
  // "=.=" and the right end ".=", while the "=" between a and b stays. In "= a =" the blank is no
  // member, so it ends the run and is kept.
  const StripCase cases[] = {
      {CharSet{}, "==a==", "==a==", "==a==", "==a=="},
      {equalsAndDot, "", "", "", ""},
      {equalsAndDot, "=.=a=b.=", "=.=a=b", "a=b.=", "a=b"},
      {equalsAndDot, "=.=.", "", "", ""},
      {equalsAndDot, "= a =", "= a ", " a =", " a "},
      {CharSet{'\xFF'}, "\xFF\xFF\xE0\xFF", "\xFF\xFF\xE0", "\xE0\xFF",
       "\xE0"},  // я (FF) around а (E0)
  };
  for (const StripCase& c : cases) {
    std::string right = c.text, left = c.text, both = c.text;
    StripRightChars(c.set, right);
    StripLeftChars(c.set, left);
    StripChars(c.set, both);
    EXPECT_EQ(right, c.right) << c.text;
    EXPECT_EQ(left, c.left) << c.text;
    EXPECT_EQ(both, c.both) << c.text;
  }
}

TEST(PadText, FillsUpToTheWidthAndNeverCuts) {
  struct PadCase {
    const char* text;
    char pad;
    int width;
    bool atRight;
    std::string expected;
  };
  // A width above 255 turns padding off and is not cut down to 255: an empty text grows to 255
  // blanks at width 255 but stays empty at 256.
  const PadCase cases[] = {
      {"", ' ', 255, false, std::string(255, ' ')},
      {"", ' ', 256, false, ""},
      {"ab", '*', 1000, true, "ab"},
      {"ab", '*', 5, true, "ab***"},
      {"ab", '*', 5, false, "***ab"},
      {"abc", '*', 3, false, "abc"},
      {"abcd", '*', 2, false, "abcd"},
      {"ab", '*', 0, false, "ab"},
      {"ab", '*', -7, true, "ab"},
  };
  for (const PadCase& c : cases) {
    std::string text = c.text;
    PadText(text, c.pad, c.width, c.atRight);
    EXPECT_EQ(text, c.expected) << '"' << c.text << "\" width " << c.width;
  }
  // A text already longer than the largest padding width keeps all its 300 characters.
  std::string longText(300, 'x');
  PadText(longText, ' ', 255, true);
  EXPECT_EQ(longText, std::string(300, 'x'));
}

TEST(ReplaceChar, ReplacesEveryExactByte) {
  std::string text = "a:b:A:";
  ReplaceChar(':', '_', text);
  EXPECT_EQ(text, "a_b_A_");
  ReplaceChar('a', 'x', text);  // case matters
  EXPECT_EQ(text, "x_b_A_");
  // Replacing a character by itself must leave the text as it was.
  ReplaceChar('b', 'b', text);
  EXPECT_EQ(text, "x_b_A_");

  std::string dest = "old";
  // E0 and C0 are the small and the capital Russian а, so only the exact byte is replaced, with no
  // folding of case.
  AssignReplaced('\xE0', '?', std::string("\xE0\xC0\xE0"), dest);
  EXPECT_EQ(dest, "?\xC0?");
  // The destination still holds the last result here, and an empty source must clear it.
  AssignReplaced('x', 'y', std::string(), dest);
  EXPECT_EQ(dest, "");
}

// The whole upper-casing table, code by code: only Latin a-z, Russian а-я
// and ё change.
TEST(FieldText, ShowsEveryControlCharacterAsAQuestionMark) {
  // Only the escape byte itself becomes a question mark; the "[2J" after it is printable and
  // stays.
  EXPECT_EQ(FieldText(std::string("a\tb\nc\rd\x1B[2J\x7F", 12)), "a?b?c?d?[2J?");
  // The length must be given, since a string built from the bare literal would end at the NUL and
  // be empty.
  EXPECT_EQ(FieldText(std::string("\0", 1)), "?");
  // Blanks, Windows-1251 letters and the byte 0x98 are no control characters.
  EXPECT_EQ(FieldText("#1 \xC0\xEB\xFC\xF4\xE0\x98 ~"), "#1 \xC0\xEB\xFC\xF4\xE0\x98 ~");
}

TEST(UpCaseChar, MapsExactlyTheCodesOfItsTable) {
  for (int code = 0; code < 256; ++code) {
    int expected = code;
    if (code >= 'a' && code <= 'z') expected = code - 32;
    // Codes E0 to FF lie 32 above their capitals C0 to DF. The letter ё lies outside that block
    // and only 16 above its capital, so it needs its own line.
    if (code >= 0xE0) expected = code - 32;
    if (code == 0xB8) expected = 0xA8;
    char c = static_cast<char>(code);
    UpCaseChar(c);
    // Where char is signed, C0 would compare as -64 and not as 192, hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(c), expected) << "code " << code;
  }
}

TEST(UpCaseText, UpCasesLatinAndRussianOnce) {
  struct UpCase {
    std::string text;
    std::string expected;
  };
  const UpCase cases[] = {
      {"on 5 col", "ON 5 COL"},
      {"\xB8\xE6", "\xA8\xC6"},                          // ёж -> ЁЖ
      {"\xA2\xB3\xBA\xBF\x9A", "\xA2\xB3\xBA\xBF\x9A"},  // ў і є ї љ stay
      {"\xC0\xA8Z9=", "\xC0\xA8Z9="},                    // capitals, digits, signs stay
      {"", ""},
  };
  for (const UpCase& c : cases) {
    std::string text = c.text;
    UpCaseText(text);
    EXPECT_EQ(text, c.expected);
  }
}

}  // namespace
}  // namespace tovrask
