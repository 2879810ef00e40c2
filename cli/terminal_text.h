// What tovrask-calc writes to a terminal.
//
// Data flow: the printed lines and messages are UTF-8 texts built from the
// settings file and the schedule, which may hold any byte. Before they reach a
// terminal, each control character that comes from the files (codes 0 to 31
// and 127, and the C1 codes U+0080 to U+009F) is shown as '?', so that no
// escape sequence in a player's file can retitle, recolour or clear the
// terminal. The separators that the program itself writes stay: the line ends,
// the tabs between the fields of a tab-separated form (plan_forms.h keeps a
// line's fields apart until they are printed) and the CR LF of the CSV forms.
// Piped output and files get the bytes as they are.
#pragma once

#include <string>
#include <string_view>

namespace tovrask::cli {

// Whether the file descriptor is a terminal.
bool IsTerminal(int fd);

// The text with each control character shown as '?', except those in `kept`:
// the separators that the program writes itself.
std::string ForTerminal(const std::string& utf8, std::string_view kept = {});

// The text as it is, or ForTerminal of it when `fd` is a terminal.
std::string ForOutput(int fd, const std::string& utf8, std::string_view kept = {});

}  // namespace tovrask::cli
