// The window program's command line and its end of session, as real processes:
// --help and --version answer without a display and before the single-instance
// check; any other argument starts the window as usual; SIGTERM closes it with
// its closing sequence.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "tests/ui/qt_printers.h"
#include "ui/platform/instance_guard.h"

namespace tovrask::testing {
namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(programDir.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void Start(QProcess& process, const QStringList& arguments, const QString& platform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("TOVRASK_PROGRAM_DIR", programDir.path());
    env.insert("TOVRASK_NO_MESSAGE_BOX", "1");
    env.insert("QT_QPA_PLATFORM", platform);
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    process.start(TOVRASK_PROGRAM_PATH, arguments);
    ASSERT_TRUE(process.waitForStarted(5000));
  }

  QTemporaryDir runtime;
  QTemporaryDir programDir;
};

TEST_F(CommandLineTest, HelpAndVersionAnswerWithoutADisplayWhileACopyRuns) {
  // Another copy holds the marker: the answer still comes, and no refusal.
  const QString name = QFileInfo(TOVRASK_PROGRAM_PATH).fileName();
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  ASSERT_EQ(AcquireInstanceMarker(name), InstanceState::OnlyCopy);

  struct Case {
    QStringList arguments;
    QString firstLine;
  };
  const Case cases[] = {
      {{"--help"}, "Usage: " + QString(TOVRASK_PROGRAM_PATH) + " [options]"},
      {{"-h", "--whatever"}, "Usage: " + QString(TOVRASK_PROGRAM_PATH) + " [options]"},
      {{"--version"}, "tovrask: Tovrask.exe 1.02 (11.08.2001)"},
      {{"stray", "-v"}, "tovrask: Tovrask.exe 1.02 (11.08.2001)"},
  };
  for (const Case& c : cases) {
    QProcess process;
    Start(process, c.arguments, "xcb");  // no display: a window would abort
    ASSERT_TRUE(process.waitForFinished(10000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit)
        << c.arguments.join(QChar(32)).toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << c.arguments.join(QChar(32)).toStdString() << err.toStdString();
    EXPECT_EQ(out.section('\n', 0, 0), c.firstLine) << out.toStdString();
    EXPECT_EQ(err, "");
  }
  QProcess help;
  Start(help, {"--help"}, "xcb");
  ASSERT_TRUE(help.waitForFinished(10000));
  const QString text = QString::fromUtf8(help.readAllStandardOutput());
  EXPECT_TRUE(text.contains("-h, --help")) << text.toStdString();
  EXPECT_TRUE(text.contains("-v, --version")) << text.toStdString();
  EXPECT_FALSE(text.contains("--help-all")) << text.toStdString();
  EXPECT_FALSE(QFileInfo::exists(programDir.path() + "/Tovrask.ini"));
}

TEST_F(CommandLineTest, OtherArgumentsStartTheWindowAndSigtermSavesOnClosing) {
  QProcess window;
  Start(window, {"--frobnicate", "some-file.txt", "-x"}, "offscreen");
  // The signals are caught before the lock is taken, and one that comes while
  // the window is being built waits for it: no pause is needed.
  const QString lock = runtime.path() + "/" + QFileInfo(TOVRASK_PROGRAM_PATH).fileName() + ".lock";
  bool running = false;
  for (int i = 0; i < 200 && !running; ++i) {
    QThread::msleep(25);
    running = QFileInfo::exists(lock) && window.state() == QProcess::Running;
  }
  ASSERT_TRUE(running) << window.readAllStandardError().toStdString();

  window.terminate();  // SIGTERM
  ASSERT_TRUE(window.waitForFinished(10000));
  EXPECT_EQ(window.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(window.exitCode(), 0);
  // The closing sequence ran: the program-wide keys and the window's state are saved.
  QFile ini(programDir.path() + "/Tovrask.ini");
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("MaxSizePlanet=2500.00\r\n"));
  EXPECT_TRUE(QFileInfo::exists(programDir.path() + "/COL_CAP.txt"));
  EXPECT_TRUE(QFileInfo::exists(programDir.path() + "/Result.txt"));
}

}  // namespace
}  // namespace tovrask::testing
