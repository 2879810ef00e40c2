// "Where to send" of the game's overview: a cargo of COL or CAP, its value,
// its arrival turn T and the step; the ranking of the planets by the game's
// production up to the overview's common turn N that the cargo adds there, and
// the best split over the planets, both worked out on a worker while a
// progress bar shows how far it is. The split is that of the ships table when
// it holds a ship: each ship a cargo, a value and a step, and an arrival turn
// at each planet that it reaches (a cell left empty: it does not reach it),
// shared out jointly; without a ship it is the split of the one cargo.
//
// Data flow: the overview window hands over the game as read (SetGame): its
// runs, its turns S..N, whose N is the overview's one common turn, and the
// ships that "Game.ini" held, which the ships table (ships_editor.h) takes when
// it shows a game folder first and writes back at every change. Compute takes
// the fields' and the ships' texts as typed, and the worker (BackgroundWork)
// reads them with the core (ParseCargoAmount, ParseCargoStep, ShipsOfPlans,
// ShipStepsOf) and runs the core's RankDestinations and BestSplit or
// BestJointSplit, which report each planet done; the answer, which keeps the
// runs and turns it was worked out for, reaches the tables on the window's
// thread. "Copy orders" puts the split's orders on the clipboard, planet by
// planet, one line an order; "Add to schedule" hands the selected row's
// planet's orders (the whole cargo's for a row of the ranking, every ship's for
// a row of the split, in the ships' order) to the session, which appends them
// and calculates once, only when the main window shows that planet's chosen
// variant, the one the answer was worked out on; otherwise a note names the
// variant and a button loads it. After an Add, a change of the ships, and
// whenever the overview reads the game again (a calculation saved into it, a
// choice) or shows it up to another N, the answers are out of date: they stay
// in view, but Add and Copy wait for the next Work out. An answer that names a
// planet folder the game no longer holds (another game saved at the same path)
// is cleared. The panel writes no file; its ships table writes "Game.ini"'s
// [SHIPS] alone.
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
#include "storage/game_ships.h"
#include "ui/common/background_work.h"
#include "ui/game/game_overview_data.h"
#include "ui/game/ships_editor.h"
#include "ui/session/variant_session.h"

namespace tovrask {

// What the worker found, or why it could not, for which runs and turns.
struct DestinationAnswer {
  std::shared_ptr<const std::vector<GamePlanet>> planets;
  std::optional<GameTurns> turns;
  std::vector<Destination> ranking;
  std::optional<SplitPlan> split;
  std::string order;   // "ON T KIND = V" of the whole cargo
  bool joint = false;  // the split is the ships table's
  std::string error;   // a core message (Windows-1251); nothing else is set then
};

class CargoDestinationPanel : public QWidget {
  Q_OBJECT
 public:
  // `gameDir` is the overview's game folder, as it is at each question.
  CargoDestinationPanel(QWidget* parent, VariantSession& session, const std::string& gameDir);
  ~CargoDestinationPanel() override;

  // The game as read: its runs and turns S..N (the arrival turn follows S,
  // and keeps the player's value while it is after S), and its ships, taken
  // when the game folder is another than the one whose ships are shown.
  void SetGame(const GameShown& shown);

  void Compute();
  bool Computing() const { return work_->Running(); }
  void WaitUntilComputed();  // tests and benchmarks
  void CopyOrders();
  void AddToSchedule();
  // A new ship of the one cargo's kind, value and step, arriving at every
  // planet in the one arrival turn; the ship of the selected row removed.
  void AddShip();
  void RemoveShip();
  // The ships at once, as the player could type them (benchmarks).
  void SetShips(std::vector<ShipPlan> ships);
  const std::vector<ShipPlan>& Ships() const { return ships_->Ships(); }

  QComboBox* KindBox() const { return kind_; }
  QLineEdit* ValueEdit() const { return value_; }
  QSpinBox* ArrivalBox() const { return arrival_; }
  QLineEdit* StepEdit() const { return step_; }
  QTableWidget* Ranking() const { return ranking_; }
  QTableWidget* Split() const { return split_; }
  // A row a ship: its cargo (a drop-down), value, step, then a column a planet.
  QTableWidget* ShipsTable() const { return ships_->Table(); }
  QPushButton* AddShipButton() const { return ships_->AddButton(); }
  QPushButton* RemoveShipButton() const { return ships_->RemoveButton(); }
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
  QWidget* BuildShipsBox();
  void Computed(DestinationAnswer answer);
  void ShowAnswer();
  // Whether the answer names a planet folder that `planets` lacks.
  bool AnswerOfAnotherGame(const std::vector<GamePlanet>& planets) const;
  void ShowRanking(const DestinationAnswer& answer);
  void ShowSplit(const DestinationAnswer& answer);
  // The selected row's planet (its index) and its orders; none without a selection.
  std::optional<std::pair<std::size_t, std::vector<std::string>>> SelectedOrders() const;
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
  ShipsEditor* ships_ = nullptr;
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
