// Small routines on 8-bit Windows-1251 texts, shared by every part of Tovrask.
//
// Data flow: every routine takes its text by reference and delivers its result
// through an in/out or an out parameter, the way the rest of the program calls
// them: the result table is built from IntToPadded and FloatToPadded, the cargo
// schedule parser upper-cases each line with UpCaseText and reads its words with
// GetWord, the settings routines trim values with TrimSpaces, and the variant
// folders clean names with AssignReplaced and AssignTrimmed. The tab-separated
// lists of the game (the command line's forms and what the window copies) put
// every name and message from the disk through FieldText.
//
// A text is a std::string of bytes in Windows-1251; any byte may occur. The
// blank is the space (code 32) and nothing else: tabs, the no-break space and
// line ends are ordinary characters. No routine fails or throws; a width out of
// range leaves a text unchanged, and no routine ever cuts a text.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace tovrask {

// A set of 8-bit characters, one membership bit per code, passed by value.
class CharSet {
 public:
  CharSet() = default;
  CharSet(std::initializer_list<char> chars) {
    for (char c : chars) Add(c);
  }
  void Add(char c) { bits_.set(static_cast<unsigned char>(c)); }
  bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }
  bool Empty() const { return bits_.none(); }

 private:
  std::bitset<256> bits_;
};

// Word status codes of ExtractWord.
inline constexpr std::uint16_t kWordFound = 0;
inline constexpr std::uint16_t kWordMissing = 4;  // fewer words than asked for
inline constexpr std::uint16_t kTextEmpty = 6;    // cleaned text empty, word 1 or more

void TrimRightSpaces(std::string& text);
void TrimLeftSpaces(std::string& text);
void TrimSpaces(std::string& text);
void AssignTrimmed(const std::string& source, std::string& dest);

void StripRightChars(CharSet set, std::string& text);
void StripLeftChars(CharSet set, std::string& text);
void StripChars(CharSet set, std::string& text);

// Fixed-point form of the exact binary value, rounded half away from zero,
// always with a full stop; the exponent form from 2^120 in magnitude and for a
// negative decimal count, which shows the 17 significant digits that a double
// carries, rounded the same way, and a 0 as its 18th. NaN and the infinities
// give "NAN", "INF" and "-INF".
void FloatToFixed(double value, int decimals, std::string& dest);
// The same text by the general exact path alone, without the fast path that
// FloatToFixed takes for ordinary table numbers; the two always agree.
void FloatToFixedExact(double value, int decimals, std::string& dest);
void FloatToPadded(double value, int width, int decimals, char pad, std::string& dest);
void IntToPadded(std::int32_t value, int width, char pad, std::string& dest);
void PadText(std::string& text, char pad, int width, bool atRight);

void ReplaceChar(char oldChar, char newChar, std::string& text);
void AssignReplaced(char oldChar, char newChar, const std::string& source, std::string& dest);

void UpCaseChar(char& c);
void UpCaseText(std::string& text);

void ExtractWord(CharSet delimiters, const std::string& text, std::uint8_t wordNumber,
                 std::int32_t& position, std::string& word, std::uint16_t& status);
bool GetWord(CharSet delimiters, const std::string& text, std::int32_t wordNumber,
             std::string& word);

// A field of a tab-separated list: each control character (codes 0 to 31 and
// 127) shown as '?', as the terminal text shows them, so that a folder's name
// or a message that holds a tab or a line end splits no field and no row.
std::string FieldText(std::string text);

// Value-returning companions for callers that want a copy.
inline std::string Trimmed(std::string text) {
  TrimSpaces(text);
  return text;
}
inline std::string FixedText(double value, int decimals) {
  std::string out;
  FloatToFixed(value, decimals, out);
  return out;
}

}  // namespace tovrask
