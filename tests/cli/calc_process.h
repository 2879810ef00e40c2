// tovrask-calc as a real process: the fixture of the command-line tests runs
// it on a program folder of its own, with a fixed environment, and collects its
// exit status, standard output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <locale.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/common/sanitizer.h"
#include "tests/common/test_files.h"

extern char** environ;

namespace tovrask::testing {

namespace fs = std::filesystem;

// What follows a usage error's message on standard error.
inline constexpr const char* kShortUsage =
    "Usage: tovrask-calc [--save] [--report] DIR\n"
    "       tovrask-calc --csv|--json|--summary [--until N] DIR\n"
    "       tovrask-calc --solve COL|CAP --turn T --by N DIR\n"
    "       tovrask-calc --best-turn COL|CAP --value V DIR\n"
    "       tovrask-calc --compare [--until N] DIR DIR...\n"
    "       tovrask-calc --game|--game-csv [--until N] GAMEDIR\n"
    "       tovrask-calc --manifest GAMEDIR\n"
    "       tovrask-calc --destination|--allocate COL|CAP --value V --turn T GAMEDIR\n"
    "       tovrask-calc --ships FILE [--until N] GAMEDIR\n"
    "       tovrask-calc --import FILE [--turn T] [--dry-run] GAMEDIR\n"
    "Try 'tovrask-calc --help' for more information.\n";

// The printed lines as the files hold them: each ended by CR LF.
inline std::string WithCrLf(const std::string& printed) {
  std::string bytes;
  for (char c : printed) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

inline std::vector<std::string> SplitAtNewlines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line is not ended by \\n";
  return lines;
}

// Every file below a folder with its bytes; a link with its target.
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().string().substr(root.size());
    const fs::file_status status = entry.symlink_status();  // a link is shown, not followed
    if (fs::is_symlink(status)) {
      files[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    } else if (fs::is_regular_file(status)) {
      files[name] = ReadBytes(entry.path().string());
    } else {
      files[name] = fs::is_directory(status) ? "<folder>" : "<other>";
    }
  }
  return files;
}

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

using EnvChanges = std::map<std::string, std::string>;  // an empty value unsets

// The environment of the test with the locale fixed to "C" and without a fixed
// date, then the case's own changes.
inline std::vector<std::string> ChildEnvironment(const EnvChanges& changes) {
  EnvChanges all{{"LC_ALL", "C"}, {"SOURCE_DATE_EPOCH", ""}};
  for (const auto& [name, value] : changes) all[name] = value;
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (all.count(text.substr(0, text.find('='))) == 0) env.push_back(text);
  }
  for (const auto& [name, value] : all) {
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  return env;
}

// tovrask-calc's command line and environment, ready for execve in a child.
class ChildCommand {
 public:
  ChildCommand(const std::vector<std::string>& args, const EnvChanges& changes,
               const std::string& program = TOVRASK_CALC_PATH)
      : argv_{program}, env_(ChildEnvironment(changes)) {
    argv_.insert(argv_.end(), args.begin(), args.end());
    for (auto& a : argv_) argvPointers_.push_back(a.data());
    for (auto& e : env_) envPointers_.push_back(e.data());
    argvPointers_.push_back(nullptr);
    envPointers_.push_back(nullptr);
  }

  // Only in the child: returns when the program cannot be started.
  void Exec() { execve(argvPointers_[0], argvPointers_.data(), envPointers_.data()); }

 private:
  std::vector<std::string> argv_;
  std::vector<std::string> env_;
  std::vector<char*> argvPointers_;
  std::vector<char*> envPointers_;
};

class CalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = root_ + "prog/";
    fs::create_directory(dir_);
  }

  // Runs the program as `user` from here on: a copy beside the test's folders,
  // which the test's own folder lets every user reach.
  void RunAsAnotherUser(uid_t user) {
    runAs_ = user;
    program_ = root_ + "tovrask-calc";
    fs::copy_file(TOVRASK_CALC_PATH, program_, fs::copy_options::overwrite_existing);
    fs::permissions(program_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    ::chmod(root_.c_str(), 0711);
  }

  Result Run(const std::vector<std::string>& args, const EnvChanges& changes = {}) {
    const std::string outPath = root_ + "stdout";
    const std::string errPath = root_ + "stderr";
    ChildCommand child(args, changes, program_);

    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen(outPath.c_str(), "wb", stdout) || !freopen(errPath.c_str(), "wb", stderr)) {
        _exit(120);
      }
      if (runAs_ && (::setgid(*runAs_) != 0 || ::setuid(*runAs_) != 0)) _exit(122);
      child.Exec();
      _exit(121);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    Result result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    EXPECT_NE(result.status, kSanitizerExitCode) << "a sanitizer found a fault in tovrask-calc:\n"
                                                 << result.err;
    fs::remove(outPath);
    fs::remove(errPath);
    return result;
  }

  // The same run with standard output and standard error on one terminal (a
  // pseudo-terminal in raw mode, so that line ends pass as they are).
  Result RunOnTerminal(const std::vector<std::string>& args) {
    int master = -1;
    int slave = -1;
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) return {};
    ChildCommand child(args, {});
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(master);
      ::dup2(slave, 1);
      ::dup2(slave, 2);
      child.Exec();
      _exit(121);
    }
    ::close(slave);
    Result result;
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(master, buffer, sizeof buffer);
      if (got > 0) {
        result.out.append(buffer, static_cast<std::size_t>(got));
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // EIO once the child has closed its side
      }
    }
    ::close(master);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    EXPECT_NE(result.status, kSanitizerExitCode) << "a sanitizer found a fault in tovrask-calc";
    return result;
  }

  // The inputs of the first example of the result table: 11 computed turns.
  void WriteFirstExample(const std::string& extraConst = "", const std::string& conditions = "") {
    WriteBytes(dir_ + "Tovrask.ini",
               "[CONST]\r\nGAME=game1\r\nPLANET=12\r\nVARIANT=1\r\n"
               "POP=1000\r\n" +
                   extraConst + "[CONDITIONS]\r\n" + conditions);
    WriteBytes(dir_ + "COL_CAP.txt", "");
  }

  // The user (and group) the program runs as; none: the test's own. Only root
  // may choose another.
  std::optional<uid_t> runAs_;
  // The program run; another user may not reach the build folder, so such a
  // test runs a copy of it (RunAsAnotherUser).
  std::string program_ = TOVRASK_CALC_PATH;
  TempFolder temp_{"tovrask-calc"};
  const std::string root_ = temp_.path();
  std::string dir_;
};

}  // namespace tovrask::testing
