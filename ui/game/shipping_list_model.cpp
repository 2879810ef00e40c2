/*
 * Flattens the turns and their orders into one list of rows and answers a view's questions from
 * it. Show builds the list, whose rows hold only indices into the shared GameShown; data then
 * finds the row and passes its turn or order to TurnData or OrderData. Texts are made when a view
 * asks for them, so rows_ and shown_ must always change together.
 */
#include "ui/game/shipping_list_model.h"

#include <QFont>

#include "engine/export.h"
#include "engine/planet_label.h"
#include "ui/common/cp1251_input.h"

namespace tovrask {

namespace {

QString Amount(double value) {
  return QString::fromStdString(ExactNumber(value));
}

}  // namespace

// Needs a non-null `shown`, whose vectors are read at once. Each turn covers the orders from first
// to first + count - 1: two turns with firsts 0 and 2 and counts 2 and 1 give the rows turn 0,
// order 0, order 1, turn 1, order 2.
void ShippingListModel::Show(std::shared_ptr<const GameShown> shown) {
  beginResetModel();
  shown_ = std::move(shown);
  rows_.clear();
  rows_.reserve(shown_->shippingTurns.size() + shown_->shipping.orders.size());
  for (std::size_t k = 0; k < shown_->shippingTurns.size(); ++k) {
    const ShippingTurn& turn = shown_->shippingTurns[k];
    rows_.push_back({k, 0, true});
    for (std::size_t order = turn.first; order < turn.first + turn.count; ++order)
      rows_.push_back({k, order, false});
  }
  endResetModel();
}

int ShippingListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a flat table have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ShippingListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ShippingListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case TurnOrPlanet:
      return tr("Turn / planet");
    case Col:
      return tr("COL");
    case Cap:
      return tr("CAP");
    case Used:
      return tr("Read by the run");
  }
  return {};
}

QVariant ShippingListModel::data(const QModelIndex& index, int role) const {
  // Before the first Show there are no rows, so this check also keeps a null shown_ from being
  // read.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<std::size_t>(index.row())];
  if (role == kTurnRole) return row.isTurn;
  if (row.isTurn) return TurnData(shown_->shippingTurns[row.turn], index.column(), role);
  return OrderData(shown_->shipping.orders[row.order], index.column(), role);
}

QVariant ShippingListModel::TurnData(const ShippingTurn& turn, int column, int role) const {
  if (role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role == Qt::TextAlignmentRole && column != TurnOrPlanet)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case TurnOrPlanet:
      return tr("Turn %1").arg(turn.turn);
    case Col:
      return Amount(turn.col);
    case Cap:
      return Amount(turn.cap);
  }
  // A turn's row leaves the Used column empty, as that answer belongs to single orders.
  return {};
}

QVariant ShippingListModel::OrderData(const ShippingOrder& order, int column, int role) const {
  if (role == Qt::TextAlignmentRole && (column == Col || column == Cap))
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (column) {
    case TurnOrPlanet:
      return "    " + FromCp1251(PlanetLabel(order.planet, order.name));
    case Col:
      // The value stands under its own kind; the other column stays blank rather than showing 0.
      return order.kind == CargoKind::COL ? Amount(order.value) : QString();
    case Cap:
      return order.kind == CargoKind::CAP ? Amount(order.value) : QString();
    case Used:
      return order.used ? tr("yes") : tr("no");
  }
  return {};
}

}  // namespace tovrask
