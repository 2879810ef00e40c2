// Not a check: with TOVRASK_PLANNER_SCREENSHOTS=<folder> (under Xvfb) it saves
// pictures of the growth chart with a preview, of the main window with the
// chart docked beside the inputs, of the comparison view, of the
// goal seek dialog and of the game's overview (its planets and its chart), for
// the docs, in the language of the locale.
#include <QDockWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTranslator>

#include "tests/ui/planner/planner_fixture.h"
#include "ui/common/translations.h"
#include "ui/game/game_overview_window.h"
#include "ui/planner/compare_window.h"
#include "ui/planner/goal_seek_dialog.h"
#include "ui/planner/growth_chart_window.h"

namespace tovrask::testing {
namespace {

// The steps build on each other in one window: four saved variants feed the chart and the
// comparison, and an edit made for the chart is still in the inputs when goal seek runs.
TEST_F(WindowPlannerTest, ScreenshotsOfTheChartAndTheComparison) {
  const QString folder = qEnvironmentVariable("TOVRASK_PLANNER_SCREENSHOTS");
  // An unset variable and an empty one both read as empty, and the skip returns at once, so an
  // ordinary test run shows no window and writes no picture.
  if (folder.isEmpty()) GTEST_SKIP() << "set TOVRASK_PLANNER_SCREENSHOTS to a folder";
  const std::vector<QTranslator*> translators = InstallTranslations();
  Form().show();
  Form().resize(1000, 820);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  SetField(Field::Game, "game1");
  SetField(Field::PlanetName, "Alpha");
  SetField(Field::Res, "1000");
  WidgetOf<QCheckBox>(Option::Terraforming)->setChecked(true);
  // Set before the loop so that each Calculate also saves its variant to disk, where the
  // comparison finds it.
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  const char* const pops[] = {"1000", "600", "300", "150"};
  // The variant number is changed before the run, so the four results are kept side by side.
  // Variant 4, for example, takes pops[3], "150", and starts with no industry.
  for (int variant = 1; variant <= 4; ++variant) {
    WidgetOf<SpinEdit>(Field::Variant)->setValue(variant);
    SetField(Field::Pop, pops[variant - 1]);
    SetField(Field::Ind, variant == 4 ? "0" : "500");
    Calculate();
  }
  Choose("actionGrowthChart");
  GrowthChartWindow* chart = Tools().Chart();
  ASSERT_NE(chart, nullptr);
  chart->resize(900, 560);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  // No Calculate follows, so the last run (variant 4, industry 0) stays the calculated one and the
  // chart shows 800 as a preview against it.
  SetField(Field::Ind, "800");  // a what-if: more industry from the start
  // The wait runs the event loop, so pending updates and repaints are done before the window is
  // grabbed.
  QTest::qWait(200);
  chart->HoverTurn(20);
  QTest::qWait(100);
  ASSERT_TRUE(chart->grab().save(folder + "/chart.png"));
  Form().resize(1500, 760);
  // The list holds one width per dock: 760 of the window's 1500 pixels, which leaves about half
  // for the inputs.
  Form()
      .findChild<QMainWindow*>("DockHost")
      ->resizeDocks({Tools().ChartDock()}, {760}, Qt::Horizontal);
  QTest::qWait(200);
  ASSERT_TRUE(Form().grab().save(folder + "/chart_docked.png"));

  Choose("actionCompareVariants");
  CompareWindow* compare = Tools().Compare();
  ASSERT_NE(compare, nullptr);
  // The rows must be there before the selection below, since an index into a missing row is
  // invalid and selects nothing.
  compare->WaitUntilFilled();
  compare->resize(1000, 640);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(compare));
  compare->Table()->selectRow(0);
  // Select without Clear adds the fourth row to the first one, so both stay selected.
  compare->Table()->selectionModel()->select(
      compare->Table()->model()->index(3, 0),
      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  compare->Table()->resizeColumnsToContents();
  QTest::qWait(200);
  ASSERT_TRUE(compare->grab().save(folder + "/compare.png"));

  Choose("actionGoalSeek");
  GoalSeekDialog* goalSeek = Tools().GoalSeekWindow();
  ASSERT_NE(goalSeek, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(goalSeek));
  // The question is asked of the main window's present inputs, including the industry of 800 typed
  // for the preview.
  goalSeek->FindOrder();
  goalSeek->WaitForAnswer();
  QTest::qWait(100);
  ASSERT_TRUE(goalSeek->grab().save(folder + "/goal_seek.png"));
  // Translators act on the whole application, and other tests compare English texts, so these must
  // not outlive the test.
  for (QTranslator* translator : translators) delete translator;  // also uninstalls it
}

// Saves six variants of five planets under one game name, then photographs the overview's tabs in
// turn, all from that saved data.
TEST_F(WindowPlannerTest, ScreenshotsOfTheGameOverview) {
  const QString folder = qEnvironmentVariable("TOVRASK_PLANNER_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "set TOVRASK_PLANNER_SCREENSHOTS to a folder";
  const std::vector<QTranslator*> translators = InstallTranslations();
  Form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  SetField(Field::Game, "Vega");
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  // Planet 3 appears twice, differing only in variant and schedule. A schedule holds one order per
  // line.
  const struct {
    int planet;
    int variant;
    const char* name;
    const char* size;
    const char* pop;
    const char* ind;
    const char* schedule;
  } planets[] = {
      {3, 1, "Alpha", "1000", "600", "300", "ON 2 COL = 40\nON 6 CAP = 25"},
      {3, 2, "Alpha", "1000", "600", "300", "ON 2 COL = 80"},
      {7, 1, "Borea", "1800", "400", "150", "ON 3 COL = 40\nON 3 CAP = 60\nON 9 COL = 20"},
      {12, 1, "Cetus", "2500", "250", "100", "ON 4 CAP = 80"},
      {15, 1, "Dione", "1400", "900", "500", ""},
      {21, 1, "Eris", "2200", "150", "400", "ON 5 CAP = 40\nON 8 COL = 40"},
  };
  for (const auto& planet : planets) {
    WidgetOf<SpinEdit>(Field::Planet)->setValue(planet.planet);
    WidgetOf<SpinEdit>(Field::Variant)->setValue(planet.variant);
    SetField(Field::PlanetName, planet.name);
    SetField(Field::Size, planet.size);
    SetField(Field::Pop, planet.pop);
    SetField(Field::Ind, planet.ind);
    // Replaces the whole schedule, so no order carries over from the planet before; the empty text
    // of planet 15 clears the order of planet 12.
    WidgetOf<QPlainTextEdit>(Memo::Schedule)->setPlainText(planet.schedule);
    Calculate();
  }
  Choose("actionGameOverview");
  GameOverviewWindow* game = Tools().Game();
  ASSERT_NE(game, nullptr);
  game->resize(1000, 500);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(game));
  // Reading must finish first, or row 1 might not exist yet to be selected.
  game->WaitUntilRead();
  game->Table()->selectRow(1);
  QTest::qWait(200);
  ASSERT_TRUE(game->grab().save(folder + "/game_overview.png"));
  game->Tabs()->setCurrentIndex(1);
  game->ChartDrawing()->DrawAllNow();
  QTest::qWait(200);
  ASSERT_TRUE(game->grab().save(folder + "/game_chart.png"));
  game->Tabs()->setCurrentIndex(3);
  game->Destinations()->Compute();
  game->Destinations()->WaitUntilComputed();
  QTest::qWait(200);
  ASSERT_TRUE(game->grab().save(folder + "/game_where_to_send.png"));
  // Two ships, each reaching some of the planets in turns of its own.
  CargoDestinationPanel* panel = game->Destinations();
  // The "#" numbers are those of planets saved above, each paired with the ship's turns to it:
  // planet 7 is 3 turns away for the first ship and 4 for the second, and planet 21 is listed for
  // the second only.
  panel->SetShips(
      {{CargoKind::COL, "60", "20", {{"#3", "2"}, {"#7", "3"}, {"#12", "4"}, {"#15", "5"}}},
       {CargoKind::CAP, "40", "20", {{"#7", "4"}, {"#12", "6"}, {"#21", "3"}}}});
  game->resize(1100, 640);
  // The result on display was computed before these ships were set, so it is computed again and
  // awaited before the picture.
  panel->Compute();
  panel->WaitUntilComputed();
  QTest::qWait(200);
  ASSERT_TRUE(game->grab().save(folder + "/game_ships.png"));
  for (QTranslator* translator : translators) delete translator;  // also uninstalls it
}

}  // namespace
}  // namespace tovrask::testing
