// The window keeps the size the player gave it: status texts and the chart's
// labels are cut short to the room they have, the main window comes back where
// and as big as the player left it, and a size from the settings file that
// does not fit on the screen is not restored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include "tests/ui/planner/planner_fixture.h"
#include "tests/ui/qt_printers.h"
#include "ui/common/elided_label.h"
#include "ui/game/game_overview_window.h"
#include "ui/planner/growth_chart_window.h"
#include "ui/planner/planner_windows.h"
#include "ui/planner/status_notes.h"

namespace tovrask::testing {
namespace {

class WindowSizeTest : public WindowPlannerTest {
 protected:
  void ShowNormal(QWidget& window, QSize size) {
    window.show();
    window.resize(size);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
  }

  // What the label's hint shows when the mouse rests on it.
  static QString HintShown(QWidget* label) {
    QHelpEvent rest(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
  }

  QString SettingsText() { return QString::fromLatin1(ReadBytes(InProgramDir("Tovrask.ini"))); }
  QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

// The hint shows the whole text only when the label cuts it short: a text
// that fits, or that has just the width the label asks for, has no hint.
TEST_F(WindowSizeTest, AnElidedLabelsHintShowsOnlyWhatItCuts) {
  const QString text = "Fully built at turn 42";
  ElidedLabel label;
  label.setText(text);
  const int whole = label.sizeHint().width();
  const struct {
    int width;
    QString hint;
  } cases[] = {
      {.width = whole + 40, .hint = ""},
      {.width = whole, .hint = ""},
      {.width = whole / 2, .hint = text},
  };
  for (const auto& [width, hint] : cases) {
    label.resize(width, 20);
    EXPECT_EQ(label.IsElided(), !hint.isEmpty()) << width;
    EXPECT_EQ(HintShown(&label), hint) << width;
  }
}

// 720 pixels wide, a calculation, then a digit typed in Pop: the summary and
// the note that the table no longer matches are cut short, never pushing the
// window wider, and each shows whole in its hint.
TEST_F(WindowSizeTest, StatusTextsAreCutShortAndNeverWidenTheWindow) {
  ShowNormal(Form(), {720, 500});
  GrowingPlanet();
  Calculate();
  auto* pop = WidgetOf<QLineEdit>(Field::Pop);
  pop->setFocus();
  pop->end(false);
  QTest::keyClick(pop, Qt::Key_5);
  QTest::qWait(50);
  EXPECT_EQ(Form().width(), 720);
  const auto* bar = WidgetOf<QWidget>(Part::StopReason)->parentWidget();
  EXPECT_LE(bar->minimumSizeHint().width(), 720);
  EXPECT_LE(Form().minimumSizeHint().width(), 720);
  const QWidget* date = WidgetOf<QWidget>(Part::DateLabel);
  EXPECT_LE(date->geometry().right(), bar->contentsRect().right());
  // The stop reason is one of a few short texts and stays whole.
  const auto* stopReason = WidgetOf<QLabel>(Part::StopReason);
  EXPECT_FALSE(stopReason->text().isEmpty());
  EXPECT_LE(stopReason->geometry().right(), bar->width());
  int elided = 0;
  for (const char* name : {"LabelSummary", "LabelFreshness"}) {
    auto* label = Find<ElidedLabel>(name);
    EXPECT_FALSE(label->text().isEmpty()) << name;
    EXPECT_LE(label->geometry().right(), bar->width()) << name;
    if (!label->IsElided()) continue;
    ++elided;
    EXPECT_TRUE(label->ShownText().endsWith(QChar(0x2026))) << name;
    EXPECT_EQ(HintShown(label), label->text()) << name;
  }
  EXPECT_GE(elided, 1);
  Form().grab().save(QDir::tempPath() + "/tovrask-720-after-edit.png");
}

// A long fault in the chart's preview label leaves the chart as wide as it was.
TEST_F(WindowSizeTest, TheChartsLongLabelNeverWidensTheChart) {
  GrowingPlanet();
  Calculate();
  Choose("actionGrowthChart");
  auto* chart = static_cast<QWidget*>(Tools().Chart());
  ASSERT_NE(chart, nullptr);
  ShowNormal(*chart, {570, 400});
  SetField(Field::Size, "55.5x" + QString(200, 'x'));
  QTest::qWait(50);
  EXPECT_EQ(chart->width(), 570);
  auto* label = chart->findChild<ElidedLabel*>("PreviewLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->IsElided()) << label->text().toStdString();
  EXPECT_EQ(HintShown(label), label->text());
}

// "No saved variant in %s" changes nothing, the status bar's texts included.
TEST_F(WindowSizeTest, ARefusedLoadLeavesTheStatusBarAsItWas) {
  GrowingPlanet();
  Calculate();
  const QString summary = Notes().SummaryText();
  const QString stop = StatusText(Part::StopReason);
  ASSERT_FALSE(summary.isEmpty());
  QTemporaryDir empty;
  Form().Session().LoadFolder(empty.path());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith("No saved variant in ")) << errors[0].toStdString();
  EXPECT_EQ(Notes().SummaryText(), summary);
  EXPECT_EQ(StatusText(Part::StopReason), stop);
}

// The first start is maximized; closed without a change of its place, the
// window writes no section of its own.
TEST_F(WindowSizeTest, AWindowLeftMaximizedWritesNoPlace) {
  Form().ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  EXPECT_TRUE(Form().isMaximized());
  ASSERT_TRUE(Form().close());
  EXPECT_FALSE(SettingsText().isEmpty());
  EXPECT_FALSE(SettingsText().contains("MAIN_WINDOW")) << SettingsText().toStdString();
}

// Un-maximized, moved and sized, the window comes back so at the next start;
// started so and closed unchanged, it leaves the file byte for byte as it was.
TEST_F(WindowSizeTest, TheNormalPlaceAndTheMaximizedStateComeBack) {
  Form().ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  Form().showNormal();
  Form().move(30, 40);
  Form().resize(720, 560);
  QApplication::processEvents();
  ASSERT_TRUE(Form().close());
  EXPECT_TRUE(SettingsText().endsWith(
      "[MAIN_WINDOW]\r\nMaximized=0\r\nLeft=30\r\nTop=40\r\nWidth=720\r\nHeight=560\r\n"))
      << SettingsText().toStdString();

  form.reset();
  Form().ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  EXPECT_FALSE(Form().isMaximized());
  EXPECT_EQ(Form().pos(), QPoint(30, 40));
  EXPECT_EQ(Form().size(), QSize(720, 560));
  const QByteArray before = ReadBytes(InProgramDir("Tovrask.ini"));
  const QByteArray place = before.mid(before.indexOf("[MAIN_WINDOW]"));
  ASSERT_TRUE(Form().close());
  EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini")).endsWith(place));

  // Maximized again: the normal place stays for the next un-maximize.
  form.reset();
  Form().ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  Form().showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(Form().close());
  EXPECT_TRUE(SettingsText().endsWith(
      "[MAIN_WINDOW]\r\nMaximized=1\r\nLeft=30\r\nTop=40\r\nWidth=720\r\nHeight=560\r\n"))
      << SettingsText().toStdString();
  form.reset();
  Form().ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  EXPECT_TRUE(Form().isMaximized());
  Form().showNormal();
  QApplication::processEvents();
  EXPECT_EQ(Form().size(), QSize(720, 560));
}

// A size from the settings file that does not fit on the screen is not
// restored, for the main window and for the chart; one that fits but lies off
// the screen is moved onto it.
TEST_F(WindowSizeTest, ARestoredSizeThatDoesNotFitOnTheScreenIsNotRestored) {
  WriteBytes(InProgramDir("Tovrask.ini"),
             "[MAIN_WINDOW]\r\nMaximized=0\r\nLeft=0\r\nTop=0\r\nWidth=2147483647\r\n"
             "Height=2147483647\r\n[GROWTH_CHART]\r\nOpen=1\r\nWidth=2147483647\r\n"
             "Height=2147483647\r\n");
  Form().ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  EXPECT_FALSE(Form().isMaximized());
  EXPECT_LE(Form().width(), Available().width());
  EXPECT_LE(Form().height(), Available().height());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Tools().Chart() && Tools().Chart()->isVisible(); }));
  EXPECT_EQ(Tools().Chart()->height(), 500);  // the first start's size, made to fit
  EXPECT_TRUE(Available().contains(Tools().Chart()->frameGeometry()));
  form.reset();

  WriteBytes(InProgramDir("Tovrask.ini"), "[MAIN_WINDOW]\r\nMaximized=0\r\nLeft=-5000\r\nTop=" +
                                              QByteArray::number(Available().bottom() + 900) +
                                              "\r\nWidth=700\r\nHeight=600\r\n");
  Form().ShowAtStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  EXPECT_EQ(Form().size(), QSize(700, 600));
  EXPECT_TRUE(Available().contains(QRect(Form().pos(), Form().size()))) << Form().pos().x();
}

// The planner's windows open on the screen's available area, also beside a
// main window that stands at its bottom right corner.
TEST_F(WindowSizeTest, ThePlannersWindowsOpenInsideTheScreen) {
  Form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  Form().resize(300, 200);
  Form().move(Available().right() - 300, Available().bottom() - 200);
  GrowingPlanet();
  Calculate();
  for (const char* entry : {"actionGrowthChart", "actionGameOverview"}) {
    SCOPED_TRACE(entry);
    Choose(entry);
    QWidget* window = nullptr;
    if (std::string(entry) == "actionGrowthChart") window = Tools().Chart();
    if (std::string(entry) == "actionGameOverview") window = Tools().Game();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(Available().contains(window->frameGeometry()))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
  }
}

}  // namespace
}  // namespace tovrask::testing
