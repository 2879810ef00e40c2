// A save killed at each rename: tovrask-calc --save runs under strace, which
// kills it with SIGKILL when it makes its K-th rename, for every K. After each
// kill every file of the program folder and of the variant folder holds either
// its old bytes or its new ones, and the next save leaves no temporary file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/common/test_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using tovrask::testing::ReadBytes;
using tovrask::testing::TempFolder;
using tovrask::testing::WriteBytes;

// Every key line changes on a save ("KEY = value" becomes "KEY=value", 0x10
// becomes 16), so a settings file written key by key would show its half-way
// states.
const std::string kOldIni =
    "[CONST]\r\nGAME = game1\r\nTURN = 0x10\r\nPLANET = 12\r\nPLANET_NAME = Alpha\r\n"
    "VARIANT = 1\r\nSIZE = 1000\r\nRES = 10\r\nPOP = 1000\r\nCOL = 0\r\nIND = 0\r\nCAP = 0\r\n"
    "DateOfCalc = old\r\n[CONDITIONS]\r\nYesTerraforming = 0\r\nYesSaveInfoInSubDir = 1\r\n";
const char* const kVariant = "!game1/#12/Var1/";

// name below the program folder -> bytes; folders and temporary files left out
using Files = std::map<std::string, std::string>;

bool IsTemporary(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.size() > 4 && name[0] == '.' && name.substr(name.size() - 4) == ".tmp";
}

Files Snapshot(const std::string& root, std::vector<std::string>* temporaries = nullptr) {
  Files files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().string().substr(root.size());
    if (IsTemporary(entry.path())) {
      if (temporaries) temporaries->push_back(name);
      continue;
    }
    files[name] = ReadBytes(entry.path().string());
  }
  return files;
}

void WriteOldFolder(const std::string& dir) {
  fs::create_directories(dir + kVariant);
  for (const std::string& folder : {dir, dir + kVariant}) {
    WriteBytes(folder + "Tovrask.ini", kOldIni);
    WriteBytes(folder + "COL_CAP.txt", "ON 2 COL = 1\n");
    WriteBytes(folder + "Result.txt", "old table\r\n");
  }
  WriteBytes(dir + kVariant + "#12(game1).txt", "old report\r\n");
}

// Runs the command with a fixed date; the exit code, or 128 + the signal. The
// leak checker of a sanitizer build cannot work in a traced process: it is off.
int RunCommand(const std::vector<std::string>& command) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> env = {
      "LC_ALL=C", "SOURCE_DATE_EPOCH=1000000000", "TZ=UTC",
      std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.rfind("LC_", 0) != 0 && text.rfind("LANG", 0) != 0 &&
        text.rfind("SOURCE_DATE_EPOCH=", 0) != 0 && text.rfind("TZ=", 0) != 0 &&
        text.rfind("ASAN_OPTIONS=", 0) != 0) {
      env.push_back(text);
    }
  }
  std::vector<char*> argv;
  std::vector<char*> envp;
  std::vector<std::string> args = command;
  for (auto& a : args) argv.push_back(a.data());
  for (auto& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) {
      ::_exit(120);
    }
    ::execvpe(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> KilledAtRename(int k, const std::string& dir) {
  return {"strace",
          "-qq",
          "-o",
          "/dev/null",
          "-e",
          "trace=rename,renameat,renameat2",
          "-e",
          "inject=rename,renameat,renameat2:signal=KILL:when=" + std::to_string(k),
          TOVRASK_CALC_PATH,
          "--save",
          dir};
}

TEST(KillTest, AKilledSaveLeavesEveryFileOldOrNewAndTheNextSaveCleansUp) {
  if (RunCommand({"strace", "-qq", "-o", "/dev/null", "true"}) != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  TempFolder temp("tovrask-kill");
  const std::string oldDir = temp.path() + "old/";
  WriteOldFolder(oldDir);
  const Files oldFiles = Snapshot(oldDir);
  const std::string newDir = temp.path() + "new/";
  WriteOldFolder(newDir);
  ASSERT_EQ(RunCommand({TOVRASK_CALC_PATH, "--save", newDir}), 0);
  const Files newFiles = Snapshot(newDir);
  ASSERT_EQ(newFiles.size(), oldFiles.size());

  int kills = 0;
  for (int k = 1; k <= 20; ++k) {
    SCOPED_TRACE("killed at rename " + std::to_string(k));
    const std::string dir = temp.path() + "run" + std::to_string(k) + "/";
    WriteOldFolder(dir);
    const int status = RunCommand(KilledAtRename(k, dir));
    std::vector<std::string> temporaries;
    const Files files = Snapshot(dir, &temporaries);
    for (const auto& [name, bytes] : files) {
      const bool whole = bytes == oldFiles.at(name) || bytes == newFiles.at(name);
      EXPECT_TRUE(whole) << name << " is neither old nor new:\n" << bytes;
    }
    EXPECT_EQ(files.size(), oldFiles.size());
    if (status == 0) {  // no K-th rename: the save ran to its end
      EXPECT_EQ(files, newFiles);
      EXPECT_TRUE(temporaries.empty());
      break;
    }
    ++kills;
    EXPECT_EQ(status, 128 + SIGKILL);
    EXPECT_EQ(temporaries.size(), 1u) << "the file being renamed";

    ASSERT_EQ(RunCommand({TOVRASK_CALC_PATH, "--save", dir}), 0);
    temporaries.clear();
    EXPECT_EQ(Snapshot(dir, &temporaries), newFiles);
    EXPECT_TRUE(temporaries.empty()) << temporaries.front();
  }
  // Three files in each folder, and the report.
  EXPECT_EQ(kills, 7);
}

}  // namespace
