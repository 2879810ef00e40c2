/*
 * Replaces control characters in UTF-8 text with a question mark when the output is a terminal,
 * and passes the bytes through otherwise.
 */
#include "cli/terminal_text.h"

#include <unistd.h>

namespace tovrask::cli {

namespace {

constexpr char kShown = '?';

bool IsC0OrDelete(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// U+0080 to U+009F are written as C2 80 to C2 9F in UTF-8.
bool IsC1At(const std::string& text, std::size_t i) {
  // Only the lead byte C2 counts: D0 90, a Cyrillic letter, also ends in a byte from 80 to 9F and
  // must stay whole.
  if (i + 1 >= text.size() || static_cast<unsigned char>(text[i]) != 0xC2) return false;
  const auto next = static_cast<unsigned char>(text[i + 1]);
  return next >= 0x80 && next <= 0x9F;
}

}  // namespace

bool IsTerminal(int fd) {
  return ::isatty(fd) == 1;
}

std::string ForTerminal(const std::string& utf8, std::string_view kept) {
  std::string shown;
  shown.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (IsC0OrDelete(c) && kept.find(utf8[i]) == std::string_view::npos) {
      shown += kShown;
    } else if (IsC1At(utf8, i)) {
      shown += kShown;
      // Skips the pair's second byte, so one character gives one mark.
      ++i;
    } else {
      shown += utf8[i];
    }
  }
  return shown;
}

std::string ForOutput(int fd, const std::string& utf8, std::string_view kept) {
  return IsTerminal(fd) ? ForTerminal(utf8, kept) : utf8;
}

}  // namespace tovrask::cli
