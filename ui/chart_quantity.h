// The quantities of a row that the charts draw, by name.
#pragma once

#include <QString>

#include "engine/planet.h"

namespace tovrask {

// In their legend order; Size and Res only for a wide run.
enum class Quantity { Pop, IND, CAP, COL, L, Size, Res };
inline constexpr Quantity kQuantities[] = {Quantity::Pop, Quantity::IND, Quantity::CAP,
                                           Quantity::COL, Quantity::L,   Quantity::Size,
                                           Quantity::Res};

QString QuantityName(Quantity quantity);  // as the table's column header names it
double QuantityOf(const PlanetState& state, Quantity quantity);

}  // namespace tovrask
