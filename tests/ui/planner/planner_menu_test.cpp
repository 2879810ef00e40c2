// The menu bar, the shortcut hints, the status bar's summary and freshness
// note, and the export of the last calculation to a file and the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QToolButton>
#include <QToolTip>
#include <set>

#include "tests/ui/planner/planner_fixture.h"
#include "text/textutil.h"
#include "ui/planner/compare_window.h"
#include "ui/planner/goal_seek_dialog.h"
#include "ui/planner/growth_chart_window.h"

namespace tovrask::testing {
namespace {

TEST_F(WindowPlannerTest, TheMenuBarHoldsEveryCommandWithItsShortcutOnce) {
  struct Item {
    const char* menu;
    const char* entry;
    const char* text;
    const char* keys;
  };
  const Item items[] = {
      {"MenuFile", "actionLoadVariant", "Load variant…", "Ctrl+O"},
      {"MenuFile", "actionImportPlanets", "Import planets…", "Ctrl+I"},
      {"MenuFile", "actionSaveAs", "Save As…", "Ctrl+S"},
      {"MenuFile", "actionExportCsv", "Export CSV…", ""},
      {"MenuFile", "actionQuit", "Quit", "Ctrl+Q"},
      {"MenuEdit", "actionUndoLoad", "Undo load", "Ctrl+Alt+Z"},
      {"MenuEdit", "actionRedoLoad", "Redo load", "Ctrl+Alt+Shift+Z"},
      {"MenuEdit", "actionCopyTable", "Copy table", "Ctrl+Shift+C"},
      {"MenuCalculate", "actionCalculate", "Calculate", "F9"},
      {"MenuCalculate", "actionGoalSeek", "Goal seek…", "Ctrl+G"},
      {"MenuView", "actionGrowthChart", "Growth chart", "F7"},
      {"MenuView", "actionCompareVariants", "Compare variants…", "Ctrl+Shift+V"},
      {"MenuHelp", "actionAbout", "About", "F1"},
  };
  QStringList titles;
  for (QAction* action : Find<QMenuBar>("MainMenu")->actions())
    titles << action->text().remove('&');
  EXPECT_EQ(titles, (QStringList{"File", "Edit", "Calculate", "View", "Help"}));
  for (const Item& item : items) {
    QAction* action = Entry(item.entry);
    EXPECT_EQ(action->parent(), Find<QMenu>(item.menu)) << item.entry;
    EXPECT_EQ(action->text().remove('&'), QString::fromUtf8(item.text)) << item.entry;
    EXPECT_EQ(action->shortcut(), QKeySequence(item.keys)) << item.entry;
  }
  // Each key is bound once, on its entry: the window keeps no shortcut of its own.
  for (QShortcut* shortcut : Form().findChildren<QShortcut*>())
    EXPECT_NE(shortcut->parent(), &Form()) << shortcut->key().toString().toStdString();
  std::multiset<QString> keys;
  for (QAction* action : Form().findChildren<QAction*>())
    if (!action->shortcut().isEmpty()) keys.insert(action->shortcut().toString());
  for (const QString& key : keys) EXPECT_EQ(keys.count(key), 1u) << key.toStdString();
}

// A speed button is its entry's action: the same handler, enabled state,
// picture and hint, with the entry's shortcut after the hint.
TEST_F(WindowPlannerTest, SpeedButtonsTakeTheirEntrysActionAndShowItsShortcutAfterTheHint) {
  const struct {
    const char* button;
    const char* entry;
    const char* shown;
  } buttons[] = {
      {WidgetName(Part::CalculateButton), "actionCalculate", "Calculate (F9)"},
      {WidgetName(Part::LoadButton), "actionLoadVariant",
       "Load a saved calculation variant from disk (Ctrl+O)"},
      {WidgetName(Part::SaveAsButton), "actionSaveAs",
       "Save the calculation results to a text file (Ctrl+S)"},
      {WidgetName(Part::AboutButton), "actionAbout", "About (F1)"},
  };
  for (const auto& [name, entry, shown] : buttons) {
    SCOPED_TRACE(name);
    auto* button = Find<QToolButton>(name);
    EXPECT_EQ(button->defaultAction(), Entry(entry));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(shown));
    EXPECT_TRUE(Entry(entry)->icon().isNull()) << "the menu makes no room for a picture";
    Entry(entry)->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    Entry(entry)->setEnabled(true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->icon().isNull()) << "the button keeps its picture";
  }

  // What the player sees when the mouse rests on the button.
  Form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  auto* button = WidgetOf<QToolButton>(Part::CalculateButton);
  QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(button, &rest);
  EXPECT_EQ(QToolTip::text(), "Calculate (F9)");
  QToolTip::hideText();

  // A click runs the command once, through its action.
  QSignalSpy triggered(Entry("actionCalculate"), &QAction::triggered);
  GrowingPlanet();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(triggered.count(), 1);
  EXPECT_EQ(TableRows().size(), 12u);
}

TEST_F(WindowPlannerTest, ThePlannersKeysReachTheirCommandsInTheShownWindow) {
  Form().show();
  QApplication::setActiveWindow(&Form());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  GrowingPlanet();
  QTest::keyClick(&Form(), Qt::Key_F9);
  EXPECT_EQ(TableRows().size(), 12u);
  QApplication::clipboard()->clear();
  QTest::keyClick(&Form(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("turn\tsize"));
  QTest::keyClick(&Form(), Qt::Key_F7);
  ASSERT_NE(Tools().Chart(), nullptr);
  EXPECT_TRUE(Tools().Chart()->isVisible());
  QApplication::setActiveWindow(&Form());
  QTest::keyClick(&Form(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_NE(Tools().GoalSeekWindow(), nullptr);
  EXPECT_TRUE(Tools().GoalSeekWindow()->isVisible());
  QApplication::setActiveWindow(&Form());
  QTest::keyClick(&Form(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(Tools().Compare(), nullptr);
  EXPECT_TRUE(Tools().Compare()->isVisible());
  Tools().Compare()->WaitUntilFilled();
}

// The chart and the comparison carry the menu's actions: the keys reach their
// commands from inside either window while it is the active one.
TEST_F(WindowPlannerTest, ThePlannersKeysWorkInTheChartAndTheComparisonToo) {
  const auto activate = [](QWidget* window) {
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
  };
  Form().show();
  GrowingPlanet();
  Choose("actionGrowthChart");
  GrowthChartWindow* chart = Tools().Chart();
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(activate(chart));
  QTest::keyClick(chart->View(), Qt::Key_F9);
  EXPECT_EQ(TableRows().size(), 12u);
  QTest::keyClick(chart->View(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  CompareWindow* compare = Tools().Compare();
  ASSERT_NE(compare, nullptr);
  EXPECT_TRUE(compare->isVisible());
  compare->WaitUntilFilled();
  ASSERT_TRUE(activate(compare));
  QTest::keyClick(compare->Table(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_NE(Tools().GoalSeekWindow(), nullptr);
  EXPECT_TRUE(Tools().GoalSeekWindow()->isVisible());
  ASSERT_TRUE(activate(compare));
  QTest::keyClick(compare->Table(), Qt::Key_F7);
  EXPECT_FALSE(chart->isVisible());
  EXPECT_FALSE(Entry("actionGrowthChart")->isChecked());
}

TEST_F(WindowPlannerTest, EntriesRunTheButtonsHandlersThroughTheirGuard) {
  GrowingPlanet();
  Calculate();
  const Lines table = MemoLinesOf(Memo::Table);
  EXPECT_EQ(TableRows().size(), 12u);
  // Save As through its entry: the same report the button writes.
  nextSaveFile = dir_.path() + "/report.txt";
  Choose("actionSaveAs");
  EXPECT_EQ(saveAsks, 1);
  EXPECT_TRUE(ReadBytes(*nextSaveFile).startsWith(CrLfText({table[0]})));
  // Load variant through its entry: the dialog's folder, loaded as the button does.
  const QString variant = programDir + "!EmptyGame/None/Var1/";
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  Calculate();
  SetField(Field::Pop, "5");
  nextFolder = variant;
  Choose("actionLoadVariant");
  EXPECT_EQ(TextOf(Field::Pop), "1000");
  EXPECT_EQ(Form().Session().Context().variantDir, variant.toStdString());
  // A failing command shows its error box, as its button does.
  nextSaveFile = dir_.path() + "/missing/report.txt";
  Choose("actionSaveAs");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith("Cannot create file ")) << errors[0].toStdString();
}

TEST_F(WindowPlannerTest, TheStatusBarSummarizesTheRunAfterTheStopReason) {
  // Fully built from the start: one computed turn yields L = 1000 * 0.25 + 1000 * 0.75.
  SetField(Field::Pop, "1000");
  SetField(Field::Ind, "1000");
  Calculate();
  EXPECT_EQ(StatusText(Part::StopReason), "The End.  CAP=POP");
  EXPECT_EQ(Notes().SummaryText(), QString::fromUtf8("Fully built at turn 1 · production 1000.00"));

  // With terraforming: the end of terraforming is named too, at the turn whose
  // row shows the size held at the limit.
  TerraformingPlanet();
  Calculate();
  const QString summary = Notes().SummaryText();
  const Lines rows = TableRows();
  int firstAbove = -1;
  for (const std::string& row : rows) {
    const auto columns = Columns(row);  // turn, Size, Res, Pop, Col, L, IND, CAP
    if (std::stod(columns[1]) >= 2500 && firstAbove < 0) firstAbove = std::stoi(columns[0]);
  }
  ASSERT_GT(firstAbove, 0);
  EXPECT_TRUE(
      summary.contains(QString("terraforming ended at turn %1 (Size>2500.00)").arg(firstAbove)))
      << summary.toStdString();
  const int lastTurn = std::stoi(Columns(rows.back())[0]);
  EXPECT_TRUE(summary.startsWith(QString("Fully built at turn %1 · production ").arg(lastTurn)))
      << summary.toStdString();
  // The production is the sum of L over the computed turns: the table's
  // rounded L column agrees within half a hundredth per row.
  double sum = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) sum += std::stod(Columns(rows[i])[5]);
  const QString production = summary.section(QString::fromUtf8(" · "), 1, 1).mid(11);
  EXPECT_NEAR(production.toDouble(), sum, 0.005 * rows.size()) << summary.toStdString();
}

TEST_F(WindowPlannerTest, AChangedInputSaysTheTableIsStaleUntilTheNextCalculate) {
  SetField(Field::PlanetName, "  Alpha  ");  // the run tidies it: that is no new input
  GrowingPlanet();
  Calculate();
  EXPECT_TRUE(Notes().FreshnessText().isEmpty());
  Lines table = MemoLinesOf(Memo::Table);
  const std::function<void()> changes[] = {
      [&] { SetField(Field::Res, "12"); },
      [&] { WidgetOf<QCheckBox>(Option::Terraforming)->setChecked(true); },
      [&] { Form().Fields().List(Memo::Schedule).Append("ON 3 COL = 5"); },
      [&] { WidgetOf<SpinEdit>(Field::Turn)->setValue(4); },
  };
  for (const auto& change : changes) {
    change();
    EXPECT_EQ(Notes().FreshnessText(), "The table no longer matches the inputs (F9 calculates)");
    EXPECT_EQ(MemoLinesOf(Memo::Table), table);
    Calculate();
    EXPECT_TRUE(Notes().FreshnessText().isEmpty());
    EXPECT_FALSE(Notes().SummaryText().isEmpty());
    table = MemoLinesOf(Memo::Table);
  }
}

TEST_F(WindowPlannerTest, ExportCsvWritesTheLastRunAtomicallyUnderTheReportName) {
  EXPECT_FALSE(Entry("actionExportCsv")->isEnabled());  // nothing calculated yet
  GrowingPlanet();
  Calculate();
  QString suggested;
  const QString file = dir_.path() + "/run.csv";
  Tools().askExportFile = [&](const QString& name) {
    suggested = name;
    return std::optional<QString>(file);
  };
  Choose("actionExportCsv");
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(suggested, programDir + "None(EmptyGame).csv");
  const QList<QByteArray> lines = ReadBytes(file).split('\n');
  ASSERT_EQ(lines.size(), 12 + 2);  // header, 12 rows, nothing after the last CR LF
  EXPECT_EQ(lines[0], "turn,size,res,pop,col,l,ind,cap,terraforming\r");
  // Each row holds the table's numbers exactly: turn 1 as the table shows it.
  const QList<QByteArray> turn1 = lines[2].trimmed().split(',');
  const auto row1 = Columns(TableRows()[1]);  // turn, Pop, Col, L, IND, CAP
  ASSERT_EQ(turn1.size(), 9);
  EXPECT_EQ(turn1[0], "1");
  EXPECT_EQ(FixedText(turn1[3].toDouble(), 2), row1[1]);  // Pop
  EXPECT_EQ(FixedText(turn1[6].toDouble(), 2), row1[4]);  // IND
  EXPECT_EQ(turn1[8], "0");
  QDir folder(dir_.path());
  EXPECT_TRUE(folder.entryList({".*.tmp"}, QDir::Hidden | QDir::Files).isEmpty());

  Tools().askExportFile = [&](const QString&) {
    return std::optional<QString>(dir_.path() + "/missing/run.csv");
  };
  Choose("actionExportCsv");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0], "Cannot create file " + dir_.path() + "/missing/run.csv.");
}

TEST_F(WindowPlannerTest, CopyTablePutsTabSeparatedRowsAndTheCsvOnTheClipboard) {
  GrowingPlanet();
  Calculate();
  const QString file = dir_.path() + "/run.csv";
  Tools().askExportFile = [&](const QString&) { return std::optional<QString>(file); };
  Choose("actionExportCsv");
  QApplication::clipboard()->clear();
  Choose("actionCopyTable");
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QByteArray csv = ReadBytes(file);
  EXPECT_EQ(data->data("text/csv"), csv);  // the exact numbers
  // The text a spreadsheet pastes: the table's numbers, as the table shows them.
  const QStringList lines = data->text().split("\r\n");
  const Lines rows = TableRows();
  ASSERT_EQ(lines.size(), static_cast<qsizetype>(rows.size()) + 2);  // header, rows, ""
  EXPECT_EQ(lines[0], "turn\tsize\tres\tpop\tcol\tl\tind\tcap\tterraforming");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto table = Columns(rows[i]);  // turn, Pop, Col, L, IND, CAP
    const QStringList copied = lines[static_cast<qsizetype>(i) + 1].split('\t');
    ASSERT_EQ(copied.size(), 9);
    EXPECT_EQ(copied[0].toStdString(), table[0]);
    for (int column = 0; column < 5; ++column)
      EXPECT_EQ(copied[3 + column].toStdString(), table[1 + column]) << i << " " << column;
    EXPECT_EQ(copied[1], "1000.00");  // Size
  }
  EXPECT_TRUE(lines.last().isEmpty());
}

}  // namespace
}  // namespace tovrask::testing
