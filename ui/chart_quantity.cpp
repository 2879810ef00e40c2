/*
 * Gives a quantity's column name and its value in a planet's state, and fits a value axis to a
 * range with round tick steps.
 */
#include "ui/chart_quantity.h"

#include <cmath>

namespace tovrask {

QString QuantityName(Quantity quantity) {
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

void FitAxis(QValueAxis* axis, double low, double high) {
  // An empty or reversed range becomes one unit wide, since log10 below needs a number above zero.
  if (!(high > low)) high = low + 1;
  const double rough = (high - low) / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  // The first step that reaches a fifth of the range is taken: 0 to 130 gives rough 26, power 10
  // and step 50, so the axis runs from 0 to 150.
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) break;
  }
  const double first = std::floor(low / step) * step;
  const double last = std::ceil(high / step) * step;
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(first);
  axis->setTickInterval(step);
  axis->setRange(first, last);
  axis->setLabelFormat(step >= 1 ? "%.0f" : "%.2f");
}

}  // namespace tovrask
