// The window program's command line: --help and --version answer on standard
// output before any window or single-instance check; every other argument is
// without effect, so a launcher's stray arguments never stop the program.
#pragma once

#include <optional>

namespace tovrask {

// The exit code when the command line asked for help or the version, which are
// then printed; nothing when the window is to start.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace tovrask
