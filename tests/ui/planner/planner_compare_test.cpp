// Compare variants through the View menu, over real variant folders that the
// window's own auto-save wrote into a temporary program folder, and two
// folders with real faults.
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTableView>
#include <QTranslator>

#include "tests/ui/planner/planner_fixture.h"
#include "ui/common/translations.h"
#include "ui/planner/compare_window.h"

namespace tovrask::testing {
namespace {

class CompareTest : public WindowPlannerTest {
 protected:
  QString VariantFolder(int variant) const {
    return programDir + QString("!EmptyGame/None/Var%1/").arg(variant);
  }
  // A variant saved by the window itself; returns its production as the
  // status bar summarized it.
  double SaveVariant(int variant, const char* pop) {
    WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
    WidgetOf<SpinEdit>(Field::Variant)->setValue(variant);
    SetField(Field::Pop, pop);
    Calculate();
    return Notes().SummaryText().section("production ", 1).toDouble();
  }
  CompareWindow& Window() {
    CompareWindow* window = Tools().Compare();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  void OpenAndFill() {
    Choose("actionCompareVariants");
    ASSERT_NE(Tools().Compare(), nullptr);
    Window().WaitUntilFilled();
  }
  // The source row of a folder.
  int RowOf(const QString& folder) {
    for (int row = 0; row < Window().Model()->rowCount(); ++row)
      if (Cell(row, CompareModel::Folder) == folder) return row;
    ADD_FAILURE() << folder.toStdString();
    return -1;
  }
  QString Cell(int row, int column) {
    return Window().Model()->index(row, column).data().toString();
  }
};

TEST_F(CompareTest, TheViewListsEveryVariantWithItsSummaryAndItsErrors) {
  const double own1 = SaveVariant(1, "1000");  // fully built at turn 11
  SaveVariant(2, "500");
  SaveVariant(3, "200");
  // Var4: a number field that is no number; Var5: a schedule file that exists
  // but cannot be read (its bytes lie at an address that is never mapped).
  ASSERT_TRUE(QDir().mkpath(VariantFolder(4)) && QDir().mkpath(VariantFolder(5)));
  QByteArray ini = ReadBytes(VariantFolder(1) + "Tovrask.ini");
  ini.replace("SIZE=1000", "SIZE=abc");
  WriteBytes(VariantFolder(4) + "Tovrask.ini", ini);
  ASSERT_TRUE(QFile::link("/proc/self/mem", VariantFolder(5) + "COL_CAP.txt"));
  const QByteArray var1Files =
      ReadBytes(VariantFolder(1) + "Tovrask.ini") + ReadBytes(VariantFolder(1) + "Result.txt");

  OpenAndFill();
  EXPECT_EQ(Window().windowTitle(), "Compare variants");
  EXPECT_EQ(Window().parentWidget(), &Form());
  ASSERT_EQ(Window().Model()->rowCount(), 5);
  EXPECT_EQ(Window().ProgressText(), "5 variant folder(s)");
  const int row1 = RowOf(VariantFolder(1));
  EXPECT_EQ(Cell(row1, CompareModel::Game), "EmptyGame");
  EXPECT_EQ(Cell(row1, CompareModel::Planet), "0");
  EXPECT_EQ(Cell(row1, CompareModel::Name), "None");
  EXPECT_EQ(Cell(row1, CompareModel::Variant), "1");
  EXPECT_EQ(Cell(row1, CompareModel::FullBuildTurn), "11");
  EXPECT_EQ(Cell(row1, CompareModel::Stop), "The End.  CAP=POP");
  // Up to the common turn, the longest run's last, a fully built planet goes
  // on producing its last L (1000 here) every turn.
  const int common = Window().Model()->CommonTurn().value_or(0);
  EXPECT_GT(common, 11);
  EXPECT_EQ(Window().CommonTurnBox()->value(), common);
  EXPECT_EQ(Window().Model()->headerData(CompareModel::Production, Qt::Horizontal).toString(),
            QString("Production to turn %1").arg(common));
  EXPECT_NEAR(Cell(row1, CompareModel::Production).toDouble(), own1 + (common - 11) * 1000.0, 0.01);
  EXPECT_EQ(Cell(RowOf(VariantFolder(4)), CompareModel::Stop),
            "'abc' is not a valid floating point value");
  EXPECT_EQ(Cell(RowOf(VariantFolder(5)), CompareModel::Stop),
            "Cannot open file " + VariantFolder(5) + "COL_CAP.txt");

  // The player's common turn.
  Window().CommonTurnBox()->setValue(11);
  EXPECT_EQ(Cell(row1, CompareModel::Production).toDouble(), own1);
  // Before the full build only the production follows it.
  Window().CommonTurnBox()->setValue(5);
  EXPECT_EQ(Cell(row1, CompareModel::FullBuildTurn), "11");
  EXPECT_EQ(Cell(row1, CompareModel::Stop), "The End.  CAP=POP");
  EXPECT_LT(Cell(row1, CompareModel::Production).toDouble(), own1);
  Window().CommonTurnBox()->setValue(11);
  // Sorting by the full-build turn puts the quickest first, the faulty last.
  Window().Table()->sortByColumn(CompareModel::FullBuildTurn, Qt::AscendingOrder);
  const QAbstractItemModel* sorted = Window().Table()->model();
  EXPECT_EQ(sorted->index(0, CompareModel::Folder).data().toString(), VariantFolder(1));
  EXPECT_TRUE(sorted->index(4, CompareModel::FullBuildTurn).data().toString().isEmpty());
  // Reading compared nothing into the folders.
  EXPECT_EQ(
      ReadBytes(VariantFolder(1) + "Tovrask.ini") + ReadBytes(VariantFolder(1) + "Result.txt"),
      var1Files);
}

// The window speaks the player's language in the rows' errors too.
TEST_F(CompareTest, AFoldersErrorIsShownInThePlayersLanguage) {
  SaveVariant(1, "1000");
  ASSERT_TRUE(QDir().mkpath(VariantFolder(2)));
  QByteArray ini = ReadBytes(VariantFolder(1) + "Tovrask.ini");
  ini.replace("SIZE=1000", "SIZE=abc");
  WriteBytes(VariantFolder(2) + "Tovrask.ini", ini);
  const std::vector<QTranslator*> translators = InstallTranslations(QLocale("ru_RU"));
  OpenAndFill();
  const int row = RowOf(VariantFolder(2));
  const QString russian =
      QString::fromUtf8("'abc' не является допустимым числом с плавающей точкой");
  EXPECT_EQ(Cell(row, CompareModel::Stop), russian);
  EXPECT_EQ(Window().Model()->index(row, CompareModel::Stop).data(Qt::ToolTipRole).toString(),
            russian);
  for (QTranslator* translator : translators) delete translator;  // also uninstalls it
}

TEST_F(CompareTest, SelectedRowsAreOverlaidInTheChosenQuantity) {
  SaveVariant(1, "1000");
  SaveVariant(2, "500");
  OpenAndFill();
  QTableView* table = Window().Table();
  table->selectRow(0);
  EXPECT_TRUE(Window().OverlayChart()->series().isEmpty());  // one row: nothing to compare
  table->selectAll();
  QList<QAbstractSeries*> series = Window().OverlayChart()->series();
  ASSERT_EQ(series.size(), 2);
  EXPECT_TRUE(series[0]->name().endsWith(QString::fromUtf8(" · IND")))
      << series[0]->name().toStdString();
  EXPECT_EQ(static_cast<QLineSeries*>(series[0])->count(), 12);
  Window().QuantityBox()->setCurrentText("Pop");
  series = Window().OverlayChart()->series();
  ASSERT_EQ(series.size(), 2);
  EXPECT_TRUE(series[1]->name().endsWith(QString::fromUtf8(" · Pop")));
  EXPECT_EQ(static_cast<QLineSeries*>(series[1])->at(0).y(), 500);
}

TEST_F(CompareTest, DoubleClickingARowLoadsItsVariantAsLoadVariantDoes) {
  SaveVariant(1, "1000");
  SaveVariant(2, "500");
  const QString var2Summary = Notes().SummaryText();
  OpenAndFill();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
  QTableView* table = Window().Table();
  // In the order the window opens with, and sorted the other way round: the
  // row under the mouse is the one loaded.
  for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    SetField(Field::Pop, "7");
    table->sortByColumn(CompareModel::Folder, order);
    const QModelIndex row2 =
        Window().SortedModel()->mapFromSource(Window().Model()->index(RowOf(VariantFolder(2)), 0));
    DoubleClick(table->viewport(), table->visualRect(row2).center());
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(TextOf(Field::Pop), "500") << order;
    EXPECT_EQ(TextOf(Field::Variant), "2");
    EXPECT_EQ(Form().Session().Context().variantDir, VariantFolder(2).toStdString());
    // As the load-variant command does: the loaded state is saved into the program folder.
    EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini")).contains("POP=500"));
    // The table loaded is the one its inputs print: summarized as when it was calculated.
    EXPECT_EQ(Notes().SummaryText(), var2Summary);
  }
}

TEST_F(CompareTest, ThePlanetAndVariantColumnsSortAsNumbers) {
  // Planet 9 variant 10 and planet 10 variant 9: as texts both would sort 10 first.
  const std::pair<int, int> saved[] = {{9, 10}, {10, 9}};
  for (const auto& [planet, variant] : saved) {
    WidgetOf<SpinEdit>(Field::Planet)->setValue(planet);
    SaveVariant(variant, "1000");
  }
  OpenAndFill();
  ASSERT_EQ(Window().Model()->rowCount(), 2);
  QTableView* table = Window().Table();
  const QAbstractItemModel* sorted = table->model();
  table->sortByColumn(CompareModel::Planet, Qt::AscendingOrder);
  EXPECT_EQ(sorted->index(0, CompareModel::Planet).data().toString(), "9");
  EXPECT_EQ(sorted->index(1, CompareModel::Planet).data().toString(), "10");
  table->sortByColumn(CompareModel::Variant, Qt::AscendingOrder);
  EXPECT_EQ(sorted->index(0, CompareModel::Variant).data().toString(), "9");
  EXPECT_EQ(sorted->index(1, CompareModel::Variant).data().toString(), "10");
}

// A folder that does not read has neither a full-build turn nor a production:
// it sorts after every row with one, whichever way the column is sorted.
TEST_F(CompareTest, RowsWithoutANumberSortAfterTheRowsWithOneEitherWay) {
  SaveVariant(1, "1000");  // fully built first, the larger production
  SaveVariant(2, "500");
  ASSERT_TRUE(QDir().mkpath(VariantFolder(3)));
  QByteArray ini = ReadBytes(VariantFolder(1) + "Tovrask.ini");
  ini.replace("SIZE=1000", "SIZE=abc");
  WriteBytes(VariantFolder(3) + "Tovrask.ini", ini);
  OpenAndFill();
  ASSERT_EQ(Window().Model()->rowCount(), 3);
  const struct {
    CompareModel::Column column;
    Qt::SortOrder order;
    int first, second;  // the variants with a number, in their order
  } cases[] = {
      {.column = CompareModel::FullBuildTurn, .order = Qt::AscendingOrder, .first = 1, .second = 2},
      {.column = CompareModel::FullBuildTurn,
       .order = Qt::DescendingOrder,
       .first = 2,
       .second = 1},
      {.column = CompareModel::Production, .order = Qt::AscendingOrder, .first = 2, .second = 1},
      {.column = CompareModel::Production, .order = Qt::DescendingOrder, .first = 1, .second = 2},
  };
  QTableView* table = Window().Table();
  const QAbstractItemModel* sorted = table->model();
  for (const auto& [column, order, first, second] : cases) {
    SCOPED_TRACE(::testing::Message() << column << (order == Qt::AscendingOrder ? " up" : " down"));
    table->sortByColumn(column, order);
    QStringList folders;
    for (int row = 0; row < 3; ++row)
      folders << sorted->index(row, CompareModel::Folder).data().toString();
    EXPECT_EQ(folders, QStringList({VariantFolder(first), VariantFolder(second), VariantFolder(3)}))
        << folders.join(' ').toStdString();
  }
}

// Each header shown whole in both languages, also once the common turn has
// more digits ("Production to turn 100000"). CMakeLists.txt runs it again at
// twice the scale.
TEST_F(CompareTest, EveryColumnShowsItsHeaderWhole) {
  SaveVariant(1, "1000");
  SaveVariant(2, "0");  // up to the turn limit: a common turn of three digits
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::Russian, QLocale::Russia)}) {
    const std::vector<QTranslator*> translators = InstallTranslations(locale);
    form.reset();
    OpenAndFill();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window()));
    for (int turn : {0, 100000}) {
      if (turn) Window().CommonTurnBox()->setValue(turn);
      QHeaderView* header = Window().Table()->horizontalHeader();
      for (int column = 0; column + 1 < CompareModel::kColumnCount; ++column) {
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
            << Window().Model()->headerData(column, Qt::Horizontal).toString().toStdString();
      }
    }
    EXPECT_EQ(Window().Model()->headerData(CompareModel::Production, Qt::Horizontal).toString(),
              locale.language() == QLocale::Russian
                  ? QString::fromUtf8("Производство до хода 100000")
                  : QString("Production to turn 100000"));
    form.reset();
    for (QTranslator* translator : translators) delete translator;
  }
}

}  // namespace
}  // namespace tovrask::testing
