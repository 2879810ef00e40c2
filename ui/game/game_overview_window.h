// The game's overview (View → Game overview…): the game in the Game field,
// read from its folder "<program>/!<game>/", in four tabs: the planets with
// their chosen variants, production and errors and the game's total; the
// game's chart; the shipping list grouped by turn; and where to send a cargo.
//
// Data flow: Open reads the game folder on a worker (ReadGameShown, which
// runs the core's ReadGame on several threads, through BackgroundWork) while a
// progress bar counts the planets, once a frame at most; the GameShown it
// gathers reaches the tabs on the window's thread in one piece, shared by the
// tabs; the chart is drawn a few layers per turn of the event loop, and only
// while its tab is shown. The common turn N, above the tabs, is the one N of
// every tab, "where to send" among them: a new N asks the core again on a
// worker (Resummarized) from the runs read. A read that fails says why in the
// status line, and the window then shows no game and no N of the game before.
// Choosing a variant in the planets' table
// saves the choice in "Game.ini" through the core (SaveChoice) and reads the
// game again; a double click loads the planet's chosen variant folder through
// the session, as the load-variant command does. The only file
// this window writes is "Game.ini", and "Save image…"'s picture.
#pragma once

#include <QChartView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/common/background_work.h"
#include "ui/game/cargo_destination_panel.h"
#include "ui/game/game_chart.h"
#include "ui/game/game_overview_data.h"
#include "ui/game/game_planets_model.h"
#include "ui/game/shipping_list_model.h"
#include "ui/planner/chart_windows.h"

namespace tovrask {

class GameOverviewWindow : public GameWindow {
  Q_OBJECT
 public:
  GameOverviewWindow(QWidget* parent, VariantSession& session);
  ~GameOverviewWindow() override;

  void Open(const std::string& gameDir, const CompareOptions& options) override;
  std::string GameDir() const override { return gameDir_; }

  bool Reading() const { return reading_; }
  void WaitUntilRead();  // tests and benchmarks
  const GameShown& Shown() const { return *shown_; }

  void SaveImage();
  void CopyShippingList();

  QTabWidget* Tabs() const { return tabs_; }
  GamePlanetsModel* Model() const { return model_; }
  QSortFilterProxyModel* SortedModel() const { return sorted_; }
  QTableView* Table() const { return table_; }
  QSpinBox* CommonTurnBox() const { return commonTurn_; }
  QProgressBar* Progress() const { return progress_; }
  QString StatusText() const { return status_->text(); }
  QChart* Chart() const { return chartView_->chart(); }
  QChartView* ChartView() const { return chartView_; }
  QTableView* ShippingView() const { return shippingView_; }
  ShippingListModel* ShippingModel() const { return shipping_; }
  GameChartDrawing* ChartDrawing() const { return chartDrawing_; }
  CargoDestinationPanel* Destinations() const { return destinations_; }

  // Asks for the image file, offering `suggested`; a test replaces it.
  std::function<std::optional<QString>(const QString& suggested)> askImageFile;
  // Called on the worker before it reads (tests hold it there).
  std::function<void()> readStarting;

 private:
  QWidget* BuildPlanetsTab();
  QWidget* BuildChartTab();
  QWidget* BuildShippingTab();
  QLayout* BuildCommonTurn();
  // Reads the game folder again (full) or only summarizes the runs read up to N.
  void Read(bool full);
  // What a worker gathered, or why it failed; a newer wish is worked out first.
  void TakeShown(std::shared_ptr<const GameShown> shown, const QString& failure = {});
  void ShowCommonTurn();
  void DrawChartWhenShown();
  void ShowStatus();
  void OnCommonTurnEdited(int value);
  void OnVariantChosen(const std::string& planet, const std::string& variant);
  void OnRowActivated(const QModelIndex& index);
  void FitColumns();

  VariantSession& session_;
  std::string gameDir_;
  CompareOptions options_;
  std::optional<std::int32_t> chosenUntil_;  // the player's N; none: the largest last turn
  std::shared_ptr<const GameShown> shown_ = std::make_shared<const GameShown>();
  QString failure_;           // why the last work failed; empty when it did not
  bool chartStale_ = false;   // the chart does not show shown_ yet
  bool reading_ = false;      // a worker is at work, its result not yet shown
  bool pending_ = false;      // another read or summary is wanted once the worker is done
  bool pendingFull_ = false;  // and it is a read of the folder
  bool settingTurn_ = false;

  QTabWidget* tabs_ = nullptr;
  GamePlanetsModel* model_ = nullptr;
  GamePlanetsSorter* sorted_ = nullptr;
  QTableView* table_ = nullptr;
  QSpinBox* commonTurn_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QChartView* chartView_ = nullptr;
  GameChartDrawing* chartDrawing_ = nullptr;
  QTableView* shippingView_ = nullptr;
  ShippingListModel* shipping_ = nullptr;
  CargoDestinationPanel* destinations_ = nullptr;
  BackgroundWork* work_ = nullptr;
};

}  // namespace tovrask
