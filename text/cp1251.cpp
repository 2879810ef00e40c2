// Windows-1251 <-> UTF-8 from the code page's table of its 128 upper codes.
#include "text/cp1251.h"

#include <array>
#include <cstdint>

namespace tovrask {

namespace {

// The Unicode character of each code from 0x80 to 0xFF. 0x98 has no character
// in the code page; it stands for U+0098 so that every byte survives a round
// trip.
constexpr std::array<char32_t, 128> kUpperCodes = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

constexpr char32_t kFirstCyrillicLetter = 0x0410;  // А, code 0xC0
constexpr char32_t kLastCyrillicLetter = 0x044F;   // я, code 0xFF
constexpr unsigned char kFirstCyrillicCode = 0xC0;

// The Windows-1251 code of a character, or -1 when the code page lacks it.
int CodeOf(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  if (codePoint >= kFirstCyrillicLetter && codePoint <= kLastCyrillicLetter)
    return kFirstCyrillicCode + static_cast<int>(codePoint - kFirstCyrillicLetter);
  for (std::size_t i = 0; i < kUpperCodes.size(); ++i)
    if (kUpperCodes[i] == codePoint) return 0x80 + static_cast<int>(i);
  return -1;
}

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // The code page holds nothing beyond the Basic Multilingual Plane.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Reads one UTF-8 character at pos and moves pos past it; kInvalid for a
// malformed sequence (bad lead byte, missing or bad continuation, overlong
// form, surrogate or a value above U+10FFFF).
char32_t ReadUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, smallest = 0x10000;
  } else {
    return kInvalid;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return kInvalid;
    const auto next = static_cast<unsigned char>(text[pos]);
    if ((next & 0xC0) != 0x80) return kInvalid;
    cp = (cp << 6) | (next & 0x3F);
    ++pos;
  }
  if (cp < smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
  return cp;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) {
    const auto code = static_cast<unsigned char>(c);
    AppendUtf8(code < 0x80 ? char32_t{code} : kUpperCodes[code - 0x80], out);
  }
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = ReadUtf8(utf8, pos);
    const int code = cp == kInvalid ? -1 : CodeOf(cp);
    if (code < 0) return std::nullopt;
    out += static_cast<char>(code);
  }
  return out;
}

std::string Utf8ToCp1251Shown(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t cp = ReadUtf8(utf8, pos);
    const int code = cp == kInvalid ? -1 : CodeOf(cp);
    out += code < 0 ? '?' : static_cast<char>(code);
    if (cp == kInvalid) pos = start + 1;  // a bad byte stands for itself alone
  }
  return out;
}

bool IsCp1251Char(char32_t codePoint) {
  return CodeOf(codePoint) >= 0;
}

}  // namespace tovrask
