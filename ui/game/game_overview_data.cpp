#include "ui/game/game_overview_data.h"

#include <QThread>
#include <algorithm>

#include "text/errors.h"

namespace tovrask {

namespace {

// The overview up to N, the sums and the stack at the chart's turns; a given N
// before S falls back to the default.
void Summarize(GameShown& shown) {
  const std::vector<GamePlanet>& planets = *shown.planets;
  try {
    // An N the core refuses throws; the retry without one takes the default, and the cleared
    // chosenUntil tells the caller that its N was dropped.
    shown.overview = GameOverviewOf(planets, shown.chosenUntil);
  } catch (const TovraskError&) {
    shown.chosenUntil.reset();
    shown.overview = GameOverviewOf(planets, std::nullopt);
  }
  shown.chartTurns.clear();
  shown.sums.clear();
  shown.layers.clear();
  if (!shown.overview.turns) return;
  shown.chartTurns = ChangingTurnsOf(planets, *shown.overview.turns);
  for (std::int32_t turn : shown.chartTurns) shown.sums.push_back(TurnSumsAt(planets, turn));
  shown.layers = StackedL(planets, shown.chartTurns);
}

}  // namespace

// The cores counted are those the program may run on (a machine's share given
// to it, a container's), not every core of the machine.
unsigned WorkerThreads() {
  const int cores = std::max(1, QThread::idealThreadCount());
  return GameWorkers(1, static_cast<unsigned>(cores));  // the window's own thread keeps a core
}

GameShown ReadGameShown(const std::string& gameDir, const CompareOptions& options,
                        std::optional<std::int32_t> until, unsigned workers,
                        const GameProgress& progress) {
  GameShown shown;
  shown.gameDir = gameDir;
  shown.chosenUntil = until;
  try {
    GameReadOptions read;
    read.folder = options;
    read.workers = workers;
    read.progress = progress;
    GameRead game = ReadGame(gameDir, read);
    shown.folders = std::move(game.folders);
    shown.planets = std::make_shared<const std::vector<GamePlanet>>(std::move(game.planets));
    shown.ships = ReadShipPlans(gameDir);
  } catch (const TovraskError& error) {
    shown.error = error.what();
    shown.planets = std::make_shared<const std::vector<GamePlanet>>();
    return shown;
  }
  Summarize(shown);
  shown.shipping = ShippingListOf(*shown.planets);
  shown.shippingTurns = ShippingTurnsOf(shown.shipping);
  return shown;
}

GameShown Resummarized(const GameShown& shown, std::optional<std::int32_t> until) {
  // The copy shares the planets and keeps the shipping list, which is made from the planets alone
  // and does not depend on N.
  GameShown again = shown;
  again.chosenUntil = until;
  if (again.error.empty()) Summarize(again);
  return again;
}

}  // namespace tovrask
