// The threads of the command line's long steps (reading a game, ranking,
// splitting, importing), by the game's rule (GameWorkers): every core that the
// process may run on, which a `taskset` or a container's share makes fewer
// than the machine's.
//
// Data flow: the forms ask FormWorkers once per step and hand the count to the
// core; nothing else reads the process's cores.
#pragma once

namespace tovrask::cli {

unsigned FormWorkers();

}  // namespace tovrask::cli
