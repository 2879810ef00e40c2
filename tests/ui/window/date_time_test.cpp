// The window writes the date and time as tovrask-calc does: the same text for
// the same locale and moment, with no time zone name.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ctime>

#include "tests/common/built_locale.h"
#include "tests/ui/qt_printers.h"
#include "text/datetime.h"
#include "ui/platform/app_environment.h"

namespace tovrask::testing {
namespace {

std::string LocalText(std::time_t moment) {
  std::tm local{};
  ::localtime_r(&moment, &local);
  return DateTimeText(local);
}

// The "Date : " line of tovrask-calc's table for a fresh program folder, at
// the current moment (a package build fixes SOURCE_DATE_EPOCH for its tools).
std::string CalcDateLine(const QString& folder) {
  QProcess calc;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("SOURCE_DATE_EPOCH");
  calc.setProcessEnvironment(env);
  calc.start(TOVRASK_CALC_PATH, {folder});
  EXPECT_TRUE(calc.waitForFinished(20000));
  return calc.readAllStandardOutput().split('\n').value(0).toStdString();
}

TEST(WindowDateTimeTest, TheWindowWritesWhatTheCommandLineWrites) {
  QTemporaryDir locales;
  QTemporaryDir program;
  ASSERT_TRUE(locales.isValid() && program.isValid());
  const std::string path = locales.path().toStdString();
  struct Case {
    const char* source;
    const char* name;
    const char* form;
  };
  const Case cases[] = {
      {"C", "C", R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d$)"},  // needs no locale built
      {"ru_RU", "ru_RU.UTF-8", R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d$)"},
      {"en_US", "en_US.UTF-8", R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M$)"},
  };
  for (const Case& c : cases) {
    if (std::string(c.source) != "C" && !BuildLocale(path, c.source, "UTF-8", c.name))
      GTEST_SKIP() << "localedef could not build " << c.name;
    ScopedTimeLocale locale(path, c.name);
    const std::time_t before = std::time(nullptr);
    const std::string window = SystemEnvironment().now();
    const std::string calc = CalcDateLine(program.path());
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(QRegularExpression(c.form).match(QString::fromStdString(window)).hasMatch())
        << c.name << ": " << window;
    EXPECT_TRUE(window == LocalText(before) || window == LocalText(after)) << window;
    EXPECT_TRUE(calc == "Date : " + LocalText(before) || calc == "Date : " + LocalText(after))
        << calc;
  }
}

}  // namespace
}  // namespace tovrask::testing
