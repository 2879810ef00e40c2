/*
 * Keeps a list of ships in memory and mirrors it in a table where each row index is an index into
 * that list. Show decides whether to take the ships of a newly read game or keep the ones held,
 * then rebuilds the table only if something it displays has changed. Edits flow the other way: a
 * cell or drop-down updates its ship, and Changed saves the whole list and then signals. Adding,
 * removing or replacing ships changes the list first, rebuilds the table second and saves last.
 */
#include "ui/game/ships_editor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/planet_label.h"
#include "text/textutil.h"
#include "ui/common/cp1251_input.h"

namespace tovrask {

namespace {

// ShipFirstPlanet doubles as the number of fixed columns, so table column 3 is columns_[0] and
// column 5 is columns_[2].
enum ShipColumn { ShipKind, ShipValue, ShipStep, ShipFirstPlanet };
// The order matters: the position here is the drop-down index, which is read back as 1 for CAP and
// anything else for COL.
constexpr const char* kKindNames[] = {"COL", "CAP"};

// A cell that the player types into.
QTableWidgetItem* EditableItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
  return item;
}

}  // namespace

// Only a reference to `errors` is kept, so it must outlive the editor.
ShipsEditor::ShipsEditor(QWidget* parent, const ErrorBox& errors)
    : QWidget(parent), errors_(errors) {
  table_ = new QTableWidget(0, ShipFirstPlanet, this);
  table_->setObjectName("DestinationShips");
  table_->setHorizontalHeaderLabels({tr("Cargo"), tr("Value"), tr("Step")});
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setToolTip(
      tr("One row a ship: its cargo, value and step, and its arrival turn at each planet it "
         "reaches; a cell left empty: the ship does not reach that planet"));
  connect(table_, &QTableWidget::itemChanged, this, &ShipsEditor::OnCellChanged);
  connect(table_, &QTableWidget::currentCellChanged, this,
          [this](int row) { remove_->setEnabled(row >= 0); });
  // No click is connected to this button here, because AddShip needs a cargo, value, step and turn
  // from its caller.
  add_ = new QPushButton(tr("Add ship"), this);
  add_->setObjectName("DestinationAddShip");
  add_->setEnabled(false);
  remove_ = new QPushButton(tr("Remove ship"), this);
  remove_->setObjectName("DestinationRemoveShip");
  remove_->setEnabled(false);
  connect(remove_, &QPushButton::clicked, this, &ShipsEditor::RemoveShip);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("Ships (their joint split; without a ship, the cargo's):"), this),
                 1);
  top->addWidget(add_);
  top->addWidget(remove_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(table_, 1);
}

// The ships of the game folder shown: those "Game.ini" held at the read when
// the folder is another than the one whose ships the table holds (whose every
// change is written already); none to edit for another folder that could not
// be read. The columns follow the game's planets.
void ShipsEditor::Show(const GameShown& shown, bool turnsKnown) {
  const bool read = shown.planets && !shown.planets->empty();
  bool taken = false;
  if (shown.gameDir != dir_) {
    ships_ = read ? shown.ships : std::vector<ShipPlan>();
    // After a failed read the folder is left empty, so a later successful read of that same folder
    // still counts as another one and takes its ships.
    dir_ = read ? shown.gameDir : std::string();
    taken = true;
  }
  std::vector<std::string> columns;
  QStringList labels;
  if (shown.planets) {
    for (const GamePlanet& planet : *shown.planets) {
      columns.push_back(planet.folder);
      labels << FromCp1251(PlanetLabel(planet.folder, planet.name));
    }
  }
  // A repeated read with the same planets leaves the table alone, which keeps the selection and a
  // cell being typed in.
  if (taken || columns != columns_ || labels != labels_) {
    columns_ = std::move(columns);
    labels_ = std::move(labels);
    ShowShips();
  }
  add_->setEnabled(!dir_.empty() && turnsKnown);
}

// The table anew from the ships: a row a ship, a column a planet of the game.
void ShipsEditor::ShowShips() {
  // Filling cells also raises itemChanged; without this flag each filled cell would be taken for
  // an edit and saved.
  showing_ = true;
  table_->clearContents();
  table_->setRowCount(static_cast<int>(ships_.size()));
  table_->setColumnCount(ShipFirstPlanet + static_cast<int>(columns_.size()));
  table_->setHorizontalHeaderLabels(QStringList{tr("Cargo"), tr("Value"), tr("Step")} + labels_);
  for (int row = 0; row < table_->rowCount(); ++row) {
    const ShipPlan& ship = ships_[static_cast<std::size_t>(row)];
    auto* kind = new QComboBox(table_);
    kind->setObjectName("DestinationShipKind");
    kind->addItems({kKindNames[0], kKindNames[1]});
    kind->setCurrentIndex(ship.kind == CargoKind::CAP ? 1 : 0);
    // Connected after the index is set, since this handler does not check showing_ and would save
    // at once. The captured row stays right because every change in the number of ships rebuilds
    // the drop-downs.
    connect(kind, &QComboBox::currentIndexChanged, this, [this, row](int index) {
      ships_[static_cast<std::size_t>(row)].kind = index == 1 ? CargoKind::CAP : CargoKind::COL;
      Changed();
    });
    table_->setCellWidget(row, ShipKind, kind);
    table_->setItem(row, ShipValue, EditableItem(FromCp1251(ship.value)));
    table_->setItem(row, ShipStep, EditableItem(FromCp1251(ship.step)));
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      // Arrivals at planets that have no column are not shown, but they stay in the ship and are
      // saved with it.
      const auto turn = ship.arrivals.find(columns_[k]);
      const QString text = turn == ship.arrivals.end() ? QString() : FromCp1251(turn->second);
      table_->setItem(row, ShipFirstPlanet + static_cast<int>(k), EditableItem(text));
    }
  }
  table_->resizeColumnsToContents();
  remove_->setEnabled(table_->currentRow() >= 0 && !ships_.empty());
  showing_ = false;
}

void ShipsEditor::OnCellChanged(QTableWidgetItem* item) {
  if (showing_ || item->row() >= static_cast<int>(ships_.size())) return;
  ShipPlan& ship = ships_[static_cast<std::size_t>(item->row())];
  const std::string text = ToCp1251Lossy(item->text());
  if (item->column() == ShipValue) ship.value = text;
  if (item->column() == ShipStep) ship.step = text;
  if (item->column() >= ShipFirstPlanet) {
    const std::string& planet =
        columns_[static_cast<std::size_t>(item->column() - ShipFirstPlanet)];
    // A cell of blanks alone counts as empty and drops the arrival; other text is stored
    // untrimmed.
    if (Trimmed(text).empty())
      ship.arrivals.erase(planet);
    else
      ship.arrivals[planet] = text;
  }
  Changed();
}

// A change of the ships: written into "Game.ini" at once.
void ShipsEditor::Changed() {
  if (!dir_.empty()) RunGuarded(errors_, [this] { SaveShipPlans(dir_, ships_); });
  emit changed();
}

void ShipsEditor::AddShip(CargoKind kind, const std::string& value, const std::string& step,
                          std::int32_t turn) {
  if (dir_.empty()) return;
  ShipPlan ship;
  ship.kind = kind;
  ship.value = value;
  ship.step = step;
  // With turn 12 and three planets, the ship gets "12" under each of the three folders.
  for (const std::string& planet : columns_) ship.arrivals[planet] = std::to_string(turn);
  ships_.push_back(std::move(ship));
  ShowShips();
  table_->setCurrentCell(table_->rowCount() - 1, ShipValue);
  Changed();
}

void ShipsEditor::RemoveShip() {
  const int row = table_->currentRow();
  if (row < 0 || row >= static_cast<int>(ships_.size())) return;
  ships_.erase(ships_.begin() + row);
  ShowShips();
  Changed();
}

void ShipsEditor::SetShips(std::vector<ShipPlan> ships) {
  ships_ = std::move(ships);
  ShowShips();
  Changed();
}

}  // namespace tovrask
