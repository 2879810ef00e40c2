/*
 * Gives the charts a quantity's name and value, and fits their axes. Both axis functions share one
 * routine and differ only in the smallest step they allow: 0 for quantities, 1 for turns.
 */
#include "ui/charts/chart_quantity.h"

#include <algorithm>
#include <cmath>

namespace tovrask {

QString QuantityName(Quantity quantity) {
  // Indexed by the enumerator's value, so the names must stand in the order of Quantity.
  static const char* const kNames[] = {"Pop", "IND", "CAP", "COL", "L", "Size", "Res"};
  return QString::fromLatin1(kNames[static_cast<int>(quantity)]);
}

double QuantityOf(const PlanetState& state, Quantity quantity) {
  switch (quantity) {
    case Quantity::Pop:
      return state.Pop;
    case Quantity::IND:
      return state.IND;
    case Quantity::CAP:
      return state.CAP;
    case Quantity::COL:
      return state.COL;
    case Quantity::L:
      return state.L;
    case Quantity::Size:
      return state.Size;
    case Quantity::Res:
      return state.Res;
  }
  return 0;
}

namespace {

void FitAxisInSteps(QValueAxis* axis, double low, double high, double smallestStep) {
  if (!(high > low)) high = low + 1;
  const double rough = (high - low) / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  // Turns 10 to 12 give rough 0.4 and step 0.5, which is raised to 1 here, before the ends are
  // rounded to whole steps.
  step = std::max(step, smallestStep);
  const double first = std::floor(low / step) * step;
  const double last = std::ceil(high / step) * step;
  axis->setTickType(QValueAxis::TicksDynamic);
  // Ticks are counted from the anchor; as a multiple of the step it keeps their labels round.
  axis->setTickAnchor(first);
  axis->setTickInterval(step);
  axis->setRange(first, last);
  axis->setLabelFormat(step >= 1 ? "%.0f" : "%.2f");
}

}  // namespace

void FitAxis(QValueAxis* axis, double low, double high) {
  FitAxisInSteps(axis, low, high, 0);
}

void FitTurnAxis(QValueAxis* axis, double first, double last) {
  FitAxisInSteps(axis, first, last, 1);
}

}  // namespace tovrask
