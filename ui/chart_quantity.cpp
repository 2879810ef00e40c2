#include "ui/chart_quantity.h"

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

}  // namespace tovrask
