// The single-instance guard, in this process and with real copies of the
// program started side by side.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/ui/qt_printers.h"
#include "ui/platform/instance_guard.h"

namespace tovrask::testing {
namespace {

class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(programDir.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void TearDown() override {
    for (QProcess* process : processes) {
      process->kill();  // only the copies this test started
      process->waitForFinished(5000);
      delete process;
    }
  }

  // Starts a copy; `messageBox` shows a refusal in a real message box, which
  // stays open (nobody is there to close it) until the test ends the copy.
  // Without a runtime folder the copy has only `tempFolder` as its TMPDIR.
  QProcess* Start(const QString& program, bool messageBox = false,
                  const QString& language = "C.UTF-8", const QString& tempFolder = {}) {
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", language);
    if (tempFolder.isEmpty()) {
      env.insert("XDG_RUNTIME_DIR", runtime.path());
    } else {
      env.remove("XDG_RUNTIME_DIR");
      env.insert("TMPDIR", tempFolder);
    }
    env.insert("TOVRASK_PROGRAM_DIR", programDir.path());
    if (!messageBox) env.insert("TOVRASK_NO_MESSAGE_BOX", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->start(program, {});
    processes.push_back(process);
    EXPECT_TRUE(process->waitForStarted(5000)) << program.toStdString();
    return process;
  }

  // Whether some process holds the lock of `fileName` in `folder` (the runtime folder).
  bool LockHeld(const QString& fileName, QString folder = {}) {
    if (folder.isEmpty()) folder = runtime.path();
    QFile lock(folder + "/" + fileName + ".lock");
    if (!lock.open(QIODevice::ReadWrite)) return false;
    const bool free = ::flock(lock.handle(), LOCK_EX | LOCK_NB) == 0;
    if (free) ::flock(lock.handle(), LOCK_UN);
    return !free;
  }

  bool WaitForLock(const QString& fileName, const QString& folder = {}) {
    for (int i = 0; i < 200; ++i) {
      if (LockHeld(fileName, folder)) return true;
      QThread::msleep(25);
    }
    return false;
  }

  // Whether `process` has the lock file of `fileName` open.
  bool HasLockFileOpen(QProcess* process, const QString& fileName) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(process->processId());
    const QString lock = QDir(runtime.path()).canonicalPath() + "/" + fileName + ".lock";
    for (const QFileInfo& fd :
         QDir(fds).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
      if (fd.symLinkTarget() == lock) return true;
    return false;
  }

  QTemporaryDir runtime;
  QTemporaryDir programDir;
  std::vector<QProcess*> processes;
};

TEST_F(InstanceTest, TheMarkerIsTakenOncePerFileName) {
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  EXPECT_EQ(AcquireInstanceMarker("marker-test"), InstanceState::OnlyCopy);
  EXPECT_EQ(AcquireInstanceMarker("marker-test"), InstanceState::AlreadyRunning);
  EXPECT_EQ(AcquireInstanceMarker("marker-test-2"), InstanceState::OnlyCopy);
  EXPECT_EQ(InstanceMessage(InstanceState::AlreadyRunning, "Tovrask.exe"),
            "One copy of the application : \"Tovrask.exe\" - is already running");
  EXPECT_EQ(InstanceMessage(InstanceState::MarkerFailed, "x"), "Memory allocation error");
}

TEST_F(InstanceTest, AForeignRuntimeFolderIsRefused) {
  qputenv("XDG_RUNTIME_DIR", "relative/path");
  const QString folder = LockFolder();
  EXPECT_TRUE(folder.isEmpty() || folder.contains("tovrask-")) << folder.toStdString();
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  EXPECT_EQ(LockFolder(), runtime.path());
}

TEST_F(InstanceTest, ASecondCopyIsRefusedWithItsMessageAndExitsZero) {
  QProcess* first = Start(TOVRASK_PROGRAM_PATH);
  const QString name = QFileInfo(TOVRASK_PROGRAM_PATH).fileName();
  ASSERT_TRUE(WaitForLock(name)) << first->readAllStandardError().toStdString();

  // In the player's language: Russian word for word, else English.
  const std::pair<const char*, QString> refusals[] = {
      {"ru_RU.UTF-8",
       QStringLiteral("Одна копия приложения : \"") + name + QStringLiteral("\" - уже работает")},
      {"C.UTF-8", "One copy of the application : \"" + name + "\" - is already running"},
      {"en_GB.UTF-8", "One copy of the application : \"" + name + "\" - is already running"},
  };
  for (const auto& [language, expected] : refusals) {
    QProcess* second = Start(TOVRASK_PROGRAM_PATH, false, language);
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    const QStringList lines = QString::fromUtf8(second->readAllStandardError()).split('\n');
    EXPECT_TRUE(lines.contains(expected)) << language << ": " << lines.join('\n').toStdString();
  }
  EXPECT_EQ(first->state(), QProcess::Running)
      << first->exitCode() << first->readAllStandardError().toStdString();

  // Killed, the first copy leaves no marker behind: the next one runs.
  first->kill();
  ASSERT_TRUE(first->waitForFinished(5000));
  EXPECT_FALSE(LockHeld(name));
  QProcess* third = Start(TOVRASK_PROGRAM_PATH);
  EXPECT_TRUE(WaitForLock(name));
  EXPECT_FALSE(third->waitForFinished(500));
}

TEST_F(InstanceTest, ACopyUnderAnotherFileNameIsNotHeldBack) {
  const QString copy = programDir.path() + "/tovrask-copy";
  ASSERT_TRUE(QFile::copy(TOVRASK_PROGRAM_PATH, copy));
  Start(TOVRASK_PROGRAM_PATH);
  ASSERT_TRUE(WaitForLock(QFileInfo(TOVRASK_PROGRAM_PATH).fileName()));
  QProcess* other = Start(copy);
  EXPECT_TRUE(WaitForLock("tovrask-copy"));
  EXPECT_FALSE(other->waitForFinished(500));
}

// As the named object of a refused copy kept the marker alive: while its
// message shows, the marker stays taken even after the first copy has ended.
TEST_F(InstanceTest, ARefusedCopyHoldsTheMarkerUntilItsMessageIsClosed) {
  const QString name = QFileInfo(TOVRASK_PROGRAM_PATH).fileName();
  QProcess* first = Start(TOVRASK_PROGRAM_PATH);
  ASSERT_TRUE(WaitForLock(name));
  QProcess* refused = Start(TOVRASK_PROGRAM_PATH, true);  // its message box stays open
  bool holds = false;
  for (int i = 0; i < 200 && !holds; ++i) {
    holds = HasLockFileOpen(refused, name);
    if (!holds) QThread::msleep(25);
  }
  ASSERT_TRUE(holds) << "the refused copy let go of the marker before its message was closed";

  first->kill();
  ASSERT_TRUE(first->waitForFinished(5000));
  EXPECT_TRUE(LockHeld(name));  // held by the refused copy alone
  QProcess* third = Start(TOVRASK_PROGRAM_PATH);
  ASSERT_TRUE(third->waitForFinished(10000));
  EXPECT_EQ(third->exitCode(), 0);
  EXPECT_TRUE(third->readAllStandardError().contains("- is already running"));

  refused->kill();  // its message goes with it
  ASSERT_TRUE(refused->waitForFinished(5000));
  EXPECT_FALSE(LockHeld(name));
  QProcess* fourth = Start(TOVRASK_PROGRAM_PATH);
  EXPECT_TRUE(WaitForLock(name));
  EXPECT_FALSE(fourth->waitForFinished(500));
}

// Without a runtime folder the copies meet in a folder of the temporary
// folder that the first one creates closed to other users; one of this user's
// that others could enter is closed to them first.
TEST_F(InstanceTest, WithoutARuntimeFolderTheCopiesMeetInAPrivateTemporaryFolder) {
  const QString name = QFileInfo(TOVRASK_PROGRAM_PATH).fileName();
  for (bool madeOpenBefore : {false, true}) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString folder = temp.path() + QStringLiteral("/tovrask-%1").arg(::getuid());
    if (madeOpenBefore) {
      ASSERT_TRUE(QDir().mkdir(folder));
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    QProcess* first = Start(TOVRASK_PROGRAM_PATH, false, "C.UTF-8", temp.path());
    ASSERT_TRUE(WaitForLock(name, folder)) << first->readAllStandardError().toStdString();
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u) << madeOpenBefore;
    EXPECT_EQ(info.st_uid, ::getuid());

    QProcess* second = Start(TOVRASK_PROGRAM_PATH, false, "C.UTF-8", temp.path());
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().contains("- is already running"));
    first->kill();
    ASSERT_TRUE(first->waitForFinished(5000));
  }
}

// A folder of that name that is not this user's alone (another user made it
// first, or made it a link) is never used: the copy says why and ends with a
// non-zero status, as it does when no folder can be made at all. Only another
// running copy ends a start with status 0.
TEST_F(InstanceTest, AForeignOrLinkedTemporaryFolderIsRefusedWithANonZeroStatus) {
  struct Case {
    const char* what;
    std::function<bool(const QString& folder, const QString& elsewhere)> make;
    bool foreign;  // the message names the folder; else the guard's own failure
  };
  const QString nobody = QStringLiteral("65534");
  const Case cases[] = {
      {"a link to a folder of this user's",
       [](const QString& folder, const QString& elsewhere) {
         return QFile::link(elsewhere, folder);
       },
       true},
      {"a file",
       [](const QString& folder, const QString&) {
         return QFile(folder).open(QIODevice::WriteOnly);
       },
       true},
      {"another user's folder",
       [](const QString& folder, const QString&) {
         return QDir().mkdir(folder) && ::chmod(QFile::encodeName(folder).constData(), 0777) == 0 &&
                ::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0;
       },
       true},
      {"no temporary folder", [](const QString&, const QString&) { return true; }, false},
  };
  const QString name = QFileInfo(TOVRASK_PROGRAM_PATH).fileName();
  for (const Case& c : cases) {
    if (std::string(c.what) == "another user's folder" && ::getuid() != 0) {
      std::printf("skipped: %s needs root to be made\n", c.what);
      continue;
    }
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString tempFolder = c.foreign ? temp.path() : temp.path() + "/missing";
    const QString folder = tempFolder + QStringLiteral("/tovrask-%1").arg(::getuid());
    const QString elsewhere = temp.path() + "/elsewhere";
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    ASSERT_TRUE(c.make(folder, elsewhere)) << c.what;

    QProcess* copy = Start(TOVRASK_PROGRAM_PATH, false, "C.UTF-8", tempFolder);
    ASSERT_TRUE(copy->waitForFinished(10000)) << c.what;
    EXPECT_EQ(copy->exitStatus(), QProcess::NormalExit) << c.what;
    EXPECT_EQ(copy->exitCode(), 1) << c.what;
    // The message is the last line (Qt may warn of the missing runtime folder before it).
    const QString message =
        QString::fromUtf8(copy->readAllStandardError()).trimmed().split('\n').last();
    if (c.foreign) {
      EXPECT_TRUE(message.startsWith("The folder " + folder + ", where the copies"))
          << c.what << ": " << message.toStdString();
    } else {
      EXPECT_EQ(message, "Memory allocation error") << c.what;
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << c.what << ": nothing is made behind the link";
  }
}

// The running copy takes raise requests on its socket in the runtime folder.
TEST_F(InstanceTest, TheRunningCopyListensForASecondStart) {
  const QString name = QFileInfo(TOVRASK_PROGRAM_PATH).fileName();
  Start(TOVRASK_PROGRAM_PATH);
  ASSERT_TRUE(WaitForLock(name));
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  bool answered = false;
  for (int i = 0; i < 200 && !answered; ++i) {
    answered = AskRunningCopyToRaise(name);
    if (!answered) QThread::msleep(25);
  }
  EXPECT_TRUE(answered);
  EXPECT_EQ(QFileInfo(runtime.path() + "/" + name + ".socket").permissions() &
                (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
            QFile::Permissions());
}

// A refused copy, a real process, asks the running copy to raise its window
// before it explains itself: here this process runs as that copy, holding the
// marker and listening under the program's file name.
TEST_F(InstanceTest, ARefusedCopyAsksTheRunningCopyToRaiseItsWindow) {
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  const QString name = QFileInfo(TOVRASK_PROGRAM_PATH).fileName();
  InstanceMarker running(name);
  ASSERT_EQ(running.State(), InstanceState::OnlyCopy);
  int requests = 0;
  RaiseListener listener(name, [&] { ++requests; });
  ASSERT_TRUE(listener.IsListening());

  QProcess* refused = Start(TOVRASK_PROGRAM_PATH);
  EXPECT_TRUE(QTest::qWaitFor([&] { return refused->state() == QProcess::NotRunning; }, 10000));
  EXPECT_EQ(refused->exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 2000));
  EXPECT_EQ(requests, 1);
}

TEST_F(InstanceTest, ARaiseRequestRestoresAndActivatesTheWindow) {
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  QWidget window;
  window.showMinimized();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  int requests = 0;
  RaiseListener listener("raise-test", [&] {
    ++requests;
    RaiseAndActivate(&window);
  });
  ASSERT_TRUE(listener.IsListening());
  EXPECT_FALSE(AskRunningCopyToRaise("raise-other"));  // nobody listens there
  ASSERT_TRUE(AskRunningCopyToRaise("raise-test"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }));
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));

  // A socket file left behind by a copy that ended badly is taken over.
  ASSERT_TRUE(QFile(runtime.path() + "/raise-stale.socket").open(QIODevice::WriteOnly));
  RaiseListener again("raise-stale", {});
  EXPECT_TRUE(again.IsListening());
}

}  // namespace
}  // namespace tovrask::testing
