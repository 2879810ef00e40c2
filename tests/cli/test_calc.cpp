// tovrask-calc as a real process on program folders made by the tests: what it
// prints, what it saves, its errors and its exit statuses.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/common/comma_locale.h"
#include "tests/common/sanitizer.h"
#include "tests/common/test_files.h"
#include "text/cp1251.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using tovrask::testing::ReadBytes;
using tovrask::testing::WriteBytes;

// The printed lines as the files hold them: each ended by CR LF.
std::string WithCrLf(const std::string& printed) {
  std::string bytes;
  for (char c : printed) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

std::vector<std::string> SplitAtNewlines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line is not ended by \\n";
  return lines;
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = entry.path().string().substr(root.size());
    files[name] = entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<folder>";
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
std::vector<std::string> ChildEnvironment(const EnvChanges& changes) {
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

class CalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = root_ + "prog/";
    fs::create_directory(dir_);
  }

  Result Run(const std::vector<std::string>& args, const EnvChanges& changes = {}) {
    const std::string outPath = root_ + "stdout";
    const std::string errPath = root_ + "stderr";
    std::vector<std::string> argv{TOVRASK_CALC_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = ChildEnvironment(changes);
    std::vector<char*> argvPointers;
    std::vector<char*> envPointers;
    for (auto& a : argv) argvPointers.push_back(a.data());
    for (auto& e : env) envPointers.push_back(e.data());
    argvPointers.push_back(nullptr);
    envPointers.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen(outPath.c_str(), "wb", stdout) || !freopen(errPath.c_str(), "wb", stderr)) {
        _exit(120);
      }
      execve(argvPointers[0], argvPointers.data(), envPointers.data());
      _exit(121);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    Result result;
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    EXPECT_NE(result.status, tovrask::testing::kSanitizerExitCode)
        << "a sanitizer found a fault in tovrask-calc:\n"
        << result.err;
    fs::remove(outPath);
    fs::remove(errPath);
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

  tovrask::testing::TempFolder temp_{"tovrask-calc"};
  const std::string root_ = temp_.path();
  std::string dir_;
};

TEST_F(CalcTest, EmptyFolderPrintsTheDefaultTableAndSavesNothing) {
  const Result r = Run({dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = SplitAtNewlines(r.out);
  ASSERT_EQ(lines.size(), 6u + 3 + 302 + 1 + 4);  // a planet that never grows
  EXPECT_EQ(lines[0].substr(0, 7), "Date : ");
  EXPECT_EQ(lines[1], "Game= EmptyGame  Planet=0  Name=None");
  EXPECT_EQ(lines[2], "Variant=1  Turn= 0");
  EXPECT_EQ(lines[3], "Size=   1000  Res= 10");
  EXPECT_EQ(lines[7], "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(lines[310], " 301    0.00    0.00    0.00    0.00    0.00");
  EXPECT_EQ(lines[311], std::string(45, '='));
  EXPECT_EQ(lines[312], "Tovrask.exe 1.02 (11.08.2001)");
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(CalcTest, CalculatesTheFirstExampleExactly) {
  WriteFirstExample();
  const Result r = Run({dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = SplitAtNewlines(r.out);
  ASSERT_EQ(lines.size(), 6u + 3 + 12 + 1 + 4);
  EXPECT_EQ(lines[9], "   0 1000.00    0.00  250.00    0.00    0.00");
  EXPECT_EQ(lines[10], "   1 1000.00   10.00  286.76   49.02    0.00");
  EXPECT_EQ(lines[20], "  11 1000.00  110.00 1000.00 1000.00  174.39");
}

TEST_F(CalcTest, SaveMarksFaultyScheduleLines) {
  WriteFirstExample();
  WriteBytes(dir_ + "COL_CAP.txt", "ON 5 IND = 3\r\nON 2 COL = 1\r\n");
  const Result r = Run({"--save", dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir_ + "COL_CAP.txt"),
            ";ON 5 IND = 3 -> Error. Unknown TypeCargo (COL or CAP)\r\nON 2 COL = 1\r\n");
  EXPECT_EQ(ReadBytes(dir_ + "Result.txt"), WithCrLf(r.out));
  EXPECT_EQ(ReadBytes(dir_ + "Tovrask.ini").find("[COMMON]"), std::string::npos)
      << "a calculation writes no program-wide keys";
}

TEST_F(CalcTest, AutoSaveFillsTheVariantFolderWithTheReport) {
  WriteFirstExample("", "YesSaveInfoInSubDir=1\r\n");
  const Result r = Run({"--save", "--report", dir_});
  ASSERT_EQ(r.status, 0) << r.err;

  const std::string variant = "!game1/#12/Var1/";
  std::set<std::string> names;
  for (const auto& [name, bytes] : Snapshot(dir_)) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"Tovrask.ini", "COL_CAP.txt", "Result.txt", "!game1",
                                          "!game1/#12", "!game1/#12/Var1", variant + "Tovrask.ini",
                                          variant + "COL_CAP.txt", variant + "Result.txt",
                                          variant + "#12(game1).txt"}));
  EXPECT_EQ(ReadBytes(dir_ + variant + "#12(game1).txt"), WithCrLf(r.out));
  EXPECT_NE(r.out.find("     GRAPHIC (COL,CAP)\n"), std::string::npos) << r.out;
}

TEST_F(CalcTest, FaultyNumberFieldStopsWithItsMessageAndSavesNothing) {
  WriteFirstExample("SIZE=12abc\r\n", "YesSaveInfoInSubDir=1\r\n");
  const auto before = Snapshot(dir_);
  const Result r = Run({"--save", dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "'12abc' is not a valid floating point value\n");
  EXPECT_EQ(Snapshot(dir_), before);
}

TEST_F(CalcTest, NumberBeyondDoubleOverflows) {
  WriteFirstExample("RES=1e400\r\n");
  const Result r = Run({dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Floating point overflow\n");
}

TEST_F(CalcTest, FileThatCannotBeWrittenIsAnError) {
  WriteFirstExample();
  fs::create_directory(dir_ + "Result.txt");  // no file can replace a folder
  const Result r = Run({"--save", dir_});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Cannot create file " + dir_ + "Result.txt\n");
}

TEST_F(CalcTest, WindowsTextsArePrintedInUtf8) {
  WriteBytes(
      dir_ + "Tovrask.ini",
      "[CONST]\r\nGAME=\xC8\xE3\xF0\xE0\xB8\r\nPLANET=12\r\nPLANET_NAME=\xCC\xE0\xF0\xF1\r\n");
  const Result r = Run({dir_});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SplitAtNewlines(r.out)[1], "Game= Играё  Planet=12  Name=Марс");
}

TEST_F(CalcTest, UsageErrorsAndHelp) {
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"--save"}, {dir_, dir_}, {"--verbose", dir_}, {"-s", dir_}, {""}};
  for (const auto& args : wrong) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("Usage: tovrask-calc [--save] [--report] DIR\n", 0), 0u) << r.err;
  }
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tovrask-calc [--save] [--report] DIR\n", 0), 0u);
  EXPECT_EQ(help.err, "");
}

TEST_F(CalcTest, MissingFolderIsAnError) {
  const Result r = Run({root_ + "nowhere"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Cannot open folder " + root_ + "nowhere/\n");
}

TEST_F(CalcTest, RelativeFolderIsTheProgramsFolder) {
  WriteFirstExample();
  const fs::path previous = fs::current_path();
  fs::current_path(root_);
  const Result r = Run({"--save", "prog"});
  fs::current_path(previous);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir_ + "Result.txt"));
}

TEST_F(CalcTest, SourceDateEpochMakesTheOutputReproducible) {
  WriteFirstExample();
  const EnvChanges fixed{{"SOURCE_DATE_EPOCH", "1000000000"}, {"TZ", "Asia/Tokyo"}};
  const Result first = Run({"--save", dir_}, fixed);
  const Result second = Run({dir_}, fixed);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(SplitAtNewlines(first.out)[0], "Date : 09/09/01 01:46:40");  // in UTC
  EXPECT_NE(ReadBytes(dir_ + "Tovrask.ini").find("DateOfCalc=09/09/01 01:46:40\r\n"),
            std::string::npos);

  const Result faulty = Run({dir_}, {{"SOURCE_DATE_EPOCH", "soon"}});
  EXPECT_EQ(faulty.status, 1);
  EXPECT_EQ(faulty.out, "");
}

// The child's environment for the comma locale built into `folder`.
EnvChanges CommaLocaleEnv(const std::string& folder) {
  return {{"LC_ALL", ""},
          {"LANG", "C"},
          {"LC_NUMERIC", tovrask::testing::kCommaLocaleName},
          {"LOCPATH", folder}};
}

TEST_F(CalcTest, NumberFieldsUseTheLocalesDecimalSeparator) {
  WriteFirstExample("SIZE=1000,5\r\n");
  fs::create_directory(root_ + "locales");
  const std::string locales = root_ + "locales";
  ASSERT_TRUE(tovrask::testing::BuildCommaLocale(locales)) << tovrask::testing::kCommaLocaleMissing;

  const Result withComma = Run({dir_}, CommaLocaleEnv(locales));
  ASSERT_EQ(withComma.status, 0) << withComma.err;
  const std::vector<std::string> lines = SplitAtNewlines(withComma.out);
  EXPECT_EQ(lines[3], "Size=   1000,5  Res= 10");
  EXPECT_EQ(lines[9], "   0 1000.00    0.00  250.00    0.00    0.00") << "tables keep the point";

  const Result withPoint = Run({dir_});
  EXPECT_EQ(withPoint.status, 1);
  EXPECT_EQ(withPoint.err, "'1000,5' is not a valid floating point value\n");
}

}  // namespace
