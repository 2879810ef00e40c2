// The game's chart: each planet's L stacked against the turn (an area per
// planet, on the left axis), the game's IND and Pop as lines (on the right
// axis), and a marker at each planet's full build on its layer.
//
// Data flow: the overview window hands over the GameShown of its worker; the
// chart draws the core's stacked layers and per-turn sums as they are and
// computes nothing.
#pragma once

#include <QChart>

#include "ui/game_overview_data.h"

namespace tovrask {

// Beyond this many planets the legend names the game's lines alone.
inline constexpr std::size_t kMostPlanetsInLegend = 12;

void DrawGameChart(QChart* chart, const GameShown& shown);

}  // namespace tovrask
