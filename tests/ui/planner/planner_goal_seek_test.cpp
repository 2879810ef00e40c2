// Goal seek through the Calculate menu: the order found, the goal that cannot
// be reached, a faulty question, the best arrival turn, and adding the order.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "tests/ui/planner/planner_fixture.h"
#include "ui/planner/goal_seek_dialog.h"

namespace tovrask::testing {
namespace {

class GoalSeekTest : public WindowPlannerTest {
 protected:
  GoalSeekDialog& Dialog() {
    GoalSeekDialog* dialog = Tools().GoalSeekWindow();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  void Open() {
    Choose("actionGoalSeek");
    ASSERT_NE(Tools().GoalSeekWindow(), nullptr);
  }
  void Ask(const char* kind, int arrival, int by) {
    Dialog().findChild<QComboBox*>("GoalKind")->setCurrentText(kind);
    Dialog().findChild<QSpinBox*>("GoalArrivalTurn")->setValue(arrival);
    Dialog().findChild<QSpinBox*>("GoalByTurn")->setValue(by);
    Press("GoalFindOrder");
  }
  void Press(const char* button) {
    Dialog().findChild<QPushButton*>(button)->click();
    Dialog().WaitForAnswer();
  }
  // A small colony that needs colonists to fill its planet in time.
  void SmallColony() {
    SetField(Field::Pop, "100");
    SetField(Field::Ind, "100");
  }
};

TEST_F(GoalSeekTest, TheOrderFoundIsAddedOnlyWhenThePlayerAsks) {
  SmallColony();
  Calculate();
  const int unaided = std::stoi(Columns(TableRows().back())[0]);
  Open();
  EXPECT_TRUE(Dialog().isVisible());
  EXPECT_FALSE(Dialog().isModal());
  EXPECT_EQ(Dialog().windowTitle(), "Goal seek");
  const Lines schedule = MemoLinesOf(Memo::Schedule);
  const Lines table = MemoLinesOf(Memo::Table);
  const int target = unaided - 5;
  Ask("COL", 2, target);
  const QStringList answer = Dialog().AnswerText().split('\n');
  ASSERT_EQ(answer.size(), 2) << Dialog().AnswerText().toStdString();
  EXPECT_TRUE(answer[0].startsWith("ON 2 COL = ")) << answer[0].toStdString();
  EXPECT_TRUE(answer[1].startsWith("Fully built at turn ")) << answer[1].toStdString();
  EXPECT_LE(answer[1].mid(20).toInt(), target);
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), schedule);  // nothing changes before the player asks
  EXPECT_EQ(MemoLinesOf(Memo::Table), table);

  Press("GoalAddToSchedule");
  Lines expected = schedule;
  expected.push_back(answer[0].toStdString());
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), expected);
  // The Calculate that followed finished where the dialog said.
  EXPECT_EQ(std::stoi(Columns(TableRows().back())[0]), answer[1].mid(20).toInt());
  EXPECT_TRUE(Notes().SummaryText().startsWith(answer[1])) << Notes().SummaryText().toStdString();
  EXPECT_FALSE(Dialog().findChild<QPushButton*>("GoalAddToSchedule")->isEnabled());
}

TEST_F(GoalSeekTest, AGoalOutOfReachAndAFaultyQuestionAreAnswered) {
  SmallColony();
  Open();
  Ask("COL", 2, 2);  // industry cannot grow to the population in one turn
  EXPECT_EQ(Dialog().AnswerText(), "The goal cannot be reached.");
  EXPECT_FALSE(Dialog().findChild<QPushButton*>("GoalAddToSchedule")->isEnabled());
  Ask("CAP", 5, 3);  // fully built before the cargo arrives
  EXPECT_FALSE(Dialog().AnswerText().isEmpty());
  EXPECT_FALSE(Dialog().AnswerText().startsWith("ON ")) << Dialog().AnswerText().toStdString();
  SetField(Field::Size, "big");  // the window's own inputs, read when asked
  Ask("COL", 2, 20);
  EXPECT_EQ(Dialog().AnswerText(), "'big' is not a valid floating point value");
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(GoalSeekTest, TheBestArrivalTurnOfAGivenCargo) {
  SmallColony();
  Open();
  Dialog().findChild<QComboBox*>("GoalKind")->setCurrentText("COL");
  Dialog().findChild<QLineEdit*>("GoalValue")->setText("50");
  Press("GoalBestArrivalTurn");
  const QString answer = Dialog().AnswerText();
  EXPECT_TRUE(answer.startsWith("ON ")) << answer.toStdString();
  EXPECT_TRUE(answer.contains(" COL = 50")) << answer.toStdString();
  EXPECT_TRUE(answer.contains("\nFully built at turn ")) << answer.toStdString();
  Dialog().findChild<QLineEdit*>("GoalValue")->setText("lots");
  Press("GoalBestArrivalTurn");
  EXPECT_FALSE(Dialog().AnswerText().startsWith("ON ")) << Dialog().AnswerText().toStdString();
}

// An answer belongs to the inputs it was found for: an edit, a load of another
// planet and a calculation each clear it, and Add adds nothing then.
TEST_F(GoalSeekTest, AnAnswerIsClearedWhenItsInputsChange) {
  SmallColony();
  Calculate();  // saved into the program folder, loaded back below
  const QString programFolder = programDir;
  Open();
  QPushButton* add = Dialog().findChild<QPushButton*>("GoalAddToSchedule");
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"an edit", [&] { SetField(Field::Cap, "5"); }},
      {"a load",
       [&] {
         nextFolder = programFolder;
         Choose("actionLoadVariant");
       }},
      {"a calculation", [&] { Calculate(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    Press("GoalBestArrivalTurn");  // the default value is empty: refused
    Dialog().findChild<QLineEdit*>("GoalValue")->setText("50");
    Press("GoalBestArrivalTurn");
    ASSERT_TRUE(add->isEnabled()) << Dialog().AnswerText().toStdString();
    const Lines schedule = MemoLinesOf(Memo::Schedule);
    change();
    EXPECT_TRUE(Dialog().AnswerText().isEmpty()) << Dialog().AnswerText().toStdString();
    EXPECT_FALSE(add->isEnabled());
    Dialog().AddToSchedule();
    EXPECT_EQ(MemoLinesOf(Memo::Schedule).size(), schedule.size()) << "nothing added";
  }
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A planet fully built long before the target needs no cargo: the answer says
// so and offers nothing to add.
TEST_F(GoalSeekTest, AGoalAlreadyMetOffersNothingToAdd) {
  GrowingPlanet();  // fully built at turn 11
  Open();
  Ask("COL", 1, 40);
  EXPECT_TRUE(Dialog().AnswerText().startsWith("The goal is already met without cargo."))
      << Dialog().AnswerText().toStdString();
  EXPECT_TRUE(Dialog().AnswerText().endsWith("Fully built at turn 11"));
  EXPECT_FALSE(Dialog().findChild<QPushButton*>("GoalAddToSchedule")->isEnabled());
}

}  // namespace
}  // namespace tovrask::testing
