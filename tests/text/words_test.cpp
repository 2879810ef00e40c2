// Cutting a text into words: ExtractWord's cleaned text, positions and
// statuses, and GetWord on top of it.
#include <gtest/gtest.h>

#include <string>

#include "text/textutil.h"

namespace tovrask {
namespace {

// Checks how a text is cut into words, first through ExtractWord with its three outputs, then
// through GetWord, which gives only the word and a yes or no. The text is first cleaned at its
// ends of blanks and delimiters; words and positions count from 1 in what remains. Word 0 stands
// for the whole cleaned text and has position 0. A run of delimiters separates two words just as a
// single one does.
struct WordCase {
  CharSet delimiters;
  std::string text;
  int wordNumber;
  std::string word;
  std::int32_t position;
  std::uint16_t status;
};

// With this set a tab does not separate words, so "ON\t5" is one word.
const CharSet kBlankOnly{' '};
const CharSet kEquals{'='};
const CharSet kBlankAndEquals{' ', '='};

class ExtractWordCases : public ::testing::TestWithParam<WordCase> {};

TEST_P(ExtractWordCases, DeliversWordPositionAndStatus) {
  const WordCase& c = GetParam();
  // No case expects any of these three starting values, so an output that ExtractWord left unset
  // would show.
  std::int32_t position = -1;
  std::string word = "old";
  std::uint16_t status = 99;
  ExtractWord(c.delimiters, c.text, static_cast<std::uint8_t>(c.wordNumber), position, word,
              status);
  EXPECT_EQ(word, c.word) << '"' << c.text << "\" word " << c.wordNumber;
  EXPECT_EQ(position, c.position) << '"' << c.text << "\" word " << c.wordNumber;
  EXPECT_EQ(status, c.status) << '"' << c.text << "\" word " << c.wordNumber;
}

// "   ON 5 COL" is cleaned to "ON 5 COL", where COL starts at 6; in the text as given it would be
// 9.
INSTANTIATE_TEST_SUITE_P(
    Blanks, ExtractWordCases,
    ::testing::Values(WordCase{kBlankOnly, "A  BC", 2, "BC", 4, kWordFound},
                      WordCase{kBlankOnly, "A  BC", 3, "", 0, kWordMissing},
                      WordCase{kBlankOnly, "A  BC", 0, "A  BC", 0, kWordFound},
                      WordCase{kBlankOnly, "A  BC", 1, "A", 1, kWordFound},
                      // positions count in the cleaned text, leading blanks gone
                      WordCase{kBlankOnly, "   ON 5 COL", 3, "COL", 6, kWordFound},
                      WordCase{kBlankOnly, "ON\t5", 1, "ON\t5", 1, kWordFound},
                      WordCase{kBlankOnly, "a b c d e f g h i", 9, "i", 17, kWordFound},
                      WordCase{kBlankOnly, "x", 255, "", 0, kWordMissing}));

// When cleaning leaves nothing, word 0 is still found, as an empty text, while word 1 gives
// kTextEmpty. kWordMissing is for a text that has words, but too few.
INSTANTIATE_TEST_SUITE_P(EmptyCleanedText, ExtractWordCases,
                         ::testing::Values(WordCase{kBlankAndEquals, " = = ", 1, "", 0, kTextEmpty},
                                           WordCase{kBlankAndEquals, " = = ", 0, "", 0, kWordFound},
                                           WordCase{kEquals, "", 1, "", 0, kTextEmpty},
                                           WordCase{kEquals, "", 0, "", 0, kWordFound}));

// In "= =A" stripping takes the first "=" and trimming the blank after it; the second "=" stays,
// so A stands at 2. A position is that of the word before its blanks are trimmed: in "A = B" the
// second word is " B" from 4, though B itself is at 5.
INSTANTIATE_TEST_SUITE_P(DelimitersOtherThanBlank, ExtractWordCases,
                         ::testing::Values(
                             // one pass each of trimming and stripping: "= =A" leaves "=A"
                             WordCase{kEquals, "= =A", 0, "=A", 0, kWordFound},
                             WordCase{kEquals, "= =A", 1, "A", 2, kWordFound},
                             WordCase{kEquals, "= =A", 2, "", 0, kWordMissing},
                             // blanks belong to the words and are trimmed off the delivered word
                             WordCase{kEquals, "A = B", 1, "A", 1, kWordFound},
                             WordCase{kEquals, "A = B", 2, "B", 4, kWordFound},
                             WordCase{kEquals, "A=  =B", 2, "", 3,
                                      kWordFound},  // a word of blanks only
                             WordCase{kEquals, "A=  =B", 3, "B", 6, kWordFound},
                             WordCase{kEquals, "==A===B==", 2, "B", 5, kWordFound},
                             WordCase{CharSet{}, " A B ", 1, "A B", 1, kWordFound},
                             WordCase{CharSet{}, " A B ", 2, "", 0, kWordMissing}));

TEST(GetWord, ReturnsTrueExactlyForAFoundWord) {
  struct GetCase {
    CharSet delimiters;
    std::string text;
    // Wider than a byte, so that numbers outside 0 to 255 reach GetWord as they are.
    std::int32_t wordNumber;
    bool found;
    std::string word;
  };
  // Word 0 of a blank text gives false here, although ExtractWord calls word 0 of an empty cleaned
  // text found. In "ON 7 CAP = 12.5" the blank, "=" and blank form one run of delimiters, which
  // makes 12.5 word 4.
  const GetCase cases[] = {
      {kBlankOnly, "   ", 0, false, ""},
      {kBlankOnly, "   ", 1, false, ""},
      {kBlankOnly, "", 0, false, ""},
      {kBlankOnly, " ON 5 COL ", 256, true, "ON 5 COL"},  // 256 acts as 0
      {kBlankOnly, " ON 5 COL ", 258, true, "5"},         // low 8 bits: 2
      {kBlankOnly, " ON 5 COL ", 2, true, "5"},
      {kBlankOnly, " ON 5 COL ", 4, false, ""},
      {kBlankOnly, "ON 5 COL", -1, false, ""},  // low 8 bits: 255
      {kBlankAndEquals, "ON 7 CAP = 12.5", 4, true, "12.5"},
      {kBlankAndEquals, "==", 1, false, ""},  // cleaned text empty: status 6
  };
  for (const GetCase& c : cases) {
    std::string word = "old";
    EXPECT_EQ(GetWord(c.delimiters, c.text, c.wordNumber, word), c.found)
        << '"' << c.text << "\" word " << c.wordNumber;
    // Checked after a false result too: the word must then be empty and not keep its old content.
    EXPECT_EQ(word, c.word) << '"' << c.text << "\" word " << c.wordNumber;
  }
}

}  // namespace
}  // namespace tovrask
