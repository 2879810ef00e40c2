// The command line's workers: the cores of the process's affinity mask.
#include "cli/form_workers.h"

#include <sched.h>

#include "engine/game.h"

namespace tovrask::cli {

unsigned FormWorkers() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const bool known = sched_getaffinity(0, sizeof(allowed), &allowed) == 0;
  // Without the mask the machine's cores are the best guess (0: GameWorkers').
  return GameWorkers(0, known ? static_cast<unsigned>(CPU_COUNT(&allowed)) : 0);
}

}  // namespace tovrask::cli
