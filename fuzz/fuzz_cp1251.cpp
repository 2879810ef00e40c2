// The Windows-1251 conversion at the edge of the window and the command line.
//
// Input: any bytes, read once as Windows-1251 and once as UTF-8.
//
// Properties: Windows-1251 bytes to UTF-8 and back are the same bytes; a UTF-8
// text is taken exactly when it is well-formed (by the table of well-formed
// byte sequences of the Unicode standard, read here independently) and every
// character of it is one the code page holds, and then it comes back from the
// code page unchanged; IsCp1251Char agrees with the conversion of each character.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "text/cp1251.h"

namespace {

using tovrask::fuzz::Quoted;

struct Range {
  unsigned char low, high;
};

// The byte ranges of one row of the table of well-formed UTF-8 sequences.
struct SequenceForm {
  Range lead;
  std::vector<Range> next;
};

const SequenceForm kForms[] = {
    {{0x00, 0x7F}, {}},
    {{0xC2, 0xDF}, {{0x80, 0xBF}}},
    {{0xE0, 0xE0}, {{0xA0, 0xBF}, {0x80, 0xBF}}},
    {{0xE1, 0xEC}, {{0x80, 0xBF}, {0x80, 0xBF}}},
    {{0xED, 0xED}, {{0x80, 0x9F}, {0x80, 0xBF}}},
    {{0xEE, 0xEF}, {{0x80, 0xBF}, {0x80, 0xBF}}},
    {{0xF0, 0xF0}, {{0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}},
    {{0xF1, 0xF3}, {{0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}},
    {{0xF4, 0xF4}, {{0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}},
};

bool InRange(unsigned char byte, Range range) {
  return byte >= range.low && byte <= range.high;
}

// The length of the well-formed sequence at `pos`, or 0.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  for (const SequenceForm& form : kForms) {
    if (!InRange(lead, form.lead)) continue;
    if (pos + form.next.size() >= text.size()) return 0;  // the text ends inside it
    for (std::size_t i = 0; i < form.next.size(); ++i) {
      if (!InRange(static_cast<unsigned char>(text[pos + 1 + i]), form.next[i])) return 0;
    }
    return 1 + form.next.size();
  }
  return 0;
}

char32_t CodePoint(std::string_view sequence) {
  if (sequence.size() == 1) return static_cast<unsigned char>(sequence[0]);
  const unsigned char leadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(sequence[0]) & leadBits[sequence.size()];
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  }
  return cp;
}

// The code points of a well-formed UTF-8 text; nothing when it is not one.
std::optional<std::vector<char32_t>> Decode(std::string_view text) {
  std::vector<char32_t> codePoints;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = SequenceLength(text, pos);
    if (length == 0) return std::nullopt;
    codePoints.push_back(CodePoint(text.substr(pos, length)));
    pos += length;
  }
  return codePoints;
}

void CheckCodePageRoundTrip(std::string_view bytes) {
  const std::string utf8 = tovrask::Cp1251ToUtf8(bytes);
  FUZZ_CHECK(Decode(utf8).has_value(), Quoted(bytes));
  const std::optional<std::string> back = tovrask::Utf8ToCp1251(utf8);
  FUZZ_CHECK(back && *back == bytes, Quoted(bytes));
}

void CheckUtf8(std::string_view text) {
  const std::optional<std::string> cp1251 = tovrask::Utf8ToCp1251(text);
  const std::optional<std::vector<char32_t>> codePoints = Decode(text);
  bool held = codePoints.has_value();
  if (codePoints) {
    for (char32_t cp : *codePoints) held = held && tovrask::IsCp1251Char(cp);
  }
  FUZZ_CHECK(cp1251.has_value() == held, Quoted(text));
  if (cp1251) {
    FUZZ_CHECK(cp1251->size() == codePoints->size(), Quoted(text));
    FUZZ_CHECK(tovrask::Cp1251ToUtf8(*cp1251) == text, Quoted(text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckCodePageRoundTrip(bytes);
  CheckUtf8(bytes);
  return 0;
}
