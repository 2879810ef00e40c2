// The plans that the tests of the run as data share: the first example of the
// result table, the terraforming example and a planet that never builds up
// under a long schedule.
#pragma once

#include <string>

#include "engine/request.h"

namespace tovrask::testing {

// Size 1000, Res 10, Pop 1000, COL 0, IND 0, CAP 0, turn 0, ordinary mode:
// 11 computed turns, fully built in turn 11.
inline PlanInput FirstExample() {
  return {.request = {.game = "game1",
                      .planet = "12",
                      .name = "Alpha",
                      .variant = "1",
                      .turn = "0",
                      .size = "1000",
                      .res = "10",
                      .pop = "1000",
                      .col = "0",
                      .ind = "0",
                      .cap = "0",
                      .dateTime = ""},
          .schedule = {"ON 0 COL = 0", "ON 0 CAP = 0"}};
}

// Terraforming from Size 1000, Res 10, Pop 1000, IND 1000: the size passes
// 2500 in turn 13, and the planet is fully built in turn 20.
inline PlanInput TerraformingExample() {
  PlanInput input = FirstExample();
  input.request.ind = "1000";
  input.request.terraforming = true;
  return input;
}

// A planet whose resources are nearly gone, so it never builds up within the
// turn limit, with 100 orders spread over its turns, a faulty line among them
// and several orders for one turn.
inline PlanInput WorstCase() {
  PlanInput input = FirstExample();
  input.request.size = "2500";
  input.request.res = "0.001";
  input.request.pop = "100";
  input.request.ind = "100";
  input.schedule.clear();
  for (int k = 0; k < 100; ++k) {
    const std::string turn = std::to_string(3 * k + 1);
    input.schedule.push_back(k % 2 == 0
                                 ? "ON " + turn + " COL = " + std::to_string(5 + k % 7)
                                 : "on " + turn + " cap " + std::to_string(2 + k % 5) + ".5");
  }
  input.schedule.push_back("ON 7 IND = 3");
  input.schedule.push_back("ON 7 COL = -2");
  return input;
}

}  // namespace tovrask::testing
