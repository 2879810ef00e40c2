#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "storage/textfile.h"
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
      {"empty file", "", {}},
      {"one bare line end", "\r\n", {""}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"trailing end adds nothing", "a\r\nb\r\n", {"a", "b"}},
      {"LF ends", "a\nb\n", {"a", "b"}},
      {"CR ends", "a\rb\r", {"a", "b"}},
      {"mixed ends", "a\r\n\nb\rc", {"a", "", "b", "c"}},
      {"LF then CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"CR then CR LF", "\r\r\n", {"", ""}},
      {"empty lines between", "\r\n\r\n\r\n", {"", "", ""}},
      {"bytes kept",
       std::string("\xCF\xEB\xE0\xED\xE5\xF2\xE0 \t\0x\r\n", 13),
       {std::string("\xCF\xEB\xE0\xED\xE5\xF2\xE0 \t\0x", 11)}},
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
  try {
    ReadTextFile(path);
    FAIL() << "no error";
  } catch (const TovraskError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
  }
}

TEST_F(TextFileTest, WriteIntoMissingFolderFailsAndCreatesNoFolder) {
  const std::string path = File("Var1/Result.txt");
  try {
    WriteTextFile(path, {"x"});
    FAIL() << "no error";
  } catch (const TovraskError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + path);
  }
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

TEST_F(TextFileTest, ReplacementKeepsModeAndLeavesOnlyTheFile) {
  const std::string path = File("Result.txt");
  PutFileBytes(path, "old table\r\n");
  ::chmod(path.c_str(), 0604);
  ASSERT_TRUE(WriteFileAtomically(path, "new table\r\n"));
  EXPECT_EQ(FileBytes(path), "new table\r\n");
  EXPECT_EQ(ModeOf(path), 0604u);
  EXPECT_EQ(FolderNames(temp.path()), (std::vector<std::string>{"Result.txt"}));
}

TEST_F(TextFileTest, NewFileTakesItsModeFromTheUmask) {
  ASSERT_TRUE(WriteFileAtomically(File("Result.txt"), ""));
  EXPECT_EQ(ModeOf(File("Result.txt")), 0666 & ~CurrentUmask());
  EXPECT_EQ(FileBytes(File("Result.txt")), "");
}

TEST_F(TextFileTest, FailedRenameLeavesTheFolderAsItWas) {
  // A folder in the target's place: the temporary file is written, the rename fails.
  ::mkdir(File("Result.txt").c_str(), 0755);
  PutFileBytes(File("Result.txt/inside"), "kept");
  EXPECT_FALSE(WriteFileAtomically(File("Result.txt"), "new"));
  EXPECT_EQ(FolderNames(temp.path()), (std::vector<std::string>{"Result.txt"}));
  EXPECT_EQ(FileBytes(File("Result.txt/inside")), "kept");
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
      {"no page free", 0, 100, false},
      {"the new content does not fit (short write)", 8192, 65536, false},
      {"enough room: the write succeeds", 65536, 8192, true},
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
