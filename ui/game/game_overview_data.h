// What the game's overview shows of a game, gathered on a worker: the game
// folder's planets as listed and read, the overview up to the common turn N,
// the game's sums and the stacked L at the turns its chart is drawn at, and
// the shipping list with its turns, and the ships that "where to send" shares out.
//
// Data flow: ReadGameShown reads the folder with the core (ReadGame on
// several threads, then ReadShipPlans) and asks the core for every number; Resummarized asks it
// again for another N from the runs already read. The chart's turns are the
// turns at which the game can change (ChangingTurnsOf), so what is kept grows
// with the runs' rows, never with N. The window receives the value whole on
// its own thread; the planets' runs are shared, never copied.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/game_tables.h"
#include "storage/game_folder.h"
#include "storage/game_ships.h"

namespace tovrask {

struct GameShown {
  std::string gameDir;
  std::vector<PlanetFolder> folders;                       // as listed
  std::shared_ptr<const std::vector<GamePlanet>> planets;  // in the same order
  std::optional<std::int32_t> chosenUntil;                 // the player's N; none: the default
  GameOverview overview;                                   // up to N
  std::vector<std::int32_t> chartTurns;                    // S.., then N
  std::vector<GameTurnSums> sums;                          // at the chart's turns
  std::vector<LLayer> layers;                              // at the chart's turns
  ShippingList shipping;
  std::vector<ShippingTurn> shippingTurns;
  std::vector<ShipPlan> ships;  // "where to send"'s ships as "Game.ini" holds them
  std::string error;  // the game folder could not be read (Windows-1251); nothing else is set
};

// The threads of the overview's workers, by the game's rule (GameWorkers): every
// core that the program may run on but the one the window's thread keeps for
// itself, at least one.
unsigned WorkerThreads();

// The game folder read and summarized up to `until` (none: the largest last
// turn) on `workers` threads, `progress` once per planet read.
GameShown ReadGameShown(const std::string& gameDir, const CompareOptions& options,
                        std::optional<std::int32_t> until, unsigned workers,
                        const GameProgress& progress);

// The same runs summarized up to another N.
GameShown Resummarized(const GameShown& shown, std::optional<std::int32_t> until);

}  // namespace tovrask
