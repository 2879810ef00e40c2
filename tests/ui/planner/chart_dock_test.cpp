// The growth chart beside the inputs: F7 docks it on the main window's right,
// it floats off and docks again, a click in the main window leaves it shown,
// and the next start brings it back where the player left it.
#include <QDockWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>

#include "storage/chart_settings.h"
#include "tests/ui/planner/planner_fixture.h"
#include "ui/planner/growth_chart_window.h"

namespace tovrask::testing {
namespace {

class ChartDockTest : public WindowPlannerTest {
 protected:
  QDockWidget& Dock() {
    QDockWidget* dock = Tools().ChartDock();
    EXPECT_NE(dock, nullptr);
    return *dock;
  }
  QMainWindow& Host() { return *Find<QMainWindow>("DockHost"); }
  void ShowForm() {
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    QCoreApplication::processEvents();  // the chart reopens once the window is shown
  }
  void OpenChart() {
    Choose("actionGrowthChart");
    ASSERT_NE(Tools().Chart(), nullptr);
    ASSERT_TRUE(Tools().Chart()->isVisible());
  }
  void Restart() {
    ASSERT_TRUE(Form().close());
    form.reset();
    Form().resize(1200, 800);
    ShowForm();
  }
  static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  ChartSettings Saved() { return ReadChartSettings(InProgramDir("Tovrask.ini").toStdString()); }
};

// The chart is part of the main window, to the right of the inputs and the
// table; the first start's window has nothing docked.
TEST_F(ChartDockTest, F7DocksTheChartOnTheRightOfTheInputs) {
  Form().resize(1200, 700);
  ShowForm();
  EXPECT_EQ(Tools().ChartDock(), nullptr);
  QWidget* body = WidgetOf<QWidget>(Part::Body);
  EXPECT_EQ(body->geometry(), Host().rect());  // nothing beside the body
  OpenChart();
  QCoreApplication::processEvents();
  EXPECT_EQ(Host().dockWidgetArea(&Dock()), Qt::RightDockWidgetArea);
  EXPECT_FALSE(Dock().isFloating());
  EXPECT_EQ(Tools().Chart()->window(), &Form());
  EXPECT_LE(body->geometry().right(), Dock().geometry().left());
  EXPECT_EQ(Dock().windowTitle(), Tools().Chart()->windowTitle());
  EXPECT_TRUE(Entry("actionGrowthChart")->isChecked());

  Choose("actionGrowthChart");  // F7 again hides it
  EXPECT_FALSE(Dock().isVisible());
  EXPECT_FALSE(Entry("actionGrowthChart")->isChecked());
}

// Docked or floating, typing into the main window leaves the chart shown; a
// floating chart stays above the main window as its tool window.
TEST_F(ChartDockTest, AClickInTheMainWindowLeavesTheChartShown) {
  ShowForm();
  GrowingPlanet();
  Calculate();
  OpenChart();
  for (const bool floating : {false, true}) {
    SCOPED_TRACE(floating);
    Dock().setFloating(floating);
    QCoreApplication::processEvents();
    auto* pop = WidgetOf<QLineEdit>(Field::Pop);
    QTest::mouseClick(pop, Qt::LeftButton);
    QTest::keyClick(pop, Qt::Key_5);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dock().isVisible());
    EXPECT_TRUE(Tools().Chart()->isVisible());
    EXPECT_FALSE(Tools().Chart()->PreviewSeries(Quantity::Pop)->points().isEmpty());
    EXPECT_EQ(Dock().isWindow(), floating);
    if (floating) {
      EXPECT_EQ(Dock().windowType(), Qt::Tool);
    }
  }
}

// Closing and starting again brings the chart back where it was: on its
// side with its width (or height), or floating at its place with its size.
TEST_F(ChartDockTest, TheNextStartBringsTheChartBackWhereItWas) {
  const struct {
    Qt::DockWidgetArea area;
    bool floating;
    ChartSide side;
  } cases[] = {
      {.area = Qt::RightDockWidgetArea, .floating = false, .side = ChartSide::Right},
      {.area = Qt::LeftDockWidgetArea, .floating = false, .side = ChartSide::Left},
      {.area = Qt::BottomDockWidgetArea, .floating = false, .side = ChartSide::Bottom},
      {.area = Qt::RightDockWidgetArea, .floating = true, .side = ChartSide::Right},
  };
  for (const auto& [area, floating, side] : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(side)) + (floating ? " floating" : ""));
    Form().resize(1200, 800);
    ShowForm();
    OpenChart();
    Host().addDockWidget(area, &Dock());
    const bool across = area != Qt::BottomDockWidgetArea;
    Host().resizeDocks({&Dock()}, {across ? 420 : 260}, across ? Qt::Horizontal : Qt::Vertical);
    if (floating) {
      Dock().setFloating(true);
      Dock().move(130, 90);
      Dock().resize(610, 380);
    }
    QCoreApplication::processEvents();
    const QRect before = Dock().geometry();
    Restart();
    const ChartSettings saved = Saved();
    EXPECT_TRUE(saved.open);
    EXPECT_EQ(saved.side, side);
    EXPECT_EQ(saved.floating, floating);
    ASSERT_NE(Tools().ChartDock(), nullptr);  // opened again at the start
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dock().isVisible());
    EXPECT_EQ(Host().dockWidgetArea(&Dock()), area);
    EXPECT_EQ(Dock().isFloating(), floating);
    if (floating)
      EXPECT_EQ(Dock().geometry(), before);
    else if (across)
      EXPECT_EQ(Dock().width(), before.width());
    else
      EXPECT_EQ(Dock().height(), before.height());

    Dock().close();  // by the player
    EXPECT_FALSE(Entry("actionGrowthChart")->isChecked());
    ASSERT_TRUE(Form().close());
    EXPECT_FALSE(Saved().open);
    form.reset();
    QFile::remove(InProgramDir("Tovrask.ini"));
  }
}

// A settings file written while the chart was a window of its own: the chart
// comes back docked on the right, as wide as that window was.
TEST_F(ChartDockTest, AnEarlierSettingsFileDocksTheChartOnTheRight) {
  WriteBytes(InProgramDir("Tovrask.ini"),
             "[GROWTH_CHART]\r\nOpen=1\r\nWidth=450\r\nHeight=420\r\n");
  Form().resize(1200, 800);
  ShowForm();
  ASSERT_NE(Tools().ChartDock(), nullptr);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Dock().isVisible());
  EXPECT_EQ(Host().dockWidgetArea(&Dock()), Qt::RightDockWidgetArea);
  EXPECT_FALSE(Dock().isFloating());
  EXPECT_EQ(Dock().width(), 450);
}

// The first dock of the chart in a window too narrow to hold a readable chart
// beside the inputs widens the window, within the screen, toward the side that
// has room, the inputs keeping their width; a chart docked before keeps the
// width it was left with, a wide window and a maximized one stay as they are.
// Run on a screen of 1600 by 1000 (a test of its own below).
TEST_F(ChartDockTest, TheFirstDockInANarrowWindowWidensTheWindowWithinTheScreen) {
  if (Available().width() < 1600) GTEST_SKIP() << "a screen 1600 pixels wide";
  const struct {
    const char* settings;
    bool maximized;
    int left, width;  // the window's
    int widened;      // by this much at least
  } cases[] = {
      {.settings = "", .maximized = false, .left = 0, .width = 900, .widened = 200},
      {.settings = "", .maximized = false, .left = 700, .width = 900, .widened = 200},
      {.settings = "", .maximized = false, .left = 0, .width = 1300, .widened = 0},
      {.settings = "[GROWTH_CHART]\r\nWidth=300\r\nDock=Right\r\n",
       .maximized = false,
       .left = 0,
       .width = 900,
       .widened = 0},
      {.settings = "", .maximized = true, .left = 0, .width = 900, .widened = 0},
  };
  for (const auto& [settings, maximized, left, width, widened] : cases) {
    SCOPED_TRACE(std::string(settings) + std::to_string(left) + (maximized ? " maximized" : ""));
    WriteBytes(InProgramDir("Tovrask.ini"), settings);
    if (maximized) {
      Form().showMaximized();
    } else {
      Form().move(left, 0);
      Form().resize(width, 700);
    }
    ShowForm();
    const QRect before = Form().geometry();
    OpenChart();
    QCoreApplication::processEvents();
    QWidget* body = WidgetOf<QWidget>(Part::Body);
    EXPECT_EQ(Form().isMaximized(), maximized);
    EXPECT_GE(body->width(), body->minimumSizeHint().width());
    EXPECT_TRUE(Available().contains(Form().frameGeometry()));
    if (widened > 0) {
      EXPECT_GE(Form().width(), before.width() + widened);
      EXPECT_GE(Dock().width(), 470) << "a readable chart";
    } else {
      EXPECT_EQ(Form().geometry(), before);
    }
    ASSERT_TRUE(Form().close());
    form.reset();
  }
}

// On a screen too narrow for the inputs and a readable chart side by side
// (the test platform's 800 pixels), the first dock widens a window no further
// than the screen, and leaves a maximized window as it is.
TEST_F(ChartDockTest, OnANarrowScreenTheFirstDockKeepsTheWindowOnTheScreen) {
  if (Available().width() >= 1300) GTEST_SKIP() << "a screen narrower than 1300 pixels";
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized);
    QFile::remove(InProgramDir("Tovrask.ini"));  // the chart never used
    if (maximized) {
      Form().showMaximized();
    } else {
      Form().move(Available().topLeft());
      Form().resize(Available().width() - 100, 600);
    }
    ShowForm();
    const QRect before = Form().geometry();
    OpenChart();
    QCoreApplication::processEvents();
    EXPECT_EQ(Form().isMaximized(), maximized);
    EXPECT_TRUE(Available().contains(Form().frameGeometry()));
    if (maximized) {
      EXPECT_EQ(Form().geometry(), before);
    }
    ASSERT_TRUE(Form().close());
    form.reset();
  }
}

}  // namespace
}  // namespace tovrask::testing
