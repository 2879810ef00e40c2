// The planner's commands driven through their menu entries, on the fixture's
// fresh window and temporary program folder.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"
#include "ui/planner/compare_model.h"
#include "ui/planner/compare_window.h"
#include "ui/planner/planner_windows.h"
#include "ui/planner/status_notes.h"

namespace tovrask::testing {

class WindowPlannerTest : public FormTest {
 protected:
  QAction* Entry(const char* name) {
    auto* action = Form().findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  void Choose(const char* entry) { Entry(entry)->trigger(); }
  // A double click as the window system delivers it: press, release, double click, release.
  static void DoubleClick(QWidget* widget, QPoint at) {
    const QPointF local(at), global(widget->mapToGlobal(at));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const bool down = type != QEvent::MouseButtonRelease;
      QMouseEvent event(type, local, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    }
  }
  // Opens the comparison and double-clicks the row of `folder` in it.
  void DoubleClickInComparison(const QString& folder) {
    Choose("actionCompareVariants");
    CompareWindow& compare = *Tools().Compare();
    compare.WaitUntilFilled();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&compare));
    QTableView* table = compare.Table();
    QModelIndex row;
    for (int at = 0; at < table->model()->rowCount(); ++at) {
      const QModelIndex cell = table->model()->index(at, CompareModel::Folder);
      if (cell.data().toString() == folder) row = cell;
    }
    ASSERT_TRUE(row.isValid()) << folder.toStdString();
    DoubleClick(table->viewport(), table->visualRect(row).center());
  }
  void Calculate() {
    Choose("actionCalculate");
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  }
  void SetField(Field field, const QString& text) { WidgetOf<QLineEdit>(field)->setText(text); }
  PlannerWindows& Tools() { return Form().Windows(); }
  StatusNotes& Notes() { return Form().Notes(); }
  QString StatusText(Part label) { return WidgetOf<QLabel>(label)->text(); }
  // The table rows of Memo1 whose first word is a turn number.
  Lines TableRows() {
    Lines rows;
    for (const std::string& line : MemoLinesOf(Memo::Table)) {
      if (line.size() > 5 && line[3] >= '0' && line[3] <= '9' && line[4] == ' ')
        rows.push_back(line);
    }
    return rows;
  }
  // The numbers of a table row: turn, then the columns in the table's order.
  static std::vector<std::string> Columns(const std::string& row) {
    std::vector<std::string> words;
    std::istringstream in(row);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }
  // A planet that grows for 11 turns up to its full build (the commands' example).
  void GrowingPlanet() { SetField(Field::Pop, "1000"); }
  // A planet that terraforms until it passes the size limit.
  void TerraformingPlanet() {
    SetField(Field::Pop, "1000");
    SetField(Field::Res, "1000");
    SetField(Field::Ind, "1000");
    WidgetOf<QCheckBox>(Option::Terraforming)->setChecked(true);
  }
};

}  // namespace tovrask::testing
