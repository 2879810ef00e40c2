// The planets of the game tests: inputs as typed, run as the game's reader
// runs them, with the run's error kept in the planet's row.
#pragma once

#include <string>
#include <utility>

#include "engine/game.h"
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

}  // namespace tovrask::testing
