#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "storage/textfile.h"
#include "tests/common/error_of.h"
#include "tests/storage/fault_child.h"
#include "text/errors.h"

namespace tovrask {
namespace {

using faults::ChildReport;
using faults::Fault;
using faults::FileBytes;
using faults::FolderNames;
using faults::PutFileBytes;
using faults::TempFolder;

struct SplitCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

TEST(SplitLines, TakesCrLfAndCrAndLfAsLineEnds) {
  const SplitCase cases[] = {
      {.name = "empty file", .bytes = "", .lines = {}},
      {.name = "one bare line end", .bytes = "\r\n", .lines = {""}},
      {.name = "last line without end", .bytes = "a\r\nb", .lines = {"a", "b"}},
      {.name = "trailing end adds nothing", .bytes = "a\r\nb\r\n", .lines = {"a", "b"}},
      {.name = "LF ends", .bytes = "a\nb\n", .lines = {"a", "b"}},
      {.name = "CR ends", .bytes = "a\rb\r", .lines = {"a", "b"}},
      {.name = "mixed ends", .bytes = "a\r\n\nb\rc", .lines = {"a", "", "b", "c"}},
      {.name = "LF then CR is two ends", .bytes = "a\n\rb", .lines = {"a", "", "b"}},
      {.name = "CR then CR LF", .bytes = "\r\r\n", .lines = {"", ""}},
      {.name = "empty lines between", .bytes = "\r\n\r\n\r\n", .lines = {"", "", ""}},
      {.name = "bytes kept",
       .bytes = std::string("\xCF\xEB\xE0\xED\xE5\xF2\xE0 \t\0x\r\n", 13),
       .lines = {std::string("\xCF\xEB\xE0\xED\xE5\xF2\xE0 \t\0x", 11)}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.name;
}

TEST(JoinLines, EndsEveryLineWithCrLf) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({""}), "\r\n");
  EXPECT_EQ(JoinLines({"a", "", " b "}), "a\r\n\r\n b \r\n");
}

class TextFileTest : public ::testing::Test {
 protected:
  TempFolder temp;
  std::string File(const std::string& name) const { return temp.File(name); }
};

TEST_F(TextFileTest, WrittenLinesComeBackAsTheyWere) {
  const Lines lines = {"ON 5 COL = 10", "", "  \xCA\xEE\xEB\xEE\xED\xE8\xFF  ", ";comment"};
  WriteTextFile(File("COL_CAP.txt"), lines);
  EXPECT_EQ(FileBytes(File("COL_CAP.txt")),
            "ON 5 COL = 10\r\n\r\n  \xCA\xEE\xEB\xEE\xED\xE8\xFF  \r\n;comment\r\n");
  EXPECT_EQ(ReadTextFile(File("COL_CAP.txt")), lines);
}

TEST_F(TextFileTest, ReadTakesTheWindowsProgramsFilesAndUnixOnes) {
  PutFileBytes(File("Result.txt"), "turn 1\nturn 2\rturn 3\r\nlast");
  EXPECT_EQ(ReadTextFile(File("Result.txt")), (Lines{"turn 1", "turn 2", "turn 3", "last"}));
  PutFileBytes(File("Result.txt"), "");
  EXPECT_EQ(ReadTextFile(File("Result.txt")), Lines{});
}

TEST_F(TextFileTest, MissingFileCannotBeOpened) {
  const std::string path = File("Result.txt");
  EXPECT_EQ(testing::ErrorOf([&] { ReadTextFile(path); }), "Cannot open file " + path);
}

TEST_F(TextFileTest, WriteIntoMissingFolderFailsAndCreatesNoFolder) {
  const std::string path = File("Var1/Result.txt");
  EXPECT_EQ(testing::ErrorOf([&] { WriteTextFile(path, {"x"}); }), "Cannot create file " + path);
  EXPECT_FALSE(DirectoryExists(File("Var1")));
  EXPECT_TRUE(FolderNames(temp.path()).empty());
}

TEST_F(TextFileTest, ExistenceTellsFilesFromFolders) {
  PutFileBytes(File("Tovrask.ini"), "");
  ::mkdir(File("Var1").c_str(), 0755);
  EXPECT_TRUE(FileExists(File("Tovrask.ini")));
  EXPECT_FALSE(FileExists(File("Var1")));
  EXPECT_FALSE(FileExists(File("none")));
  EXPECT_TRUE(DirectoryExists(File("Var1")));
  EXPECT_FALSE(DirectoryExists(File("Tovrask.ini")));
  EXPECT_FALSE(DirectoryExists(File("none")));
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "Umask:") {
      status >> word;
      return static_cast<mode_t>(std::stoul(word, nullptr, 8));
    }
  }
  return 022;
}

// The permission bits go to the replacement; the set-user-id and set-group-id
// bits never do, as a write in place would clear them.
TEST_F(TextFileTest, ReplacementKeepsModeAndLeavesOnlyTheFile) {
  struct Case {
    mode_t old, kept;
  };
  for (const Case& c : {Case{.old = 0604, .kept = 0604}, Case{.old = 06644, .kept = 0644},
                        Case{.old = 02640, .kept = 0640}}) {
    const std::string path = File("Result.txt");
    PutFileBytes(path, "old table\r\n");
    ASSERT_EQ(::chmod(path.c_str(), c.old), 0);
    ASSERT_EQ(ModeOf(path), c.old) << "the set-id bits could not be set here";
    ASSERT_TRUE(WriteFileAtomically(path, "new table\r\n"));
    EXPECT_EQ(FileBytes(path), "new table\r\n");
    EXPECT_EQ(ModeOf(path), c.kept) << std::oct << c.old;
    EXPECT_EQ(FolderNames(temp.path()), (std::vector<std::string>{"Result.txt"}));
  }
}

TEST_F(TextFileTest, NewFileTakesItsModeFromTheUmask) {
  ASSERT_TRUE(WriteFileAtomically(File("Result.txt"), ""));
  EXPECT_EQ(ModeOf(File("Result.txt")), 0666 & ~CurrentUmask());
  EXPECT_EQ(FileBytes(File("Result.txt")), "");
}

TEST_F(TextFileTest, FailedRenameLeavesTheFolderAsItWas) {
  // A folder in the target's place is not replaced.
  ::mkdir(File("Result.txt").c_str(), 0755);
  PutFileBytes(File("Result.txt/inside"), "kept");
  EXPECT_FALSE(WriteFileAtomically(File("Result.txt"), "new"));
  EXPECT_EQ(FolderNames(temp.path()), (std::vector<std::string>{"Result.txt"}));
  EXPECT_EQ(FileBytes(File("Result.txt/inside")), "kept");
}

// ---- temporary files of killed saves -----------------------------------------

// A process id that no longer runs: a child that has ended and been reaped.
pid_t EndedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

std::string Hex(long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lx", value);
  return text;
}

// A temporary file that no writer holds locked is stale, whatever process id
// its name gives: an ended one, one that runs (pid 1), or this very process.
TEST_F(TextFileTest, ASaveRemovesTheTemporaryFilesThatNoWriterHolds) {
  const std::string dead = Hex(EndedProcess());
  const std::string stamp = "18f27fd03623921a";
  const std::vector<std::string> stale = {
      ".Result.txt." + dead + "." + stamp + ".tmp",
      ".COL_CAP.txt." + dead + ".1.tmp",  // another file's, in the same folder
      ".a.b." + dead + "." + stamp + ".tmp",
      ".Result.txt.1." + stamp + ".tmp",
      ".Result.txt." + Hex(::getpid()) + "." + stamp + ".tmp",
  };
  const std::vector<std::string> kept = {
      ".Result.txt." + dead + "." + stamp + ".tmp~",
      "Result.txt." + dead + "." + stamp + ".tmp",
      ".Result.txt." + dead + ".18F27.tmp",
      ".Result.txt." + dead + ".tmp",
      "." + dead + "." + stamp + ".tmp",
      ".Result.txt.-" + dead + "." + stamp + ".tmp",
      ".Result.txt." + dead + ".12345678901234567.tmp",
      "." + std::string(65, 'n') + "." + dead + ".1.tmp",
      ".Result.txt.0.1.tmp",
      "Result.txt",
  };
  for (const auto& name : stale) PutFileBytes(File(name), "stale");
  for (const auto& name : kept) PutFileBytes(File(name), "kept");
  ::mkdir(File(".folder." + dead + ".1.tmp").c_str(), 0755);
  ::symlink("Result.txt", File(".link." + dead + ".1.tmp").c_str());

  ASSERT_TRUE(WriteFileAtomically(File("Result.txt"), "new"));

  std::vector<std::string> expected = kept;
  expected.push_back(".folder." + dead + ".1.tmp");
  expected.push_back(".link." + dead + ".1.tmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderNames(temp.path()), expected);
  EXPECT_EQ(FileBytes(File("Result.txt")), "new");
}

// A writer that holds the lock on its temporary file, in a process of its own:
// in a process-id namespace of its own when the machine lets it make one,
// where its process id means nothing to this one. It holds the lock until the
// test lets it go.
class LockHolder {
 public:
  LockHolder(const std::string& path, bool ownNamespace) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      if (ownNamespace && ::unshare(CLONE_NEWPID) != 0) ::_exit(1);
      const pid_t writer = ::fork();  // the first process of the new namespace
      if (writer == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        static_cast<void>(::write(ready[1], "locked", 6));
        char byte;
        static_cast<void>(::read(release[0], &byte, 1));  // until the test closes its end
        ::_exit(0);
      }
      ::close(ready[1]);
      ::waitpid(writer, nullptr, 0);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char said[8] = {};
    locked_ = ::read(ready[0], said, sizeof said - 1) == 6 && std::string(said) == "locked";
    ::close(ready[0]);
  }
  ~LockHolder() {
    if (release_ >= 0) ::close(release_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool locked_ = false;
};

// A save in another process-id namespace judged by its process id would look
// ended here (its id is one no process of ours has): the lock it holds on its
// temporary file keeps the file, and once it has ended the next save removes it.
TEST_F(TextFileTest, ATemporaryFileLockedByALiveWriterIsKept) {
  const std::string live = File(".Result.txt." + Hex(EndedProcess()) + ".18f27fd03623921a.tmp");
  PutFileBytes(live, "half written");
  std::optional<LockHolder> writer;
  writer.emplace(live, true);
  if (!writer->locked()) {
    std::cerr << "no process-id namespace here: the writer runs in this one\n";
    writer.emplace(live, false);
  }
  ASSERT_TRUE(writer->locked()) << "flock could not be started";

  ASSERT_TRUE(WriteFileAtomically(File("Result.txt"), "new"));
  EXPECT_EQ(FileBytes(live), "half written") << "a live writer's file was removed";

  writer.reset();
  ASSERT_TRUE(WriteFileAtomically(File("Result.txt"), "newer"));
  EXPECT_EQ(FolderNames(temp.path()), std::vector<std::string>{"Result.txt"});
}

// ---- owners and kinds of files -------------------------------------------------

// Root's save into a player's folder leaves the player's file the player's:
// owner, group and mode go to the replacement.
TEST_F(TextFileTest, ReplacementKeepsTheOldFilesOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const uid_t player = 65534;
  const gid_t group = 65534;
  ASSERT_EQ(::chown(temp.path().c_str(), player, group), 0);
  const std::string path = File("Result.txt");
  PutFileBytes(path, "old table\r\n");
  ASSERT_EQ(::chown(path.c_str(), player, group), 0);
  ::chmod(path.c_str(), 0640);

  ASSERT_TRUE(WriteFileAtomically(path, "new table\r\n"));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, player);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(FileBytes(path), "new table\r\n");
}

// Root's save into a player's folder makes files and folders the player can
// write: each new one takes the owner and group of the folder it is made in.
TEST_F(TextFileTest, ANewFileOrFolderTakesTheOwnerAndGroupOfItsFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const uid_t player = 65534;
  const gid_t group = 65534;
  const std::string folder = File("player");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::chown(folder.c_str(), player, group), 0);

  ASSERT_TRUE(WriteFileAtomically(folder + "/Game.ini", "[CHOSEN]\r\n"));
  CreateFolder(folder + "/!g/");
  CreateFolder(folder + "/!g/#5");
  WriteTextFile(folder + "/!g/#5/COL_CAP.txt", {"ON 0 COL = 0"});
  for (const char* made : {"/Game.ini", "/!g", "/!g/#5", "/!g/#5/COL_CAP.txt"}) {
    struct stat info {};
    ASSERT_EQ(::stat((folder + made).c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_uid, player) << made;
    EXPECT_EQ(info.st_gid, group) << made;
  }
  EXPECT_EQ(ModeOf(folder + "/Game.ini"), 0666 & ~CurrentUmask());
  EXPECT_EQ(ModeOf(folder + "/!g"), 0777 & ~CurrentUmask());

  // A folder of root's own gives root's files, as before.
  ASSERT_TRUE(WriteFileAtomically(File("own.txt"), ""));
  struct stat own {};
  ASSERT_EQ(::stat(File("own.txt").c_str(), &own), 0);
  EXPECT_EQ(own.st_uid, 0u);
}

// A FIFO, or a device a link leads to, is no file to replace: the rename would
// put a file in its place.
TEST_F(TextFileTest, OnlyARegularFileIsReplaced) {
  const std::string fifo = File("COL_CAP.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(WriteFileAtomically(fifo, "ON 0 COL = 0\r\n"));
  struct stat info {};
  ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(FolderNames(temp.path()), std::vector<std::string>{"COL_CAP.txt"});
  EXPECT_THROW(ReadTextFile(fifo), TovraskError) << "and it is not read either";
}

// ---- symbolic links ----------------------------------------------------------

struct LinkCase {
  const char* name;
  std::string linkText;  // what the link in "variant" holds; empty: the target's full path
  std::string target;    // the file that is written, below the temporary folder
};

TEST_F(TextFileTest, ALinkIsWrittenThroughAndStaysALink) {
  const LinkCase cases[] = {
      {"absolute", "", "synced/Result.txt"},
      {"relative", "../synced/Result.txt", "synced/Result.txt"},
      {"a link to a link", "../synced/second", "synced/Result.txt"},
      {"a target not there yet", "../synced/new.txt", "synced/new.txt"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    const std::string variant = root.File("variant");
    const std::string synced = root.File("synced");
    ::mkdir(variant.c_str(), 0755);
    ::mkdir(synced.c_str(), 0755);
    PutFileBytes(synced + "/Result.txt", "old");
    ::chmod((synced + "/Result.txt").c_str(), 0640);
    ::symlink("Result.txt", (synced + "/second").c_str());
    const std::string linkText = c.linkText.empty() ? root.File(c.target) : c.linkText;
    ASSERT_EQ(::symlink(linkText.c_str(), (variant + "/Result.txt").c_str()), 0);

    WriteTextFile(variant + "/Result.txt", {"new table"});

    struct stat info {};
    ASSERT_EQ(::lstat((variant + "/Result.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(FileBytes(root.File(c.target)), "new table\r\n");
    EXPECT_EQ(FolderNames(variant), std::vector<std::string>{"Result.txt"});
    if (c.target == "synced/Result.txt") {
      EXPECT_EQ(ModeOf(root.File(c.target)), 0640u);
    }
  }
}

TEST_F(TextFileTest, ALoopOfLinksIsNotReplaced) {
  ::symlink("b", File("a").c_str());
  ::symlink("a", File("b").c_str());
  EXPECT_THROW(WriteTextFile(File("a"), {"x"}), TovraskError);
  EXPECT_EQ(FolderNames(temp.path()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextFileTest, APathWithANulIsRefused) {
  const std::string path = File("Res") + std::string(1, '\0') + "ult.txt";
  EXPECT_FALSE(WriteFileAtomically(path, "x"));
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(path, bytes));
  EXPECT_TRUE(FolderNames(temp.path()).empty());
}

// ---- real faults -------------------------------------------------------------

const std::string kOldTable = "old table\r\n";

class TextFileFaultTest : public TextFileTest {
 protected:
  std::string Disk() const { return File("disk"); }
  std::string Target() const { return Disk() + "/Result.txt"; }
  void SetUp() override {
    ::mkdir(Disk().c_str(), 0755);
    PutFileBytes(Target(), kOldTable);
  }
  ChildReport Run(Fault fault, const faults::ChildCall& call, std::size_t freeBytes = 0) {
    return faults::RunUnderFault({fault, Disk(), Target(), freeBytes}, call);
  }
};

struct DiskCase {
  const char* name;
  std::size_t freeBytes;
  std::size_t newSize;
  bool fits;
};

TEST_F(TextFileFaultTest, FullDiskKeepsTheOldFileAndNoTemporaryFile) {
  const DiskCase cases[] = {
      {.name = "no page free", .freeBytes = 0, .newSize = 100, .fits = false},
      {.name = "the new content does not fit (short write)",
       .freeBytes = 8192,
       .newSize = 65536,
       .fits = false},
      {.name = "enough room: the write succeeds",
       .freeBytes = 65536,
       .newSize = 8192,
       .fits = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChildReport report = Run(Fault::FullDisk, {"atomic", std::to_string(c.newSize)}, c.freeBytes);
    TOVRASK_SKIP_IF_REFUSED(report);
    EXPECT_EQ(report.outcome, c.fits ? "ok" : "failed");
    const std::string expected = c.fits ? std::string(c.newSize, 'N') : kOldTable;
    EXPECT_TRUE(report.content == expected)
        << "the file holds " << (report.content ? report.content->size() : 0) << " bytes";
    EXPECT_EQ(report.listing, (std::vector<std::string>{"Result.txt", "zz-filler"}));
  }
}

TEST_F(TextFileFaultTest, FullDiskRaisesCannotCreateFile) {
  ChildReport report = Run(Fault::FullDisk, {"text-write", "new line"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Cannot create file " + Target());
  EXPECT_EQ(report.content, kOldTable);
}

TEST_F(TextFileFaultTest, FolderWithoutWriteAccessKeepsTheOldFile) {
  ChildReport report = Run(Fault::NoWriteAccess, {"text-write", "new line"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Cannot create file " + Target());
  EXPECT_EQ(FileBytes(Target()), kOldTable);
  EXPECT_EQ(FolderNames(Disk()), (std::vector<std::string>{"Result.txt"}));
}

// The rename would replace a write-protected file; the file is refused like a
// write in place would be.
TEST_F(TextFileFaultTest, WriteProtectedFileKeepsItsContent) {
  ChildReport report = Run(Fault::ReadOnlyFile, {"text-write", "new line"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Cannot create file " + Target());
  EXPECT_EQ(FileBytes(Target()), kOldTable);
  EXPECT_EQ(FolderNames(Disk()), (std::vector<std::string>{"Result.txt"}));
}

// A disk that fails to sync or to close the new file: the save reports its
// message, the old file stays, and no temporary file is left.
TEST_F(TextFileFaultTest, AnInputOutputErrorOnSyncOrCloseKeepsTheOldFile) {
  for (Fault fault : {Fault::SyncFails, Fault::CloseFails}) {
    SCOPED_TRACE(fault == Fault::SyncFails ? "fsync" : "close");
    ChildReport report = Run(fault, {"text-write", "new line"});
    TOVRASK_SKIP_IF_REFUSED(report);
    EXPECT_EQ(report.outcome, "Cannot create file " + Target());
    EXPECT_EQ(report.content, kOldTable);
    EXPECT_EQ(report.listing, std::vector<std::string>{"Result.txt"});
  }
}

// A writer between its write and its rename holds the lock on its temporary
// file: a save beside it, in another process, finds the file locked and leaves
// it, and the writer's rename goes through.
TEST_F(TextFileFaultTest, AWriterHoldsItsTemporaryFileLockedUntilTheRename) {
  std::vector<std::string> temporary;
  bool locked = false;
  const std::function<void()> meanwhile = [&] {
    for (const std::string& name : FolderNames(Disk())) {
      if (!name.starts_with(".Result.txt.")) continue;
      temporary.push_back(name);
      const int fd = ::open((Disk() + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
      locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
      if (fd >= 0) ::close(fd);  // and with it any lock it took
    }
    EXPECT_TRUE(WriteFileAtomically(Disk() + "/COL_CAP.txt", "ON 0 COL = 0\r\n"));
  };
  const ChildReport report = faults::RunUnderFault({.fault = Fault::StopsAtSync,
                                                    .folder = Disk(),
                                                    .target = Target(),
                                                    .whileStopped = meanwhile},
                                                   {"atomic", "5"});
  TOVRASK_SKIP_IF_REFUSED(report);
  ASSERT_EQ(temporary.size(), 1u) << "the writer did not stop at its sync";
  EXPECT_TRUE(locked) << temporary[0] << " was not locked by its writer";
  EXPECT_EQ(report.outcome, "ok");
  EXPECT_EQ(report.content, "NNNNN");
  EXPECT_EQ(report.listing, (std::vector<std::string>{"COL_CAP.txt", "Result.txt"}));
}

TEST_F(TextFileFaultTest, UnreadableFileCannotBeOpened) {
  ChildReport report = Run(Fault::NoReadAccess, {"text-read"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Cannot open file " + Target());
}

// A file whose content never reached the window is not replaced by a write:
// the player's work in it would be lost unseen.
TEST_F(TextFileFaultTest, UnreadableFileIsNotReplaced) {
  ChildReport report = Run(Fault::NoReadAccess, {"text-write", "new line"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "Cannot create file " + Target());
  EXPECT_EQ(FileBytes(Target()), kOldTable);
  EXPECT_EQ(FolderNames(Disk()), (std::vector<std::string>{"Result.txt"}));
}

// The window starts on a folder whose table cannot be read: the schedule is
// loaded all the same, and the save at closing neither empties the schedule
// file nor replaces the unread table.
TEST_F(TextFileFaultTest, UnreadableTableLosesNeitherTheScheduleNorTheTable) {
  const std::string schedule = "ON 5 COL = 10\r\n;note\r\n";
  PutFileBytes(Disk() + "/COL_CAP.txt", schedule);
  ChildReport report = Run(Fault::NoReadAccess, {"load-save-variant"});
  TOVRASK_SKIP_IF_REFUSED(report);
  EXPECT_EQ(report.outcome, "load: Cannot open file " + Target() +
                                "; schedule: ON 5 COL = 10|;note|; save: Cannot create file " +
                                Target());
  EXPECT_EQ(FileBytes(Disk() + "/COL_CAP.txt"), schedule);
  EXPECT_EQ(FileBytes(Target()), kOldTable);
}

}  // namespace
}  // namespace tovrask
