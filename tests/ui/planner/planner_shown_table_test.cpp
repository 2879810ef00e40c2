// A table the window shows without having calculated it in this session: at
// start, after a load and after a double click in the comparison. The window
// runs its inputs in memory; when they print the table shown it stands as
// after a Calculate, else it says that the table does not match and offers the
// inputs' run as a preview. Over real variant folders that the window's own
// auto-save and closing wrote (and one edited by hand).
#include <QApplication>
#include <QClipboard>
#include <QLegendMarker>
#include <QMimeData>
#include <QTableView>

#include "engine/export.h"
#include "engine/trajectory.h"
#include "storage/ini.h"
#include "storage/textfile.h"
#include "storage/variant_files.h"
#include "storage/variant_folders.h"
#include "tests/ui/planner/planner_fixture.h"
#include "ui/planner/compare_window.h"
#include "ui/planner/growth_chart_window.h"

namespace tovrask::testing {
namespace {

enum class Way { AtStart, ByLoad, ByDoubleClick };

const char* const kFaultyOrder = "ON x COL = 5";

class ShownTableTest : public WindowPlannerTest, public ::testing::WithParamInterface<Way> {
 protected:
  QString Var1() const { return programDir + "!EmptyGame/None/Var1/"; }
  GrowthChartWindow& Chart() { return *Tools().Chart(); }
  void OpenChart() {  // docked in the main window, shown as the player sees it
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    if (!Tools().Chart() || !Chart().isVisible()) Choose("actionGrowthChart");
    ASSERT_NE(Tools().Chart(), nullptr);
    ASSERT_TRUE(Chart().isVisible());
  }
  QByteArray CopiedCsv() {
    QApplication::clipboard()->clear();
    Choose("actionCopyTable");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data ? data->data("text/csv") : QByteArray();
  }
  QByteArray Var1Files() const {
    return ReadBytes(Var1() + "Tovrask.ini") + ReadBytes(Var1() + "COL_CAP.txt") +
           ReadBytes(Var1() + "Result.txt");
  }

  // Var1 of a planet fully built in turn 11, calculated with auto-save on.
  // Then an order that is not one is added, and with `edited` Pop becomes 500,
  // and the window closes: the closing keeps these inputs in the program
  // folder, beside the table they were not calculated from; Var1 gets the
  // order (its table is still the inputs' run) but never the edit, so with
  // `edited` it gets the program folder's inputs by hand, as an older
  // version's closing or a text editor left them.
  void CalculateVar1ThenClose(bool edited) {
    WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
    GrowingPlanet();
    Calculate();
    calculatedSummary = Notes().SummaryText();
    calculatedCsv = CopiedCsv();
    Form().Fields().List(Memo::Schedule).Append(kFaultyOrder);
    if (edited) SetField(Field::Pop, "500");
    ASSERT_TRUE(Form().close());
    form.reset();
    if (edited) {
      IniWriteStr((Var1() + "Tovrask.ini").toStdString(), "CONST", "POP", "500");
      WriteBytes(Var1() + "COL_CAP.txt", ReadBytes(programDir + "COL_CAP.txt"));
    }
    ASSERT_EQ(LoadHeldVariant(Var1().toStdString()).variant.schedule.back(), kFaultyOrder);
  }

  // The table of Var1 shown the given way. Before a load the window calculates
  // another variant (Var3, stopped by the turn limit) with its chart open.
  void ShowVar1(Way way) {
    CreateForm();
    if (way == Way::AtStart) return;
    SetField(Field::Pop, "0");
    WidgetOf<SpinEdit>(Field::Variant)->setValue(3);
    Calculate();
    ASSERT_EQ(StatusText(Part::StopReason), "OutOfRange. Turns>300");
    OpenChart();
    if (way == Way::ByLoad) {
      nextFolder = Var1();
      Choose("actionLoadVariant");
    } else {
      DoubleClickInComparison(Var1());
    }
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_EQ(TextOf(Field::Variant), "1");
  }

  // The run of the window's inputs as the core makes it.
  Trajectory InputsRun() {
    return RunTrajectory(PlanInputOf(Form().Fields().Gather(),
                                     Form().Session().Context().maxSizePlanet,
                                     Form().Session().Env().decimalSeparator));
  }

  QString calculatedSummary;
  QByteArray calculatedCsv;
};

TEST_P(ShownTableTest, ATablePrintedByTheInputsStandsAsAfterACalculate) {
  CalculateVar1ThenClose(false);
  const Lines savedTable = ReadTextFile((Var1() + "Result.txt").toStdString());
  const QByteArray var1Files = Var1Files();
  ShowVar1(GetParam());
  EXPECT_EQ(StatusText(Part::StopReason), "The End.  CAP=POP");
  EXPECT_EQ(Notes().SummaryText(), calculatedSummary);
  EXPECT_TRUE(Notes().FreshnessText().isEmpty());
  EXPECT_TRUE(Entry("actionExportCsv")->isEnabled());
  EXPECT_TRUE(Entry("actionCopyTable")->isEnabled());
  EXPECT_EQ(CopiedCsv(), calculatedCsv);
  OpenChart();
  QCoreApplication::processEvents();
  EXPECT_EQ(Chart().windowTitle(), QString::fromUtf8("Growth chart — EmptyGame, 0 None, Var1"));
  QLineSeries* pop = Chart().RunSeries(Quantity::Pop);
  EXPECT_TRUE(pop->isVisible());
  ASSERT_EQ(pop->count(), 12);
  EXPECT_EQ(pop->at(0), QPointF(0, 1000));
  EXPECT_TRUE(Chart().FullBuildMarker()->isVisible());
  EXPECT_TRUE(Chart().Chart()->legend()->markers(pop).value(0)->isVisible());
  EXPECT_FALSE(Chart().PreviewSeries(Quantity::Pop)->isVisible());
  // Shown, not calculated: the table, the unmarked order and the folder stay.
  EXPECT_EQ(MemoLinesOf(Memo::Table), savedTable);
  EXPECT_EQ(MemoLinesOf(Memo::Schedule).back(), kFaultyOrder);
  EXPECT_EQ(Var1Files(), var1Files);

  SetField(Field::Pop, "900");  // an edit after it, as after a Calculate
  EXPECT_EQ(Notes().FreshnessText(), "The table no longer matches the inputs (F9 calculates)");
}

TEST_P(ShownTableTest, ATableTheInputsDoNotPrintIsNamedAndTheirRunIsThePreview) {
  CalculateVar1ThenClose(true);
  const Lines savedTable = ReadTextFile((Var1() + "Result.txt").toStdString());
  const QByteArray var1Files = Var1Files();
  ShowVar1(GetParam());
  EXPECT_EQ(TextOf(Field::Pop), "500");
  EXPECT_TRUE(StatusText(Part::StopReason).isEmpty());
  EXPECT_EQ(Notes().FreshnessText(), "The table no longer matches the inputs (F9 calculates)");
  // The export takes the inputs' run, which the status bar names a preview.
  const Trajectory inputs = InputsRun();
  ASSERT_TRUE(inputs.fullBuildTurn.has_value());
  EXPECT_TRUE(Notes().SummaryText().startsWith(
      QString("Preview: Fully built at turn %1 · production ").arg(*inputs.fullBuildTurn)))
      << Notes().SummaryText().toStdString();
  EXPECT_TRUE(Entry("actionExportCsv")->isEnabled());
  EXPECT_EQ(CopiedCsv(), QByteArray::fromStdString(TrajectoryCsv(inputs)));
  OpenChart();
  QCoreApplication::processEvents();
  EXPECT_EQ(Chart().windowTitle(), QString::fromUtf8("Growth chart — EmptyGame, 0 None, Var1"));
  EXPECT_FALSE(Chart().RunSeries(Quantity::Pop)->isVisible());
  EXPECT_FALSE(Chart().FullBuildMarker()->isVisible());
  const QLineSeries* preview = Chart().PreviewSeries(Quantity::Pop);
  EXPECT_TRUE(preview->isVisible());
  ASSERT_GT(preview->count(), 0);
  EXPECT_EQ(preview->at(0), QPointF(0, 500));
  EXPECT_TRUE(Chart().PreviewLabelText().startsWith("preview"));
  EXPECT_EQ(MemoLinesOf(Memo::Table), savedTable);
  EXPECT_EQ(MemoLinesOf(Memo::Schedule).back(), kFaultyOrder);
  EXPECT_EQ(Var1Files(), var1Files);

  Calculate();  // the table now is the inputs'
  EXPECT_TRUE(Notes().FreshnessText().isEmpty());
  EXPECT_FALSE(Notes().SummaryText().startsWith("Preview"));
  EXPECT_TRUE(Chart().RunSeries(Quantity::Pop)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, ShownTableTest,
                         ::testing::Values(Way::AtStart, Way::ByLoad, Way::ByDoubleClick),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           switch (info.param) {
                             case Way::AtStart:
                               return "AtStart";
                             case Way::ByLoad:
                               return "ByLoad";
                             case Way::ByDoubleClick:
                               return "ByDoubleClick";
                           }
                           return "";
                         });

}  // namespace
}  // namespace tovrask::testing
