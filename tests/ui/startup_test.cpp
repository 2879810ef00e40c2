// The program's start-up as a real process: what it loads and what it leaves
// behind when it has only shown its window (the benchmarks' probe ends it then).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <memory>

#include "qt_printers.h"
#include "ui/window_style.h"

namespace tovrask::testing {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (QTemporaryDir* dir : {&runtime, &programDir, &home}) ASSERT_TRUE(dir->isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // Starts the program until its window has been shown; its standard error.
  QString ShowOnce(const QStringList& extraEnv = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("TOVRASK_PROGRAM_DIR", programDir.path());
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TOVRASK_PROBE", "shown");
    for (const QString& entry : extraEnv)
      env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    process.start(TOVRASK_PROGRAM_PATH, {});
    EXPECT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("shown "));
    return QString::fromLocal8Bit(process.readAllStandardError());
  }

  QTemporaryDir runtime, programDir, home;
};

// Neither QtSvg nor any image plugin: the pictures are built-in pixels, the
// chart's SVG image is written inside the chart library, and the style draws
// the group boxes' frame without reading Fusion's image file.
TEST_F(StartupTest, NoSvgLibraryAndNoImagePluginIsLoaded) {
  const QString loaded = ShowOnce({"LD_DEBUG=libs"});
  ASSERT_TRUE(loaded.contains("libQt6Widgets")) << "LD_DEBUG gave no list of libraries";
  EXPECT_FALSE(loaded.contains("libQt6Svg")) << loaded.toStdString();
  EXPECT_FALSE(loaded.contains("/imageformats/")) << loaded.toStdString();
}

// Qt Charts (and the Qt OpenGL it brings) comes with the chart library, which
// the program loads only when the growth chart or the comparison first opens.
TEST_F(StartupTest, NeitherQtChartsNorTheChartLibraryIsLoadedAtStart) {
  const QString loaded = ShowOnce({"LD_DEBUG=libs"});
  ASSERT_TRUE(loaded.contains("libQt6Widgets")) << "LD_DEBUG gave no list of libraries";
  for (const char* library : {"libQt6Charts", "libQt6OpenGL", "libtovrask_charts"})
    EXPECT_FALSE(loaded.contains(library)) << library << "\n" << loaded.toStdString();
}

// A chart left open at the last close opens again once the window is shown:
// the program finds the chart library next to itself and loads Qt Charts and
// QtSvg then.
TEST_F(StartupTest, TheChartLibraryIsLoadedFromBesideTheProgramWhenTheChartOpens) {
  QFile settings(programDir.path() + "/Tovrask.ini");
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[GROWTH_CHART]\r\nOpen=1\r\n");
  settings.close();
  const QString loaded = ShowOnce({"LD_DEBUG=libs"});
  const QString beside = QFileInfo(TOVRASK_PROGRAM_PATH).absolutePath() + "/libtovrask_charts.so";
  EXPECT_TRUE(loaded.contains("calling init: " + beside)) << loaded.toStdString();
  EXPECT_TRUE(loaded.contains("libQt6Charts")) << loaded.toStdString();
  EXPECT_TRUE(loaded.contains("libQt6Svg")) << loaded.toStdString();
}

// The menu bar's extension button shows Fusion's own arrow, from the pixels
// built in, at every size it may be drawn.
TEST(WindowStyleTest, TheMenuBarsExtensionArrowIsFusionsOwn) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
  tovrask::WindowStyle style;
  const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  const QIcon shown = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  EXPECT_EQ(shown.availableSizes(), expected.availableSizes());
  for (const QSize size : {QSize(8, 5), QSize(12, 12), QSize(16, 16), QSize(20, 20), QSize(64, 64)})
    EXPECT_EQ(shown.pixmap(size).toImage(), expected.pixmap(size).toImage()) << size.width();
}

// The save dialog is built on the first Save As, so a run without one leaves
// Qt's own dialog settings alone.
TEST_F(StartupTest, ARunWithoutSaveAsWritesNoDialogSettings) {
  ShowOnce();
  EXPECT_TRUE(QDir(home.path() + "/.config")
                  .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
      << QDir(home.path() + "/.config").entryList().join(' ').toStdString();
}

}  // namespace
}  // namespace tovrask::testing
