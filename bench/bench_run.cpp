// The cost of the longest Calculate run against the cost of printing its
// numbers with snprintf: a 301-turn run with a 100-line schedule in the wide
// layout, and "%.2f" of the 2,114 values that its 302 rows show; and the same
// run as data alone, without any text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/worst_case.h"
#include "engine/planet.h"
#include "engine/run.h"
#include "engine/schedule.h"
#include "engine/trajectory.h"
#include "text/lines.h"

namespace tovrask {
namespace {

using bench::WorstCaseRequest;
using bench::WorstCaseSchedule;

RunHooks WideLayoutHooks() {
  RunHooks hooks;
  hooks.processEvents = [] {};
  hooks.wideLayout = [] { return true; };
  return hooks;
}

// The states that the run's rows show, computed turn by turn with the same
// rules, so the snprintf side prints exactly the table's values.
std::vector<PlanetState> TableStates(const PlanetState& start) {
  VectorLines schedule(WorstCaseSchedule());
  ScheduleScanner scanner;
  PlanetState state = start;
  state.L = Production(state);
  std::vector<PlanetState> states{state};
  for (std::int32_t turn = 1; turn <= 301; ++turn) {
    GrowPlanet(state, false);
    const DeliverySums sums = scanner.Scan(schedule, turn);
    LandCargo(state, sums.dCOL, sums.dCAP);
    states.push_back(state);
  }
  return states;
}

std::vector<double> TableValues() {
  PlanetState start;
  start.Size = 2500;
  start.Res = 0.001;
  start.Pop = 100;
  start.IND = 100;
  const std::vector<PlanetState> states = TableStates(start);

  // The values must be the run's own: compare the rows before measuring.
  const CalcRequest request = WorstCaseRequest();
  VectorLines schedule(WorstCaseSchedule());
  const RunResult outcome = RunCalculation(request, schedule, WideLayoutHooks());
  if (outcome.computedTurns != 301) throw std::logic_error("the run built the planet up");
  for (std::size_t k = 0; k < states.size(); ++k) {
    const std::int32_t turn = static_cast<std::int32_t>(k);
    if (outcome.table.at(6 + 3 + k) != FormatRow(turn, states[k], true)) {
      throw std::logic_error("row " + std::to_string(k) + " differs from the run's table");
    }
  }

  std::vector<double> values;
  for (const PlanetState& s : states) {
    for (double v : {s.Size, s.Res, s.Pop, s.COL, s.L, s.IND, s.CAP}) values.push_back(v);
  }
  return values;
}

void BM_WorstCaseRun(benchmark::State& bench) {
  const CalcRequest request = WorstCaseRequest();
  const Lines scheduleLines = WorstCaseSchedule();
  const RunHooks hooks = WideLayoutHooks();
  for (auto _ : bench) {
    VectorLines schedule(scheduleLines);
    const RunResult outcome = RunCalculation(request, schedule, hooks);
    benchmark::DoNotOptimize(outcome.computedTurns);
    benchmark::DoNotOptimize(outcome.report.data());
  }
}
BENCHMARK(BM_WorstCaseRun)->Unit(benchmark::kMicrosecond);

// The same 302 rows as data: no table, no report, no window.
void BM_WorstCaseDataRun(benchmark::State& bench) {
  const PlanInput input{WorstCaseRequest(), WorstCaseSchedule()};
  if (RunTrajectory(input).rows.size() != 302) throw std::logic_error("not the worst case");
  for (auto _ : bench) {
    const Trajectory trajectory = RunTrajectory(input);
    benchmark::DoNotOptimize(trajectory.rows.data());
  }
}
BENCHMARK(BM_WorstCaseDataRun)->Unit(benchmark::kMicrosecond);

void BM_SnprintfTableValues(benchmark::State& bench) {
  const std::vector<double> values = TableValues();
  char buffer[400];
  for (auto _ : bench) {
    for (double v : values) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.2f", v));
      benchmark::ClobberMemory();
    }
  }
  bench.counters["numbers"] = static_cast<double>(values.size());
}
BENCHMARK(BM_SnprintfTableValues)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tovrask
