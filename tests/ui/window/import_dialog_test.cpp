// File → Import planets… and Edit → Undo load on real folders that the
// window's own auto-save wrote: the dialog's preview, a faulty table shown
// with its line, the import that the game's overview reads at once while the
// main window keeps its inputs; and each kind of load undone and redone, the
// inputs back exactly as they were.
#include "ui/window/import_dialog.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "tests/ui/planner/planner_fixture.h"
#include "ui/common/translations.h"
#include "ui/game/game_overview_window.h"
#include "ui/game/game_planets_model.h"
#include "ui/session/load_history.h"

namespace tovrask::testing {
namespace {

class ImportDialogTest : public WindowPlannerTest {
 protected:
  QString GameDir() const { return programDir + "!Vega/"; }
  void SaveVariant(int planet, int variant, const char* pop, const QStringList& schedule = {}) {
    WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
    SetField(Field::Game, "Vega");
    WidgetOf<SpinEdit>(Field::Planet)->setValue(planet);
    WidgetOf<SpinEdit>(Field::Variant)->setValue(variant);
    SetField(Field::Pop, pop);
    WidgetOf<QPlainTextEdit>(Memo::Schedule)->setPlainText(schedule.join('\n'));
    Calculate();
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  }
  ImportDialog& Dialog() {
    if (!Form().ImportWindow()) Choose("actionImportPlanets");
    EXPECT_NE(Form().ImportWindow(), nullptr);
    return *Form().ImportWindow();
  }
  QString Cell(const QAbstractItemModel* model, int row, int column) {
    return model->index(row, column).data().toString();
  }
};

// #1 from turn 0 with Pop 1000: its plan's turn 2 (COL 25, IND 105.25)
// against a table in which IND fell behind; #4 is new.
constexpr const char* kTable =
    "planet\tsize\tres\tpop\tcol\tind\tcap\tturn\n"
    "1\t1000\t10\t1000\t25\t0\t0\t2\n"
    "4\t800\t2\t50\t0\t10\t0\t2\n";

TEST_F(ImportDialogTest, ThePreviewShowsThePlanetsTheDifferencesAndTheFoldersThenImports) {
  SaveVariant(1, 1, "1000", {"ON 1 COL = 5", "ON 3 CAP = 1"});
  const SavedVariant shown = Form().Fields().Gather();
  ImportDialog& dialog = Dialog();
  EXPECT_EQ(dialog.GameDir(), GameDir().toStdString());
  dialog.TakeTable(kTable, "test");
  dialog.WaitUntilDone();
  ASSERT_FALSE(dialog.ShowsError()) << dialog.StatusText().toStdString();
  const QAbstractItemModel* planets = dialog.PlanetsModel();
  ASSERT_EQ(planets->rowCount(), 2);
  EXPECT_EQ(Cell(planets, 0, 0), "#1");
  EXPECT_EQ(Cell(planets, 0, 9), "Var1");  // the plan
  EXPECT_EQ(Cell(planets, 0, 10), "#1/Var2");
  EXPECT_EQ(Cell(planets, 1, 9), "no plan");
  EXPECT_EQ(Cell(planets, 1, 10), "#4/Var1");
  // IND is 0 in the table, more in the plan: its cell alone is highlighted.
  const ImportPlan& plan = *dialog.Plan();
  ASSERT_EQ(plan.checks[0].differences.size(), 1u);
  EXPECT_EQ(plan.checks[0].differences[0].quantity, 4);
  for (int column = 3; column < 9; ++column) {
    EXPECT_EQ(planets->index(0, column).data(Qt::BackgroundRole).isValid(), column == 7) << column;
  }
  const QAbstractItemModel* differences = dialog.DifferencesModel();
  ASSERT_EQ(differences->rowCount(), 1);
  EXPECT_EQ(Cell(differences, 0, 2), "IND");
  EXPECT_EQ(Cell(differences, 0, 4), "0.00");
  EXPECT_FALSE(QFile::exists(GameDir() + "#1/Var2"));  // a preview writes nothing

  QSignalSpy imported(&Form().Session(), &VariantSession::planetsImported);
  dialog.Import();
  dialog.WaitUntilDone();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(imported.count(), 1);
  EXPECT_EQ(Form().ImportWindow(), nullptr) << "the dialog closes once written";
  EXPECT_TRUE(QFile::exists(GameDir() + "#1/Var2/Tovrask.ini"));
  EXPECT_EQ(ReadBytes(GameDir() + "#1/Var2/COL_CAP.txt"), "ON 3 CAP = 1\r\n");
  EXPECT_TRUE(QFile::exists(GameDir() + "#4/Var1/#4(Vega).txt"));
  EXPECT_EQ(Form().Fields().Gather(), shown) << "the main window keeps its inputs";
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(ImportDialogTest, AFaultyTableIsShownWithItsLineAndImportsNothing) {
  SaveVariant(1, 1, "1000");
  ImportDialog& dialog = Dialog();
  dialog.TakeTable("planet;size;res;pop;col;ind;cap\n1;1;1;1;1;1;1\n2;1;1;1x;1;1;1\n", "test");
  dialog.WaitUntilDone();
  EXPECT_TRUE(dialog.ShowsError());
  EXPECT_EQ(dialog.StatusText(), "line 3, column pop: '1x' is not a number");
  EXPECT_EQ(dialog.PlanetsModel()->rowCount(), 0);
  EXPECT_FALSE(Find<QPushButton>("ImportWrite")->isEnabled());
  dialog.reject();
  EXPECT_FALSE(QFile::exists(GameDir() + "#2"));
}

TEST_F(ImportDialogTest, TheGamesOverviewReadsTheGameAgainAfterAnImport) {
  SaveVariant(1, 1, "1000");
  Choose("actionGameOverview");
  GameOverviewWindow* overview = Tools().Game();
  ASSERT_NE(overview, nullptr);
  overview->WaitUntilRead();
  ASSERT_EQ(overview->Model()->rowCount(), 2);  // #1 and the total
  ImportDialog& dialog = Dialog();
  dialog.TakeTable(kTable, "test");
  dialog.WaitUntilDone();
  dialog.Import();
  dialog.WaitUntilDone();
  overview->WaitUntilRead();
  ASSERT_EQ(overview->Model()->rowCount(), 3);
  EXPECT_EQ(Cell(overview->Model(), 0, GamePlanetsModel::Variant), "Var2");
}

// Every kind of load, one after the other, then back step by step to the
// typed inputs (a table, options and a schedule of their own), and forward again.
TEST_F(ImportDialogTest, EachKindOfLoadIsUndoneAndRedoneExactly) {
  SaveVariant(1, 1, "1000", {"ON 2 COL = 1"});
  SaveVariant(2, 1, "200");
  SaveVariant(3, 1, "300");
  SetField(Field::Pop, "12.5");
  WidgetOf<QPlainTextEdit>(Memo::Schedule)->setPlainText("ON 7 CAP = 3\n; typed");
  WidgetOf<QCheckBox>(Option::Terraforming)->setChecked(true);
  const SavedVariant typed = Form().Fields().Gather();
  const std::string typedFolder = Form().Session().Context().variantDir;
  QAction* undo = Entry("actionUndoLoad");
  EXPECT_FALSE(undo->isEnabled());

  nextFolder = GameDir() + "#1/Var1/";
  Choose("actionLoadVariant");  // Load variant
  const SavedVariant first = Form().Fields().Gather();
  Form().Session().LoadFolder(GameDir() + "#2/Var1/");  // the comparison's double-click
  const SavedVariant second = Form().Fields().Gather();
  Choose("actionGameOverview");
  GameOverviewWindow* overview = Tools().Game();
  ASSERT_NE(overview, nullptr);
  overview->WaitUntilRead();
  overview->show();
  int row3 = 0;
  while (Cell(overview->Model(), row3, GamePlanetsModel::Planet) != "#3") ++row3;
  const QRect cell = overview->Table()->visualRect(overview->SortedModel()->mapFromSource(
      overview->Model()->index(row3, GamePlanetsModel::Name)));
  DoubleClick(overview->Table()->viewport(), cell.center());  // the overview's double-click
  ASSERT_EQ(TextOf(Field::Planet), "3");
  const SavedVariant third = Form().Fields().Gather();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  ASSERT_NE(first, typed);

  EXPECT_TRUE(undo->isEnabled());
  const struct {
    const char* entry;
    const SavedVariant& shown;
    std::string folder;
  } steps[] = {
      {"actionUndoLoad", second, GameDir().toStdString() + "#2/Var1/"},
      {"actionUndoLoad", first, GameDir().toStdString() + "#1/Var1/"},
      {"actionUndoLoad", typed, typedFolder},
      {"actionRedoLoad", first, GameDir().toStdString() + "#1/Var1/"},
      {"actionRedoLoad", second, GameDir().toStdString() + "#2/Var1/"},
      {"actionRedoLoad", third, GameDir().toStdString() + "#3/Var1/"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.entry);
    Choose(step.entry);
    EXPECT_EQ(Form().Fields().Gather(), step.shown);
    EXPECT_EQ(Form().Session().Context().variantDir, step.folder);
    const QString status = WidgetOf<QLabel>(Part::StopReason)->text();
    EXPECT_TRUE(status.startsWith(step.entry == std::string("actionUndoLoad") ? "Load undone"
                                                                              : "Load redone"))
        << status.toStdString();
  }
  EXPECT_FALSE(Entry("actionRedoLoad")->isEnabled());
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Not a check: with TOVRASK_IMPORT_SCREENSHOT=<file.png> (under Xvfb, with
// QT_SCALE_FACTOR=2 for the large scale) it saves a picture of the dialog's
// preview for the docs, in the language of the locale.
TEST_F(ImportDialogTest, ScreenshotOfThePreview) {
  const QString target = qEnvironmentVariable("TOVRASK_IMPORT_SCREENSHOT");
  if (target.isEmpty()) GTEST_SKIP() << "set TOVRASK_IMPORT_SCREENSHOT to a .png file";
  const std::vector<QTranslator*> translators = InstallTranslations();
  SaveVariant(12, 1, "300", {"ON 11 COL = 20", "ON 14 CAP = 50"});
  SaveVariant(7, 1, "500", {"ON 12 COL = 10"});
  SetField(Field::PlanetName, "Cyrus");
  SaveVariant(0, 1, "50", {"ON 13 COL = 5"});
  ImportDialog& dialog = Dialog();
  dialog.TakeTable(
      "planet;name;size;res;pop;col;ind;cap;turn\n"
      "12;Alpha;1000;10;1000;15;30;0;1\n7;Brena;1000;10;500;0;0;0;1\n"
      "0;Cyrus;1000;10;50;0;0;0;1\n21;Dora;600;3;40;5;0;0;1\n",
      "turn1.csv");
  dialog.WaitUntilDone();
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::qWait(200);
  ASSERT_TRUE(dialog.grab().save(target));
  for (QTranslator* translator : translators) delete translator;  // also uninstalls it
}

}  // namespace
}  // namespace tovrask::testing
