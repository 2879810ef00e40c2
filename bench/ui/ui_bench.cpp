// The window's planner against its baselines, each pair run side by side:
// - drawing the growth chart for a 302-row run, against painting the same
//   chart without data;
// - a keystroke in a number field to the redrawn preview for a worst-case
//   planet (302 rows, a 100-line schedule), against the same keystroke with
//   the chart closed;
// - filling the comparison view from 1,000 variant folders, against the
//   core's listing of the same folders on one thread;
// - opening the game's overview on a game of 200 planets with 5 variants
//   each (302-row runs under 100-line schedules), on its planets' tab and on
//   its chart's tab, against the core reading, choosing, running and summing
//   the same game, and against one repaint of each tab (the chart's also with
//   its 200 layers drawn as line series at every paint); the counter
//   longest_stall_ms is the longest the window's thread kept an event waiting
//   meanwhile (one frame is 16.7 ms);
// - "Work out" of "where to send" on 50 of those planets, a value of 10,000 in
//   steps of 1, against the core's ranking and split of the same game on as
//   many workers, with the longest stall of the window's thread;
// - the same "Work out" with a table of two ships of 20 steps each that reach
//   the 50 planets at turns of their own (441 vectors of amounts a planet),
//   against the core's ranking and joint split of the same ships;
// - the import's dialog previewing a table of that game's 200 planets, with
//   its longest_stall_ms, against the core's plan of the same import.
// Run under the offscreen platform: `make bench-ui`.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "bench/worst_case.h"
#include "engine/game.h"
#include "engine/game_tables.h"
#include "engine/summary.h"
#include "engine/trajectory.h"
#include "storage/game_folder.h"
#include "storage/game_ships.h"
#include "storage/variant_folders.h"
#include "ui/game/game_chart.h"
#include "ui/game/game_overview_window.h"
#include "ui/planner/compare_window.h"
#include "ui/planner/growth_chart_window.h"
#include "ui/planner/planner_windows.h"
#include "ui/planner/status_notes.h"
#include "ui/window/import_dialog.h"
#include "ui/window/main_window.h"

namespace tovrask {
namespace {

// The benchmarks' worst-case planet: 302 rows under a 100-line schedule.
PlanInput WorstCaseInput() {
  return PlanInput{.request = bench::WorstCaseRequest(), .schedule = bench::WorstCaseSchedule()};
}

void SetWorstCase(MainWindow& form) {
  FormFields& state = form.Fields();
  const PlanInput input = WorstCaseInput();
  state.SetText(Field::Size, input.request.size);
  state.SetText(Field::Res, input.request.res);
  state.SetText(Field::Pop, input.request.pop);
  state.SetText(Field::Ind, input.request.ind);
  state.List(Memo::Schedule).Assign(input.schedule);
}

// The chart laid out and painted whole: the pending layout and update events
// handled, then every item of the view rendered once.
void Paint(GrowthChartWindow& chart) {
  QCoreApplication::processEvents();
  benchmark::DoNotOptimize(chart.View()->viewport()->grab());
}

void BM_DrawChart302Rows(benchmark::State& state) {
  const Trajectory run = RunTrajectory(WorstCaseInput());
  if (run.rows.size() != 302) state.SkipWithError("not a 302-row run");
  const Summary summary = Summarize(run);
  GrowthChartWindow chart(nullptr);
  chart.resize(900, 560);
  chart.show();
  (void)QTest::qWaitForWindowExposed(&chart);
  for (auto _ : state) {
    chart.ShowRun(run, summary, true);
    Paint(chart);
  }
}
BENCHMARK(BM_DrawChart302Rows)->Unit(benchmark::kMillisecond);

void BM_DrawChartWithoutData(benchmark::State& state) {
  GrowthChartWindow chart(nullptr);
  chart.resize(900, 560);
  chart.show();
  (void)QTest::qWaitForWindowExposed(&chart);
  for (auto _ : state) {
    chart.ClearRun();
    Paint(chart);
  }
}
BENCHMARK(BM_DrawChartWithoutData)->Unit(benchmark::kMillisecond);

// One keystroke: a digit typed, or taken back, at the end of the Pop field.
void Keystroke(QLineEdit* field, bool type) {
  QTest::keyClick(field, type ? Qt::Key_5 : Qt::Key_Backspace);
  QCoreApplication::processEvents();  // the preview runs once the edit is handled
}

void KeystrokeBench(benchmark::State& state, bool chartOpen) {
  QTemporaryDir folder;
  MainWindow form(QDir(folder.path()).absolutePath().toStdString() + "/");
  form.resize(1000, 800);
  form.show();
  SetWorstCase(form);
  if (chartOpen) form.Windows().ToggleGrowthChart();
  auto* pop = FindWidget<QLineEdit>(form, Field::Pop);
  pop->setFocus();
  pop->end(false);
  bool type = true;
  for (auto _ : state) {
    Keystroke(pop, type);
    if (chartOpen) Paint(*form.Windows().Chart());
    type = !type;
  }
  if (chartOpen && form.Windows().Chart()->PreviewSeries(Quantity::Pop)->count() != 302)
    state.SkipWithError("the preview is not the 302-row run");
}

void BM_KeystrokeToRedrawnPreview(benchmark::State& state) {
  KeystrokeBench(state, true);
}
BENCHMARK(BM_KeystrokeToRedrawnPreview)->Unit(benchmark::kMillisecond);

void BM_KeystrokeWithoutChart(benchmark::State& state) {
  KeystrokeBench(state, false);
}
BENCHMARK(BM_KeystrokeWithoutChart)->Unit(benchmark::kMillisecond);

// 1,000 variant folders, as auto-save leaves them, below one program folder.
class ThousandVariants {
 public:
  ThousandVariants() {
    programDir_ = QDir(folder_.path()).absolutePath() + "/";
    QByteArray schedule;
    for (const std::string& line : bench::WorstCaseSchedule()) schedule += line + "\r\n";
    for (int i = 0; i < 1000; ++i) {
      const QString dir =
          programDir_ + QString("!Game%1/%2/Var%3/").arg(i % 10).arg(i / 10 % 10).arg(i / 100);
      QDir().mkpath(dir);
      Write(dir + "Tovrask.ini", "[CONST]\r\nGAME=Game\r\nPLANET=1\r\nPLANET_NAME=P\r\nVARIANT=" +
                                     QByteArray::number(i) + "\r\nSIZE=2500\r\nRES=0.001\r\nPOP=" +
                                     QByteArray::number(100 + i) + "\r\nIND=100\r\n");
      Write(dir + "COL_CAP.txt", schedule);
      Write(dir + "Result.txt", "");
    }
  }
  std::string ProgramDir() const { return programDir_.toStdString(); }

 private:
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  QTemporaryDir folder_;
  QString programDir_;
};

// A main window on a program folder of its own: the session that the
// planner's windows take.
class ProgramWindow {
 public:
  ProgramWindow() : form_(QDir(folder_.path()).absolutePath().toStdString() + "/") {}
  VariantSession& Session() { return form_.Session(); }

 private:
  QTemporaryDir folder_;
  MainWindow form_;
};

// A program's game overview, 1100 x 700, shown on one of its tabs.
class ShownOverview {
 public:
  explicit ShownOverview(int tab = 0) : window_(nullptr, program_.Session()) {
    window_.resize(1100, 700);
    window_.Tabs()->setCurrentIndex(tab);
    window_.show();
    (void)QTest::qWaitForWindowExposed(&window_);
  }
  GameOverviewWindow& Window() { return window_; }
  // The game read and shown.
  void Read(const std::string& gameDir) {
    window_.Open(gameDir, {});
    window_.WaitUntilRead();
  }

 private:
  ProgramWindow program_;
  GameOverviewWindow window_;
};

void BM_FillCompare1000Folders(benchmark::State& state) {
  ThousandVariants variants;
  ProgramWindow program;
  CompareWindow window(nullptr, program.Session());
  window.show();
  for (auto _ : state) {
    window.Fill(variants.ProgramDir(), {});
    window.WaitUntilFilled();
  }
  if (window.Model()->rowCount() != 1000) state.SkipWithError("not 1,000 rows");
}
BENCHMARK(BM_FillCompare1000Folders)->Unit(benchmark::kMillisecond);

void BM_CoreListing1000Folders(benchmark::State& state) {
  ThousandVariants variants;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ListVariantSummaries(variants.ProgramDir(), {}));
  }
}
BENCHMARK(BM_CoreListing1000Folders)->Unit(benchmark::kMillisecond);

// "!Morvane/#1/Var1/" .. "#200/Var5/" as auto-save leaves them (or as many
// planets as asked for).
class TwoHundredPlanets {
 public:
  explicit TwoHundredPlanets(int planets = 200) {
    gameDir_ = QDir(folder_.path()).absolutePath() + "/!Morvane/";
    QByteArray schedule;
    for (const std::string& line : bench::WorstCaseSchedule()) schedule += line + "\r\n";
    const QByteArray settings =
        "[CONST]\r\nGAME=Morvane\r\nTURN=0\r\nPLANET=42\r\nPLANET_NAME=Bench\r\n"
        "VARIANT=1\r\nSIZE=2500\r\nRES=0.001\r\nPOP=100\r\nCOL=0\r\nIND=100\r\nCAP=0\r\n";
    for (int planet = 1; planet <= planets; ++planet) {
      for (int variant = 1; variant <= 5; ++variant) {
        const QString dir = gameDir_ + QString("#%1/Var%2/").arg(planet).arg(variant);
        QDir().mkpath(dir);
        Write(dir + "Tovrask.ini", settings);
        Write(dir + "COL_CAP.txt", schedule);
        Write(dir + "Result.txt", "");
      }
    }
  }
  std::string GameDir() const { return gameDir_.toStdString(); }

 private:
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }
  QTemporaryDir folder_;
  QString gameDir_;
};

// How long the window's thread kept the player waiting: another thread posts
// a probe to it every millisecond, as the window system's thread posts input
// events, and the longest a probe waited to be handled is the stall. Between
// probes the window's thread sleeps, as a window's does, and competes for the
// cores with the workers no more than a window does.
class StallWatch {
 public:
  StallWatch() {
    clock_.start();
    poster_ = std::thread([this] {
      while (!stop_.load()) {
        const qint64 posted = clock_.nsecsElapsed();
        QMetaObject::invokeMethod(
            &receiver_,
            [this, posted] { longest_ = std::max(longest_, clock_.nsecsElapsed() - posted); },
            Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~StallWatch() {
    stop_.store(true);
    poster_.join();
  }
  StallWatch(const StallWatch&) = delete;
  StallWatch& operator=(const StallWatch&) = delete;
  // The probes still queued are handled first.
  double LongestMs() {
    QCoreApplication::sendPostedEvents(&receiver_);
    return static_cast<double>(longest_) / 1e6;
  }

 private:
  QObject receiver_;  // on the window's thread
  QElapsedTimer clock_;
  qint64 longest_ = 0;  // on the window's thread only
  std::atomic<bool> stop_{false};
  std::thread poster_;
};

void BM_OpenGameOverview200Planets(benchmark::State& state) {
  TwoHundredPlanets game;
  ShownOverview shown;
  GameOverviewWindow& window = shown.Window();
  double longest = 0;
  for (auto _ : state) {
    StallWatch watch;
    window.Open(game.GameDir(), {});
    window.WaitUntilRead();
    QCoreApplication::processEvents();  // the table laid out and painted
    longest = std::max(longest, watch.LongestMs());
  }
  if (window.Model()->rowCount() != 201) state.SkipWithError("not 200 planets");
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_OpenGameOverview200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window repainted whole once, as after a change of its size.
void BM_RepaintGameOverview200Planets(benchmark::State& state) {
  TwoHundredPlanets game;
  ShownOverview shown;
  GameOverviewWindow& window = shown.Window();
  shown.Read(game.GameDir());
  QCoreApplication::processEvents();
  for (auto _ : state) window.repaint();
}
BENCHMARK(BM_RepaintGameOverview200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chart's tab of 200 layers repainted whole once: the window, then the
// chart's view (which a repaint of the window leaves as it is). Beside it the
// same repaint with the layers drawn as the chart library draws line series,
// line by line at every paint, instead of from the layer lines' picture.
void RepaintGameChart(benchmark::State& state, bool fromPicture) {
  TwoHundredPlanets game;
  ShownOverview shown(1);
  GameOverviewWindow& window = shown.Window();
  shown.Read(game.GameDir());
  while (window.ChartDrawing()->Drawing()) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  GameLayerLines* lines = window.ChartDrawing()->LayerLines();
  if (lines->Layers().size() != 200) state.SkipWithError("not 200 layer lines");
  if (!fromPicture) {
    for (const QPointer<QLineSeries>& layer : lines->Layers()) layer->setVisible(true);
    lines->setVisible(false);
    QCoreApplication::processEvents();
  }
  for (auto _ : state) {
    window.repaint();
    window.ChartView()->viewport()->repaint();
  }
}

void BM_RepaintGameChart200Planets(benchmark::State& state) {
  RepaintGameChart(state, true);
}
BENCHMARK(BM_RepaintGameChart200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RepaintGameChart200LineSeries(benchmark::State& state) {
  RepaintGameChart(state, false);
}
BENCHMARK(BM_RepaintGameChart200LineSeries)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chart's tab shown: the game read, then its 200 layers drawn and painted.
void BM_OpenGameChart200Planets(benchmark::State& state) {
  TwoHundredPlanets game;
  ShownOverview shown(1);
  GameOverviewWindow& window = shown.Window();
  double longest = 0;
  for (auto _ : state) {
    StallWatch watch;
    window.Open(game.GameDir(), {});
    window.WaitUntilRead();
    while (window.ChartDrawing()->Drawing()) QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // the chart laid out and painted
    longest = std::max(longest, watch.LongestMs());
  }
  if (window.Chart()->series().size() != 203) state.SkipWithError("not 200 layers");
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_OpenGameChart200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CoreGame200Planets(benchmark::State& state) {
  TwoHundredPlanets game;
  GameReadOptions options;
  options.workers = static_cast<unsigned>(std::max(1, QThread::idealThreadCount()));
  for (auto _ : state) {
    const GameRead read = ReadGame(game.GameDir(), options);
    const GameOverview overview = GameOverviewOf(read.planets, std::nullopt);
    const std::vector<std::int32_t> at = ChangingTurnsOf(read.planets, *overview.turns);
    for (std::int32_t turn : at) benchmark::DoNotOptimize(TurnSumsAt(read.planets, turn));
    benchmark::DoNotOptimize(StackedL(read.planets, at));
    benchmark::DoNotOptimize(ShippingListOf(read.planets));
  }
}
BENCHMARK(BM_CoreGame200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Work out" of "where to send" for 50 planets, a value of 10,000 in steps of
// 1: the ranking and the best split, each planet run 10,001 times.
constexpr int kWorkOutPlanets = 50;
constexpr const char* kWorkOutValue = "10000";

// Work out in the window again and again, each time until its answer is shown,
// with the longest that an event waited meanwhile.
void WorkOutInWindow(benchmark::State& state, CargoDestinationPanel* panel) {
  double longest = 0;
  for (auto _ : state) {
    StallWatch watch;
    panel->Compute();
    panel->WaitUntilComputed();
    QCoreApplication::processEvents();  // the tables laid out and painted
    longest = std::max(longest, watch.LongestMs());
  }
  if (panel->Split()->rowCount() == 0)
    state.SkipWithError(panel->ResultText().toStdString().c_str());
  state.counters["longest_stall_ms"] = longest;
}

void BM_WorkOut50Planets(benchmark::State& state) {
  TwoHundredPlanets game(kWorkOutPlanets);
  ShownOverview shown(3);
  GameOverviewWindow& window = shown.Window();
  shown.Read(game.GameDir());
  CargoDestinationPanel* panel = window.Destinations();
  panel->ValueEdit()->setText(kWorkOutValue);
  panel->StepEdit()->setText("1");
  WorkOutInWindow(state, panel);
}
BENCHMARK(BM_WorkOut50Planets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The same ranking and split by the core alone, on as many workers.
void BM_CoreWorkOut50Planets(benchmark::State& state) {
  TwoHundredPlanets game(kWorkOutPlanets);
  const GameRead read = ReadGame(game.GameDir(), {});
  const GameTurns turns = *GameTurnsOf(read.planets, std::nullopt);
  const unsigned workers = WorkerThreads();
  const std::int32_t arrival = turns.start + 1;
  const CargoAmount value = *ParseCargoAmount(kWorkOutValue), step = *ParseCargoAmount("1");
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        RankDestinations(read.planets, turns, {CargoKind::COL, kWorkOutValue, arrival}, workers));
    benchmark::DoNotOptimize(
        BestSplit(read.planets, turns, CargoKind::COL, arrival, value, step, workers));
  }
}
BENCHMARK(BM_CoreWorkOut50Planets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// "Work out" with a table of two ships, 20 steps of 1 each, reaching every one
// of the 50 planets at turns of their own: the one cargo's ranking, then the
// joint split, each planet run for each of its 441 vectors of amounts.
constexpr const char* kShipValue = "20";

std::vector<ShipPlan> TwoShipsOver(const std::vector<GamePlanet>& planets, std::int32_t start) {
  std::vector<ShipPlan> ships = {{CargoKind::COL, kShipValue, "1", {}},
                                 {CargoKind::CAP, kShipValue, "1", {}}};
  for (std::size_t k = 0; k < planets.size(); ++k) {
    ships[0].arrivals[planets[k].folder] = std::to_string(start + 1 + static_cast<int>(k % 10));
    ships[1].arrivals[planets[k].folder] = std::to_string(start + 2 + static_cast<int>(k * 3 % 17));
  }
  return ships;
}

void BM_WorkOut50PlanetsTwoShips(benchmark::State& state) {
  TwoHundredPlanets game(kWorkOutPlanets);
  ShownOverview shown(3);
  GameOverviewWindow& window = shown.Window();
  shown.Read(game.GameDir());
  CargoDestinationPanel* panel = window.Destinations();
  panel->ValueEdit()->setText(kShipValue);
  panel->StepEdit()->setText("1");
  panel->SetShips(TwoShipsOver(*window.Shown().planets, window.Shown().overview.turns->start));
  WorkOutInWindow(state, panel);
}
BENCHMARK(BM_WorkOut50PlanetsTwoShips)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The same ranking and joint split by the core alone, on as many workers.
void BM_CoreWorkOut50PlanetsTwoShips(benchmark::State& state) {
  TwoHundredPlanets game(kWorkOutPlanets);
  const GameRead read = ReadGame(game.GameDir(), {});
  const GameTurns turns = *GameTurnsOf(read.planets, std::nullopt);
  const unsigned workers = WorkerThreads();
  const std::vector<Ship> ships =
      ShipsOfPlans(TwoShipsOver(read.planets, turns.start), read.planets);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RankDestinations(
        read.planets, turns, {CargoKind::COL, kShipValue, turns.start + 1}, workers));
    benchmark::DoNotOptimize(BestJointSplit(read.planets, turns, ships, workers));
  }
}
BENCHMARK(BM_CoreWorkOut50PlanetsTwoShips)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// The import's dialog on the same game: the preview of a table of its 200
// planets at turn 0 (each row planned against its chosen variant's 302-row
// run, each new variant calculated), from the table taken to the tables shown;
// beside it the core's plan of the same import on the window's thread.
std::string TableOf200Planets() {
  std::string table = "planet\tsize\tres\tpop\tcol\tind\tcap\tturn\n";
  for (int planet = 1; planet <= 200; ++planet) {
    table += std::to_string(planet) + "\t2500\t0.001\t100\t0\t100\t0\t0\n";
  }
  return table;
}

std::string ProgramDirOf(const std::string& gameDir) {
  return gameDir.substr(0, gameDir.size() - std::string("!Morvane/").size());
}

void BM_ImportPreview200Planets(benchmark::State& state) {
  TwoHundredPlanets game;
  MainWindow form(ProgramDirOf(game.GameDir()));
  form.Fields().SetText(Field::Game, "Morvane");
  ImportDialog dialog(&form, form.Session());
  dialog.show();
  (void)QTest::qWaitForWindowExposed(&dialog);
  const std::string table = TableOf200Planets();
  double longest = 0;
  for (auto _ : state) {
    StallWatch watch;
    dialog.TakeTable(table, "bench");
    dialog.WaitUntilDone();
    QCoreApplication::processEvents();  // the tables laid out and painted
    longest = std::max(longest, watch.LongestMs());
  }
  if (dialog.PlanetsModel()->rowCount() != 200) state.SkipWithError("not 200 planets");
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_ImportPreview200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportPlanCore200Planets(benchmark::State& state) {
  TwoHundredPlanets game;
  MainWindow form(ProgramDirOf(game.GameDir()));
  const std::string table = TableOf200Planets();
  for (auto _ : state) {
    benchmark::DoNotOptimize(form.Session().PlanImport(table, game.GameDir(), std::nullopt));
  }
}
BENCHMARK(BM_ImportPlanCore200Planets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tovrask

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tovrask");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
