// "Where to send" of the game's overview: a cargo of COL or CAP, its value,
// its arrival turn T and the step; the ranking of the planets by the game's
// production up to the overview's common turn N that the cargo adds there, and
// the best split of it over the planets, both worked out on a worker while a
// progress bar shows how far it is.
//
// Data flow: the overview window hands over the game's runs as read and its
// turns S..N (SetGame), whose N is the overview's one common turn; an answer
// worked out for other runs or another N is cleared then. Compute takes the
// fields' texts as typed, and the worker (BackgroundWork) parses them with the
// core (ParseCargoAmount) and runs the core's RankDestinations and BestSplit,
// which report each planet done; the answer reaches the tables on the window's
// thread, unless the game changed meanwhile. "Copy orders" puts the split's
// orders on the clipboard, planet by planet; "Add to schedule" hands the
// selected row's order to the session, which appends it and calculates, only
// when that row's planet is the one the main window shows
// (VariantSession::ShownPlanetOf). Nothing here writes a file.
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
  QString ResultText() const { return result_->text(); }

  // Called on the worker before it starts (tests hold it there).
  std::function<void()> workStarting;

 private:
  void BuildControls();
  void Computed(DestinationAnswer answer);
  void ShowAnswer();
  void ShowRanking(const DestinationAnswer& answer);
  void ShowSplit(const DestinationAnswer& answer);
  // The selected row's planet folder and order; none without a selection.
  std::optional<std::pair<std::string, std::string>> SelectedOrder() const;
  void UpdateAddButton();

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
};

}  // namespace tovrask
