// The whole game at once on worst cases: 200 planets of 5 variants each, every
// run 302 rows long under a 100-line schedule. Each benchmark has a baseline
// beside it that does the same visible work the plainest way: the same files
// read whole and the same runs made one after the other on one thread. Run
// them with two cores: taskset -c 0,1 tovrask_bench --benchmark_filter=Game
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/worst_case_folder.h"
#include "engine/game.h"
#include "engine/goal_seek.h"
#include "engine/trajectory.h"
#include "storage/game_folder.h"
#include "storage/textfile.h"

namespace tovrask {
namespace {

constexpr unsigned kCores = 2;
constexpr int kPlanets = 200;
constexpr int kVariants = 5;

constexpr const char* kWorstCaseSettings =
    "[CONST]\r\nGAME=Morvane\r\nTURN=0\r\nPLANET=42\r\nPLANET_NAME=Bench\r\nVARIANT=1\r\n"
    "SIZE=2500\r\nRES=0.001\r\nPOP=100\r\nCOL=0\r\nIND=100\r\nCAP=0\r\nDateOfCalc=01.01.2026 "
    "12:00:00\r\n[CONDITIONS]\r\nYesTerraforming=0\r\nYesSaveInfoInSubDir=1\r\n";

// "!Morvane/#1/Var1/" .. "#200/Var5/" as auto-save leaves them: settings, the
// 100-line schedule and a result table of 302 rows.
class GameFolder {
 public:
  GameFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovrask-game-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root_ = pattern + "/";
    game_ = root_ + "!Morvane/";
    for (int planet = 1; planet <= kPlanets; ++planet) {
      for (int variant = 1; variant <= kVariants; ++variant) {
        const std::string folder =
            game_ + "#" + std::to_string(planet) + "/Var" + std::to_string(variant) + "/";
        bench::WriteWorstCaseVariant(folder, kWorstCaseSettings);
      }
    }
  }
  ~GameFolder() { std::filesystem::remove_all(root_); }
  const std::string& game() const { return game_; }

 private:
  std::string root_, game_;
};

// Listing, choosing, reading and running every planet, and the per-turn sums.
void BM_GameRead200Planets(benchmark::State& bench) {
  const GameFolder folder;
  GameReadOptions options;
  options.workers = kCores;
  for (auto _ : bench) {
    const GameRead game = ReadGame(folder.game(), options);
    const GameOverview overview = GameOverviewOf(game.planets, std::nullopt);
    const std::vector<GameTurnSums> sums = TurnSumsOf(game.planets, *overview.turns);
    if (game.planets.size() != kPlanets || sums.size() != 302) throw std::logic_error("not read");
    benchmark::DoNotOptimize(sums.data());
  }
}
BENCHMARK(BM_GameRead200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the chosen variants' three files read whole and 200 runs of
// the worst case, one after the other.
void BM_GameRead200PlanetsBaseline(benchmark::State& bench) {
  const GameFolder folder;
  const PlanInput input = bench::WorstCaseInput();
  for (auto _ : bench) {
    std::size_t bytes = 0, rows = 0;
    for (int planet = 1; planet <= kPlanets; ++planet) {
      const std::string dir = folder.game() + "#" + std::to_string(planet) + "/Var5/";
      for (const char* name : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
        std::string content;
        if (!ReadWholeFile(dir + name, content)) throw std::runtime_error("cannot read");
        bytes += content.size();
      }
      rows += RunTrajectory(input).rows.size();
    }
    benchmark::DoNotOptimize(bytes + rows);
  }
}
BENCHMARK(BM_GameRead200PlanetsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<GamePlanet> WorstCaseGame(int planets) {
  const PlanInput input = bench::WorstCaseInput();
  std::vector<GamePlanet> game;
  for (int k = 1; k <= planets; ++k) {
    std::string folder(1, '#');
    folder += std::to_string(k);
    game.push_back({folder, "Bench", "Var1", input, RunTrajectory(input), ""});
  }
  return game;
}

// Where to send 40 colonists arriving in the first computed turn: no turn of
// a run is shared with the run without the order.
void BM_GameWhereToSend200Planets(benchmark::State& bench) {
  const std::vector<GamePlanet> game = WorstCaseGame(kPlanets);
  const GameTurns turns = *GameTurnsOf(game, std::nullopt);
  const CargoDelivery delivery{CargoKind::COL, "40", turns.start + 1};
  for (auto _ : bench) {
    const auto ranking = RankDestinations(game, turns, delivery, kCores);
    benchmark::DoNotOptimize(ranking.data());
  }
}
BENCHMARK(BM_GameWhereToSend200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the 200 runs with the order, one after the other.
void BM_GameWhereToSend200PlanetsBaseline(benchmark::State& bench) {
  PlanInput input = bench::WorstCaseInput();
  input.schedule.push_back(CargoOrderLine(1, CargoKind::COL, "40"));
  for (auto _ : bench) {
    std::size_t rows = 0;
    for (int k = 0; k < kPlanets; ++k) rows += RunTrajectory(input).rows.size();
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_GameWhereToSend200PlanetsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The best split of 1,000 in steps of 1 over 50 planets, arriving in the first
// computed turn: 50 x 1,001 runs of 302 rows, then the dynamic programme.
// The best split of `value` in steps of 1 over `planets` worst-case planets.
void SplitOver(benchmark::State& bench, int planets, std::int64_t value) {
  const std::vector<GamePlanet> game = WorstCaseGame(planets);
  const GameTurns turns = *GameTurnsOf(game, std::nullopt);
  for (auto _ : bench) {
    const SplitPlan plan =
        BestSplit(game, turns, CargoKind::CAP, turns.start + 1, {value, 0}, {1, 0}, kCores);
    benchmark::DoNotOptimize(plan.production);
  }
}

// Its baseline: each planet run from the start with 0, 1, ..., `value`
// appended, one run after the other.
void SplitRunsOneAfterTheOther(benchmark::State& bench, int planets, int value) {
  const PlanInput input = bench::WorstCaseInput();
  for (auto _ : bench) {
    std::size_t rows = 0;
    for (int k = 0; k < planets; ++k) {
      for (int v = 0; v <= value; ++v) {
        PlanInput with = input;
        with.schedule.push_back(CargoOrderLine(1, CargoKind::CAP, std::to_string(v)));
        rows += RunTrajectory(with).rows.size();
      }
    }
    benchmark::DoNotOptimize(rows);
  }
}

void BM_GameSplit1000Over50Planets(benchmark::State& bench) {
  SplitOver(bench, 50, 1000);
}
BENCHMARK(BM_GameSplit1000Over50Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same 50 x 1,001 runs made from the start, one after the other.
void BM_GameSplit1000Over50PlanetsBaseline(benchmark::State& bench) {
  SplitRunsOneAfterTheOther(bench, 50, 1000);
}
BENCHMARK(BM_GameSplit1000Over50PlanetsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two ships of 20 steps each, one of colonists and one of industry, reaching
// every one of 50 planets, each in a turn of its own: 441 vectors of amounts
// per planet, 22,050 runs of 302 rows, then the dynamic programme on 441
// states of what is left.
constexpr int kShipPlanets = 50;
constexpr int kShipSteps = 20;

std::int32_t ColonistsArrival(const GameTurns& turns, int planet) {
  return turns.start + 1 + planet % 7;
}
std::int32_t IndustryArrival(const GameTurns& turns, int planet) {
  return turns.start + 1 + (planet * 5) % 11;
}

void BM_GameTwoShipsOver50Planets(benchmark::State& bench) {
  const std::vector<GamePlanet> game = WorstCaseGame(kShipPlanets);
  const GameTurns turns = *GameTurnsOf(game, std::nullopt);
  std::vector<Ship> ships{{CargoKind::COL, {kShipSteps, 0}, {1, 0}, {}},
                          {CargoKind::CAP, {kShipSteps, 0}, {1, 0}, {}}};
  for (int k = 0; k < kShipPlanets; ++k) {
    ships[0].arrival.push_back(ColonistsArrival(turns, k));
    ships[1].arrival.push_back(IndustryArrival(turns, k));
  }
  for (auto _ : bench) {
    const SplitPlan plan = BestJointSplit(game, turns, ships, kCores);
    benchmark::DoNotOptimize(plan.production);
  }
}
BENCHMARK(BM_GameTwoShipsOver50Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same 50 x 441 runs made from the start, one after the other.
void BM_GameTwoShipsOver50PlanetsBaseline(benchmark::State& bench) {
  const PlanInput input = bench::WorstCaseInput();
  const GameTurns turns = *GameTurnsOf(WorstCaseGame(1), std::nullopt);
  for (auto _ : bench) {
    std::size_t rows = 0;
    for (int k = 0; k < kShipPlanets; ++k) {
      for (int col = 0; col <= kShipSteps; ++col) {
        for (int cap = 0; cap <= kShipSteps; ++cap) {
          PlanInput with = input;
          with.schedule.push_back(
              CargoOrderLine(ColonistsArrival(turns, k), CargoKind::COL, std::to_string(col)));
          with.schedule.push_back(
              CargoOrderLine(IndustryArrival(turns, k), CargoKind::CAP, std::to_string(cap)));
          rows += RunTrajectory(with).rows.size();
        }
      }
    }
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_GameTwoShipsOver50PlanetsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// One cargo of 10,000 steps over 5 planets: the largest programme of one
// ship, 4 rows of 10,001 states each trying up to 10,001 amounts.
void BM_GameSplit10000Over5Planets(benchmark::State& bench) {
  SplitOver(bench, 5, 10000);
}
BENCHMARK(BM_GameSplit10000Over5Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same 5 x 10,001 runs made from the start, one after the other.
void BM_GameSplit10000Over5PlanetsBaseline(benchmark::State& bench) {
  SplitRunsOneAfterTheOther(bench, 5, 10000);
}
BENCHMARK(BM_GameSplit10000Over5PlanetsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tovrask
