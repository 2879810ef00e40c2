/*
 * Turns the fields and the ships table into a question for a background worker, and its answer
 * into two tables whose rows can be copied or added to a schedule. The worker sees only a snapshot
 * of the inputs; its answer comes back with the planets and turns it was worked out for, and
 * comparing these with the current ones decides whether it is kept, marked out of date or dropped.
 * Table rows are tied to the answer by position alone, so the tables and answer_ must change
 * together. ShowFreshness runs after each such change and ends in UpdateAddButton, which decides
 * what the selection allows.
 */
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

// A snapshot taken on the window's thread, so the worker never touches a widget. The shared
// pointer keeps the planets alive even if SetGame replaces the panel's own meanwhile. The amounts
// stay text until Answer parses them, so a typing error comes back as an answer's error.
struct DestinationQuestion {
  std::shared_ptr<const std::vector<GamePlanet>> planets;
  GameTurns turns;
  CargoKind kind = CargoKind::COL;
  std::string value, step;  // as typed
  std::int32_t turn = 0;    // T
  std::vector<ShipPlan> ships;
};

// Turns a failed parse into the exception that Answer catches. The text is passed along with the
// parsed amount only so that the message can quote what was typed.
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
    // The result is dropped: the call is here for the exception it can raise, so that an unusable
    // value and step stop the work before the ranking runs. ShipStepsOf below does the same for
    // the ships.
    SplitStepsOf(value, step);
    const std::vector<Ship> ships = ShipsOfPlans(question.ships, planets);
    if (!ships.empty()) ShipStepsOf(ships, question.turns);
    answer.ranking = RankDestinations(
        planets, question.turns, {question.kind, question.value, question.turn}, workers,
        [&progress, count](std::size_t done, std::size_t) { progress(done, 2 * count); });
    // Ranking and split share one bar of 2 * count steps. With 5 planets the ranking reports 1 to
    // 5 of 10 and the split carries on with 6 to 10, so the bar does not fall back between the
    // two.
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
    // Throws away a ranking that was finished before the split failed, so an answer holds either
    // results or an error, not both.
    answer = {};
    answer.error = error.what();
  }
  // Set for a failed answer too: Computed recognises an answer by its planets, and compares them
  // and the turns with the panel's to see whether the game changed during the work.
  answer.planets = question.planets;
  answer.turns = question.turns;
  return answer;
}

// Two missing values count as the same and one missing value as a difference; otherwise both ends
// must match. Turns 5..40 and 5..50 differ, so a new N alone is enough to put an answer out of
// date.
bool SameTurns(const std::optional<GameTurns>& a, const std::optional<GameTurns>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->start == b->start && a->until == b->until;
}

// A missing turn is a valid result and shows as a word; the blank cells of ShowRanking mean that
// the planet failed.
QString TurnShown(const std::optional<std::int32_t>& turn) {
  const QString none = QCoreApplication::translate("CargoDestination", "none");
  return QString::fromStdString(TurnText(turn, none.toStdString()));
}

// The flags leave out Qt::ItemIsEditable, so a double click cannot change an answer. The item has
// no owner until setItem hands it to a table.
QTableWidgetItem* Item(const QString& text, bool number = false) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// The order is a contract: these become the entries of the kind box, and Compute and AddShip read
// index 0 as COL and index 1 as CAP.
constexpr const char* kKindNames[] = {"COL", "CAP"};

QTableWidget* Table(QWidget* parent, const char* name, const QStringList& headers) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headers);
  // Whole rows, one at a time: SelectedOrders takes the row of the first selected item as the row
  // of the entire selection.
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->resizeColumnsToContents();  // every header whole before the first answer
  return table;
}

}  // namespace

// gameDir is kept as a reference, so the caller's string must outlive the panel, and a later
// change to it is seen at the next use.
CargoDestinationPanel::CargoDestinationPanel(QWidget* parent, VariantSession& session,
                                             const std::string& gameDir)
    : QWidget(parent), session_(session), gameDir_(gameDir) {
  setObjectName("CargoDestination");
  BuildControls();
  // Needs progress_, so it comes after BuildControls.
  work_ = new BackgroundWork(progress_, this);
  work_->failed = [this](const QString& message) {
    compute_->setEnabled(turns_.has_value());
    answer_ = {};
    // ShowAnswer with an empty answer clears the result label, so the message has to be written
    // after it.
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
  // The widest range, in place of Qt's default of 0 to 99, until SetGame knows the first turn and
  // narrows it.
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
  // At most one table holds a selection, because SelectedOrders looks at the ranking first and a
  // row left selected there would hide one chosen in the split. Clearing the other table enters
  // this handler again with nothing selected, which skips the clearing and so ends the recursion.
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
  // Has no text yet: UpdateAddButton names the variant on it whenever it shows the button.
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
  ships_ = new ShipsEditor(this, session_.Errors());
  connect(ships_->AddButton(), &QPushButton::clicked, this, &CargoDestinationPanel::AddShip);
  // The answers are those of other ships.
  connect(ships_, &ShipsEditor::changed, this, [this] {
    // Without an earlier answer there is nothing to put out of date, and the label should not
    // claim so.
    if (answered_) stale_ = true;
    ShowFreshness();
  });
  return ships_;
}

// The old planets_ and turns_ must stay in place until the answer has been checked against the new
// ones. Planets are compared by pointer, so a new read of the game counts as a change even when
// its contents are equal.
void CargoDestinationPanel::SetGame(const GameShown& shown) {
  std::shared_ptr<const std::vector<GamePlanet>> planets = shown.planets;
  const std::optional<GameTurns> turns = shown.overview.turns;
  // True again after a game without turns, so the arrival turn then starts afresh.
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
  ships_->Show(shown, turns_.has_value());
  ShowFreshness();
  // A game shown during a calculation must not enable the button; Computed or the failure handler
  // does that when the work ends.
  compute_->setEnabled(turns_ && !work_->Running());
  if (!turns_) return;
  // With S = 12 the lowest arrival is 13: the spin box keeps a 20 and raises a 10 to 13. Only the
  // first game with turns sets the value outright.
  arrival_->setRange(turns_->start + 1, INT_MAX);
  if (first) arrival_->setValue(turns_->start + 1);
}

void CargoDestinationPanel::AddShip() {
  // The texts go in trimmed but unchecked; a bad amount shows up only when Answer reads the ships.
  ships_->AddShip(kind_->currentIndex() == 1 ? CargoKind::CAP : CargoKind::COL,
                  ToCp1251Lossy(value_->text().trimmed()), ToCp1251Lossy(step_->text().trimmed()),
                  arrival_->value());
}

void CargoDestinationPanel::RemoveShip() {
  ships_->RemoveShip();
}

void CargoDestinationPanel::SetShips(std::vector<ShipPlan> ships) {
  ships_->SetShips(std::move(ships));
}

// Row indices belong to the answer's own planets, so folders are looked up there and then searched
// for by name in the new list. An answer naming A and B survives a game of A, B and C, but not one
// of A and C. An answer without rows, such as a failed one, names nothing and gives false.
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
  // Compute is public, so it checks for itself what the disabled button otherwise prevents: a
  // second run, or one without a game or its turns.
  if (work_->Running() || !planets_ || !turns_) return;
  DestinationQuestion question;
  question.planets = planets_;
  question.turns = *turns_;
  question.kind = kind_->currentIndex() == 0 ? CargoKind::COL : CargoKind::CAP;
  question.value = ToCp1251Lossy(value_->text().trimmed());
  question.step = ToCp1251Lossy(step_->text().trimmed());
  question.turn = arrival_->value();
  question.ships = ships_->Ships();
  stale_ = false;
  compute_->setEnabled(false);
  result_->setText(tr("Working out where the cargo does the most…"));
  work_->starting = workStarting;
  // The question is captured by value, so the worker's copy outlives this call and later edits of
  // the fields do not reach it.
  work_->Start([question](const GameProgress& progress) { return Answer(question, progress); },
               [this](DestinationAnswer answer) { Computed(std::move(answer)); });
}

void CargoDestinationPanel::WaitUntilComputed() {
  work_->WaitUntilDone();
}

// An answer for runs or an N no longer shown comes out of date.
void CargoDestinationPanel::Computed(DestinationAnswer answer) {
  // Asks again for turns, as SetGame may have shown a game without any while the worker ran.
  compute_->setEnabled(turns_.has_value());
  answer_ = std::move(answer);
  if (!planets_ || AnswerOfAnotherGame(*planets_)) answer_ = {};
  // An answer dropped above has no planets and counts as none; a failed one keeps them and counts,
  // so a later change of the game can mark it out of date too.
  answered_ = answer_.planets != nullptr;
  stale_ = answered_ && (answer_.planets != planets_ || !SameTurns(answer_.turns, turns_));
  ShowAnswer();
}

// ShowFreshness comes last because it may overrule the two steps before it: for an answer out of
// date it replaces the result text and disables Copy again.
void CargoDestinationPanel::ShowAnswer() {
  ShowRanking(answer_);
  ShowSplit(answer_);
  copy_->setEnabled(answer_.split && !answer_.split->shares.empty());
  ShowFreshness();
}

// Rows are added in the ranking's order, so table row i is answer.ranking[i]. SelectedOrders
// depends on that; sorting the table would make it pick the wrong planet.
void CargoDestinationPanel::ShowRanking(const DestinationAnswer& answer) {
  ranking_->setRowCount(0);
  for (const Destination& row : answer.ranking) {
    const GamePlanet& planet = (*answer.planets)[row.planet];
    const int at = ranking_->rowCount();
    ranking_->insertRow(at);
    ranking_->setItem(at, 0, Item(FromCp1251(PlanetLabel(planet.folder, planet.name))));
    ranking_->setItem(at, 1, Item(FromCp1251(planet.variant)));
    // A failed planet keeps its row, with its error in the last column and the numbers blank,
    // since a 0 would read as a real gain.
    const bool failed = !row.error.empty();
    ranking_->setItem(at, 2, Item(failed ? QString() : NumberText(row.gain), true));
    ranking_->setItem(at, 3, Item(failed ? QString() : TurnShown(row.fullBuildBefore), true));
    ranking_->setItem(at, 4, Item(failed ? QString() : TurnShown(row.fullBuildAfter), true));
    ranking_->setItem(at, 5, Item(failed ? ShownCoreMessage(row.error) : QString()));
  }
  ranking_->resizeColumnsToContents();
}

// Each way out settles the result label: the error, nothing, or the split's totals. The old rows
// go first, so none remain beside an error.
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
    // Ships count from 0 inside and from 1 on screen, so ship 0 shows as 1. The split of the one
    // cargo has no ship and leaves the cell blank.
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
  // Gives nothing for no selection or for a failed row of the ranking. It does not look at stale_;
  // UpdateAddButton does.
  const QList<QTableWidgetItem*> ranked = ranking_->selectedItems();
  if (!ranked.isEmpty()) {
    const Destination& row = answer_.ranking[static_cast<std::size_t>(ranked.first()->row())];
    if (!row.error.empty()) return std::nullopt;
    // All rows of the ranking place the same whole cargo, so they share one order and differ only
    // in the planet.
    return std::pair(row.planet, std::vector<std::string>{answer_.order});
  }
  const QList<QTableWidgetItem*> shared = split_->selectedItems();
  if (shared.isEmpty() || !answer_.split) return std::nullopt;
  const std::size_t planet =
      answer_.split->shares[static_cast<std::size_t>(shared.first()->row())].planet;
  std::vector<std::string> orders;
  // With shares for planets 2, 0 and 2, selecting the first or the third row gives both orders of
  // planet 2.
  for (const SplitShare& share : answer_.split->shares)
    if (share.planet == planet) orders.push_back(share.order);
  return std::pair(planet, orders);
}

// Add takes an order only into the variant it was worked out on: the planet's
// chosen variant, shown in the main window; else the note says which one to
// load, and a button loads it.
void CargoDestinationPanel::UpdateAddButton() {
  const auto selected = SelectedOrders();
  // Emptied first, so the Load button stays hidden unless a mismatch is found below.
  chosenFolder_.clear();
  bool shown = false;
  QString note;
  if (selected && !stale_) {
    const GamePlanet& planet = (*answer_.planets)[selected->first];
    // Compared as plain text, so it must be spelled just as BuildVariantPath spells it, with the
    // final slash. A gameDir_ of "games/1/", folder "P1" and variant "V2" give "games/1/P1/V2/";
    // gameDir_ has to bring its own separator.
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
  // Add and Load exclude each other: a match enables Add, a mismatch shows the note and Load, and
  // no usable selection or an answer out of date gives neither.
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
  // Works one way only: it disables Copy but does not enable it again, which is left to
  // ShowAnswer.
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
  // Checks afresh, since this method can be called without the button. An enabled Add also means
  // that there is a selection, which the dereference below relies on.
  UpdateAddButton();
  if (!add_->isEnabled()) return;
  const std::vector<std::string> orders = SelectedOrders()->second;
  // Marked before the session is called: its signals lead back to UpdateAddButton, which would
  // otherwise find the same row still fresh and could offer the orders a second time. The orders
  // are already copied, so a change of answer_ during the call does not affect them.
  stale_ = true;
  ShowFreshness();
  session_.AppendOrdersAndCalculate(orders);
}

}  // namespace tovrask
