// The ships of "where to send" as the player types them: a row a ship, its
// cargo (a drop-down), value and step, then a column a planet of the game
// holding the ship's arrival turn there (a cell left empty: the ship does not
// reach that planet), with buttons that add and remove a ship.
//
// Data flow: the panel hands over the game as read (Show); the editor takes
// the ships that "Game.ini" held when the game folder is another than the one
// whose ships it holds, and lays its columns out by the game's planets. Every
// change (a cell, a kind, a ship added or removed) is written into the game
// folder's "Game.ini" at once through the core (SaveShipPlans), then
// `changed` tells the panel; a write that fails shows its error through the
// session's error box, and the table keeps what was typed. The texts stay as
// typed: the panel's worker reads them with the core.
#pragma once

#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/game_ships.h"
#include "ui/common/handler_guard.h"
#include "ui/game/game_overview_data.h"

namespace tovrask {

class ShipsEditor : public QWidget {
  Q_OBJECT
 public:
  ShipsEditor(QWidget* parent, const ErrorBox& errors);

  // The game as read; `turnsKnown`: it has turns, so a ship can be added.
  void Show(const GameShown& shown, bool turnsKnown);

  // A new ship that arrives at every planet in `turn`; the ship of the
  // selected row removed.
  void AddShip(CargoKind kind, const std::string& value, const std::string& step,
               std::int32_t turn);
  void RemoveShip();
  // The ships at once, as the player could type them (benchmarks).
  void SetShips(std::vector<ShipPlan> ships);
  const std::vector<ShipPlan>& Ships() const { return ships_; }

  QTableWidget* Table() const { return table_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }

 signals:
  void changed();

 private:
  void ShowShips();
  void OnCellChanged(QTableWidgetItem* item);
  void Changed();

  const ErrorBox& errors_;
  QTableWidget* table_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  std::vector<ShipPlan> ships_;
  std::string dir_;                   // the game folder whose ships these are; empty: none
  std::vector<std::string> columns_;  // the planet folder of each planet column
  QStringList labels_;                // and how its header names the planet
  bool showing_ = false;              // the table is being filled, not edited
};

}  // namespace tovrask
