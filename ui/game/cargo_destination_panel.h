// "Where to send" of the game's overview: a cargo of COL or CAP, its value,
// its arrival turn T and the step; the ranking of the planets by the game's
// production up to the overview's common turn N that the cargo adds there, and
// the best split of it over the planets, both worked out on a worker while a
// progress bar shows how far it is.
//
// Data flow: the overview window hands over the game's runs as read and its
// turns S..N (SetGame), whose N is the overview's one common turn. Compute
// takes the fields' texts as typed, and the worker (BackgroundWork) parses them
// with the core (ParseCargoAmount) and runs the core's RankDestinations and
// BestSplit, which report each planet done; the answer, which keeps the runs
// and turns it was worked out for, reaches the tables on the window's thread.
// "Copy orders" puts the split's orders on the clipboard, planet by planet;
// "Add to schedule" hands the selected row's order to the session, which
// appends it and calculates, only when the main window shows that row's
// planet's chosen variant, the one the answer was worked out on; otherwise a
// note names the variant and a button loads it. After an Add, and whenever the
// overview reads the game again (a calculation saved into it, a choice) or
// shows it up to another N, the answers are out of date: they stay in view,
// but Add and Copy wait for the next Work out. An answer that names a planet
// folder the game no longer holds (another game saved at the same path) is
// cleared. Nothing here writes a file.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "ui/common/background_work.h"
#include "ui/game/game_overview_data.h"
#include "ui/session/variant_session.h"

namespace tovrask {

// What the worker found, or why it could not, for which runs and turns.
struct DestinationAnswer {
  std::shared_ptr<const std::vector<GamePlanet>> planets;
  std::optional<GameTurns> turns;
  std::vector<Destination> ranking;
  std::optional<SplitPlan> split;
  std::string order;  // "ON T KIND = V" of the whole cargo
  std::string error;  // a core message (Windows-1251); nothing else is set then
};

class CargoDestinationPanel : public QWidget {
  Q_OBJECT
 public:
  // `gameDir` is the overview's game folder, as it is at each question.
  CargoDestinationPanel(QWidget* parent, VariantSession& session, const std::string& gameDir);
  ~CargoDestinationPanel() override;

  // The game's runs and turns S..N; the arrival turn follows S, and keeps the
  // player's value while it is after S.
  void SetGame(std::shared_ptr<const std::vector<GamePlanet>> planets,
               std::optional<GameTurns> turns);

  void Compute();
  bool Computing() const { return work_->Running(); }
  void WaitUntilComputed();  // tests and benchmarks
  void CopyOrders();
  void AddToSchedule();

  QComboBox* KindBox() const { return kind_; }
  QLineEdit* ValueEdit() const { return value_; }
  QSpinBox* ArrivalBox() const { return arrival_; }
  QLineEdit* StepEdit() const { return step_; }
  QTableWidget* Ranking() const { return ranking_; }
  QTableWidget* Split() const { return split_; }
  QProgressBar* Progress() const { return progress_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* LoadChosenButton() const { return loadChosen_; }
  QString AddNote() const { return addNote_->text(); }
  bool OutOfDate() const { return stale_; }
  QString ResultText() const { return result_->text(); }

  // Called on the worker before it starts (tests hold it there).
  std::function<void()> workStarting;

 private slots:
  void UpdateAddButton();

 private:
  void BuildControls();
  void Computed(DestinationAnswer answer);
  void ShowAnswer();
  // Whether the answer names a planet folder that `planets` lacks.
  bool AnswerOfAnotherGame(const std::vector<GamePlanet>& planets) const;
  void ShowRanking(const DestinationAnswer& answer);
  void ShowSplit(const DestinationAnswer& answer);
  // The selected row's planet (its index) and order; none without a selection.
  std::optional<std::pair<std::size_t, std::string>> SelectedOrder() const;
  void LoadChosenVariant();
  void ShowFreshness();

  VariantSession& session_;
  const std::string& gameDir_;
  std::shared_ptr<const std::vector<GamePlanet>> planets_;
  std::optional<GameTurns> turns_;
  DestinationAnswer answer_;
  QComboBox* kind_ = nullptr;
  QLineEdit* value_ = nullptr;
  QSpinBox* arrival_ = nullptr;
  QLineEdit* step_ = nullptr;
  QPushButton* compute_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QTableWidget* ranking_ = nullptr;
  QTableWidget* split_ = nullptr;
  QLabel* result_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* add_ = nullptr;
  BackgroundWork* work_ = nullptr;
  QLabel* addNote_ = nullptr;
  QPushButton* loadChosen_ = nullptr;
  std::string chosenFolder_;  // the variant that Load loads; empty: none to load
  bool answered_ = false;     // an answer has been shown
  bool stale_ = false;        // the game or N changed after the answer shown
};

}  // namespace tovrask
