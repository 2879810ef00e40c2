// The goal seek dialog: how much COL or CAP must arrive in turn T for the
// planet to be fully built by turn N, and in which turn a given cargo should
// arrive to finish earliest.
//
// Data flow: each question takes a fresh copy of the window's inputs (the
// session's CurrentPlanInput) and hands it to the core's SolveCargo or
// BestArrivalTurn on a worker thread (BackgroundWork); the dialog stays usable
// and shows the answer
// when the worker ends. The window's memos are never read by the worker.
// "Add to schedule" hands the order found to the session, which appends it to
// the schedule and calculates; nothing changes before the player presses it.
// An answer belongs to the inputs it was found for: an edit, a load or a
// calculation (the session's signals) clears it and disables Add, and a
// search that ends after such a change shows nothing. An order of no cargo
// says that the goal is already met and offers nothing to add.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <optional>
#include <string>

#include "engine/goal_seek.h"
#include "engine/request.h"
#include "ui/common/background_work.h"
#include "ui/session/variant_session.h"

namespace tovrask {

// What a search ended with: the solution, none (the goal cannot be reached),
// or the error of a faulty question.
struct GoalSeekAnswer {
  std::optional<CargoSolution> solution;
  std::string error;  // Windows-1251, as the core's messages are
};

class GoalSeekDialog : public QDialog {
  Q_OBJECT
 public:
  GoalSeekDialog(QWidget* parent, VariantSession& session);
  ~GoalSeekDialog() override;

  // Sets the arrival and target turns for a run that starts at `startTurn`.
  void Prepare(std::int32_t startTurn);

  void FindOrder();        // the smallest order for "fully built by turn" N
  void FindArrivalTurn();  // the best arrival turn of the given value
  void AddToSchedule();

  bool Busy() const { return work_->Running(); }
  // Waits for the running search (tests).
  void WaitForAnswer();
  QString AnswerText() const { return answerLabel_->text(); }

 private:
  void BuildControls();
  CargoKind Kind() const;
  void Start(std::function<GoalSeekAnswer()> search);
  void ShowAnswer(const GoalSeekAnswer& answer);
  void ForgetAnswer();

  VariantSession& session_;
  QComboBox* kindBox_ = nullptr;
  QSpinBox* arrivalTurn_ = nullptr;
  QSpinBox* byTurn_ = nullptr;
  QLineEdit* valueEdit_ = nullptr;
  QPushButton* findButton_ = nullptr;
  QPushButton* bestTurnButton_ = nullptr;
  QPushButton* addButton_ = nullptr;
  QProgressBar* busy_ = nullptr;
  QLabel* answerLabel_ = nullptr;
  BackgroundWork* work_ = nullptr;
  std::optional<CargoSolution> found_;
  bool prepared_ = false;  // the turns have their first values
  int inputsSeen_ = 0;     // counts the changes of the inputs
  int askedFor_ = 0;       // inputsSeen_ when the running search began
};

}  // namespace tovrask
