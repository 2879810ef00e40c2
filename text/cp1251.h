// Windows-1251 <-> UTF-8, written from the code page's table.
//
// Data flow: the core keeps every text as Windows-1251 bytes, as the files on
// disk hold them; the window and the command line convert at their edge, with
// Cp1251ToUtf8 for what they show and Utf8ToCp1251 for what the user typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrask {

// Every byte has a character (the one unassigned code, 0x98, maps to U+0098 and
// back), so this conversion cannot fail.
std::string Cp1251ToUtf8(std::string_view cp1251);

// The Windows-1251 form of a UTF-8 text, or nothing when the text holds a
// character that Windows-1251 cannot hold or is not valid UTF-8.
std::optional<std::string> Utf8ToCp1251(std::string_view utf8);

// The Windows-1251 form of a UTF-8 text as far as it goes: each character
// that Windows-1251 cannot hold, and each byte that is not valid UTF-8, as
// '?'. For showing a name that the core cannot otherwise name.
std::string Utf8ToCp1251Shown(std::string_view utf8);

// Whether one Unicode code point has a Windows-1251 byte.
bool IsCp1251Char(char32_t codePoint);

}  // namespace tovrask
