// What the charts share: the quantities of a row they draw, by name, and
// axes with round tick steps.
#pragma once

#include <QString>
#include <QValueAxis>

#include "engine/planet.h"

namespace tovrask {

// In their legend order; Size and Res only for a wide run.
enum class Quantity { Pop, IND, CAP, COL, L, Size, Res };
inline constexpr Quantity kQuantities[] = {Quantity::Pop, Quantity::IND, Quantity::CAP,
                                           Quantity::COL, Quantity::L,   Quantity::Size,
                                           Quantity::Res};

QString QuantityName(Quantity quantity);  // as the table's column header names it
double QuantityOf(const PlanetState& state, Quantity quantity);

// Spans `axis` over [low, high], widened to whole steps of 1, 2 or 5 times a
// power of ten, with about five ticks.
void FitAxis(QValueAxis* axis, double low, double high);
// The same for turns: steps of one turn at least, labelled as whole turns.
void FitTurnAxis(QValueAxis* axis, double first, double last);

}  // namespace tovrask
