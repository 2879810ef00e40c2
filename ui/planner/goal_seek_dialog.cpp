/*
 * Asks the engine how much cargo, or which arrival turn, meets a build goal, and offers the order
 * found for the schedule. Both questions pack their parameters into a closure and meet in Start,
 * which disables the search buttons and hands the closure to the worker; ShowAnswer takes the
 * result and enables them again. found_ holds the order on offer, and the Add button is enabled
 * only while it has a value. inputsSeen_ and askedFor_ tie a result to the inputs it came from.
 */
#include "ui/planner/goal_seek_dialog.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <climits>

#include "engine/summary.h"
#include "text/errors.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/translations.h"

namespace tovrask {

namespace {

// Runs a search and keeps its error text; the worker never throws into Qt.
GoalSeekAnswer Answer(const std::function<std::optional<CargoSolution>()>& search) {
  GoalSeekAnswer answer;
  try {
    answer.solution = search();
  } catch (const std::exception& error) {
    // A filled error marks a faulty question; no solution and an empty error mean that the goal
    // cannot be reached. ShowAnswer tells the two apart in that order.
    answer.error = error.what();
  }
  return answer;
}

}  // namespace

GoalSeekDialog::GoalSeekDialog(QWidget* parent, VariantSession& session)
    : QDialog(parent), session_(session) {
  setObjectName("GoalSeek");
  setWindowTitle(tr("Goal seek"));
  setModal(false);
  // The controls come first because the worker object takes busy_, and the signals are connected
  // last because ForgetAnswer uses work_.
  BuildControls();
  work_ = new BackgroundWork(busy_, this);
  work_->failed = [this](const QString& message) {
    // Start has disabled both buttons, so a failed search has to enable them just as ShowAnswer
    // does.
    findButton_->setEnabled(true);
    bestTurnButton_->setEnabled(true);
    answerLabel_->setText(message);
  };
  // An answer belongs to the inputs it was found for.
  for (auto signal : {&VariantSession::inputsEdited, &VariantSession::variantLoading,
                      &VariantSession::runStarted})
    connect(&session_, signal, this, &GoalSeekDialog::ForgetAnswer);
}

GoalSeekDialog::~GoalSeekDialog() = default;  // the work waits for its worker

void GoalSeekDialog::BuildControls() {
  kindBox_ = new QComboBox(this);
  kindBox_->setObjectName("GoalKind");
  // Kind reads the choice by position, so CAP must stay at index 1.
  kindBox_->addItems({"COL", "CAP"});
  arrivalTurn_ = new QSpinBox(this);
  arrivalTurn_->setObjectName("GoalArrivalTurn");
  // A QSpinBox stops at 99 unless told otherwise. With the full range no turn is clipped here, and
  // judging it is left to the search.
  arrivalTurn_->setRange(INT_MIN, INT_MAX);
  byTurn_ = new QSpinBox(this);
  byTurn_->setObjectName("GoalByTurn");
  byTurn_->setRange(INT_MIN, INT_MAX);
  valueEdit_ = new QLineEdit(this);
  valueEdit_->setObjectName("GoalValue");
  valueEdit_->setValidator(new Cp1251Validator(valueEdit_));
  findButton_ = new QPushButton(tr("Find order"), this);
  findButton_->setObjectName("GoalFindOrder");
  findButton_->setDefault(true);
  bestTurnButton_ = new QPushButton(tr("Best arrival turn"), this);
  bestTurnButton_->setObjectName("GoalBestArrivalTurn");
  addButton_ = new QPushButton(tr("Add to schedule"), this);
  addButton_->setObjectName("GoalAddToSchedule");
  addButton_->setEnabled(false);
  auto* closeButton = new QPushButton(tr("Close"), this);
  busy_ = new QProgressBar(this);  // a search has no known length
  busy_->setTextVisible(false);
  busy_->hide();
  answerLabel_ = new QLabel(this);
  answerLabel_->setObjectName("GoalAnswer");
  // Plain text keeps Qt from reading an order or a message as markup.
  answerLabel_->setTextFormat(Qt::PlainText);
  answerLabel_->setWordWrap(true);
  answerLabel_->setMinimumHeight(40);

  auto* form = new QFormLayout;
  form->addRow(tr("Cargo:"), kindBox_);
  form->addRow(tr("Arrival turn T:"), arrivalTurn_);
  form->addRow(tr("Fully built by turn:"), byTurn_);
  form->addRow(QString(), findButton_);
  form->addRow(tr("Cargo value:"), valueEdit_);
  form->addRow(QString(), bestTurnButton_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(addButton_);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(busy_);
  layout->addWidget(answerLabel_);
  layout->addLayout(buttons);

  connect(findButton_, &QPushButton::clicked, this, &GoalSeekDialog::FindOrder);
  connect(bestTurnButton_, &QPushButton::clicked, this, &GoalSeekDialog::FindArrivalTurn);
  connect(addButton_, &QPushButton::clicked, this, &GoalSeekDialog::AddToSchedule);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

// Works on the first call only, so opening the dialog again keeps the turns the player typed. A
// start at turn 5 gives arrival 6 and target 25.
void GoalSeekDialog::Prepare(std::int32_t startTurn) {
  if (prepared_) return;
  prepared_ = true;
  arrivalTurn_->setValue(startTurn + 1);
  byTurn_->setValue(startTurn + 20);
}

CargoKind GoalSeekDialog::Kind() const {
  return kindBox_->currentIndex() == 1 ? CargoKind::CAP : CargoKind::COL;
}

void GoalSeekDialog::FindOrder() {
  const CargoKind kind = Kind();
  const std::int32_t arrival = arrivalTurn_->value();
  const std::int32_t by = byTurn_->value();
  // The inputs are copied here, on the window's thread, before the worker starts; the closure then
  // owns all that it reads.
  Start([input = session_.CurrentPlanInput(), kind, arrival, by] {
    return Answer([&] { return SolveCargo(input, kind, arrival, by); });
  });
}

void GoalSeekDialog::FindArrivalTurn() {
  const CargoKind kind = Kind();
  // Where the text has no Windows-1251 form, the search gets an empty string.
  const std::string value = ToCp1251(valueEdit_->text()).value_or(std::string());
  Start([input = session_.CurrentPlanInput(), kind, value] {
    return Answer([&] { return BestArrivalTurn(input, kind, value); });
  });
}

// One search at a time; its own copy of the inputs travels with it.
void GoalSeekDialog::Start(std::function<GoalSeekAnswer()> search) {
  if (work_->Running()) return;
  // Remembers the state of the inputs: if the count is 3 now and an edit makes it 4, ShowAnswer
  // sees 3 against 4 and drops the result.
  askedFor_ = inputsSeen_;
  found_.reset();
  addButton_->setEnabled(false);
  findButton_->setEnabled(false);
  bestTurnButton_->setEnabled(false);
  answerLabel_->setText(tr("Searching…"));
  work_->Start([search = std::move(search)](const GameProgress&) { return search(); },
               [this](const GoalSeekAnswer& answer) { ShowAnswer(answer); });
}

void GoalSeekDialog::ShowAnswer(const GoalSeekAnswer& answer) {
  findButton_->setEnabled(true);
  bestTurnButton_->setEnabled(true);
  // Checked before the error, since a message about the old inputs is as outdated as a solution.
  if (askedFor_ != inputsSeen_) {  // the inputs changed while it searched
    answerLabel_->clear();
    return;
  }
  if (!answer.error.empty()) {
    answerLabel_->setText(ShownCoreMessage(answer.error));
    return;
  }
  if (!answer.solution) {
    answerLabel_->setText(tr("The goal cannot be reached."));
    return;
  }
  found_ = answer.solution;
  const Summary summary = Summarize(found_->trajectory);
  QString text = FromCp1251(found_->order);
  if (summary.full_build_turn)
    text += "\n" + tr("Fully built at turn %1").arg(*summary.full_build_turn);
  // The text is built anew without the order, and resetting found_ keeps the Add button disabled
  // below.
  if (found_->value == 0) {  // nothing needs to arrive: nothing to add
    text = tr("The goal is already met without cargo.");
    if (summary.full_build_turn)
      text += "\n" + tr("Fully built at turn %1").arg(*summary.full_build_turn);
    found_.reset();
  }
  answerLabel_->setText(text);
  addButton_->setEnabled(found_.has_value());
}

void GoalSeekDialog::ForgetAnswer() {
  ++inputsSeen_;
  found_.reset();
  addButton_->setEnabled(false);
  // While a search runs, its "Searching…" text stays; ShowAnswer clears it when the outdated
  // result arrives.
  if (!work_->Running()) answerLabel_->clear();
}

void GoalSeekDialog::WaitForAnswer() {
  work_->WaitUntilDone();
}

void GoalSeekDialog::AddToSchedule() {
  if (!found_) return;
  // The order is copied and found_ reset before the session is called, because the session's
  // signals lead back to ForgetAnswer, which resets found_ too. It also means that one answer is
  // added at most once.
  const std::string order = found_->order;
  found_.reset();
  addButton_->setEnabled(false);
  session_.AppendOrderAndCalculate(order);
}

}  // namespace tovrask
