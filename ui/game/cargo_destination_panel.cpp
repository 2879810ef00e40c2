#include "ui/game/cargo_destination_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "engine/game_tables.h"
#include "engine/goal_seek.h"
#include "engine/planet_label.h"
#include "engine/summary.h"
#include "storage/variant.h"
#include "text/errors.h"
#include "text/textutil.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/handler_guard.h"
#include "ui/common/translations.h"

namespace tovrask {

namespace {

struct DestinationQuestion {
  std::shared_ptr<const std::vector<GamePlanet>> planets;
  GameTurns turns;
  CargoKind kind = CargoKind::COL;
  std::string value, step;  // as typed
  std::int32_t turn = 0;    // T
  std::vector<ShipPlan> ships;
};

CargoAmount AmountOf(const std::string& text, const std::optional<CargoAmount>& amount) {
  if (!amount) throw TovraskError(NotCargoValueMessage(text));
  return *amount;
}

// The worker: every text read and checked before any planet runs, then the
// ranking, then the split (the ships' joint one when there is a ship), each
// planet done counted once in either.
DestinationAnswer Answer(const DestinationQuestion& question, const GameProgress& progress) {
  const std::vector<GamePlanet>& planets = *question.planets;
  const std::size_t count = planets.size();
  const unsigned workers = WorkerThreads();
  DestinationAnswer answer;
  try {
    const CargoAmount value = AmountOf(question.value, ParseCargoAmount(question.value));
    const CargoAmount step = AmountOf(question.step, ParseCargoStep(question.step));
    SplitStepsOf(value, step);
    const std::vector<Ship> ships = ShipsOfPlans(question.ships, planets);
    if (!ships.empty()) ShipStepsOf(ships, question.turns);
    answer.ranking = RankDestinations(
        planets, question.turns, {question.kind, question.value, question.turn}, workers,
        [&progress, count](std::size_t done, std::size_t) { progress(done, 2 * count); });
    const GameProgress splitProgress = [&progress, count](std::size_t done, std::size_t) {
      progress(count + done, 2 * count);
    };
    answer.joint = !ships.empty();
    answer.split = answer.joint
                       ? BestJointSplit(planets, question.turns, ships, workers, splitProgress)
                       : BestSplit(planets, question.turns, question.kind, question.turn, value,
                                   step, workers, splitProgress);
    answer.order = CargoOrderLine(question.turn, question.kind, question.value);
  } catch (const TovraskError& error) {
    answer = {};
    answer.error = error.what();
  }
  answer.planets = question.planets;
  answer.turns = question.turns;
  return answer;
}

bool SameTurns(const std::optional<GameTurns>& a, const std::optional<GameTurns>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->start == b->start && a->until == b->until;
}

QString TurnShown(const std::optional<std::int32_t>& turn) {
  const QString none = QCoreApplication::translate("CargoDestination", "none");
  return QString::fromStdString(TurnText(turn, none.toStdString()));
}

QTableWidgetItem* Item(const QString& text, bool number = false) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// A cell that the player types into.
QTableWidgetItem* EditableItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
  return item;
}

enum ShipColumn { ShipKind, ShipValue, ShipStep, ShipFirstPlanet };
constexpr const char* kKindNames[] = {"COL", "CAP"};

QTableWidget* Table(QWidget* parent, const char* name, const QStringList& headers) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->resizeColumnsToContents();  // every header whole before the first answer
  return table;
}

}  // namespace

CargoDestinationPanel::CargoDestinationPanel(QWidget* parent, VariantSession& session,
                                             const std::string& gameDir)
    : QWidget(parent), session_(session), gameDir_(gameDir) {
  setObjectName("CargoDestination");
  BuildControls();
  work_ = new BackgroundWork(progress_, this);
  work_->failed = [this](const QString& message) {
    compute_->setEnabled(turns_.has_value());
    answer_ = {};
    ShowAnswer();
    result_->setText(message);
  };
  // Add follows what the main window shows. The library does not link the
  // session, so its signals are found by name.
  for (const char* signal :
       {SIGNAL(variantLoaded()), SIGNAL(inputsEdited()), SIGNAL(calculationSaved())})
    connect(&session_, signal, this, SLOT(UpdateAddButton()));
}

CargoDestinationPanel::~CargoDestinationPanel() = default;  // the work waits for its worker

void CargoDestinationPanel::BuildControls() {
  kind_ = new QComboBox(this);
  kind_->setObjectName("DestinationKind");
  kind_->addItems({kKindNames[0], kKindNames[1]});
  value_ = new QLineEdit("40", this);
  value_->setObjectName("DestinationValue");
  arrival_ = new QSpinBox(this);
  arrival_->setObjectName("DestinationArrival");
  arrival_->setRange(INT_MIN, INT_MAX);
  step_ = new QLineEdit("1", this);
  step_->setObjectName("DestinationStep");
  compute_ = new QPushButton(tr("Work out"), this);
  compute_->setObjectName("DestinationCompute");
  connect(compute_, &QPushButton::clicked, this, &CargoDestinationPanel::Compute);
  progress_ = new QProgressBar(this);
  progress_->setObjectName("DestinationProgress");
  progress_->hide();

  auto* fields = new QHBoxLayout;
  const std::pair<QString, QWidget*> labelled[] = {{tr("Cargo:"), kind_},
                                                   {tr("Value:"), value_},
                                                   {tr("Arrives in turn:"), arrival_},
                                                   {tr("Step:"), step_}};
  for (const auto& [label, field] : labelled) {
    fields->addWidget(new QLabel(label, this));
    fields->addWidget(field);
  }
  fields->addWidget(compute_);
  fields->addWidget(progress_, 1);

  ranking_ = Table(this, "DestinationRanking",
                   {tr("Planet"), tr("Variant"), tr("Gain"), tr("Fully built before"),
                    tr("Fully built after"), tr("Error")});
  split_ = Table(this, "DestinationSplit", {tr("Planet"), tr("Order"), tr("Ship")});
  for (QTableWidget* table : {ranking_, split_}) {
    connect(table, &QTableWidget::itemSelectionChanged, this, [this, table] {
      if (!table->selectedItems().isEmpty()) {
        QTableWidget* other = table == ranking_ ? split_ : ranking_;
        other->clearSelection();
      }
      UpdateAddButton();
    });
  }
  result_ = new QLabel(this);
  result_->setObjectName("DestinationResult");
  copy_ = new QPushButton(tr("Copy orders"), this);
  copy_->setObjectName("DestinationCopyOrders");
  copy_->setEnabled(false);
  connect(copy_, &QPushButton::clicked, this, &CargoDestinationPanel::CopyOrders);
  add_ = new QPushButton(tr("Add to schedule"), this);
  add_->setObjectName("DestinationAddToSchedule");
  add_->setEnabled(false);
  add_->setToolTip(
      tr("Appends the selected row's orders (of the split: every ship's order for its planet) "
         "to the schedule of the planet the main window shows, and calculates once"));
  connect(add_, &QPushButton::clicked, this, &CargoDestinationPanel::AddToSchedule);
  addNote_ = new QLabel(this);
  addNote_->setObjectName("DestinationAddNote");
  addNote_->setWordWrap(true);
  loadChosen_ = new QPushButton(this);
  loadChosen_->setObjectName("DestinationLoadChosen");
  loadChosen_->hide();
  connect(loadChosen_, &QPushButton::clicked, this, &CargoDestinationPanel::LoadChosenVariant);

  auto* splitBox = new QWidget(this);
  auto* splitLayout = new QVBoxLayout(splitBox);
  splitLayout->setContentsMargins(0, 0, 0, 0);
  splitLayout->addWidget(new QLabel(tr("Best split:"), splitBox));
  splitLayout->addWidget(split_, 1);
  splitLayout->addWidget(result_);
  auto* rankingBox = new QWidget(this);
  auto* rankingLayout = new QVBoxLayout(rankingBox);
  rankingLayout->setContentsMargins(0, 0, 0, 0);
  rankingLayout->addWidget(
      new QLabel(tr("The whole cargo on one planet, best first:"), rankingBox));
  rankingLayout->addWidget(ranking_, 1);
  auto* halves = new QSplitter(Qt::Horizontal, this);
  halves->addWidget(rankingBox);
  halves->addWidget(splitBox);
  halves->setSizes({600, 340});
  auto* shipsAndAnswers = new QSplitter(Qt::Vertical, this);
  shipsAndAnswers->addWidget(BuildShipsBox());
  shipsAndAnswers->addWidget(halves);
  shipsAndAnswers->setSizes({170, 430});
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(addNote_, 1);
  buttons->addWidget(loadChosen_);
  buttons->addWidget(copy_);
  buttons->addWidget(add_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(shipsAndAnswers, 1);
  layout->addLayout(buttons);
}

QWidget* CargoDestinationPanel::BuildShipsBox() {
  auto* box = new QWidget(this);
  shipsTable_ = new QTableWidget(0, ShipFirstPlanet, box);
  shipsTable_->setObjectName("DestinationShips");
  shipsTable_->setHorizontalHeaderLabels({tr("Cargo"), tr("Value"), tr("Step")});
  shipsTable_->setSelectionBehavior(QAbstractItemView::SelectItems);
  shipsTable_->setSelectionMode(QAbstractItemView::SingleSelection);
  shipsTable_->setToolTip(
      tr("One row a ship: its cargo, value and step, and its arrival turn at each planet it "
         "reaches; a cell left empty: the ship does not reach that planet"));
  connect(shipsTable_, &QTableWidget::itemChanged, this, &CargoDestinationPanel::OnShipCellChanged);
  connect(shipsTable_, &QTableWidget::currentCellChanged, this,
          [this](int row) { removeShip_->setEnabled(row >= 0); });
  addShip_ = new QPushButton(tr("Add ship"), box);
  addShip_->setObjectName("DestinationAddShip");
  addShip_->setEnabled(false);
  connect(addShip_, &QPushButton::clicked, this, &CargoDestinationPanel::AddShip);
  removeShip_ = new QPushButton(tr("Remove ship"), box);
  removeShip_->setObjectName("DestinationRemoveShip");
  removeShip_->setEnabled(false);
  connect(removeShip_, &QPushButton::clicked, this, &CargoDestinationPanel::RemoveShip);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(tr("Ships (their joint split; without a ship, the cargo's):"), box), 1);
  top->addWidget(addShip_);
  top->addWidget(removeShip_);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(top);
  layout->addWidget(shipsTable_, 1);
  return box;
}

void CargoDestinationPanel::SetGame(const GameShown& shown) {
  std::shared_ptr<const std::vector<GamePlanet>> planets = shown.planets;
  const std::optional<GameTurns> turns = shown.overview.turns;
  const bool first = !turns_;
  if (answered_ && planets && AnswerOfAnotherGame(*planets)) {
    answer_ = {};  // its rows name planets this game does not hold
    stale_ = false;
    ShowAnswer();
  } else if (answered_ && (planets != planets_ || !SameTurns(turns, turns_))) {
    // Another read of the game (an order added, a calculation saved, a
    // choice), or another N: the answers are of the game as it was.
    stale_ = true;
  }
  planets_ = std::move(planets);
  turns_ = turns;
  TakeShips(shown);
  ShowFreshness();
  compute_->setEnabled(turns_ && !work_->Running());
  if (!turns_) return;
  arrival_->setRange(turns_->start + 1, INT_MAX);
  if (first) arrival_->setValue(turns_->start + 1);
}

// The ships of the game folder shown: those "Game.ini" held at the read when
// the folder is another than the one whose ships the table holds (whose every
// change is written already); none to edit for another folder that could not
// be read. The columns follow the game's planets.
void CargoDestinationPanel::TakeShips(const GameShown& shown) {
  const bool read = shown.planets && !shown.planets->empty();
  bool taken = false;
  if (shown.gameDir != shipsDir_) {
    ships_ = read ? shown.ships : std::vector<ShipPlan>();
    shipsDir_ = read ? shown.gameDir : std::string();
    taken = true;
  }
  std::vector<std::string> columns;
  if (planets_)
    for (const GamePlanet& planet : *planets_) columns.push_back(planet.folder);
  if (taken || columns != shipColumns_) ShowShips();
  addShip_->setEnabled(!shipsDir_.empty() && turns_.has_value());
}

// The table anew from the ships: a row a ship, a column a planet of the game.
void CargoDestinationPanel::ShowShips() {
  showingShips_ = true;
  shipColumns_.clear();
  QStringList headers{tr("Cargo"), tr("Value"), tr("Step")};
  if (planets_) {
    for (const GamePlanet& planet : *planets_) {
      shipColumns_.push_back(planet.folder);
      headers << FromCp1251(PlanetLabel(planet.folder, planet.name));
    }
  }
  shipsTable_->clearContents();
  shipsTable_->setRowCount(static_cast<int>(ships_.size()));
  shipsTable_->setColumnCount(static_cast<int>(headers.size()));
  shipsTable_->setHorizontalHeaderLabels(headers);
  for (int row = 0; row < shipsTable_->rowCount(); ++row) {
    const ShipPlan& ship = ships_[static_cast<std::size_t>(row)];
    auto* kind = new QComboBox(shipsTable_);
    kind->setObjectName("DestinationShipKind");
    kind->addItems({kKindNames[0], kKindNames[1]});
    kind->setCurrentIndex(ship.kind == CargoKind::CAP ? 1 : 0);
    connect(kind, &QComboBox::currentIndexChanged, this, [this, row](int index) {
      ships_[static_cast<std::size_t>(row)].kind = index == 1 ? CargoKind::CAP : CargoKind::COL;
      ShipsChanged();
    });
    shipsTable_->setCellWidget(row, ShipKind, kind);
    shipsTable_->setItem(row, ShipValue, EditableItem(FromCp1251(ship.value)));
    shipsTable_->setItem(row, ShipStep, EditableItem(FromCp1251(ship.step)));
    for (std::size_t k = 0; k < shipColumns_.size(); ++k) {
      const auto turn = ship.arrivals.find(shipColumns_[k]);
      const QString text = turn == ship.arrivals.end() ? QString() : FromCp1251(turn->second);
      shipsTable_->setItem(row, ShipFirstPlanet + static_cast<int>(k), EditableItem(text));
    }
  }
  shipsTable_->resizeColumnsToContents();
  removeShip_->setEnabled(shipsTable_->currentRow() >= 0 && !ships_.empty());
  showingShips_ = false;
}

void CargoDestinationPanel::OnShipCellChanged(QTableWidgetItem* item) {
  if (showingShips_ || item->row() >= static_cast<int>(ships_.size())) return;
  ShipPlan& ship = ships_[static_cast<std::size_t>(item->row())];
  const std::string text = ToCp1251Lossy(item->text());
  if (item->column() == ShipValue) ship.value = text;
  if (item->column() == ShipStep) ship.step = text;
  if (item->column() >= ShipFirstPlanet) {
    const std::string& planet =
        shipColumns_[static_cast<std::size_t>(item->column() - ShipFirstPlanet)];
    if (Trimmed(text).empty())
      ship.arrivals.erase(planet);
    else
      ship.arrivals[planet] = text;
  }
  ShipsChanged();
}

// A change of the ships: written into "Game.ini" at once, and the answers
// are those of other ships.
void CargoDestinationPanel::ShipsChanged() {
  if (answered_) stale_ = true;
  ShowFreshness();
  if (shipsDir_.empty()) return;
  RunGuarded(session_.Errors(), [this] { SaveShipPlans(shipsDir_, ships_); });
}

void CargoDestinationPanel::AddShip() {
  if (shipsDir_.empty()) return;
  ShipPlan ship;
  ship.kind = kind_->currentIndex() == 1 ? CargoKind::CAP : CargoKind::COL;
  ship.value = ToCp1251Lossy(value_->text().trimmed());
  ship.step = ToCp1251Lossy(step_->text().trimmed());
  for (const std::string& planet : shipColumns_)
    ship.arrivals[planet] = std::to_string(arrival_->value());
  ships_.push_back(std::move(ship));
  ShowShips();
  shipsTable_->setCurrentCell(shipsTable_->rowCount() - 1, ShipValue);
  ShipsChanged();
}

void CargoDestinationPanel::RemoveShip() {
  const int row = shipsTable_->currentRow();
  if (row < 0 || row >= static_cast<int>(ships_.size())) return;
  ships_.erase(ships_.begin() + row);
  ShowShips();
  ShipsChanged();
}

void CargoDestinationPanel::SetShips(std::vector<ShipPlan> ships) {
  ships_ = std::move(ships);
  ShowShips();
  ShipsChanged();
}

bool CargoDestinationPanel::AnswerOfAnotherGame(const std::vector<GamePlanet>& planets) const {
  if (!answer_.planets) return false;
  auto held = [&planets](const std::string& folder) {
    return std::any_of(planets.begin(), planets.end(),
                       [&folder](const GamePlanet& planet) { return planet.folder == folder; });
  };
  for (const Destination& row : answer_.ranking)
    if (!held((*answer_.planets)[row.planet].folder)) return true;
  if (answer_.split)
    for (const SplitShare& share : answer_.split->shares)
      if (!held((*answer_.planets)[share.planet].folder)) return true;
  return false;
}

void CargoDestinationPanel::Compute() {
  if (work_->Running() || !planets_ || !turns_) return;
  DestinationQuestion question;
  question.planets = planets_;
  question.turns = *turns_;
  question.kind = kind_->currentIndex() == 0 ? CargoKind::COL : CargoKind::CAP;
  question.value = ToCp1251Lossy(value_->text().trimmed());
  question.step = ToCp1251Lossy(step_->text().trimmed());
  question.turn = arrival_->value();
  question.ships = ships_;
  stale_ = false;
  compute_->setEnabled(false);
  result_->setText(tr("Working out where the cargo does the most…"));
  work_->starting = workStarting;
  work_->Start([question](const GameProgress& progress) { return Answer(question, progress); },
               [this](DestinationAnswer answer) { Computed(std::move(answer)); });
}

void CargoDestinationPanel::WaitUntilComputed() {
  work_->WaitUntilDone();
}

// An answer for runs or an N no longer shown comes out of date.
void CargoDestinationPanel::Computed(DestinationAnswer answer) {
  compute_->setEnabled(turns_.has_value());
  answer_ = std::move(answer);
  if (!planets_ || AnswerOfAnotherGame(*planets_)) answer_ = {};
  answered_ = answer_.planets != nullptr;
  stale_ = answered_ && (answer_.planets != planets_ || !SameTurns(answer_.turns, turns_));
  ShowAnswer();
}

void CargoDestinationPanel::ShowAnswer() {
  ShowRanking(answer_);
  ShowSplit(answer_);
  copy_->setEnabled(answer_.split && !answer_.split->shares.empty());
  ShowFreshness();
}

void CargoDestinationPanel::ShowRanking(const DestinationAnswer& answer) {
  ranking_->setRowCount(0);
  for (const Destination& row : answer.ranking) {
    const GamePlanet& planet = (*answer.planets)[row.planet];
    const int at = ranking_->rowCount();
    ranking_->insertRow(at);
    ranking_->setItem(at, 0, Item(FromCp1251(PlanetLabel(planet.folder, planet.name))));
    ranking_->setItem(at, 1, Item(FromCp1251(planet.variant)));
    const bool failed = !row.error.empty();
    ranking_->setItem(at, 2, Item(failed ? QString() : NumberText(row.gain), true));
    ranking_->setItem(at, 3, Item(failed ? QString() : TurnShown(row.fullBuildBefore), true));
    ranking_->setItem(at, 4, Item(failed ? QString() : TurnShown(row.fullBuildAfter), true));
    ranking_->setItem(at, 5, Item(failed ? ShownCoreMessage(row.error) : QString()));
  }
  ranking_->resizeColumnsToContents();
}

void CargoDestinationPanel::ShowSplit(const DestinationAnswer& answer) {
  split_->setRowCount(0);
  if (!answer.error.empty()) {
    result_->setText(ShownCoreMessage(answer.error));
    return;
  }
  if (!answer.split) {
    result_->clear();
    return;
  }
  for (const SplitShare& share : answer.split->shares) {
    const int at = split_->rowCount();
    split_->insertRow(at);
    const GamePlanet& planet = (*answer.planets)[share.planet];
    split_->setItem(at, 0, Item(FromCp1251(PlanetLabel(planet.folder, planet.name))));
    split_->setItem(at, 1, Item(FromCp1251(share.order)));
    split_->setItem(at, 2, Item(answer.joint ? QString::number(share.ship + 1) : QString(), true));
  }
  split_->resizeColumnsToContents();
  result_->setText(tr("Gain %1, production %2")
                       .arg(NumberText(answer.split->gain), NumberText(answer.split->production)));
}

// Planet by planet: the folder's name, a tab and the order, as
// `tovrask-calc --allocate` prints them.
void CargoDestinationPanel::CopyOrders() {
  if (!answer_.split || stale_) return;
  QString text;
  for (const SplitShare& share : answer_.split->shares)
    text +=
        FromCp1251(FieldText((*answer_.planets)[share.planet].folder) + "\t" + share.order) + "\n";
  QApplication::clipboard()->setText(text);
}

// A row of the split stands for its planet: every order of the split for it,
// in the ships' order.
std::optional<std::pair<std::size_t, std::vector<std::string>>>
CargoDestinationPanel::SelectedOrders() const {
  const QList<QTableWidgetItem*> ranked = ranking_->selectedItems();
  if (!ranked.isEmpty()) {
    const Destination& row = answer_.ranking[static_cast<std::size_t>(ranked.first()->row())];
    if (!row.error.empty()) return std::nullopt;
    return std::pair(row.planet, std::vector<std::string>{answer_.order});
  }
  const QList<QTableWidgetItem*> shared = split_->selectedItems();
  if (shared.isEmpty() || !answer_.split) return std::nullopt;
  const std::size_t planet =
      answer_.split->shares[static_cast<std::size_t>(shared.first()->row())].planet;
  std::vector<std::string> orders;
  for (const SplitShare& share : answer_.split->shares)
    if (share.planet == planet) orders.push_back(share.order);
  return std::pair(planet, orders);
}

// Add takes an order only into the variant it was worked out on: the planet's
// chosen variant, shown in the main window; else the note says which one to
// load, and a button loads it.
void CargoDestinationPanel::UpdateAddButton() {
  const auto selected = SelectedOrders();
  chosenFolder_.clear();
  bool shown = false;
  QString note;
  if (selected && !stale_) {
    const GamePlanet& planet = (*answer_.planets)[selected->first];
    const std::string chosen = gameDir_ + planet.folder + "/" + planet.variant + "/";
    SavedVariant inputs = session_.Inputs();
    shown = BuildVariantPath(inputs, session_.Context().programDir) == chosen;
    if (!shown) {
      chosenFolder_ = chosen;
      const QString label = FromCp1251(PlanetLabel(planet.folder, planet.name));
      const QString variant = FromCp1251(planet.variant);
      note = tr("The order goes only into %1's chosen variant %2, which the main window does "
                "not show.")
                 .arg(label, variant);
      loadChosen_->setText(tr("Load %1 %2").arg(FromCp1251(planet.folder), variant));
    }
  }
  add_->setEnabled(shown);
  addNote_->setText(note);
  loadChosen_->setVisible(!chosenFolder_.empty());
}

void CargoDestinationPanel::LoadChosenVariant() {
  if (chosenFolder_.empty()) return;
  session_.LoadFolder(FromCp1251(chosenFolder_));
}

// The answers stay in view, but Add waits for the next Work out.
void CargoDestinationPanel::ShowFreshness() {
  if (stale_) {
    result_->setText(tr("Out of date: the game has changed since. Work out again."));
    copy_->setEnabled(false);
  }
  UpdateAddButton();
}

// The shown planet's orders alone, once, with one calculation: another
// planet's folders are never written, and the game they were worked out for
// has changed after them.
void CargoDestinationPanel::AddToSchedule() {
  UpdateAddButton();
  if (!add_->isEnabled()) return;
  const std::vector<std::string> orders = SelectedOrders()->second;
  stale_ = true;
  ShowFreshness();
  session_.AppendOrdersAndCalculate(orders);
}

}  // namespace tovrask
