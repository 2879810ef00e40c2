// The chart library's version check: the program takes the windows of a
// library of its own version only, and names any other library in the
// window's language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>
#include <stdexcept>

#include "ui/common/translations.h"
#include "ui/planner/chart_windows.h"
#include "ui/platform/chart_library_path.h"

namespace tovrask::testing {
namespace {

// The message of the refusal, or empty when the library was taken.
QString Refusal(const QString& path) {
  try {
    const ChartWindowMakers makers = LoadChartWindowsFrom(path);
    EXPECT_NE(makers.growthChart, nullptr);
    EXPECT_NE(makers.comparison, nullptr);
    return {};
  } catch (const std::runtime_error& error) {
    return QString::fromUtf8(error.what());
  }
}

TEST(ChartLibraryTest, OnlyALibraryOfTheProgramsOwnVersionIsTaken) {
  const struct {
    const char* path;
    const char* english;
    const char* russian;
  } cases[] = {
      {TOVRASK_CHARTS_LIBRARY_PATH, "", ""},
      {TOVRASK_OTHER_VERSION_CHARTS_PATH,
       "The chart library %1 is version 0; this program needs version 3.",
       "Библиотека графиков %1 версии 0, а этой программе нужна версия 3."},
      {TOVRASK_NO_VERSION_CHARTS_PATH,
       "The chart library %1 gives no version; this program needs version 3.",
       "Библиотека графиков %1 не сообщает свою версию, а этой программе нужна версия 3."},
      {TOVRASK_NO_WINDOWS_CHARTS_PATH, "The chart library %1 lacks the windows of this program.",
       "В библиотеке графиков %1 нет окон этой программы."},
  };
  ASSERT_EQ(kChartWindowsVersion, 3) << "the messages below name version 3";
  for (const auto& [path, english, russian] : cases) {
    SCOPED_TRACE(path);
    const QString name = QString::fromUtf8(path);
    auto expected = [&name](const char* text) {
      return *text ? QString::fromUtf8(text).arg(name) : QString();
    };
    EXPECT_EQ(Refusal(name), expected(english));
    const std::vector<QTranslator*> translators = InstallTranslations(QLocale("ru_RU"));
    EXPECT_EQ(Refusal(name), expected(russian));
    for (QTranslator* translator : translators) delete translator;  // also uninstalls it
  }
}

TEST(ChartLibraryTest, ALibraryThatCannotBeLoadedGivesTheLoadersMessage) {
  const QString missing = QString::fromUtf8(TOVRASK_CHARTS_LIBRARY_PATH) + ".missing";
  EXPECT_TRUE(Refusal(missing).contains(missing)) << Refusal(missing).toStdString();
}

// Run from the build tree, the program finds its library beside itself, and
// the places it tells the player of name that folder once.
TEST(ChartLibraryTest, EachPlaceIsListedOnceForAProgramInTheBuildTree) {
  const QString built = QString::fromUtf8(TOVRASK_CHARTS_LIBRARY_PATH);
  const QString buildFolder = QFileInfo(built).path();
  const QStringList candidates = ChartLibraryCandidatesFor(buildFolder);
  EXPECT_EQ(candidates.front(), built);
  EXPECT_EQ(candidates.count(built), 1) << candidates.join(' ').toStdString();
  EXPECT_EQ(candidates.size(), 3) << candidates.join(' ').toStdString();
  const QString message = ChartLibraryMissingMessage(candidates);
  EXPECT_EQ(message.split('\n').count(buildFolder + "/"), 1) << message.toStdString();
  // Elsewhere the build tree's library is the last place of four.
  const QStringList copied = ChartLibraryCandidatesFor("/opt/planets");
  EXPECT_EQ(copied.size(), 4) << copied.join(' ').toStdString();
  EXPECT_EQ(copied.front(), "/opt/planets/libtovrask_charts.so");
  EXPECT_EQ(copied.back(), built);
}

}  // namespace
}  // namespace tovrask::testing
