// The import of a planets table on the worst case: 200 planets, each with a
// chosen variant of a 302-row run under a 100-line schedule, and a table of
// 200 rows at the plan's start turn, so every new variant runs 302 rows under
// the same schedule less its first turn's orders. The import reads and runs
// every plan, compares, calculates and writes 200 variant folders (four files
// each) and Game.ini. The baseline writes the same files, made beforehand,
// with the same atomic write, one after the other. Run them with two cores:
// taskset -c 0,1 tovrask_bench --benchmark_filter=Import
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/worst_case_folder.h"
#include "storage/planet_import.h"
#include "storage/textfile.h"

namespace tovrask {
namespace {

constexpr unsigned kCores = 2;
constexpr int kPlanets = 200;

constexpr const char* kPlanSettings =
    "[CONST]\r\nGAME=Morvane\r\nTURN=0\r\nPLANET=42\r\nPLANET_NAME=Bench\r\nVARIANT=1\r\n"
    "SIZE=2500\r\nRES=0.001\r\nPOP=100\r\nCOL=0\r\nIND=100\r\nCAP=0\r\nDateOfCalc=01.01.2026 "
    "12:00:00\r\n[CONDITIONS]\r\nYesTerraforming=0\r\nYesSaveInfoInSubDir=1\r\n";

// "!Morvane/#1/Var1/" .. "#200/Var1/", and the table of the planets' turn 0.
class ImportGame {
 public:
  ImportGame() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tovrask-import-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    root_ = pattern + "/";
    game_ = root_ + "!Morvane/";
    table_ = "planet\tsize\tres\tpop\tcol\tind\tcap\tturn\r\n";
    for (int planet = 1; planet <= kPlanets; ++planet) {
      bench::WriteWorstCaseVariant(game_ + "#" + std::to_string(planet) + "/Var1/", kPlanSettings);
      table_ += std::to_string(planet) + "\t2500\t0.001\t100\t0\t100\t0\t0\r\n";
    }
  }
  ~ImportGame() { std::filesystem::remove_all(root_); }
  const std::string& game() const { return game_; }
  const std::string& table() const { return table_; }

  // The folders an import wrote, taken away again, and Game.ini.
  void RemoveImported() const {
    for (int planet = 1; planet <= kPlanets; ++planet) {
      std::filesystem::remove_all(game_ + "#" + std::to_string(planet) + "/Var2");
    }
    std::filesystem::remove(game_ + "Game.ini");
  }

 private:
  std::string root_, game_, table_;
};

ImportOptions BenchOptions() {
  ImportOptions options;
  options.env.now = [] { return "19.12.2026 12:00:00"; };
  options.workers = kCores;
  return options;
}

void BM_Import200Planets(benchmark::State& bench) {
  const ImportGame game;
  const ImportOptions options = BenchOptions();
  for (auto _ : bench) {
    const ImportPlan plan = PrepareImport(game.table(), game.game(), options);
    WriteImport(plan, options.env);
    if (plan.variants.size() != kPlanets || !plan.checks.front().compared) {
      throw std::logic_error("not imported");
    }
    bench.PauseTiming();
    game.RemoveImported();
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_Import200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the preparation: what a window's preview of the table waits for.
void BM_Import200PlanetsPrepared(benchmark::State& bench) {
  const ImportGame game;
  const ImportOptions options = BenchOptions();
  for (auto _ : bench) {
    const ImportPlan plan = PrepareImport(game.table(), game.game(), options);
    benchmark::DoNotOptimize(plan.variants.data());
  }
}
BENCHMARK(BM_Import200PlanetsPrepared)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the 200 folders made and their four files written with the
// atomic write, then Game.ini, the bytes taken from a real import beforehand.
void BM_Import200PlanetsBaseline(benchmark::State& bench) {
  const ImportGame game;
  const ImportOptions options = BenchOptions();
  WriteImport(PrepareImport(game.table(), game.game(), options), options.env);
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game.game())) {
    const std::string path = entry.path().string();
    if (entry.is_regular_file() && path.find("/Var2/") != std::string::npos) {
      files[path] = bench::ReadBenchFile(path);
    }
  }
  const std::string choices = bench::ReadBenchFile(game.game() + "Game.ini");
  game.RemoveImported();
  if (files.size() != 4 * kPlanets) throw std::logic_error("not the import's files");
  for (auto _ : bench) {
    for (const auto& [path, bytes] : files) {
      std::filesystem::create_directory(std::filesystem::path(path).parent_path());
      if (!WriteFileAtomically(path, bytes)) throw std::runtime_error("cannot write " + path);
    }
    if (!WriteFileAtomically(game.game() + "Game.ini", choices)) throw std::runtime_error("ini");
    bench.PauseTiming();
    game.RemoveImported();
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_Import200PlanetsBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tovrask
