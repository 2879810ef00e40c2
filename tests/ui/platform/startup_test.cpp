// The program's start-up as a real process: what it loads and what it leaves
// behind when it has only shown its window (the benchmarks' probe ends it then).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

#include "tests/ui/qt_printers.h"
#include "ui/platform/window_style.h"

namespace tovrask::testing {
namespace {

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (QTemporaryDir* dir : {&runtime, &programDir, &home}) ASSERT_TRUE(dir->isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // Starts the program until its window has been shown; its standard error.
  QString ShowOnce(const QStringList& extraEnv = {},
                   const QString& program = TOVRASK_PROGRAM_PATH) {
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
    process.start(program, {});
    EXPECT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardOutput().startsWith("shown "));
    return QString::fromLocal8Bit(process.readAllStandardError());
  }

  void OpenChartAtStart() {
    QFile settings(programDir.path() + "/Tovrask.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[GROWTH_CHART]\r\nOpen=1\r\n");
  }

  QTemporaryDir runtime, programDir, home;
};

// A copy of the program, as a player makes one, in a folder of its own.
class CopiedProgramTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(copies.isValid());
    OpenChartAtStart();
  }

  // Copies `file` to `path` below the copies' folder; the copy's path.
  QString Copy(const QString& file, const QString& path) {
    const QString copy = copies.path() + "/" + path;
    EXPECT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
    EXPECT_TRUE(QFile::copy(file, copy)) << copy.toStdString();
    return copy;
  }

  QTemporaryDir copies;
};

struct LibraryPlace {
  const char* what;
  const char* program;  // the copied program, below a folder of its own
  const char* library;  // the copied library, below it too; none when empty
};

// The library is looked for beside the program, then in the private library
// folder by its path from the program's folder, then where it was built: the
// program copied alone out of the build tree still draws its charts.
TEST_F(CopiedProgramTest, TheProgramLoadsTheFirstChartLibraryItFinds) {
  const LibraryPlace places[] = {
      {"alone", "alone/tovrask", ""},
      {"beside", "beside/tovrask", "beside/libtovrask_charts.so"},
      {"private", "private/bin/tovrask", "private/bin/" TOVRASK_INSTALLED_CHARTS_LIBRARY},
  };
  for (const LibraryPlace& place : places) {
    SCOPED_TRACE(place.what);
    const QString program = Copy(TOVRASK_PROGRAM_PATH, place.program);
    QString library = TOVRASK_CHARTS_LIBRARY_PATH;
    if (*place.library) library = QDir::cleanPath(Copy(library, place.library));
    const QString shown = ShowOnce({"LD_DEBUG=libs", "TOVRASK_NO_MESSAGE_BOX=1"}, program);
    EXPECT_TRUE(shown.contains("calling init: " + library + "\n")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("which was found in none")) << shown.toStdString();
  }
}

// Installed (its bin folder beside the share folder with its desktop entry),
// the program keeps the player's work in the per-user data folder, which it
// makes on its first start, and SIGTERM closes it as the player would: the
// work is saved there and the program ends with 0.
TEST_F(CopiedProgramTest, AnInstalledProgramMakesItsDataFolderAndSavesThereOnSigterm) {
  const QString program = Copy(TOVRASK_PROGRAM_PATH, "usr/bin/tovrask");
  QFile desktopEntry(copies.path() + "/usr/bin/" TOVRASK_INSTALLED_MARK);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(desktopEntry).path()));
  ASSERT_TRUE(desktopEntry.open(QIODevice::WriteOnly));
  desktopEntry.close();
  const QString data = home.path() + "/fresh-data";  // not there yet

  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("TOVRASK_PROGRAM_DIR");
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  env.insert("XDG_DATA_HOME", data);
  env.insert("HOME", home.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("TOVRASK_NO_MESSAGE_BOX", "1");
  process.setProcessEnvironment(env);
  process.start(program, {});
  ASSERT_TRUE(process.waitForStarted(5000));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QFile::exists(runtime.path() + "/tovrask.lock"); }, 10000));
  ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished(5000);
    FAIL() << "SIGTERM did not end the program: " << process.readAllStandardError().toStdString();
  }
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  for (const char* file : {"Tovrask.ini", "COL_CAP.txt", "Result.txt"})
    EXPECT_TRUE(QFile::exists(data + "/Tovrask/" + file)) << file;
  EXPECT_EQ(QDir(copies.path() + "/usr/bin").entryList(QDir::Files), QStringList{"tovrask"});
}

// The copy's own record of where it was built, made to name a folder that
// does not exist: the program then finds its library nowhere.
void ForgetTheBuildTree(const QString& program) {
  QFile file(program);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  const QByteArray built = QByteArray(TOVRASK_CHARTS_LIBRARY_PATH) + '\0';
  ASSERT_EQ(bytes.count(built), 1);
  const QByteArray tail = "/libtovrask_charts.so";
  QByteArray nowhere = "/nonexistent";
  ASSERT_GT(built.size(), nowhere.size() + tail.size() + 1);
  nowhere += QByteArray(built.size() - 1 - nowhere.size() - tail.size(), '/') + tail + '\0';
  bytes.replace(bytes.indexOf(built), built.size(), nowhere);
  ASSERT_TRUE(file.seek(0));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// With the library nowhere, the chart says so once, naming the library and
// every folder it looked in, and the window starts and works as ever.
TEST_F(CopiedProgramTest, WithTheLibraryNowhereTheWindowSaysWhereItLookedAndGoesOn) {
  if (QFile::exists(TOVRASK_INSTALL_PATH_CHARTS_LIBRARY)) GTEST_SKIP() << "installed here";
  const QString program = Copy(TOVRASK_PROGRAM_PATH, "planets/tovrask");
  ForgetTheBuildTree(program);
  const QString shown = ShowOnce({"TOVRASK_NO_MESSAGE_BOX=1"}, program);
  const qsizetype message = shown.indexOf("The growth chart");
  ASSERT_GE(message, 0) << shown.toStdString();
  const QStringList lines = shown.mid(message).split('\n').mid(0, 5);
  ASSERT_EQ(lines.size(), 5) << shown.toStdString();
  EXPECT_EQ(shown.count("The growth chart"), 1) << shown.toStdString();
  EXPECT_EQ(lines[0],
            "The growth chart, the comparison of variants and the game overview need the library "
            "libtovrask_charts.so, which was found in none of these folders:");
  EXPECT_EQ(lines[1], QFileInfo(program).path() + "/");
  EXPECT_EQ(lines[2], QFileInfo(QDir::cleanPath(QFileInfo(program).path() + "/" +
                                                TOVRASK_INSTALLED_CHARTS_LIBRARY))
                              .path() +
                          "/");
  EXPECT_EQ(lines[3], QFileInfo(TOVRASK_INSTALL_PATH_CHARTS_LIBRARY).path() + "/");
  EXPECT_EQ(lines[4], "/nonexistent/");
}

// A library of another version beside the program is passed over for the one
// of its own version where it was built; with that one gone as well, the
// window names the library it refused, and starts and works as ever.
TEST_F(CopiedProgramTest, AChartLibraryOfAnotherVersionIsRefusedByName) {
  if (QFile::exists(TOVRASK_INSTALL_PATH_CHARTS_LIBRARY)) GTEST_SKIP() << "installed here";
  const QString program = Copy(TOVRASK_PROGRAM_PATH, "other/tovrask");
  const QString other = Copy(TOVRASK_OTHER_VERSION_CHARTS_PATH, "other/libtovrask_charts.so");
  QString shown = ShowOnce({"LD_DEBUG=libs", "TOVRASK_NO_MESSAGE_BOX=1"}, program);
  EXPECT_TRUE(shown.contains("calling init: " TOVRASK_CHARTS_LIBRARY_PATH "\n"))
      << shown.toStdString();
  EXPECT_FALSE(shown.contains("this program needs version")) << shown.toStdString();

  ForgetTheBuildTree(program);
  shown = ShowOnce({"TOVRASK_NO_MESSAGE_BOX=1"}, program);
  EXPECT_EQ(
      shown.count("The chart library " + other + " is version 0; this program needs version 3."), 1)
      << shown.toStdString();
  EXPECT_FALSE(shown.contains("which was found in none")) << shown.toStdString();
}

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
  OpenChartAtStart();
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
