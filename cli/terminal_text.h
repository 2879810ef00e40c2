// What tovrask-calc writes to a terminal.
//
// Data flow: the printed lines and messages are UTF-8 texts built from the
// settings file and the schedule, which may hold any byte. Before they reach a
// terminal, each control character (codes 0 to 31 and 127, and the C1 codes
// U+0080 to U+009F) is shown as '?', so that no escape sequence in a player's
// file can retitle, recolour or clear the terminal. A line end that the
// program itself writes is kept. Piped output and files get the bytes as they are.
#pragma once

#include <string>

namespace tovrask::cli {

// Whether the file descriptor is a terminal.
bool IsTerminal(int fd);

// The text with each control character shown as '?', except '\n'.
std::string ForTerminal(const std::string& utf8);

// The text as it is, or ForTerminal of it when `fd` is a terminal.
std::string ForOutput(int fd, const std::string& utf8);

}  // namespace tovrask::cli
