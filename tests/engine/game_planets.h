// The planets of the game tests: inputs as typed, run as the game's reader
// runs them, with the run's error kept in the planet's row; and the best joint
// split of ships' cargoes found by trying every split, for the tests and the
// ships table's fuzz harness.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/goal_seek.h"
#include "engine/trajectory.h"
#include "text/errors.h"

namespace tovrask::testing {

inline PlanInput GamePlan(const std::string& turn, const std::string& size, const std::string& res,
                          const std::string& pop, const std::string& ind, Lines schedule = {}) {
  PlanInput input;
  input.request.turn = turn;
  input.request.size = size;
  input.request.res = res;
  input.request.pop = pop;
  input.request.col = "0";
  input.request.ind = ind;
  input.request.cap = "0";
  input.schedule = std::move(schedule);
  return input;
}

inline GamePlanet RunGamePlanet(const std::string& folder, const PlanInput& input) {
  GamePlanet planet{folder, "P" + folder, "Var1", input, std::nullopt, ""};
  try {
    planet.run = RunTrajectory(input);
  } catch (const TovraskError& error) {
    planet.error = error.what();
  }
  return planet;
}

// A ship's value and step in units of the larger of their decimals, and the
// steps in the value; for the search below, which tries few steps.
struct JointShipSteps {
  int decimals = 0;
  std::uint64_t stepUnits = 1;
  int count = 0;
};

inline JointShipSteps JointShipStepsOf(const Ship& ship) {
  JointShipSteps steps;
  steps.decimals = std::max(ship.value.decimals, ship.step.decimals);
  const auto scaled = [&](const CargoAmount& amount) {
    unsigned __int128 units = static_cast<std::uint64_t>(amount.units);
    for (int k = amount.decimals; k < steps.decimals; ++k) units *= 10;
    return units;
  };
  steps.stepUnits = static_cast<std::uint64_t>(scaled(ship.step));
  steps.count = static_cast<int>(scaled(ship.value) / scaled(ship.step));
  return steps;
}

// The amount of k steps of the ship as an order writes it.
inline std::string StepsText(const Ship& ship, int k) {
  const JointShipSteps steps = JointShipStepsOf(ship);
  return CargoAmountText(static_cast<std::uint64_t>(k) * steps.stepUnits, steps.decimals);
}

// The best joint split found by trying every one: each planet's production by
// a run from the start of its schedule with one line per ship that reaches it
// appended, in the ships' order, 0 included.
struct JointSearch {
  std::vector<std::vector<int>> steps;  // by planet, by ship
  std::vector<double> production;       // of the planets with a run, in their order
};

inline JointSearch SearchEveryJointSplit(const std::vector<GamePlanet>& game,
                                         const GameTurns& turns, const std::vector<Ship>& ships) {
  const std::size_t planets = game.size();
  const auto reaches = [&](std::size_t p, std::size_t j) {
    return game[p].run && ships[j].arrival[p].has_value();
  };
  std::vector<int> left;  // a ship that reaches no planet with a run delivers nothing
  for (std::size_t j = 0; j < ships.size(); ++j) {
    bool delivers = false;
    for (std::size_t p = 0; p < planets; ++p) delivers = delivers || reaches(p, j);
    left.push_back(delivers ? JointShipStepsOf(ships[j]).count : 0);
  }
  std::vector<std::map<std::vector<int>, long double>> known(planets);
  const auto productionOf = [&](std::size_t p, const std::vector<int>& steps) -> long double {
    auto [at, fresh] = known[p].try_emplace(steps, 0);
    if (!fresh) return at->second;
    PlanInput input = *game[p].input;
    for (std::size_t j = 0; j < ships.size(); ++j) {
      if (!reaches(p, j)) continue;
      input.schedule.push_back(
          CargoOrderLine(*ships[j].arrival[p], ships[j].kind, StepsText(ships[j], steps[j])));
    }
    return at->second = PlanetProduction(RunTrajectory(input), turns);
  };
  JointSearch found;
  long double best = -std::numeric_limits<long double>::infinity();
  std::vector<std::vector<int>> steps(planets, std::vector<int>(ships.size()));
  const std::function<void(std::size_t, std::size_t)> search = [&](std::size_t p, std::size_t j) {
    if (j == ships.size()) return search(p + 1, 0);
    if (p == planets) {
      if (std::any_of(left.begin(), left.end(), [](int k) { return k != 0; })) return;
      // Summed from the last planet on, as the programme sums.
      long double total = 0;
      bool first = true;
      for (std::size_t q = planets; q-- > 0;) {
        if (!game[q].run) continue;
        total = first ? productionOf(q, steps[q]) : productionOf(q, steps[q]) + total;
        first = false;
      }
      // Equal totals: the largest amounts planet by planet, ship by ship.
      if (total > best || (total == best && steps > found.steps)) {
        best = total;
        found.steps = steps;
      }
      return;
    }
    const int most = reaches(p, j) ? left[j] : 0;
    for (int k = 0; k <= most; ++k) {
      steps[p][j] = k;
      left[j] -= k;
      search(p, j + 1);
      left[j] += k;
    }
    steps[p][j] = 0;
  };
  search(0, 0);
  for (std::size_t p = 0; p < planets; ++p) {
    if (game[p].run)
      found.production.push_back(static_cast<double>(productionOf(p, found.steps[p])));
  }
  return found;
}

}  // namespace tovrask::testing
