// The planner's costs on worst cases: goal seek on a planet that never builds
// up under a 100-line schedule (302 rows a run), and the listing of 1,000
// variant folders with their summaries.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/worst_case_folder.h"
#include "engine/goal_seek.h"
#include "engine/request.h"
#include "engine/trajectory.h"
#include "storage/variant_folders.h"

namespace tovrask {
namespace {

constexpr const char* kWorstCaseSettings =
    "[CONST]\r\nGAME=Morvane\r\nTURN=0\r\nPLANET=42\r\nPLANET_NAME=Bench\r\nVARIANT=1\r\n"
    "SIZE=2500\r\nRES=0.001\r\nPOP=100\r\nCOL=0\r\nIND=100\r\nCAP=0\r\n"
    "[CONDITIONS]\r\nYesTerraforming=0\r\nYesSaveInfoInSubDir=1\r\n";

// CAP in turn 300 so that the planet is built up by turn 301: about 1930,
// found after 18 doublings and 18 halvings, each run 300 rows long or more.
void BM_SolveWorstCase(benchmark::State& bench) {
  const PlanInput input = bench::WorstCaseInput();
  for (auto _ : bench) {
    const auto answer = SolveCargo(input, CargoKind::CAP, 300, 301);
    if (!answer) throw std::logic_error("the goal should be reached");
    benchmark::DoNotOptimize(answer->value);
  }
}
BENCHMARK(BM_SolveWorstCase)->Unit(benchmark::kMillisecond);

// Colonists cannot land on the full planet of turn 300: every doubling up to
// 1E9 runs all 302 rows.
void BM_SolveUnreachable(benchmark::State& bench) {
  const PlanInput input = bench::WorstCaseInput();
  for (auto _ : bench) {
    const auto answer = SolveCargo(input, CargoKind::COL, 300, 301);
    if (answer) throw std::logic_error("the goal should be out of reach");
  }
}
BENCHMARK(BM_SolveUnreachable)->Unit(benchmark::kMillisecond);

// Every one of the 301 computed turns tried as the arrival turn.
void BM_BestTurnWorstCase(benchmark::State& bench) {
  const PlanInput input = bench::WorstCaseInput();
  for (auto _ : bench) {
    const auto answer = BestArrivalTurn(input, CargoKind::CAP, "3000");
    benchmark::DoNotOptimize(answer.has_value());
  }
}
BENCHMARK(BM_BestTurnWorstCase)->Unit(benchmark::kMillisecond);

// 10 games x 10 planets x 10 variants as auto-save leaves them: settings, the
// 100-line schedule and a result table of 302 rows.
class ThousandVariants {
 public:
  ThousandVariants() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovrask-list-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root_ = pattern + "/";
    for (int game = 0; game < 10; ++game) {
      for (int planet = 1; planet <= 10; ++planet) {
        for (int variant = 1; variant <= 10; ++variant) {
          const std::string folder = root_ + "!game" + std::to_string(game) + "/#" +
                                     std::to_string(planet) + "/Var" + std::to_string(variant) +
                                     "/";
          bench::WriteWorstCaseVariant(folder, kWorstCaseSettings);
        }
      }
    }
  }
  ~ThousandVariants() { std::filesystem::remove_all(root_); }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

void BM_ListThousandVariants(benchmark::State& bench) {
  const ThousandVariants folders;
  CompareOptions options;
  options.maxSizePlanet = 2500;
  for (auto _ : bench) {
    const std::vector<FolderSummary> rows = ListVariantSummaries(folders.root(), options);
    if (rows.size() != 1000 || !rows.back().summary) throw std::logic_error("not 1,000 summaries");
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_ListThousandVariants)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovrask
