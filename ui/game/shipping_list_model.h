// The game's shipping list grouped by turn: a bold row per turn with that
// turn's COL and CAP totals, and after it one row per order of that turn (the
// planet, its value under its kind, whether the planet's run reads it).
//
// Data flow: the overview window hands over the GameShown its worker
// gathered, whose shipping list and turns the core made (engine/game_tables.h);
// the model shows them as they are, row by row as a view asks, so a list of
// many thousand orders costs the window's thread next to nothing up front.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "ui/game/game_overview_data.h"

namespace tovrask {

class ShippingListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { TurnOrPlanet, Col, Cap, Used };
  static constexpr int kColumnCount = 4;

  static constexpr int kTurnRole = Qt::UserRole;  // true on a turn's row

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  void Show(std::shared_ptr<const GameShown> shown);

 private:
  QVariant TurnData(const ShippingTurn& turn, int column, int role) const;
  QVariant OrderData(const ShippingOrder& order, int column, int role) const;

  struct Row {
    std::size_t turn = 0;   // in shippingTurns
    std::size_t order = 0;  // in shipping.orders; the turn's own row when `isTurn`
    bool isTurn = false;
  };

  std::shared_ptr<const GameShown> shown_;
  std::vector<Row> rows_;
};

}  // namespace tovrask
