// What the tests of the planets table and of the ships table share: one name
// in both encodings, and a case of one table written in some form.
#pragma once

#include <string>

namespace tovrask::testing {

// "Ёлка" (a fir) in both encodings: Windows-1251 has one byte a letter.
inline const std::string kFirUtf8 = "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0";
inline const std::string kFirCp1251 = "\xA8\xEB\xEA\xE0";

// The same table in one of its forms: its bytes, and the delimiter and the
// encoding that the reader must find in them.
struct TableCase {
  const char* label;
  std::string bytes;
  char delimiter;
  bool utf8;
};

}  // namespace tovrask::testing
