// The closing of the real window over real folders: the program's folder keeps
// every typed input, while a variant folder gets only a calculation it does not
// hold yet. A typo after a calculation, a variant loaded and looked at (by the
// load command or a double click in the comparison) leave its folder byte for
// byte as it was, DateOfCalc included; a calculation made while auto-save was
// off is kept at the close once auto-save is on, dated as its table.
#include <QDateTime>
#include <QFileInfo>
#include <QTableView>

#include "storage/variant_files.h"
#include "tests/ui/planner/planner_fixture.h"
#include "ui/planner/compare_window.h"

namespace tovrask::testing {
namespace {

class ClosingRuleTest : public WindowPlannerTest {
 protected:
  QString Var1() const { return programDir + "!EmptyGame/None/Var1/"; }
  QByteArray Var1Files() const {
    return ReadBytes(Var1() + "Tovrask.ini") + ReadBytes(Var1() + "COL_CAP.txt") +
           ReadBytes(Var1() + "Result.txt");
  }
  SavedVariant InFolder(const QString& folder) const {
    return LoadHeldVariant(folder.toStdString()).variant;
  }
  // A clock whose readings are told apart, as a real one between commands.
  void SetUp() override {
    WindowPlannerTest::SetUp();
    clock = [this] { return "02.02.2026 10:00:" + std::to_string(10 + ++ticks_); };
  }
  // Var1 of a planet fully built in turn 11, calculated with auto-save on, the
  // window closed and started again.
  void CalculateVar1() {
    WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
    GrowingPlanet();
    Calculate();
    Close();
    CreateForm();
  }
  void Close() {
    ASSERT_TRUE(Form().close());
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    form.reset();
  }

  int ticks_ = 0;
};

TEST_F(ClosingRuleTest, ATypoAfterTheCalculationStaysInTheProgramFolderAlone) {
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  GrowingPlanet();
  Calculate();
  const QByteArray calculated = Var1Files();
  SetField(Field::Ind, "5O");
  Close();

  EXPECT_EQ(Var1Files(), calculated);
  EXPECT_EQ(InFolder(Var1()).Text(Field::Ind), "0");
  EXPECT_EQ(InFolder(programDir).Text(Field::Ind), "5O") << "no typed input is lost";
  CreateForm();
  EXPECT_EQ(TextOf(Field::Ind), "5O");
}

// The game takes the variant whose settings file was written last: a look
// must not touch even its time.
TEST_F(ClosingRuleTest, AVariantLoadedAndLookedAtIsNotRewritten) {
  CalculateVar1();
  const QByteArray calculated = Var1Files();
  const std::string dateOfCalc = InFolder(Var1()).date;
  const QDateTime written = QDateTime::fromSecsSinceEpoch(1'000'000'000);
  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"}) {
    QFile settings(Var1() + file);
    ASSERT_TRUE(settings.open(QIODevice::ReadWrite));
    ASSERT_TRUE(settings.setFileTime(written, QFileDevice::FileModificationTime));
  }
  for (const char* way : {"load", "double click"}) {
    SCOPED_TRACE(way);
    SetField(Field::Pop, "0");  // another variant in the window first
    WidgetOf<SpinEdit>(Field::Variant)->setValue(3);
    Calculate();
    if (std::string(way) == "load") {
      nextFolder = Var1();
      Choose("actionLoadVariant");
    } else {
      DoubleClickInComparison(Var1());
    }
    ASSERT_EQ(TextOf(Field::Variant), "1");
    Close();

    EXPECT_EQ(Var1Files(), calculated);
    EXPECT_EQ(InFolder(Var1()).date, dateOfCalc);
    EXPECT_EQ(QFileInfo(Var1() + "Tovrask.ini").lastModified(), written) << "written again";
    EXPECT_EQ(InFolder(programDir).Text(Field::Variant), "1") << "the program folder shows it";
    CreateForm();
  }
}

TEST_F(ClosingRuleTest, ACalculationMadeWhileAutoSaveWasOffIsKeptAtTheClose) {
  GrowingPlanet();
  Calculate();
  ASSERT_FALSE(QFileInfo::exists(Var1()));
  const Lines table = MemoLinesOf(Memo::Table);
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  Close();

  const SavedVariant kept = InFolder(Var1());
  EXPECT_EQ(kept.table, table);
  EXPECT_EQ(kept.Text(Field::Pop), "1000");
  EXPECT_TRUE(kept.autoSave);
  EXPECT_EQ("Date : " + kept.date, table.front()) << "dated when it was calculated";
  EXPECT_FALSE(QFileInfo::exists(Var1() + "None(EmptyGame).txt")) << "no report at the close";

  // Calculated while auto-save was off, then a typo: nothing is kept.
  CreateForm();
  WidgetOf<SpinEdit>(Field::Variant)->setValue(2);
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(false);
  Calculate();
  SetField(Field::Pop, "10OO");
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  Close();
  EXPECT_FALSE(QFileInfo::exists(programDir + "!EmptyGame/None/Var2/"));
}

}  // namespace
}  // namespace tovrask::testing
