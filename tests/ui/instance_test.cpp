// The single-instance guard, in this process and with real copies of the
// program started side by side.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "qt_printers.h"
#include "ui/instance_guard.h"

namespace tovrask::testing {
namespace {

// Gives each test its own runtime and program folders, so its locks cannot meet those of a copy
// the user has running.
class InstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(programDir.isValid());
    // Mode 0700: a runtime folder belongs to its user alone, and the tests expect this one to be
    // accepted.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  void TearDown() override {
    // Runs after a failed assertion too, and before the temporary folders are removed, so no copy
    // outlives its test.
    for (QProcess* process : processes) {
      process->kill();  // only the copies this test started
      process->waitForFinished(5000);
      delete process;
    }
  }

  QProcess* Start(const QString& program) {
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("TOVRASK_PROGRAM_DIR", programDir.path());
    // With no message box to wait for, a refused copy can exit by itself; its text is read from
    // standard error.
    env.insert("TOVRASK_NO_MESSAGE_BOX", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(env);
    process->start(program, {});
    // Recorded before the wait, so TearDown() also deletes a process that failed to start. The
    // returned pointer stays owned by the list.
    processes.push_back(process);
    EXPECT_TRUE(process->waitForStarted(5000)) << program.toStdString();
    return process;
  }

  // Whether some process holds the lock of `fileName` in the runtime folder.
  bool LockHeld(const QString& fileName) {
    // flock() belongs to the open file, so this separate open conflicts with a lock held anywhere,
    // even in this process. ReadWrite creates a missing file, which then counts as not held.
    QFile lock(runtime.path() + "/" + fileName + ".lock");
    if (!lock.open(QIODevice::ReadWrite)) return false;
    const bool free = ::flock(lock.handle(), LOCK_EX | LOCK_NB) == 0;
    // A probe that got the lock gives it back, or a copy starting now could be refused.
    if (free) ::flock(lock.handle(), LOCK_UN);
    return !free;
  }

  bool WaitForLock(const QString& fileName) {
    // 200 tries of 25 ms: about five seconds.
    for (int i = 0; i < 200; ++i) {
      if (LockHeld(fileName)) return true;
      QThread::msleep(25);
    }
    return false;
  }

  QTemporaryDir runtime;
  QTemporaryDir programDir;
  std::vector<QProcess*> processes;
};

TEST_F(InstanceTest, TheMarkerIsTakenOncePerFileName) {
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  EXPECT_EQ(AcquireInstanceMarker("marker-test"), InstanceState::OnlyCopy);
  // The first call's lock outlives the call, so even the same process is refused.
  EXPECT_EQ(AcquireInstanceMarker("marker-test"), InstanceState::AlreadyRunning);
  EXPECT_EQ(AcquireInstanceMarker("marker-test-2"), InstanceState::OnlyCopy);
  EXPECT_EQ(InstanceMessage(InstanceState::AlreadyRunning, "Tovrask.exe"),
            QStringLiteral("Одна копия приложения : \"Tovrask.exe\" - уже работает"));
  EXPECT_EQ(InstanceMessage(InstanceState::MarkerFailed, "x"),
            QStringLiteral("Ошибка выделения памяти"));
}

TEST_F(InstanceTest, AForeignRuntimeFolderIsRefused) {
  qputenv("XDG_RUNTIME_DIR", "relative/path");
  const QString folder = LockFolder();
  // A relative path is not used: the result is another folder or none.
  EXPECT_TRUE(folder.isEmpty() || folder.contains("tovrask-")) << folder.toStdString();
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  EXPECT_EQ(LockFolder(), runtime.path());
}

TEST_F(InstanceTest, ASecondCopyIsRefusedWithItsMessageAndExitsZero) {
  QProcess* first = Start(TOVRASK_PROGRAM_PATH);
  const QString name = QFileInfo(TOVRASK_PROGRAM_PATH).fileName();
  // A started process need not have its lock yet; without the wait the second copy could win.
  ASSERT_TRUE(WaitForLock(name)) << first->readAllStandardError().toStdString();

  QProcess* second = Start(TOVRASK_PROGRAM_PATH);
  ASSERT_TRUE(second->waitForFinished(10000));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  // Being refused is not an error.
  EXPECT_EQ(second->exitCode(), 0);
  const QString message = QString::fromUtf8(second->readAllStandardError()).trimmed();
  EXPECT_EQ(message, QStringLiteral("Одна копия приложения : \"") + name +
                         QStringLiteral("\" - уже работает"));
  EXPECT_EQ(first->state(), QProcess::Running)
      << first->exitCode() << first->readAllStandardError().toStdString();

  // Killed, the first copy leaves no marker behind: the next one runs.
  first->kill();
  ASSERT_TRUE(first->waitForFinished(5000));
  // The kernel drops the lock with the process, so even a kill needs no cleanup.
  EXPECT_FALSE(LockHeld(name));
  QProcess* third = Start(TOVRASK_PROGRAM_PATH);
  EXPECT_TRUE(WaitForLock(name));
  // False means the half second ran out with the copy still running.
  EXPECT_FALSE(third->waitForFinished(500));
}

TEST_F(InstanceTest, ACopyUnderAnotherFileNameIsNotHeldBack) {
  // The lock is named after the executable file, so a renamed copy takes a different one.
  const QString copy = programDir.path() + "/tovrask-copy";
  ASSERT_TRUE(QFile::copy(TOVRASK_PROGRAM_PATH, copy));
  Start(TOVRASK_PROGRAM_PATH);
  ASSERT_TRUE(WaitForLock(QFileInfo(TOVRASK_PROGRAM_PATH).fileName()));
  QProcess* other = Start(copy);
  EXPECT_TRUE(WaitForLock("tovrask-copy"));
  EXPECT_FALSE(other->waitForFinished(500));
}

}  // namespace
}  // namespace tovrask::testing
