// Not a check: with TOVRASK_SCREENSHOT=<file.png> (under Xvfb) it saves a
// picture of the window after a terraforming calculation, for the docs, in the
// language of the locale (LANG=ru_RU.UTF-8 for the Russian one).
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include "tests/ui/ui_fixture.h"
#include "ui/common/translations.h"

namespace tovrask::testing {
namespace {

TEST_F(FormTest, ScreenshotAfterACalculation) {
  const QString target = qEnvironmentVariable("TOVRASK_SCREENSHOT");
  if (target.isEmpty()) GTEST_SKIP() << "set TOVRASK_SCREENSHOT to a .png file";
  const std::vector<QTranslator*> translators = InstallTranslations();
  Form().showMaximized();
  Form().resize(1000, 820);  // Xvfb has no window manager to maximize it
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  WidgetOf<QLineEdit>(Field::Game)->setText("game1");
  WidgetOf<QLineEdit>(Field::PlanetName)->setText("Alpha");
  WidgetOf<QLineEdit>(Field::Pop)->setText("1000");
  WidgetOf<QLineEdit>(Field::Ind)->setText("1000");
  WidgetOf<QCheckBox>(Option::Terraforming)->setChecked(true);
  Form().Fields().List(Memo::Schedule).Assign({"ON 0 COL = 0", "ON 0 CAP = 0", "ON 5 COL = 20"});
  QTest::mouseClick(WidgetOf<QToolButton>(Part::CalculateButton), Qt::LeftButton);
  WidgetOf<QPlainTextEdit>(Memo::Table)->verticalScrollBar()->setValue(6);
  QTest::qWait(200);
  ASSERT_TRUE(Form().grab().save(target));
  for (QTranslator* translator : translators) delete translator;  // also uninstalls it
}

}  // namespace
}  // namespace tovrask::testing
