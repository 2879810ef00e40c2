// Not a check: with TOVRASK_PLANNER_SCREENSHOTS=<folder> (under Xvfb) it saves
// pictures of the growth chart with a preview, of the comparison view and of
// the goal seek dialog, for the docs, in the language of the locale.
#include <QTableView>
#include <QTranslator>

#include "planner_fixture.h"
#include "ui/compare_window.h"
#include "ui/goal_seek_dialog.h"
#include "ui/growth_chart_window.h"
#include "ui/translations.h"

namespace tovrask::testing {
namespace {

TEST_F(WindowPlannerTest, ScreenshotsOfTheChartAndTheComparison) {
  const QString folder = qEnvironmentVariable("TOVRASK_PLANNER_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "set TOVRASK_PLANNER_SCREENSHOTS to a folder";
  const std::vector<QTranslator*> translators = InstallTranslations();
  Form().show();
  Form().resize(1000, 820);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  SetField("Edit2", "game1");
  SetField("EditNameP", "Alpha");
  SetField("EditRes", "1000");
  Find<QCheckBox>("CheckBox1")->setChecked(true);
  Find<QCheckBox>("CheckBox2")->setChecked(true);
  const char* const pops[] = {"1000", "600", "300", "150"};
  for (int variant = 1; variant <= 4; ++variant) {
    Find<SpinEdit>("SEVar")->setValue(variant);
    SetField("EditPop", pops[variant - 1]);
    SetField("EditIND", variant == 4 ? "0" : "500");
    Calculate();
  }
  Choose("actionGrowthChart");
  GrowthChartWindow* chart = Tools().Chart();
  ASSERT_NE(chart, nullptr);
  chart->resize(900, 560);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  SetField("EditIND", "800");  // a what-if: more industry from the start
  QTest::qWait(200);
  chart->HoverTurn(20);
  QTest::qWait(100);
  ASSERT_TRUE(chart->grab().save(folder + "/chart.png"));

  Choose("actionCompareVariants");
  CompareWindow* compare = Tools().Compare();
  ASSERT_NE(compare, nullptr);
  compare->WaitUntilFilled();
  compare->resize(1000, 640);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(compare));
  compare->Table()->selectRow(0);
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
  goalSeek->FindOrder();
  goalSeek->WaitForAnswer();
  QTest::qWait(100);
  ASSERT_TRUE(goalSeek->grab().save(folder + "/goal_seek.png"));
  for (QTranslator* translator : translators) delete translator;  // also uninstalls it
}

}  // namespace
}  // namespace tovrask::testing
